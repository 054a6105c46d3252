// One tour of the interactions a user waits on, in a fresh console: ending the boot screen, the
// first and the next search letters, opening every section, opening a record from a section and
// going back to it through the history. Each is timed from its dispatch to the end of the first
// frame that shows its answer; the time until the view holds every row is noted apart. Before
// the next step (but between letters typed) the view is left to finish, as a reader would.

/** Resolves in the microtask after the change that makes `shown` true. */
const viewShown = (shown, what) =>
  new Promise((resolve, reject) => {
    const observer = new MutationObserver(() => {
      if (!shown()) return;
      observer.disconnect();
      resolve();
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true });
    setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), 15000);
  });

/**
 * `shown` tells when the new view is on the page: a move back in the history arrives as an event
 * after the key press, so the frame timed is the first one drawn with the new view.
 */
const timed = async (interaction, act, { expectedRows, shown = () => true, finish = true } = {}) => {
  // Asked for before the interaction, so that the frame it names is the first one drawn after it
  // and nothing the page queues for after that frame runs before the reading.
  const nextFrame = afterNextFrame();
  const start = performance.now();
  act();
  const scriptMs = performance.now() - start;
  // A view that comes later is timed to the end of the first frame asked for once it is there:
  // read at frame ends, it could come between a frame's paint and the reading of its end.
  const frame = shown() ? await nextFrame : await viewShown(shown, interaction).then(afterNextFrame);
  const sample = {
    interaction,
    ms: frame - start,
    scriptMs,
    topDrawn: Boolean(document.querySelector('.content > :first-child')),
    rowsFirstFrame: recordRows(),
  };
  if (!finish) return sample;
  await until(tablesComplete, `${interaction} complete`);
  sample.completeMs = performance.now() - start;
  sample.rows = recordRows();
  sample.expectedRows = expectedRows?.() ?? sample.rows;
  await picturesSettled(3000);
  await afterNextFrame();
  return sample;
};

const samples = [];
const step = async (...args) => samples.push(await timed(...args));

// The boot screen is up when the harness starts the probe; a user ends it by a click while its
// five-second video plays, here 1.5 s after the page has loaded.
await until(() => document.querySelector('.boot-screen'), 'the boot screen');
await new Promise((resolve) => setTimeout(resolve, 1500));
await step('boot end → console', () => document.querySelector('.boot-screen').click());
await until(() => document.querySelector('.shell'), 'the console');

// Typing: the box gets the text as an input event would, a letter every 150 ms (a brisk
// typist), while the results of the letter before may still be filling in.
const input = document.querySelector('.cmd input');
const type = (text) => () => {
  input.value = text;
  input.dispatchEvent(new Event('input', { bubbles: true }));
};
const matchCount = () => Number(document.querySelector('.masthead p')?.textContent.match(/^(\d+) matching/)?.[1]);
const typing = async (interaction, text) => {
  const start = performance.now();
  const sample = await timed(interaction, type(text), { expectedRows: matchCount, finish: false });
  await new Promise((resolve) => setTimeout(resolve, Math.max(0, 150 - (performance.now() - start))));
  return sample;
};
samples.push(await typing('first search letter', 's'));
samples.push(await typing('next search letter', 'sa'));
// The last letter is left to finish: every row of its results must come.
await step('next search letter', type('sat'), { expectedRows: matchCount });
await step('search cleared', type(''));

const sectionCount = (item) => () => Number(item.querySelector('.ct').textContent);
for (const item of document.querySelectorAll('.nav-item')) {
  const label = item.querySelector('.lab').textContent;
  if (label === 'Index') continue;
  await step(`open section ${label}`, () => item.click(), { expectedRows: sectionCount(item) });
}

// Records of the largest section: opening one replaces 208 rows; going back in the history
// (Alt+Left, as in a browser) draws them again where they were left.
const moons = navItem('Moons');
await step('open section Moons', () => moons.click(), { expectedRows: sectionCount(moons) });
const crumb = () => document.querySelector('.crumb')?.textContent ?? '';
for (const position of [0, 4, 9]) {
  const row = document.querySelectorAll('.content .trow:not(.head)')[position];
  await step('opening a record', () => row.click());
  await step(
    'going back',
    () => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowLeft', altKey: true, bubbles: true })),
    { expectedRows: sectionCount(moons), shown: () => crumb().endsWith('MOONS') },
  );
}

// The engine's own share: the content area repainted with no script to run and nothing to lay
// out (a flat cover over it changes colour). No interaction that replaces the view can take less.
const { left, top, width, height } = document.querySelector('.main').getBoundingClientRect();
const cover = document.createElement('div');
cover.style.cssText = `position:fixed;left:${left}px;top:${top}px;width:${width}px;height:${height}px;z-index:100;pointer-events:none`;
document.body.append(cover);
for (let i = 0; i < 6; i += 1) {
  await new Promise((resolve) => setTimeout(resolve, 100));
  samples.push(await timed('repaint floor', () => (cover.style.background = i % 2 ? '#0a0c0f' : '#0b0d10'), { finish: false }));
}
cover.remove();

return { samples };
