import { expect, it } from 'vitest';
import { catalog } from '../catalogue';
import { deriveFrame } from './frame';
import { searchCatalog } from './search';
import { editSearch, endBoot, initialState, tickClock, toggleSavedRecord } from './state';

it('searches again only when the search text changes, not on a clock tick or a toggled star', () => {
  const now = new Date('2025-01-01T07:04:09Z');
  const typed = editSearch(endBoot(initialState(now, [], [])), 'sat');
  const results = deriveFrame(typed, catalog, now).results;
  expect(results).toEqual(searchCatalog(catalog, 'sat'));

  const later = new Date('2025-01-01T07:04:10Z');
  expect(deriveFrame(tickClock(typed, later), catalog, later).results).toBe(results);
  expect(deriveFrame(toggleSavedRecord(typed, results[0]), catalog, now).results).toBe(results);

  const longer = deriveFrame(editSearch(typed, 'satu'), catalog, now).results;
  expect(longer).toEqual(searchCatalog(catalog, 'satu'));
  expect(longer.length).toBeLessThan(results.length);
});
