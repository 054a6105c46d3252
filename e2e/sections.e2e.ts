import { expect, it } from 'vitest';
import { expectCrumb, navItem, openConsole, screenshot, sideCount, tablesComplete, useBrowser } from './helpers';

const browser = useBrowser();

const sections = [
  { name: 'Planets', count: 44, groups: 10 },
  { name: 'Galaxies', count: 9, groups: 5 },
  { name: 'Blackholes', count: 29, groups: 3 },
  { name: 'Moons', count: 208, groups: 1 },
  { name: 'Stars', count: 46, groups: 2 },
  { name: 'Spacecrafts', count: 91, groups: 9 },
  { name: 'Asteroids/Comets', count: 15, groups: 2 },
  { name: 'Clusters', count: 14, groups: 2 },
  { name: 'Other', count: 49, groups: 6 },
];

it('lists every section with its count, groups and highlight', async () => {
  const { page, context } = await openConsole(browser());
  expect(await navItem(page, 'Index').locator('.ct').innerText()).toBe('505');
  expect(await sideCount(page, 'RECORDS')).toBe('505');
  expect(await page.locator('.nav-item .idx').allInnerTexts()).toEqual(
    ['00', '01', '02', '03', '04', '05', '06', '07', '08', '09'],
  );

  for (const { name, count, groups } of sections) {
    const item = navItem(page, name);
    expect(await item.locator('.ct').innerText(), name).toBe(String(count));
    await item.click();
    await expectCrumb(page, `CATALOG / ${name.toUpperCase()}`);
    await expect.poll(() => page.locator('.nav-item.on .lab').allInnerTexts()).toEqual([name]);
    expect(await page.locator('.masthead .kick').innerText()).toBe(`SECTION — ${name.toUpperCase()}`);
    expect(await page.locator('.masthead h1').innerText()).toBe(name);
    const plural = groups === 1 ? '' : 'es';
    expect(await page.locator('.masthead p').innerText()).toMatch(
      new RegExp(`\\. ${count} records on file across ${groups} sub-class${plural}\\.$`),
    );
    expect(await page.locator('.content .slabel').count()).toBe(groups);
    await tablesComplete(page);
    expect(await page.locator('.content .trow:not(.head)').count()).toBe(count);
  }

  await navItem(page, 'Planets').click();
  await expect.poll(() => page.locator('.content .slabel h3').allTextContents()).toContain('Terrestrial Planets');
  await screenshot(page, 'section');

  await page.locator('.mark').click();
  await expectCrumb(page, 'ROOT / CATALOG INDEX');
  await context.close();
});
