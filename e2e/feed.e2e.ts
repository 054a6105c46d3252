import type { Browser, BrowserContext } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { after, answer, json, startLoopbackServer, text, type LoopbackServer } from '../ui/feed/loopback.mjs';
import { expectCrumb, launchBrowser, openConsole, screenshot, sideLink } from './helpers';

const PICTURE_PATH = '/planetary/apod';
const NEWS_PATH = '/v4/articles/';
const FEED_ERROR = 'COULD NOT LOAD THE LATEST NEWS. CHECK YOUR INTERNET CONNECTION AND TRY AGAIN.';

const STARFIELD = `<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="500">
  <rect width="1200" height="500" fill="#120d1f"/><circle cx="600" cy="250" r="140" fill="#c9822f"/></svg>`;

const SUMMARY = 'The crew docked after a two-day chase and opened the hatch. '.repeat(3);

let browser: Browser;
let feed: LoopbackServer;

beforeAll(async () => {
  browser = await launchBrowser();
  feed = await startLoopbackServer();
});
afterAll(async () => {
  await browser?.close();
  await feed?.close();
});

const picture = () => ({
  media_type: 'image',
  hdurl: `${feed.origin}/apod.svg`,
  url: `${feed.origin}/missing.jpg`,
  title: 'A Star Forming Nebula',
  explanation: 'Young stars carve a cavity into their birth cloud.',
});

const articles = () =>
  [1, 2, 3].map((n) => ({
    id: 900 + n,
    url: `${feed.origin}/article/${n}`,
    image_url: n === 1 ? `${feed.origin}/apod.svg` : '',
    news_site: 'Orbit Daily',
    published_at: `2025-01-0${n}T12:00:00Z`,
    title: `Headline number ${n}`,
    summary: SUMMARY,
  }));

async function openWithFeedSettings(): Promise<BrowserContext> {
  // As in the other scenarios, a boot video that never arrives leaves the boot screen to the click.
  const { context } = await openConsole(browser, { feedOrigin: feed.origin, bootVideo: 'held' });
  return context;
}

it('loads the picture and the headlines, opens an article, then shows the error line', async () => {
  feed.reset();
  feed.route({
    [PICTURE_PATH]: json(picture()),
    [NEWS_PATH]: json({ results: articles() }),
    '/apod.svg': answer(200, 'image/svg+xml', STARFIELD),
    '/article/2': text('article two'),
  });
  const context = await openWithFeedSettings();
  const page = context.pages()[0];

  await sideLink(page, 'Astronomy News').click();
  await expectCrumb(page, 'FEED / ASTRONOMY NEWS');
  const cards = page.locator('.news-grid .news-card');
  await expect.poll(() => cards.count()).toBe(3);
  const serviceCalls = feed.requests.map((request) => request.url).filter((url) => url.includes('?'));
  expect(serviceCalls.sort()).toEqual([
    '/planetary/apod?api_key=E2E_KEY',
    '/v4/articles/?limit=24',
  ]);

  expect(await page.locator('.apod h2').innerText()).toBe('A Star Forming Nebula');
  expect(await page.locator('.apod img').getAttribute('src')).toBe(`${feed.origin}/apod.svg`);
  expect(await cards.locator('h3').allInnerTexts()).toEqual([
    'Headline number 1',
    'Headline number 2',
    'Headline number 3',
  ]);
  expect(await cards.nth(0).locator('img').count()).toBe(1);
  expect(await cards.nth(1).locator('img').count()).toBe(0);
  expect(await cards.nth(1).locator('p').innerText()).toBe(`${SUMMARY.slice(0, 140)}…`);
  await page.locator('.news-grid').scrollIntoViewIfNeeded();
  await screenshot(page, 'feed');

  // Without the host the link falls back to a new browsing context; the console stays put.
  const opened = context.waitForEvent('page');
  await cards.nth(1).click();
  const article = await opened;
  await article.waitForURL(`${feed.origin}/article/2`);
  await article.close();
  await expectCrumb(page, 'FEED / ASTRONOMY NEWS');

  // A refresh holds the view on its status line until both answers are in.
  let release!: () => void;
  const held = new Promise<void>((resolve) => (release = resolve));
  feed.route({ [PICTURE_PATH]: after(held, json(picture())), [NEWS_PATH]: after(held, text('down', 500)) });
  const button = page.locator('.news-actions .btn-amber');
  await button.click();
  await expect.poll(() => button.innerText()).toBe('REFRESHING…');
  expect(await button.isDisabled()).toBe(true);
  expect(await page.locator('.status-line').innerText()).toBe('ESTABLISHING UPLINK…');
  expect(await cards.count()).toBe(0);

  release();
  const errorLine = page.locator('.status-line.err');
  await expect.poll(() => errorLine.count()).toBe(1);
  expect(await errorLine.innerText()).toBe(FEED_ERROR);
  expect(await button.innerText()).toBe('↻ REFRESH');
  expect(await page.locator('.apod').count()).toBe(0);
  await screenshot(page, 'feed-error');

  // Coming back after a failure starts no refresh: the error line is drawn at once.
  await page.locator('.mark').click();
  await sideLink(page, 'Astronomy News').click();
  expect(await errorLine.innerText()).toBe(FEED_ERROR);
  await context.close();
});
