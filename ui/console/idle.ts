/**
 * Answer first, finish later. The frame that answers an interaction creates at most a screenful
 * of new table rows; the rest follow in slices, one at the start of each later frame and topmost
 * table first, so that input is handled between slices and, once idle, the page holds every row.
 *
 * Rows are budgeted per pass: one synchronous redraw (an event's, or a slice's) shares one
 * allowance among all the tables it draws, in document order. A pass ends at the next microtask.
 */

/** The theme's row height: how many rows fill a given height of the content. */
const ROW_PX = 60;
/**
 * Where the first row of a list starts, at the least: below the top line, the view's masthead
 * and the table's head (301 px in the search and recently added views, 340 px in a section).
 * Rows above it in the window are never rows, so a screenful of rows is the height below it.
 */
const LIST_TOP_PX = 300;
/**
 * What one slice may cost, its rows' style and layout included. Part of it is the same whatever
 * the rows (the table's redraw and layout), so slices never shrink below a screenful or two.
 */
export const SLICE_MS = 16;
const SLICE_ROWS = { first: 32, least: 24, most: 240 };
/**
 * How long slices wait after a keystroke. The rest of a query's results would be drawn for
 * nothing while the reader is still typing it, and the rows' pictures would arrive as the next
 * letter does; a typist's letters come 100–200 ms apart.
 */
export const TYPING_PAUSE_MS = 250;

/** Whatever draws more rows when asked: a table re-rendering itself. */
export type Filler = () => void;

export interface FrameClock {
  /** Runs `task` at the start of the next frame, before its style, layout and paint. */
  nextFrame(task: () => void): void;
  /** Runs `task` once `ms` milliseconds have passed. */
  after(ms: number, task: () => void): void;
  now(): number;
  /** Brings style and layout up to date, so that a slice's cost can be read. */
  settle(): void;
  /** The window's height: a screenful of rows is what it shows at most. */
  screenHeight(): number;
}

const browserClock: FrameClock = {
  nextFrame: (task) => void requestAnimationFrame(() => task()),
  after: (ms, task) => void setTimeout(task, ms),
  now: () => performance.now(),
  settle: () => void document.documentElement.getBoundingClientRect(),
  screenHeight: () => window.innerHeight,
};

export class IdleFill {
  #allowance: number | null = null;
  /** Rows the next pass may create, when a slice says so; else the rows down to its reach. */
  #passRows: number | null = null;
  /** How far down the view the next pass must show, when a return says so; else the window. */
  #nextReach: number | null = null;
  /** How far down the view (px) the current pass shows. */
  #reach = 0;
  #sliceRows = SLICE_ROWS.first;
  #waiting: Filler[] = [];
  #scheduled = false;
  #inSlice = false;
  /** A redraw outside a slice (an interaction) drew tables since the slice was asked for. */
  #answering = false;
  /** Slices wait until then (clock time): the reader is typing. */
  #typingUntil = -Infinity;

  constructor(private readonly clock: FrameClock = browserClock) {}

  /** New rows the current pass may still create; the first call opens the pass. */
  allowance(): number {
    if (this.#allowance === null) {
      if (!this.#inSlice) this.#answering = true;
      this.#reach = Math.max(this.clock.screenHeight(), this.#nextReach ?? 0);
      this.#allowance = this.#passRows ?? this.#rowsDownTo(this.#reach);
      this.#nextReach = null;
      this.#passRows = null;
      queueMicrotask(() => {
        this.#allowance = null;
      });
    }
    return this.#allowance;
  }

  /**
   * New rows for a table that starts `top` px down its view at the least: in a pass that answers
   * an interaction, only as many as the window can show of it (none for a view's lower lists
   * while the view shows its top); a slice draws them like any other.
   */
  allowanceFrom(top: number): number {
    const allowance = this.allowance();
    if (this.#inSlice) return allowance;
    return Math.min(allowance, Math.max(0, Math.ceil((this.#reach - top) / ROW_PX)));
  }

  spend(rows: number): void {
    this.#allowance = Math.max(0, this.allowance() - rows);
  }

  /**
   * The next pass draws rows down to `pixels` from the top of the content, at least: a view
   * returned to is shown at its old scroll offset, and the rows there are what the user sees.
   */
  cover(pixels: number): void {
    this.#nextReach = pixels;
  }

  #rowsDownTo(pixels: number): number {
    return Math.max(1, Math.ceil((pixels - LIST_TOP_PX) / ROW_PX));
  }

  /**
   * Runs `task` at the start of the frame after the one that draws the current answer. A change
   * far from the view, made in the answer, would widen its repaint: the engine repaints the box
   * that bounds every change of a frame, so a side panel's change takes the whole window along.
   */
  afterAnswer(task: () => void): void {
    this.clock.nextFrame(() => this.clock.nextFrame(task));
  }

  /** The reader typed a letter: slices wait until typing pauses. */
  typed(): void {
    this.#typingUntil = this.clock.now() + TYPING_PAUSE_MS;
  }

  /** Asks for a slice in a later frame; fillers are served in the order they first asked. */
  later(filler: Filler): void {
    if (!this.#waiting.includes(filler)) this.#waiting.push(filler);
    this.#schedule();
  }

  /** The filler's table is complete or gone. */
  done(filler: Filler): void {
    this.#waiting = this.#waiting.filter((waiting) => waiting !== filler);
  }

  /**
   * The current redraw is a slice: the rows it creates lie below what the window showed when the
   * view was answered, so nobody watches them arrive.
   */
  get slicing(): boolean {
    return this.#inSlice;
  }

  get pending(): number {
    return this.#waiting.length;
  }

  #schedule(): void {
    if (this.#scheduled || this.#inSlice || this.#waiting.length === 0) return;
    this.#scheduled = true;
    this.clock.nextFrame(() => this.#slice());
  }

  #slice(): void {
    // The frame that answers an interaction draws that answer alone; the slice waits a frame.
    if (this.#answering) {
      this.#answering = false;
      this.clock.nextFrame(() => this.#slice());
      return;
    }
    const typing = this.#typingUntil - this.clock.now();
    if (typing > 0) {
      this.clock.after(typing, () => this.clock.nextFrame(() => this.#slice()));
      return;
    }
    this.#scheduled = false;
    const filler = this.#waiting[0];
    if (!filler) return;
    this.#inSlice = true;
    const start = this.clock.now();
    const rows = this.#sliceRows;
    this.#passRows = rows;
    filler();
    // The filler's redraw runs in a microtask queued by the call above; this one runs after it.
    queueMicrotask(() => {
      this.#passRows = null;
      this.clock.settle();
      const cost = Math.max(this.clock.now() - start, 1);
      this.#sliceRows = Math.min(SLICE_ROWS.most, Math.max(SLICE_ROWS.least, Math.round((rows * SLICE_MS) / cost)));
      this.#inSlice = false;
      this.#schedule();
    });
  }
}

/** The console's one scheduler. */
export const idleFill = new IdleFill();

/**
 * Which items a table draws now, by position: every item whose row is already drawn stays (it
 * keeps its node, and its entrance is not played again); of the others, the first ones in order,
 * as many as the allowance pays for. The top of a table is thus complete first.
 */
export function rowsToDraw(
  keys: readonly string[],
  drawn: ReadonlySet<string>,
  allowance: number,
): { positions: number[]; created: number } {
  let created = 0;
  const positions: number[] = [];
  keys.forEach((key, position) => {
    if (drawn.has(key)) positions.push(position);
    else if (created < allowance) {
      created += 1;
      positions.push(position);
    }
  });
  return { positions, created };
}
