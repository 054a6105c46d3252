import { expect, it } from 'vitest';
import { enterConsole, expectCrumb, focused, loadConsole, screenshot, useBrowser } from './helpers';

const browser = useBrowser();

it('holds the boot screen while the video loads and ends it on a click', async () => {
  const { page, context } = await loadConsole(browser(), { bootVideo: 'held' });
  const video = page.locator('.boot-screen video');
  await video.waitFor();
  expect(await video.evaluate((v: HTMLVideoElement) => [v.muted, v.autoplay, v.controls])).toEqual([true, true, false]);
  expect(await page.locator('.shell').count()).toBe(0);

  await enterConsole(page);
  await expectCrumb(page, 'ROOT / CATALOG INDEX');
  expect(await page.title()).toBe('Noctavia');
  expect(await page.locator('.cmd input').inputValue()).toBe('');
  await expect.poll(() => page.locator('.nav-item.on .lab').innerText()).toBe('Index');

  // The clock shows UTC "HH:MM:SSZ" and moves on by itself.
  const clock = page.locator('.side-foot .row', { hasText: 'MISSION TIME' }).locator('b');
  const first = await clock.innerText();
  expect(first).toMatch(/^([01]\d|2[0-3]):[0-5]\d:[0-5]\dZ$/);
  await expect.poll(() => clock.innerText(), { timeout: 5000 }).not.toBe(first);

  await screenshot(page, 'home');
  await context.close();
});

it('ends the boot screen at once when the video is absent', async () => {
  const { page, context } = await loadConsole(browser(), { bootVideo: 'absent' });
  await page.locator('.shell').waitFor();
  await expectCrumb(page, 'ROOT / CATALOG INDEX');
  await context.close();
});

it.each(['Enter', 'Space', 'Escape'])('ends the boot screen on %s like a click', async (key) => {
  const { page, context } = await loadConsole(browser(), { bootVideo: 'held' });
  await page.locator('.boot-screen video').waitFor();
  await page.keyboard.press('Tab'); // another key leaves it be, and the console under it takes no focus
  expect(await page.locator('.shell').count()).toBe(0);
  expect(await page.evaluate(() => document.activeElement === document.body)).toBe(true);
  await page.keyboard.press(key);
  await expectCrumb(page, 'ROOT / CATALOG INDEX');
  expect(await focused(page)).toBe('h1: The recorded cosmos, laid out plainly.');
  await context.close();
});

it('shows the console at once when the host asks to skip the boot video', async () => {
  const { page, context } = await loadConsole(browser(), { bootVideo: 'held', query: '?boot-video=off' });
  await page.locator('.shell').waitFor();
  expect(await page.locator('.boot-screen').count()).toBe(0);
  await expectCrumb(page, 'ROOT / CATALOG INDEX');
  await context.close();
});
