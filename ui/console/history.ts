import { trimSpace } from '../catalogue';
import { sameView, type ViewDescriptor } from './state';

/** One visited view, as it was when last shown: the search text over it and the scroll offsets. */
export interface HistoryEntry {
  view: ViewDescriptor;
  searchText: string;
  /** Offset of what was shown: the search results while a search was shown, else the view. */
  scrollTop: number;
  /** Offset of the view itself under a search, to return to when the search is emptied. */
  viewScrollTop: number;
}

/**
 * The views the user went through, oldest first, and the one shown. It lives beside the
 * console state: nothing of it is stored, and the console state knows nothing of it.
 */
export interface ViewHistory {
  entries: readonly HistoryEntry[];
  index: number;
}

export const arrival = (view: ViewDescriptor): HistoryEntry => ({ view, searchText: '', scrollTop: 0, viewScrollTop: 0 });

export const startHistory = (view: ViewDescriptor): ViewHistory => ({ entries: [arrival(view)], index: 0 });

export const currentEntry = (history: ViewHistory): HistoryEntry => history.entries[history.index];

/**
 * A navigation: the shown entry is kept as it is left, and the new view follows it, dropping
 * the entries ahead as a browser does. Going to the view already shown, with no search over it,
 * adds no entry: it only brings that view back to its top.
 */
export function visit(history: ViewHistory, left: HistoryEntry, view: ViewDescriptor): ViewHistory {
  const kept = history.entries.slice(0, history.index);
  if (sameView(left.view, view) && trimSpace(left.searchText) === '') {
    return { entries: [...kept, arrival(view)], index: history.index };
  }
  return { entries: [...kept, left, arrival(view)], index: history.index + 1 };
}

/** Moves to the entry at `index`, keeping the shown one as it is left; null when there is none. */
export function moveTo(history: ViewHistory, left: HistoryEntry, index: number): ViewHistory | null {
  if (index < 0 || index >= history.entries.length || index === history.index) return null;
  const entries = history.entries.map((entry, at) => (at === history.index ? left : entry));
  return { entries, index };
}
