// Redraw costs with the Moons section on screen: the clock's tick and a search keystroke.
// Each cost spans the state change, the redraw and a forced layout of its DOM update.
await enterConsole();
navItem('Moons').click();
await until(() => recordRows() > 0 && tablesComplete(), 'the whole Moons section');
await picturesSettled();
await afterNextFrame();
const sectionRows = recordRows();

/** The page clock's step: WebKit coarsens performance.now() to whole milliseconds. */
const clockStep = () => {
  let smallest = Infinity;
  for (let i = 0, last = performance.now(); i < 5; ) {
    const now = performance.now();
    if (now !== last) {
      smallest = Math.min(smallest, now - last);
      last = now;
      i += 1;
    }
  }
  return smallest;
};

const missionClock = [...document.querySelectorAll('.side-foot .row')]
  .find((row) => row.querySelector('span')?.textContent === 'MISSION TIME')
  ?.querySelector('b');
/** Names a changed node by its element: the mission clock, a value after its label, or tag and classes. */
const describe = (node) => {
  const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
  if (element === missionClock) return 'mission clock';
  const label = element?.previousElementSibling?.textContent;
  return label ? `${element.localName} after "${label}"` : [element?.localName, ...(element?.classList ?? [])].join('.');
};

/**
 * The tick runs on the console's own 1 s timer, untouched. A chain of posted messages keeps
 * noting the time between tasks; the observer's callback runs right after the tick's task, so
 * the gap since the last note is that task. Its records tell which nodes the redraw replaced.
 */
const observeTicks = (count, timeoutMs) =>
  new Promise((resolve) => {
    const ticks = [];
    let lastIdle = performance.now();
    let running = true;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      lastIdle = performance.now();
      if (running) channel.port2.postMessage(null);
    };
    const observer = new MutationObserver((records) => {
      const updated = performance.now();
      layout();
      const laidOut = performance.now();
      const texts = records.filter((record) => record.type === 'characterData');
      const named = (list) => [...new Set(list.map((record) => describe(record.target)))];
      ticks.push({
        ms: laidOut - lastIdle,
        layoutMs: laidOut - updated,
        added: records.reduce((sum, record) => sum + record.addedNodes.length, 0),
        removed: records.reduce((sum, record) => sum + record.removedNodes.length, 0),
        changed: named(texts.filter((record) => record.oldValue !== record.target.data)),
        rewritten: named(texts.filter((record) => record.oldValue === record.target.data)),
        attributes: records.filter((record) => record.type === 'attributes').map((r) => `${describe(r.target)} [${r.attributeName}]`),
      });
      if (ticks.length === count) finish();
    });
    const finish = () => {
      running = false;
      observer.disconnect();
      clearTimeout(timer);
      resolve(ticks);
    };
    const timer = setTimeout(finish, timeoutMs);
    observer.observe(document.body, {
      subtree: true,
      childList: true,
      attributes: true,
      characterData: true,
      characterDataOldValue: true,
    });
    channel.port2.postMessage(null);
  });

const ticks = await observeTicks(8, 20000);

/** Types the word letter by letter, then deletes it: every keystroke searches the whole catalogue. */
const input = document.querySelector('.cmd input');
const keystroke = (text) => {
  input.value = text;
  const start = performance.now();
  input.dispatchEvent(new Event('input', { bubbles: true }));
  layout();
  return performance.now() - start;
};
const word = 'saturn';
const texts = [...word].map((_, i) => word.slice(0, i + 1));
texts.push(...texts.slice(0, -1).reverse(), '');
const keystrokes = [];
for (let round = 0; round < 5; round += 1) {
  for (const text of texts) {
    keystrokes.push({ text, ms: keystroke(text), rows: recordRows() });
    await afterNextFrame();
  }
}

return { sectionRows, clockStepMs: clockStep(), ticks, keystrokes };
