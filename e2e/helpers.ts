// Shared steps of the scenarios: one Chromium per file, one fresh context per console.
import { createRequire } from 'node:module';
import type { AxeResults } from 'axe-core';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { afterAll, beforeAll, expect, inject } from 'vitest';

declare module 'vitest' {
  export interface ProvidedContext {
    baseUrl: string;
  }
}

export const SAVED_KEY = 'noctavia_favorites';
export const RECENT_KEY = 'noctavia_recent';

export function launchBrowser(): Promise<Browser> {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--headless=new',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

/** One Chromium for the scenarios of a file: launched before them, closed after them. */
export function useBrowser(): () => Browser {
  let browser: Browser | undefined;
  beforeAll(async () => {
    browser = await launchBrowser();
  });
  afterAll(() => browser?.close());
  return () => {
    if (!browser) throw new Error('the browser is not running');
    return browser;
  };
}

export interface ConsoleOptions {
  width?: number;
  height?: number;
  /** "held": the boot video request never answers, so only a click ends the boot screen. */
  bootVideo?: 'held' | 'absent';
  /** Local-storage values in place before the console starts. */
  storage?: Record<string, string>;
  /** The system's motion preference; by default reduced, so rows appear at once. */
  motion?: 'reduce' | 'no-preference';
  /** The system's contrast preference; "more" asks for the high-contrast inks. */
  contrast?: 'no-preference' | 'more';
  /** Where the feed's two services answer (a loopback server); by default nothing answers. */
  feedOrigin?: string;
  /** Runs in every page before the console's own scripts, as the host's injected scripts do. */
  initScript?: string;
  /** Added to the console's address, as the host does to skip the boot video. */
  query?: string;
}

export interface OpenConsole {
  context: BrowserContext;
  page: Page;
}

/** Loads the console in a fresh context (empty storage) and leaves it on the boot screen. */
export async function loadConsole(browser: Browser, options: ConsoleOptions = {}): Promise<OpenConsole> {
  const context = await browser.newContext({
    viewport: { width: options.width ?? 1280, height: options.height ?? 840 },
    // Rows appear at once, so screenshots and clicks never meet a row mid-entrance.
    reducedMotion: options.motion ?? 'reduce',
    contrast: options.contrast ?? 'no-preference',
  });
  if (options.feedOrigin) {
    // The host hands these settings to the page at document start; here an init script does.
    await context.addInitScript((origin) => {
      Object.defineProperty(window, '__NOCTAVIA_SETTINGS__', {
        value: Object.freeze({ pictureApiKey: 'E2E_KEY', pictureBaseUrl: origin, newsBaseUrl: origin }),
      });
    }, options.feedOrigin);
  }
  // Nothing leaves the machine: the feed's requests to public services fail at once.
  await context.route((url) => url.hostname !== '127.0.0.1', (route) => route.abort('internetdisconnected'));
  await context.route('**/videos/loading.mp4', (route) =>
    options.bootVideo === 'absent' ? route.fulfill({ status: 404, body: '' }) : undefined,
  );
  if (options.initScript) await context.addInitScript(options.initScript);
  const page = await context.newPage();
  await page.goto(inject('baseUrl') + (options.query ?? ''));
  if (options.storage) {
    // The first start has already written its lists; these values are read at the next start.
    await page.evaluate((values) => {
      for (const [key, value] of Object.entries(values)) localStorage.setItem(key, value);
    }, options.storage);
    await page.reload();
  }
  return { context, page };
}

/** Loads the console and ends the boot screen with a click, as a user would. */
export async function openConsole(browser: Browser, options: ConsoleOptions = {}): Promise<OpenConsole> {
  const opened = await loadConsole(browser, options);
  await enterConsole(opened.page);
  return opened;
}

export async function enterConsole(page: Page): Promise<void> {
  await page.locator('.boot-screen').click();
  await page.locator('.shell').waitFor();
}

/**
 * Waits until every table of the content area holds all its rows: a long table draws its first
 * screenful at once and the rest in idle time, marked aria-busy meanwhile.
 */
export async function tablesComplete(page: Page): Promise<void> {
  await page.locator('.content [aria-busy="true"]').first().waitFor({ state: 'detached' });
}

export const crumbOf = (page: Page) => page.locator('.crumb').innerText();

export async function expectCrumb(page: Page, text: string): Promise<void> {
  await expect.poll(() => crumbOf(page)).toBe(text);
}

export const sideCount = (page: Page, label: string) =>
  page.locator('.side-foot .row', { hasText: label }).locator('b').innerText();

export const navItem = (page: Page, label: string) =>
  page.locator('.nav-item', { has: page.locator('.lab', { hasText: new RegExp(`^${escape(label)}$`) }) });

export const sideLink = (page: Page, label: string) => page.locator('.side-link', { hasText: label });

/** The record table under the section label with this heading. */
export const tableUnder = (page: Page, heading: string) =>
  page.locator(`.slabel:has(h3:text-is("${heading}")) + .tbl`);

export const noteOf = (page: Page, heading: string) =>
  page.locator('.slabel', { has: page.locator(`h3:text-is("${heading}")`) }).locator('.n');

export const rowNames = (table: ReturnType<Page['locator']>) =>
  table.locator('.trow:not(.head) .nm').evaluateAll((cells) => cells.map((cell) => cell.firstChild?.textContent ?? ''));

/** Presses and releases the pointer's back or forward button over the content, as a mouse does. */
export async function pressMouseButton(page: Page, button: 'back' | 'forward'): Promise<void> {
  const cdp = await page.context().newCDPSession(page);
  const at = { x: 700, y: 420, button, clickCount: 1 };
  await cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', buttons: button === 'back' ? 8 : 16, ...at });
  await cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', buttons: 0, ...at });
  await cdp.detach();
}

/** The main column's scroll offset. */
export const scrollOf = (page: Page) => page.locator('.main').evaluate((main) => main.scrollTop);

export async function scrollMainTo(page: Page, top: number): Promise<number> {
  return page.locator('.main').evaluate((main, to) => {
    main.scrollTop = to;
    return main.scrollTop;
  }, top);
}

/** The tag and text of the element that has the keyboard focus. */
export const focused = (page: Page) =>
  page.evaluate(() => `${document.activeElement?.tagName.toLowerCase()}: ${(document.activeElement as HTMLElement | null)?.innerText ?? ''}`);

export async function readList(page: Page, key: string): Promise<string | null> {
  return page.evaluate((k) => localStorage.getItem(k), key);
}

/** Writes test-results/screenshots/<name>.png once the web fonts are in. */
export async function screenshot(page: Page, name: string): Promise<void> {
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
  // Park the pointer in the window's corner so no hover state is captured.
  const size = page.viewportSize();
  if (size) await page.mouse.move(size.width - 2, size.height - 2);
  await page.screenshot({ path: `test-results/screenshots/${name}.png` });
}

const AXE_SCRIPT = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

/** The rules the console answers to: WCAG 2.0 and 2.1, levels A and AA, and best practice. */
const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];

