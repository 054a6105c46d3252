// Helpers shared by the page probes. The harness puts this file in front of a probe's body and
// runs the whole as the body of an async function in the page (the test host's protocol).

/**
 * Resolves (with the page time) once the next frame has been drawn: a task queued from the
 * frame's callbacks runs after that frame's style, layout and paint, unless the engine starts the
 * following frame first, whose callbacks then mark the end (before the page's own callbacks of
 * that frame, which were asked for later). Two tasks are queued and the first to run marks the
 * end: WebKit passes a message port's messages through another process, which brings them about
 * 3 ms after a zero-delay timer, and an engine may hold timers back instead.
 */
const afterNextFrame = () =>
  new Promise((resolve) =>
    requestAnimationFrame(() => {
      let ended = false;
      const end = () => {
        if (ended) return;
        ended = true;
        resolve(performance.now());
      };
      const channel = new MessageChannel();
      channel.port1.onmessage = end;
      channel.port2.postMessage(null);
      setTimeout(end, 0);
      requestAnimationFrame(end);
    }),
  );

const until = async (condition, what, timeoutMs = 15000) => {
  const deadline = performance.now() + timeoutMs;
  while (!condition()) {
    if (performance.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await afterNextFrame();
  }
};

/** Ends the boot screen as a user's click would and waits for the console. */
const enterConsole = async () => {
  document.querySelector('.boot-screen')?.click();
  await until(() => document.querySelector('.shell'), 'the console');
};

/** The element shows in the window (pictures out of it are lazy and may never load). */
const inWindow = (element) => {
  const { top, bottom, width } = element.getBoundingClientRect();
  return width > 0 && bottom > 0 && top < window.innerHeight;
};

// Responses the page has had so far (pictures among them), counted without the timing buffer's cap.
let responses = 0;
new PerformanceObserver((list) => {
  responses += list.getEntries().length;
}).observe({ type: 'resource' });

/**
 * Waits until every table row's picture has its source (rows give it a frame after they are
 * drawn), every picture in the window is decoded (or failed) and no response has come for
 * 100 ms (pictures just below the window load too), within a limit.
 */
const picturesSettled = (timeoutMs = 10000) =>
  Promise.race([
    (async () => {
      while (document.querySelector('img.thumb:not([src])')) await afterNextFrame();
      const shown = [...document.images].filter(inWindow);
      await Promise.all(shown.map((image) => image.decode().catch(() => undefined)));
      for (let seen = -1; seen !== responses; ) {
        seen = responses;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    })(),
    new Promise((resolve) => setTimeout(resolve, timeoutMs)),
  ]);

const navItem = (label) =>
  [...document.querySelectorAll('.nav-item')].find((item) => item.querySelector('.lab')?.textContent.trim() === label);

/** The tables of the content area hold every row (a long one fills in after its first frame). */
const tablesComplete = () => !document.querySelector('.content [aria-busy="true"]');

const recordRows = () => document.querySelectorAll('.content .trow:not(.head)').length;

/** Forces style and layout now, so a timing includes the DOM update it caused. */
const layout = () => document.documentElement.getBoundingClientRect();
