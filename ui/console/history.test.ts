import { describe, expect, it } from 'vitest';
import { currentEntry, moveTo, startHistory, visit, type HistoryEntry } from './history';
import { detail, home, section, type ViewDescriptor } from './state';

const left = (view: ViewDescriptor, searchText = '', scrollTop = 0, viewScrollTop = scrollTop): HistoryEntry => ({
  view,
  searchText,
  scrollTop,
  viewScrollTop,
});

describe('visit', () => {
  it('keeps the view left as it was and starts the new one at its top', () => {
    const history = visit(startHistory(home), left(home, '', 900), section('moons'));
    expect(history.index).toBe(1);
    expect(history.entries).toEqual([left(home, '', 900), left(section('moons'))]);
  });

  it('drops the entries ahead, as a browser does', () => {
    let history = visit(startHistory(home), left(home), section('moons'));
    history = visit(history, left(section('moons')), detail('moons', 'io'));
    history = moveTo(history, left(detail('moons', 'io')), 0)!;
    history = visit(history, left(home, '', 40), section('stars'));
    expect(history.entries.map((entry) => entry.view)).toEqual([home, section('stars')]);
  });

  it.each<[string, HistoryEntry, ViewDescriptor, number]>([
    ['the same view again adds no entry', left(section('moons'), '', 500), section('moons'), 1],
    ['the same view under a search adds one', left(section('moons'), 'io', 500), section('moons'), 2],
    ['the same view with only blanks typed adds none', left(section('moons'), '  ', 500), section('moons'), 1],
    ['another record of the class adds one', left(detail('moons', 'io')), detail('moons', 'europa'), 2],
  ])('%s', (_case, shown, view, length) => {
    const history = visit(startHistory(shown.view), shown, view);
    expect(history.entries).toHaveLength(length);
    expect(currentEntry(history)).toEqual(left(view));
  });
});

describe('moveTo', () => {
  const twoDeep = () => visit(visit(startHistory(home), left(home, '', 10), section('moons')), left(section('moons'), 'io', 70, 30), detail('moons', 'io'));

  it('goes back to an entry with its search text and offsets, keeping the one left', () => {
    const back = moveTo(twoDeep(), left(detail('moons', 'io'), '', 250), 1)!;
    expect(currentEntry(back)).toEqual(left(section('moons'), 'io', 70, 30));
    expect(back.entries[2]).toEqual(left(detail('moons', 'io'), '', 250));
    expect(currentEntry(moveTo(back, left(section('moons'), 'io', 70, 30), 2)!).scrollTop).toBe(250);
  });

  it.each([-1, 2, 3])('refuses position %i', (index) => {
    expect(moveTo(twoDeep(), left(detail('moons', 'io')), index)).toBeNull();
  });
});
