import { render } from 'preact';
import { catalog } from '../catalogue';
import { refreshFeed } from '../feed/feed';
import { bootVideoWanted } from '../host/boot';
import { hostLists, type DurableLists } from '../host/lists';
import { openExternalLink } from '../host/links';
import type { ConsoleActions } from './actions';
import { ConsoleRoot } from './app';
import { Navigation } from './navigation';
import { surprisePick } from './picks';
import {
  changeFeed,
  dismissStorageNotice,
  editSearch,
  endBoot,
  feedWanted,
  initialState,
  navigate,
  openRecord,
  returnTo,
  storageFailed,
  tickClock,
  toggleSavedRecord,
  type ConsoleState,
} from './state';
import { browserStore, loadStoredList, RECENT_KEY, SAVED_KEY, storeList, type TextStore } from './storage';

export interface ConsoleEnvironment {
  store: TextStore | null;
  /** The host's durable copy of the lists; null in a plain browser. */
  host: DurableLists | null;
  /** False when the host asks to skip the boot video. */
  bootVideo: boolean;
  now(): Date;
  random(): number;
}

const browserEnvironment = (): ConsoleEnvironment => ({
  store: browserStore(),
  host: hostLists(),
  bootVideo: bootVideoWanted(),
  now: () => new Date(),
  random: Math.random,
});

/**
 * Creates the console's one state and draws it into `root`. Every event applies one pure
 * operation to the state, stores a list that changed, and redraws once.
 */
export function startConsole(root: HTMLElement, env: ConsoleEnvironment = browserEnvironment()): void {
  const stores = { local: env.store, host: env.host };
  const saved = loadStoredList(stores, SAVED_KEY);
  const recent = loadStoredList(stores, RECENT_KEY);

  let state: ConsoleState = initialState(env.now(), saved, recent);
  document.title = 'Noctavia';

  // A list that cannot be stored is told once; the console goes on with the list in memory.
  const store = (key: string, list: ConsoleState['savedRecords']) =>
    void storeList(stores, key, list).then((stored) => {
      if (!stored) apply(storageFailed);
    });
  // Written back at once: an unreadable value becomes "[]", and local storage takes the host's copy.
  store(SAVED_KEY, saved);
  store(RECENT_KEY, recent);

  const redraw = () => render(<ConsoleRoot state={state} actions={actions} now={env.now()} />, root);

  const apply = (operation: (state: ConsoleState) => ConsoleState) => {
    const before = state;
    state = operation(state);
    if (state.savedRecords !== before.savedRecords) store(SAVED_KEY, state.savedRecords);
    if (state.recentRecords !== before.recentRecords) store(RECENT_KEY, state.recentRecords);
    redraw();
  };

  const changeView = (operation: (state: ConsoleState) => ConsoleState) => {
    apply(operation);
    if (feedWanted(state)) actions.refreshFeed();
  };

  // History, scroll offsets, focus and keys live beside the state, in the navigation.
  const moves = new Navigation(root, {
    state: () => state,
    returnTo: (entry) => changeView((s) => returnTo(s, entry.view, entry.searchText)),
    endBoot: () => actions.endBoot(),
    editSearch: (text) => actions.editSearch(text),
  });
  const actions: ConsoleActions = {
    endBoot: () => moves.booted(() => apply(endBoot)),
    editSearch: (text) => moves.searched(() => apply((s) => editSearch(s, text))),
    navigate: (view) => moves.visit(() => changeView((s) => navigate(s, view))),
    openRecord: (item) => moves.visit(() => changeView((s) => openRecord(s, item))),
    toggleSaved: (item) => apply((s) => toggleSavedRecord(s, item)),
    surprise: () => {
      const pick = surprisePick(catalog, env.random);
      if (pick) actions.openRecord(pick);
    },
    refreshFeed: () => void refreshFeed((change) => apply((s) => changeFeed(s, change))),
    openLink: openExternalLink,
    dismissStorageNotice: () => apply(dismissStorageNotice),
  };

  // The clock reads the time afresh at every tick; it never counts by itself.
  let clock: ReturnType<typeof setInterval> | undefined;
  const startClock = () => {
    clock ??= setInterval(() => apply((s) => tickClock(s, env.now())), 1000);
  };
  const stopClock = () => {
    clearInterval(clock);
    clock = undefined;
  };
  window.addEventListener('pagehide', stopClock);
  // A page restored from the back-forward cache gets its clock back.
  window.addEventListener('pageshow', (event) => {
    if (event.persisted) {
      apply((s) => tickClock(s, env.now()));
      startClock();
    }
  });

  startClock();
  // The host asks for the console without the boot video after its web process died twice.
  if (env.bootVideo) redraw();
  else actions.endBoot();
}
