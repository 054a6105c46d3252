import type { Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { expectCrumb, focused, openConsole, useBrowser } from './helpers';

const browser = useBrowser();

const focusedClass = (page: Page) => page.evaluate(() => document.activeElement?.className ?? '');

/** Presses Tab until an element of this class has the focus; bounded, never sleeps. */
async function tabTo(page: Page, className: string, limit = 80): Promise<void> {
  for (let presses = 0; presses < limit; presses++) {
    await page.keyboard.press('Tab');
    if ((await focusedClass(page)).split(' ').includes(className)) return;
  }
  throw new Error(`no .${className} within ${limit} presses of Tab`);
}

it('reaches and operates the console from the keyboard', async () => {
  const { page, context } = await openConsole(browser());

  // No shortcut focuses the search box.
  await page.keyboard.press('/');
  expect(await page.evaluate(() => document.activeElement?.tagName)).not.toBe('INPUT');

  await tabTo(page, 'catcell');
  expect(await focused(page)).toMatch(/^div: SEC-01\nPlanets\n/);
  await page.keyboard.press('Space');
  await expectCrumb(page, 'CATALOG / PLANETS');
  // The move puts the focus on the new view's heading: Tab goes on from the content.
  expect(await focused(page)).toBe('h1: Planets');

  await tabTo(page, 'trow');
  const desig = await page.evaluate(() => document.activeElement?.querySelector('.desig')?.textContent);
  expect(desig).toBe('NCT-0001');
  await page.keyboard.press('Enter');
  await expectCrumb(page, 'RECORD / NCT-0001');

  // Enter on a row's star saves without opening.
  await tabTo(page, 'mini-fav');
  await page.keyboard.press('Enter');
  await expect.poll(() => focusedClass(page)).toBe('mini-fav on');
  await expectCrumb(page, 'RECORD / NCT-0001');
  await context.close();
});
