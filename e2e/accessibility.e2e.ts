import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { json, startLoopbackServer, answer, type LoopbackServer } from '../ui/feed/loopback.mjs';
import { axeViolations, expectCrumb, openConsole, SAVED_KEY, useBrowser, type ConsoleOptions } from './helpers';

const browser = useBrowser();

let feed: LoopbackServer;
beforeAll(async () => {
  feed = await startLoopbackServer();
  feed.route({
    '/planetary/apod': json({ media_type: 'image', url: `${feed.origin}/apod.svg`, title: 'A Nebula', explanation: 'Gas and dust.' }),
    '/v4/articles/': json({
      results: [1, 2].map((n) => ({
        id: n,
        url: `https://example.org/${n}`,
        image_url: '',
        news_site: 'Orbit Daily',
        published_at: '2025-01-02T12:00:00Z',
        title: `Headline ${n}`,
        summary: 'A crew docked.',
      })),
    }),
    '/apod.svg': answer(200, 'image/svg+xml', '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"/>'),
  });
});
afterAll(() => feed?.close());

const saved = JSON.stringify([{ id: 'mars', name: 'Mars', description: 'The red planet', category: 'planets', subLabel: 'Terrestrial Planets', desig: 'NCT-0004' }]);

const side = (page: Page) => page.getByRole('complementary');
const search = (page: Page) => page.getByRole('textbox', { name: /search/i });

/** Every view of the console, each reached from the one before as a user would. */
const views: [string, string, (page: Page) => Promise<void>][] = [
  ['home', 'ROOT / CATALOG INDEX', async () => {}],
  ['a section', 'CATALOG / PLANETS', (page) => side(page).getByRole('link', { name: /Planets/ }).click()],
  ['a record', 'RECORD / NCT-0004', (page) => page.getByRole('row', { name: /Mars/ }).first().click()],
  ['saved', 'LOG / SAVED RECORDS', (page) => side(page).getByRole('button', { name: 'Saved Records' }).click()],
  ['recently added', 'CATALOG / RECENTLY ADDED', (page) => side(page).getByRole('button', { name: 'Recently Added' }).click()],
  ['news', 'FEED / ASTRONOMY NEWS', async (page) => {
    await side(page).getByRole('button', { name: 'Astronomy News' }).click();
    await page.getByRole('heading', { name: 'Headline 2' }).waitFor();
  }],
  ['credits', 'SYSTEM / IMAGE CREDITS', (page) => side(page).getByRole('button', { name: 'Image credits' }).click()],
  ['search with results', 'SEARCH / "saturn"', (page) => search(page).fill('saturn')],
  ['search without results', 'SEARCH / "zzzz"', (page) => search(page).fill('zzzz')],
];

async function auditEveryView(options: ConsoleOptions, exemptThemeContrast: boolean) {
  const { page, context } = await openConsole(browser(), { ...options, feedOrigin: feed.origin, storage: { [SAVED_KEY]: saved } });
  const figures: Record<string, Record<string, number>> = {};
  for (const [name, crumb, reach] of views) {
    await reach(page);
    await expectCrumb(page, crumb);
    const found = await axeViolations(page, { exemptThemeContrast });
    if (Object.keys(found).length > 0) figures[name] = found;
  }
  await context.close();
  return figures;
}

it("has no accessibility violations on any view, the theme colours' contrast apart", async () => {
  expect(await auditEveryView({}, true)).toEqual({});
});

it('passes every contrast check too when the system asks for more contrast', async () => {
  expect(await auditEveryView({ contrast: 'more' }, false)).toEqual({});
});
