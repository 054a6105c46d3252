import { expect, it } from 'vitest';
import { expectCrumb, openConsole, sideLink, tablesComplete, useBrowser } from './helpers';

const browser = useBrowser();

it('reaches the console views from the side links and the credits button', async () => {
  const { page, context } = await openConsole(browser());

  for (const [label, crumb] of [
    ['Astronomy News', 'FEED / ASTRONOMY NEWS'],
    ['Saved Records', 'LOG / SAVED RECORDS'],
    ['Recently Added', 'CATALOG / RECENTLY ADDED'],
  ]) {
    await sideLink(page, label).click();
    await expectCrumb(page, crumb);
    await expect.poll(() => page.locator('.nav-item.on').count()).toBe(0);
  }
  expect(await page.locator('.masthead p').innerText()).toBe('The newest records to enter the catalog. 17 entries.');
  await tablesComplete(page);
  expect(await page.locator('.content .trow:not(.head)').count()).toBe(17);

  await page.locator('.side-foot .credits').click();
  await expectCrumb(page, 'SYSTEM / IMAGE CREDITS');
  const rows = page.locator('.credit-row:not(.head)');
  await tablesComplete(page);
  const count = await rows.count();
  expect(await page.locator('.masthead p').innerText()).toMatch(new RegExp(` ${count} attributed images\\.$`));

  // "VIEW ↗" hands the page to the link opener; the console stays where it is.
  await page.evaluate(() => {
    const opened: string[] = [];
    Object.assign(window, { opened });
    window.open = (url?: string | URL) => {
      opened.push(String(url));
      return null;
    };
  });
  const opened = () => page.evaluate(() => (window as unknown as { opened: string[] }).opened);
  const first = rows.first();
  await first.locator('.nm').click();
  await first.locator('.lk').click();
  await expect.poll(opened).toHaveLength(1);
  expect((await opened())[0]).toMatch(/^https:\/\//);
  await expectCrumb(page, 'SYSTEM / IMAGE CREDITS');

  // "Surprise Me" over a search empties the box and opens a record.
  await page.locator('.cmd input').fill('nebula');
  await sideLink(page, 'Surprise Me').click();
  await expect.poll(() => page.locator('.crumb').innerText()).toMatch(/^RECORD \/ NCT-\d{4}$/);
  expect(await page.locator('.cmd input').inputValue()).toBe('');
  await context.close();
});
