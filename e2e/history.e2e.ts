import { expect, it } from 'vitest';
import {
  expectCrumb,
  focused,
  noteOf,
  openConsole,
  pressMouseButton,
  scrollMainTo,
  scrollOf,
  useBrowser,
} from './helpers';

const browser = useBrowser();

it('goes back and forward over the visited views with their search text and scroll offsets', async () => {
  const { page, context } = await openConsole(browser());
  const side = page.getByRole('complementary');
  const box = page.getByRole('textbox', { name: 'Search the catalog' });

  // At the first view there is nothing to go back to, and the console stays.
  await page.keyboard.press('Alt+ArrowLeft');
  await pressMouseButton(page, 'back');
  await expectCrumb(page, 'ROOT / CATALOG INDEX');
  expect(page.url()).toMatch(/^http:\/\/127\.0\.0\.1/);

  // A view opened from far down another starts at its top, its heading focused.
  await side.getByRole('link', { name: /Moons/ }).click();
  const moonsOffset = await scrollMainTo(page, 9000);
  expect(moonsOffset).toBeGreaterThan(8000);
  await side.getByRole('link', { name: /Planets/ }).click();
  await expectCrumb(page, 'CATALOG / PLANETS');
  expect(await scrollOf(page)).toBe(0);
  expect(await focused(page)).toBe('h1: Planets');

  const kepler = page.getByRole('row', { name: /Kepler-22b/ });
  await kepler.scrollIntoViewIfNeeded();
  const planetsOffset = await scrollOf(page);
  expect(planetsOffset).toBeGreaterThan(1000);
  await kepler.click();
  await expectCrumb(page, 'RECORD / NCT-0031');
  expect(await scrollOf(page)).toBe(0);
  expect(await focused(page)).toBe('h1: Kepler-22b');

  // Back, by the keyboard and by the mouse, returns each view where it was left.
  await page.keyboard.press('Alt+ArrowLeft');
  await expectCrumb(page, 'CATALOG / PLANETS');
  await expect.poll(() => scrollOf(page)).toBe(planetsOffset);
  expect(await focused(page)).toBe('h1: Planets');
  await pressMouseButton(page, 'back');
  await expectCrumb(page, 'CATALOG / MOONS');
  await expect.poll(() => scrollOf(page)).toBe(moonsOffset);

  // Forward again, both ways.
  await page.keyboard.press('Alt+ArrowRight');
  await expectCrumb(page, 'CATALOG / PLANETS');
  await pressMouseButton(page, 'forward');
  await expectCrumb(page, 'RECORD / NCT-0031');

  // A search is part of the view it was typed over: back brings the text and the results again.
  await box.fill('saturn');
  await expectCrumb(page, 'SEARCH / "saturn"');
  const cassini = page.getByRole('row', { name: /Cassini/ });
  const cassiniDesig = await cassini.locator('.desig').textContent();
  await cassini.click();
  await expectCrumb(page, `RECORD / ${cassiniDesig}`);
  await page.keyboard.press('Alt+ArrowLeft');
  await expectCrumb(page, 'SEARCH / "saturn"');
  expect(await box.inputValue()).toBe('saturn');
  expect(await focused(page)).toBe('h1: “saturn”');

  // Emptying the box shows the record underneath; going back never opened a record again.
  await box.fill('');
  await expectCrumb(page, 'RECORD / NCT-0031');
  await side.getByRole('link', { name: /Index/ }).click();
  expect(await noteOf(page, 'Recently Viewed').innerText()).toBe('2');

  // A new visit drops the views ahead.
  await page.keyboard.press('Alt+ArrowLeft');
  await expectCrumb(page, 'RECORD / NCT-0031');
  await side.getByRole('button', { name: 'Recently Added' }).click();
  await page.keyboard.press('Alt+ArrowRight');
  await expectCrumb(page, 'CATALOG / RECENTLY ADDED');
  await context.close();
});

it('returns to the view under a search where it was when the search is emptied', async () => {
  const { page, context } = await openConsole(browser());
  await page.getByRole('complementary').getByRole('link', { name: /Moons/ }).click();
  const offset = await scrollMainTo(page, 4000);
  const box = page.getByRole('textbox', { name: 'Search the catalog' });
  await box.fill('io');
  await expectCrumb(page, 'SEARCH / "io"');
  expect(await scrollOf(page)).toBe(0);

  // Escape empties the box and leaves the focus in it.
  await page.keyboard.press('Escape');
  await expectCrumb(page, 'CATALOG / MOONS');
  expect(await box.inputValue()).toBe('');
  expect(await box.evaluate((input) => input === document.activeElement)).toBe(true);
  await expect.poll(() => scrollOf(page)).toBe(offset);
  await context.close();
});
