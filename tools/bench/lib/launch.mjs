// Starting the windows the figures compare, each timed from its process start: programs that
// speak the test host's protocol (the test build of the host, the bare web view) and Debian's
// Chromium, as an app window or headless.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';

const PAGE_DIR = new URL('../page/', import.meta.url);
const CHROMIUM = '/usr/bin/chromium';
// The e2e suite's flags, and no name resolution beyond loopback: the console is served on
// 127.0.0.1 and nothing else may be reached.
const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--no-default-browser-check',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--password-store=basic',
  '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
];
export const WINDOW = { width: 1280, height: 840 };

/** Wall-clock milliseconds, on the same clock as a page's timeOrigin. */
export const now = () => performance.timeOrigin + performance.now();

const scratch = mkdtempSync(join(tmpdir(), 'noctavia-bench-'));
let scratchCount = 0;
/** A new empty folder, so every start is a first start with no stored data. */
export const freshDir = () => mkdtempSync(join(scratch, `${(scratchCount += 1)}-`));
export const removeScratch = () => rmSync(scratch, { recursive: true, force: true });

/** A probe's source: the shared prelude, then the probe body from page/<name>.js. */
export const probeSource = (name) =>
  readFileSync(new URL('prelude.js', PAGE_DIR), 'utf8') + readFileSync(new URL(`${name}.js`, PAGE_DIR), 'utf8');

const asExpression = (source) => `(async () => {\n${source}\n})()`;

/**
 * Starts `executable` with the probe evaluated in its page after load. Resolves once the probe
 * has answered: with `keepOpen` the window stays open and the caller must `stop()` it, otherwise
 * the program closes its window and has exited.
 */
export async function runProbe(executable, probe, { env = {}, keepOpen = false, timeoutMs = 120000 } = {}) {
  const home = freshDir();
  const script = join(home, `${probe}.js`);
  writeFileSync(script, probeSource(probe));
  const spawnedAt = now();
  const child = spawn(executable, [], {
    env: {
      ...process.env,
      ...env,
      XDG_DATA_HOME: join(home, 'data'),
      XDG_CACHE_HOME: join(home, 'cache'),
      XDG_CONFIG_HOME: join(home, 'config'),
      NOCTAVIA_TEST_SCRIPT: script,
      ...(keepOpen ? { NOCTAVIA_TEST_KEEP_OPEN: '1' } : {}),
    },
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
    return exited;
  };
  const timer = setTimeout(stop, timeoutMs);
  try {
    const result = await new Promise((resolve, reject) => {
      createInterface({ input: child.stdout }).on('line', (line) => {
        if (line.startsWith('RESULT ')) resolve(JSON.parse(line.slice('RESULT '.length)));
        if (line.startsWith('SCRIPT-ERROR ')) reject(new Error(`${executable}: ${line}`));
      });
      exited.then(({ code, signal }) => reject(new Error(`${executable} ended (${signal ?? code}) without a result`)));
    });
    if (!keepOpen) await exited;
    return { spawnedAt, result, pid: child.pid, stop };
  } catch (error) {
    await stop();
    throw error;
  } finally {
    clearTimeout(timer);
  }
}

/** Chromium's DevTools address, from the line it prints once it listens. */
function devtoolsEndpoint(child) {
  return new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) resolve(found[1]);
    });
    child.once('exit', () => reject(new Error(`chromium ended before listening:\n${text.slice(-2000)}`)));
  });
}

async function appPage(browser, url, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const page = browser.contexts().flatMap((context) => context.pages()).find((p) => p.url().startsWith(url));
    if (page) return page;
    if (Date.now() > deadline) throw new Error(`chromium opened no window on ${url}`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

/**
 * Opens `url` the way a packaged web app would open: Chromium's app window (under Xvfb),
 * driven over the DevTools protocol on loopback. The probe runs once the page has loaded;
 * `whileOpen(pid)`, when given, runs after it with the browser still open and its answer
 * comes back as `open`.
 */
export async function runChromiumApp(url, probe, { timeoutMs = 120000, whileOpen } = {}) {
  const spawnedAt = now();
  const child = spawn(
    CHROMIUM,
    [
      `--app=${url}`,
      '--remote-debugging-address=127.0.0.1',
      '--remote-debugging-port=0',
      `--user-data-dir=${freshDir()}`,
      `--window-size=${WINDOW.width},${WINDOW.height}`,
      ...CHROMIUM_FLAGS,
    ],
    { stdio: ['ignore', 'ignore', 'pipe'], detached: true },
  );
  const exited = new Promise((resolve) => child.once('exit', resolve));
  // Its own process group: the browser's helpers end with it.
  const stop = () => {
    try {
      process.kill(-child.pid, 'SIGTERM');
    } catch {
      // already gone
    }
    return exited;
  };
  const timer = setTimeout(stop, timeoutMs);
  try {
    const browser = await chromium.connectOverCDP(await devtoolsEndpoint(child));
    const page = await appPage(browser, url, timeoutMs);
    await page.waitForLoadState('load');
    const result = await page.evaluate(asExpression(probeSource(probe)));
    const open = await whileOpen?.(child.pid);
    await browser.close().catch(() => undefined);
    return { spawnedAt, result, open };
  } finally {
    clearTimeout(timer);
    await stop();
  }
}

/** Runs the probe in a headless Chromium page showing `url` at the app window's size. */
export async function runChromiumHeadless(url, probe) {
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--headless=new', ...CHROMIUM_FLAGS] });
  try {
    const page = await (await browser.newContext({ viewport: WINDOW })).newPage();
    await page.goto(url);
    return await page.evaluate(asExpression(probeSource(probe)));
  } finally {
    await browser.close();
  }
}
