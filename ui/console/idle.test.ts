import { describe, expect, it } from 'vitest';
import { IdleFill, rowsToDraw, TYPING_PAUSE_MS, type FrameClock } from './idle';

describe('rowsToDraw', () => {
  const keys = ['a', 'b', 'c', 'd', 'e'];
  it.each([
    { name: 'a first draw takes the top rows the allowance pays for', drawn: [], allowance: 2, positions: [0, 1] },
    { name: 'a short list is drawn whole', drawn: [], allowance: 20, positions: [0, 1, 2, 3, 4] },
    { name: 'drawn rows are free and stay', drawn: ['a', 'b', 'c'], allowance: 1, positions: [0, 1, 2, 3] },
    { name: 'without allowance only drawn rows stay, wherever they are', drawn: ['b', 'd'], allowance: 0, positions: [1, 3] },
    { name: 'new rows are drawn from the top, around drawn ones', drawn: ['b', 'e'], allowance: 2, positions: [0, 1, 2, 4] },
    { name: 'a complete table stays complete', drawn: keys, allowance: 0, positions: [0, 1, 2, 3, 4] },
  ])('$name', ({ drawn, allowance, positions }) => {
    expect(rowsToDraw(keys, new Set(drawn), allowance)).toEqual({
      positions,
      created: positions.filter((position) => !drawn.includes(keys[position])).length,
    });
  });
});

/** Frames drawn by hand, on a clock moved by hand. */
function manualClock() {
  let time = 0;
  let queued: (() => void)[] = [];
  let timers: { due: number; task: () => void }[] = [];
  const clock: FrameClock = {
    nextFrame: (task) => void queued.push(task),
    after: (ms, task) => void timers.push({ due: time + ms, task }),
    now: () => time,
    settle: () => undefined,
    screenHeight: () => 840, // 9 rows below the top of a list
  };
  return {
    clock,
    advance: (ms: number) => {
      time += ms;
      const due = timers.filter((timer) => timer.due <= time);
      timers = timers.filter((timer) => timer.due > time);
      due.forEach((timer) => timer.task());
    },
    frames: () => queued.length,
    drawFrame: async () => {
      const tasks = queued;
      queued = [];
      tasks.forEach((task) => task());
      await Promise.resolve(); // the slice's follow-up runs in a microtask
    },
  };
}

describe('IdleFill', () => {
  it('shares one allowance per pass and opens a new one at the next microtask', async () => {
    const fill = new IdleFill(manualClock().clock);
    expect(fill.allowance()).toBe(9);
    fill.spend(7);
    expect(fill.allowance()).toBe(2);
    fill.spend(10);
    expect(fill.allowance()).toBe(0);
    await Promise.resolve();
    expect(fill.allowance()).toBe(9);
  });

  it('lets the pass after a return draw down to the old scroll offset, once', async () => {
    const fill = new IdleFill(manualClock().clock);
    fill.cover(3000 + 840);
    expect(fill.allowance()).toBe(59);
    await Promise.resolve();
    expect(fill.allowance()).toBe(9);
    fill.cover(100); // near the top: a screenful all the same
    expect(fill.allowance()).toBe(9);
  });

  it.each([
    { name: 'a list below the first screen draws nothing in the answer', top: 900, reach: null, rows: 0 },
    { name: 'a list reaching into the window draws the rows it shows', top: 600, reach: null, rows: 4 },
    { name: 'a return to a scrolled view draws down to its old offset', top: 900, reach: 3000 + 840, rows: 49 },
  ])('$name', ({ top, reach, rows }) => {
    const fill = new IdleFill(manualClock().clock);
    if (reach !== null) fill.cover(reach);
    expect(fill.allowanceFrom(top)).toBe(rows);
  });

  it('gives a list below the first screen its rows in the first slice', async () => {
    const { clock, drawFrame } = manualClock();
    const fill = new IdleFill(clock);
    const served: number[] = [];
    const lower = () => void served.push(fill.allowanceFrom(900));
    lower(); // the answer
    fill.later(lower);
    await drawFrame();
    await drawFrame();
    expect(served).toEqual([0, 32]);
  });

  it('runs what can wait after the answering frame, beside the first slice', async () => {
    const { clock, drawFrame } = manualClock();
    const fill = new IdleFill(clock);
    const log: string[] = [];
    fill.spend(9);
    fill.later(() => log.push('slice'));
    fill.afterAnswer(() => log.push('after the answer'));
    await drawFrame(); // the answer
    expect(log).toEqual([]);
    await drawFrame();
    expect(log).toEqual(['slice', 'after the answer']);
  });

  it('leaves the answering frame alone, then serves the first waiting table each frame until it is done', async () => {
    const { clock, drawFrame, frames, advance } = manualClock();
    const fill = new IdleFill(clock);
    const served: string[] = [];
    const filler = (name: string) => () => {
      served.push(`${name}:${fill.allowance()}`);
      advance(5);
    };
    const top = filler('top');
    const below = filler('below');
    // The interaction draws its tables (opening a pass) and asks for slices.
    fill.spend(9);
    fill.later(top);
    fill.later(below);
    fill.later(top); // asking again keeps its place

    await drawFrame(); // the answering frame: no slice in it
    expect(served).toEqual([]);
    await drawFrame();
    await drawFrame();
    fill.done(top);
    await drawFrame();
    fill.done(below);
    await drawFrame();
    // Each slice costs 5 ms and the next aims at 16 ms: 32 rows, then 102, then 240 at most.
    expect(served).toEqual(['top:32', 'top:102', 'below:240']);
    expect(fill.pending).toBe(0);
    expect(frames()).toBe(0);
  });

  it('holds the slices while the reader types, until typing pauses', async () => {
    const { clock, drawFrame, advance } = manualClock();
    const fill = new IdleFill(clock);
    const served: number[] = [];
    const results = () => void served.push(fill.allowance());
    const letter = async () => {
      fill.typed();
      results(); // the letter's answer
      fill.later(results);
      await drawFrame(); // the answering frame
      await drawFrame();
    };

    await letter();
    advance(TYPING_PAUSE_MS - 100);
    await letter(); // before the pause is over: the first letter's slice waits on
    advance(TYPING_PAUSE_MS - 1);
    await drawFrame();
    expect(served).toEqual([9, 9]);
    advance(1); // typing has paused
    await drawFrame();
    expect(served).toEqual([9, 9, 32]);
  });
});
