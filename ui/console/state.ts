import { trimSpace } from '../catalogue';
import { emptyFeed, type FeedState } from '../feed/feed';
import { missionTimeOf } from './clock';
import { pushRecent, toggleSaved, type RecordItem, type RecordSnapshot } from './lists';

export type ViewName = 'home' | 'category' | 'detail' | 'favorites' | 'added' | 'credits' | 'news';

/** Which view the console shows: `id` is the class id for "category" and the record id for "detail". */
export interface ViewDescriptor {
  name: ViewName;
  id?: string;
  category?: string;
}

/** The drawn view: "search" exists only here, never in `ConsoleState.view`. */
export type ShownView = ViewDescriptor | { name: 'search'; id?: undefined; category?: undefined };

/** Whether the console tells that the lists cannot be stored: once per run, until dismissed. */
export type StorageNotice = 'none' | 'shown' | 'dismissed';

export interface ConsoleState {
  bootPhase: 'loading' | 'app';
  view: ViewDescriptor;
  /** Stored as typed, untrimmed. */
  searchText: string;
  missionTime: string;
  savedRecords: RecordSnapshot[];
  recentRecords: RecordSnapshot[];
  feed: FeedState;
  storageNotice: StorageNotice;
}

export const home: ViewDescriptor = { name: 'home' };
export const section = (classId: string): ViewDescriptor => ({ name: 'category', id: classId });
export const detail = (classId: string, recordId: string): ViewDescriptor => ({
  name: 'detail',
  category: classId,
  id: recordId,
});

export function initialState(
  now: Date,
  savedRecords: RecordSnapshot[],
  recentRecords: RecordSnapshot[],
): ConsoleState {
  return {
    bootPhase: 'loading',
    view: home,
    searchText: '',
    missionTime: missionTimeOf(now),
    savedRecords,
    recentRecords,
    feed: emptyFeed,
    storageNotice: 'none',
  };
}

/** The same view: its name, and the record or section it names. */
export const sameView = (a: ShownView, b: ShownView) => a.name === b.name && a.id === b.id && a.category === b.category;

export function shownView(state: ConsoleState): ShownView {
  return trimSpace(state.searchText) === '' ? state.view : { name: 'search' };
}

// Each operation below is the whole change of one event; the console redraws once after it.

export const endBoot = (state: ConsoleState): ConsoleState =>
  state.bootPhase === 'app' ? state : { ...state, bootPhase: 'app' };

export const editSearch = (state: ConsoleState, text: string): ConsoleState => ({ ...state, searchText: text });

export const navigate = (state: ConsoleState, view: ViewDescriptor): ConsoleState => ({
  ...state,
  searchText: '',
  view,
});

export const openRecord = (state: ConsoleState, item: RecordItem): ConsoleState => ({
  ...state,
  recentRecords: pushRecent(state.recentRecords, item),
  searchText: '',
  view: detail(item.category, item.id),
});

/** Back or forward to a view seen before, with the search text it had; nothing is opened anew. */
export const returnTo = (state: ConsoleState, view: ViewDescriptor, searchText: string): ConsoleState => ({
  ...state,
  searchText,
  view,
});

export const toggleSavedRecord = (state: ConsoleState, item: RecordItem): ConsoleState => ({
  ...state,
  savedRecords: toggleSaved(state.savedRecords, item),
});

/** A list could not be stored: the notice shows, unless it was shown already this run. */
export const storageFailed = (state: ConsoleState): ConsoleState =>
  state.storageNotice === 'none' ? { ...state, storageNotice: 'shown' } : state;

export const dismissStorageNotice = (state: ConsoleState): ConsoleState =>
  state.storageNotice === 'shown' ? { ...state, storageNotice: 'dismissed' } : state;

export const tickClock = (state: ConsoleState, now: Date): ConsoleState => ({
  ...state,
  missionTime: missionTimeOf(now),
});

export const changeFeed = (state: ConsoleState, change: (feed: FeedState) => FeedState): ConsoleState => ({
  ...state,
  feed: change(state.feed),
});

/**
 * Runs after every change of `view`. It reads `view`, not the shown view, so a search never
 * starts a refresh; a failed refresh is retried only from the feed's own button.
 */
export function feedWanted(state: ConsoleState): boolean {
  const { articles, loading, error } = state.feed;
  return state.view.name === 'news' && articles.length === 0 && !loading && error === null;
}