/** The theme's own colours; their contrast is the theme's choice unless more contrast is asked for. */
const THEME_COLOURS = new Set([
  '#0a0c0f', '#0e1116', '#12161c', '#1f2530', '#2c3542', '#e6ebf1', '#9aa6b4', '#5f6b7a',
  '#ff9e3d', '#c9822f', '#ff6b6b', '#10130a', '#cfd7e0',
]);

export interface AxeOptions {
  /** Leave out contrast failures whose text is drawn in one of the theme's own colours. */
  exemptThemeContrast: boolean;
}

/** Runs axe-core over the page; returns the violations as rule id → number of elements. */
export async function axeViolations(page: Page, { exemptThemeContrast }: AxeOptions): Promise<Record<string, number>> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: AXE_SCRIPT });
  const results = await page.evaluate(
    (tags) =>
      (window as unknown as { axe: { run(context: Document, options: object): Promise<AxeResults> } }).axe.run(
        document,
        // The visible-label rule is still marked experimental, so the tags alone leave it out.
        { runOnly: { type: 'tag', values: tags }, rules: { 'label-content-name-mismatch': { enabled: true } } },
      ),
    AXE_TAGS,
  );
  const figures: Record<string, number> = {};
  for (const violation of results.violations) {
    const nodes = violation.nodes.filter(
      (node) =>
        !(exemptThemeContrast && violation.id === 'color-contrast' && THEME_COLOURS.has(String(node.any[0]?.data?.fgColor))),
    );
    if (nodes.length > 0) figures[violation.id] = nodes.length;
  }
  return figures;
}

function escape(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');
}
