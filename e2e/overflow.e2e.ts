import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { json, startLoopbackServer, type LoopbackServer } from '../ui/feed/loopback.mjs';
import { openConsole, SAVED_KEY, useBrowser } from './helpers';

const browser = useBrowser();

// Texts with no place to break: a pasted address, a foreign-written name.
const unbroken = (length: number) => 'Ωmega'.repeat(Math.ceil(length / 5)).slice(0, length);

let feed: LoopbackServer;
beforeAll(async () => {
  feed = await startLoopbackServer();
  feed.route({
    '/planetary/apod': json({ media_type: 'video', title: 'A clip' }),
    '/v4/articles/': json({
      results: [1, 2, 3].map((id) => ({ id, url: `https://example.org/${id}`, title: unbroken(90), summary: unbroken(140), news_site: unbroken(60) })),
    }),
  });
});
afterAll(() => feed?.close());

const longEntry = { id: 'nowhere', name: unbroken(160), description: unbroken(200), category: unbroken(80), subLabel: 'X', desig: 'NCT-9999' };

/** How far the main column and the page reach past their width. */
const sideways = (page: Page) =>
  page.evaluate(() => {
    const main = document.querySelector('.main')!;
    return Math.max(main.scrollWidth - main.clientWidth, document.documentElement.scrollWidth - innerWidth);
  });

it.each([900, 1280])('scrolls no view sideways at %i px, long texts included', async (width) => {
  const { page, context } = await openConsole(browser(), {
    width,
    feedOrigin: feed.origin,
    storage: { [SAVED_KEY]: JSON.stringify([longEntry]) },
  });
  // The narrow layout hides the sidebar, so its links are clicked from the script.
  const sideLink = (label: string) => () =>
    page.locator('.side-link', { hasText: label }).evaluate((link: HTMLElement) => link.click());
  const views: [string, () => Promise<unknown>][] = [
    ['ROOT', async () => {}],
    ['LOG', sideLink('Saved Records')],
    ['FEED', async () => {
      await sideLink('Astronomy News')();
      await page.locator('.news-card').first().waitFor();
    }],
    ['SEARCH', () => page.getByRole('textbox', { name: 'Search the catalog' }).fill(unbroken(300))],
  ];
  for (const [crumb, reach] of views) {
    await reach();
    await expect.poll(() => page.locator('.crumb b').innerText()).toBe(crumb);
    expect(await sideways(page), crumb).toBeLessThanOrEqual(0);
  }
  await context.close();
});
