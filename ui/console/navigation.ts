// The console's event layer for moving between views: the back and forward history with the
// search text and scroll offsets of each visit, keyboard focus after a move, and the keys and
// mouse buttons of the console. The views know nothing of it.
import { currentEntry, moveTo, startHistory, visit, type HistoryEntry, type ViewHistory } from './history';
import { idleFill } from './idle';
import { keyCommand, mouseCommand, type KeyCommand } from './keys';
import { shownView, type ConsoleState } from './state';

/** What the navigation may ask of the console. */
export interface NavigationTarget {
  state(): ConsoleState;
  /** Shows a view seen before with the search text it had; runs as any change of view does. */
  returnTo(entry: HistoryEntry): void;
  endBoot(): void;
  editSearch(text: string): void;
}

/** What this console writes into the web view's session history: a run and a position. */
interface Mark {
  noctavia: string;
  index: number;
}

const isMark = (value: unknown): value is Mark =>
  typeof value === 'object' && value !== null && typeof (value as Mark).noctavia === 'string' && typeof (value as Mark).index === 'number';

// A scroll offset the content cannot reach yet (a long table still drawing) is followed for at
// most this long, or until the user scrolls or moves on.
const FOLLOW_MS = 3000;

export class Navigation {
  private history: ViewHistory;
  /** The view's own offset while a search covers it. */
  private viewScrollTop = 0;
  /** Marks written by another run of the console (before a reload) are not ours to follow. */
  private readonly run = `${Date.now()}-${Math.random()}`;
  private stopFollowing: (() => void) | undefined;

  constructor(
    private readonly root: HTMLElement,
    private readonly target: NavigationTarget,
  ) {
    this.history = startHistory(target.state().view);
    // Every move, the engine's own included (a mouse's back button), arrives as popstate.
    window.history.replaceState(this.mark(0), '');
    window.addEventListener('popstate', (event) => this.returned(event.state));
    window.addEventListener('keydown', (event) => this.keyPressed(event));
    window.addEventListener('mouseup', (event) => this.mouseReleased(event));
  }

  /** Runs a navigation: the view left is remembered as it is, the new one starts at its top. */
  visit(change: () => void): void {
    const left = this.leaving();
    change();
    const next = visit(this.history, left, this.target.state().view);
    if (next.index !== this.history.index) window.history.pushState(this.mark(next.index), '');
    this.history = next;
    this.viewScrollTop = 0;
    this.show(0);
  }

  /**
   * Runs a search edit: results start at their top, and emptying the box returns to the view's
   * offset. Rows below the first screen wait until typing pauses.
   */
  searched(change: () => void): void {
    idleFill.typed();
    const before = this.searching();
    const offset = this.main()?.scrollTop ?? 0;
    change();
    const after = this.searching();
    if (!before && after) {
      this.viewScrollTop = offset;
      this.scrollTo(0);
    } else if (before && !after) {
      this.scrollTo(this.viewScrollTop);
    }
  }

  /** The console appears: focus goes to the first view's heading, as after any move. */
  booted(change: () => void): void {
    change();
    this.focusHeading();
  }

  back(): void {
    if (this.history.index > 0) window.history.back();
  }

  forward(): void {
    if (this.history.index < this.history.entries.length - 1) window.history.forward();
  }

  private returned(state: unknown): void {
    if (!isMark(state) || state.noctavia !== this.run) return;
    const next = moveTo(this.history, this.leaving(), state.index);
    if (!next) return;
    this.history = next;
    const entry = currentEntry(next);
    this.viewScrollTop = entry.viewScrollTop;
    idleFill.cover(entry.scrollTop + (this.main()?.clientHeight ?? 0));
    this.target.returnTo(entry);
    this.show(entry.scrollTop);
  }

  private keyPressed(event: KeyboardEvent): void {
    if (event.isComposing) return; // Escape or Enter belong to the input method then
    const box = this.searchBox();
    const command = keyCommand({
      key: event.key,
      altKey: event.altKey,
      ctrlKey: event.ctrlKey,
      metaKey: event.metaKey,
      shiftKey: event.shiftKey,
      booting: this.target.state().bootPhase === 'loading',
      inFilledSearch: box !== null && event.target === box && box.value !== '',
    });
    if (command) {
      event.preventDefault();
      this.perform(command);
    }
  }

  // The engine would go back on its own after the button's release; preventing that keeps one move.
  private mouseReleased(event: MouseEvent): void {
    const command = mouseCommand(event.button);
    if (command && this.target.state().bootPhase === 'app') {
      event.preventDefault();
      this.perform(command);
    }
  }

  private perform(command: KeyCommand): void {
    if (command === 'back') this.back();
    else if (command === 'forward') this.forward();
    else if (command === 'endBoot') this.target.endBoot();
    else if (command === 'clearSearch') this.target.editSearch('');
  }

  private mark(index: number): Mark {
    return { noctavia: this.run, index };
  }

  private leaving(): HistoryEntry {
    const { view, searchText } = this.target.state();
    const scrollTop = this.main()?.scrollTop ?? 0;
    return { view, searchText, scrollTop, viewScrollTop: this.searching() ? this.viewScrollTop : scrollTop };
  }

  private searching(): boolean {
    return shownView(this.target.state()).name === 'search';
  }

  private main(): HTMLElement | null {
    return this.root.querySelector<HTMLElement>('.main');
  }

  private searchBox(): HTMLInputElement | null {
    return this.root.querySelector<HTMLInputElement>('.cmd input');
  }

  private show(scrollTop: number): void {
    this.focusHeading();
    this.scrollTo(scrollTop);
  }

  /** A screen reader announces the new view, and Tab goes on from its content. */
  private focusHeading(): void {
    const heading = this.root.querySelector<HTMLElement>('.content h1') ?? this.root.querySelector<HTMLElement>('.content');
    heading?.focus({ preventScroll: true });
  }

  private scrollTo(top: number): void {
    this.stopFollowing?.();
    const main = this.main();
    if (!main) return;
    main.scrollTop = top;
    const content = main.querySelector('.content');
    if (main.scrollTop >= top - 1 || !content) return;
    // The content is not tall enough yet: follow it as it grows.
    const observer = new ResizeObserver(() => {
      main.scrollTop = top;
      if (main.scrollTop >= top - 1) stop();
    });
    const userScrolls = ['wheel', 'pointerdown', 'keydown'] as const;
    const stop = () => {
      observer.disconnect();
      clearTimeout(timer);
      for (const type of userScrolls) window.removeEventListener(type, stop, true);
      this.stopFollowing = undefined;
    };
    const timer = setTimeout(stop, FOLLOW_MS);
    for (const type of userScrolls) window.addEventListener(type, stop, true);
    observer.observe(content);
    this.stopFollowing = stop;
  }
}
