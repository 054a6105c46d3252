import { expect, it } from 'vitest';
import {
  enterConsole,
  loadConsole,
  navItem,
  readList,
  RECENT_KEY,
  SAVED_KEY,
  sideCount,
  tableUnder,
  useBrowser,
} from './helpers';

const browser = useBrowser();

const io = { id: 'io', name: 'Io', description: 'Volcanic moon', category: 'moons', subLabel: 'Jupiter', desig: 'NCT-0101' };
const stale = JSON.stringify([io, { ...io, id: 'europa', name: 'Europa' }]);

/**
 * Stands in for the host: its copy of the lists at document start, and a store_list command that
 * records each text (or fails, as a full or read-only data folder does).
 */
function fakeHost(lists: Record<string, string>, storing: 'works' | 'fails'): string {
  return `
    window.__calls = [];
    Object.defineProperty(window, '__NOCTAVIA_LISTS__', { value: Object.freeze(${JSON.stringify(lists)}) });
    Object.defineProperty(window, '__NOCTAVIA_HOST__', { value: Object.freeze({
      invoke: async (cmd, args) => {
        window.__calls.push({ cmd, args });
        if (${JSON.stringify(storing)} === 'fails') throw 'cannot write: No space left on device';
        return null;
      },
    }) });`;
}

const storedOnHost = (page: import('playwright-core').Page) =>
  page.evaluate(() => (window as unknown as { __calls: { cmd: string; args: { key: string; value: string } }[] }).__calls);

it("starts from the host's copy and writes local storage back from it", async () => {
  // Local storage is stale (a kill before the engine wrote back); the host holds one saved
  // record, and a recent list the user emptied.
  const hostLists = { [SAVED_KEY]: JSON.stringify([io]), [RECENT_KEY]: '[]' };
  const { page, context } = await loadConsole(browser(), {
    storage: { [SAVED_KEY]: stale, [RECENT_KEY]: stale },
    initScript: fakeHost(hostLists, 'works'),
  });
  await enterConsole(page);
  expect(await sideCount(page, 'SAVED')).toBe('1');
  expect(await page.locator('.slabel h3').allTextContents()).not.toContain('Recently Viewed');
  expect([await readList(page, SAVED_KEY), await readList(page, RECENT_KEY)]).toEqual([hostLists[SAVED_KEY], '[]']);

  // A change goes to the host with the same key and text as local storage.
  await tableUnder(page, 'Saved Records').locator('.trow', { hasText: 'NCT-0101' }).locator('.mini-fav').click();
  await expect.poll(() => sideCount(page, 'SAVED')).toBe('0');
  const last = (await storedOnHost(page)).at(-1);
  expect(last).toEqual({ cmd: 'store_list', args: { key: SAVED_KEY, value: '[]' } });
  expect(await readList(page, SAVED_KEY)).toBe('[]');
  expect(await page.locator('.storage-notice').count()).toBe(0);
  await context.close();
});

it.each([
  ['the host cannot write its file', fakeHost({}, 'fails')],
  ['a plain browser cannot write local storage', 'Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };'],
])('says once that the lists cannot be stored when %s, and keeps working', async (_case, initScript) => {
  const { page, context } = await loadConsole(browser(), { initScript });
  await enterConsole(page);
  const notice = page.locator('.storage-notice');
  await notice.waitFor();
  expect(await notice.getAttribute('role')).toBe('alert');
  expect(await notice.locator('.text').innerText()).toContain('cannot be stored');
  await notice.locator('.dismiss').click();
  expect(await notice.count()).toBe(0);

  await navItem(page, 'Stars').click();
  await page.locator('.content .trow', { hasText: 'NCT-0045' }).locator('.mini-fav').click();
  await expect.poll(() => sideCount(page, 'SAVED')).toBe('1');
  await page.locator('.content .trow', { hasText: 'NCT-0045' }).locator('.nm').click();
  await page.locator('.det-name').waitFor();
  expect(await notice.count()).toBe(0);
  await context.close();
});
