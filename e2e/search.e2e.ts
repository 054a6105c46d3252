import { expect, it } from 'vitest';
import { expectCrumb, navItem, noteOf, openConsole, screenshot, tablesComplete, useBrowser } from './helpers';

const browser = useBrowser();

it('searches, opens a result and comes back by deleting the text', async () => {
  const { page, context } = await openConsole(browser());
  const box = page.locator('.cmd input');
  await navItem(page, 'Moons').click();

  // Blank text leaves the section and its highlight in place.
  await box.fill('   ');
  await expectCrumb(page, 'CATALOG / MOONS');
  await expect.poll(() => page.locator('.nav-item.on').count()).toBe(1);

  await box.fill('  Voyager ');
  await expectCrumb(page, 'SEARCH / "Voyager"');
  await expect.poll(() => page.locator('.nav-item.on').count()).toBe(0);
  expect(await box.inputValue()).toBe('  Voyager ');
  expect(await page.locator('.masthead h1').innerText()).toBe('“Voyager”');
  const results = page.locator('.content .trow:not(.head)');
  await tablesComplete(page);
  const count = await results.count();
  expect(count).toBeGreaterThanOrEqual(2);
  expect(await page.locator('.masthead p').innerText()).toBe(`${count} matching records in the catalog.`);
  await screenshot(page, 'search');

  await results.filter({ hasText: 'NCT-0337' }).locator('.nm').click();
  await expectCrumb(page, 'RECORD / NCT-0337');
  expect(await box.inputValue()).toBe('');

  // Typing over a record replaces it; deleting the text brings the same record back.
  await box.fill('zzzz');
  await expect.poll(() => page.locator('.empty').innerText()).toBe(
    'NO RECORDS MATCH — TRY "SATURN", "BLACK HOLE" OR "VOYAGER"',
  );
  expect(await page.locator('.masthead p').innerText()).toBe('0 matching records in the catalog.');
  await box.fill('');
  await expectCrumb(page, 'RECORD / NCT-0337');

  // The record was opened once: the return did not push it again.
  await page.locator('.mark').click();
  expect(await noteOf(page, 'Recently Viewed').innerText()).toBe('1');
  await context.close();
});
