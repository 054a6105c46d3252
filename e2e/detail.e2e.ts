import { expect, it } from 'vitest';
import { catalog, parseRecordText } from '../ui/catalogue';
import { recordOfTheDay } from '../ui/console/picks';
import { expectCrumb, navItem, openConsole, rowNames, screenshot, useBrowser } from './helpers';

const browser = useBrowser();

it('shows a record page with its class line, related records and the way back', async () => {
  const { page, context } = await openConsole(browser());
  await navItem(page, 'Planets').click();
  await page.locator('.trow', { hasText: 'NCT-0004' }).click();

  await expectCrumb(page, 'RECORD / NCT-0004');
  expect(await page.locator('.rec-head .id').innerText()).toBe('NCT-0004');
  expect(await page.locator('.rec-head .cl').innerText()).toBe('CLASS · PLANETS · TERRESTRIAL PLANETS');
  expect(await page.locator('.back').innerText()).toBe('← PLANETS INDEX');
  expect(await page.locator('.det-name').innerText()).toBe('Mars');
  expect(await page.locator('.fav-btn').innerText()).toBe('☆ SAVE RECORD');
  expect(await page.locator('.det-figure .noimg').innerText()).toBe('NO SIGNAL');
  await expect.poll(() => page.locator('.nav-item.on').count()).toBe(0);
  // Related: the three fellow terrestrial planets only, not the rest of the class.
  expect(await rowNames(page.locator('.content .tbl'))).toEqual(['Mercury', 'Venus', 'Earth']);
  await screenshot(page, 'detail');

  // A related row opens that record; the back button leads to the class of the record on screen.
  await page.locator('.content .trow', { hasText: 'NCT-0001' }).click();
  await expectCrumb(page, 'RECORD / NCT-0001');
  await page.locator('.back').click();
  await expectCrumb(page, 'CATALOG / PLANETS');
  await expect.poll(() => page.locator('.nav-item.on .lab').innerText()).toBe('Planets');
  await context.close();
});

// A day whose field report shows a power of ten among its three facts, and that fact.
const powerDay = (() => {
  for (let day = 0; day < 366; day++) {
    const date = new Date(Date.UTC(2025, 0, 1 + day, 12));
    const record = recordOfTheDay(catalog, date)!;
    const fact = parseRecordText(record.wikiContent).facts.slice(0, 3).findIndex((f) => f.value.includes('^'));
    if (fact >= 0) return { date, record, fact };
  }
  throw new Error('no field report of 2025 shows a power of ten');
})();

it('raises the powers of ten in parameter values, on the record page and in the field report', async () => {
  const { page, context } = await openConsole(browser());
  await page.clock.setFixedTime(powerDay.date);
  const report = page.locator('.report');
  await expect.poll(() => report.locator('h2').innerText(), { timeout: 5000 }).toBe(powerDay.record.name);
  // Drawn with a superscript in place of the caret; the stored text is the same.
  const cell = report.locator('.datastrip .v').nth(powerDay.fact);
  expect(await cell.locator('sup').count()).toBe(1);
  const read = await cell.evaluate((v) =>
    [...v.childNodes].map((node) => (node.nodeName === 'SUP' ? `^${node.textContent}` : node.textContent)).join(''),
  );
  expect(read).toBe(parseRecordText(powerDay.record.wikiContent).facts[powerDay.fact].value);

  await navItem(page, 'Planets').click();
  await page.locator('.trow', { hasText: 'NCT-0004' }).click();
  const mass = page.locator('.spec .srow', { hasText: 'Mass' }).locator('.sv');
  expect(await mass.innerHTML()).toBe('6.42 × 10<sup>23</sup> kg');
  await context.close();
});
