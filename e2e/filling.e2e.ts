import { expect, it } from 'vitest';
import { expectCrumb, navItem, openConsole, tablesComplete, useBrowser } from './helpers';

const browser = useBrowser();

const resultCount = async (page: import('playwright-core').Page) =>
  Number((await page.locator('.masthead p').innerText()).match(/^(\d+) matching/)?.[1]);

it('draws a screenful of a long table at once, the rest in idle time, and the last text typed wins', async () => {
  const { page, context } = await openConsole(browser());
  const rows = page.locator('.content .trow:not(.head)');

  // What the interaction itself drew, before any idle slice ran: the top of the table only, down
  // to the window's bottom edge.
  const first = await page.evaluate(() => {
    const input = document.querySelector<HTMLInputElement>('.cmd input')!;
    input.value = 's';
    input.dispatchEvent(new Event('input', { bubbles: true }));
    const drawn = document.querySelectorAll('.content .trow:not(.head)');
    drawn[0]?.setAttribute('data-first-frame', 'yes');
    const last = drawn[drawn.length - 1];
    return {
      rows: drawn.length,
      busy: document.querySelector('.content .tbl')?.getAttribute('aria-busy'),
      reachesBottom: last !== undefined && last.getBoundingClientRect().bottom >= window.innerHeight,
    };
  });
  expect(first.reachesBottom).toBe(true);
  expect(first.rows).toBeGreaterThan(0);
  expect(first.rows).toBeLessThanOrEqual(20);
  expect(first.busy).toBe('true');

  await tablesComplete(page);
  expect(await rows.count()).toBe(505);
  expect(await resultCount(page)).toBe(505);
  // The row drawn first is the same node: it was kept, not drawn again (no second entrance).
  expect(await rows.first().getAttribute('data-first-frame')).toBe('yes');

  // Letters typed while the table still fills in: the last text's results, complete, win.
  await page.locator('.cmd input').fill('');
  await page.evaluate(() => {
    const input = document.querySelector<HTMLInputElement>('.cmd input')!;
    for (const text of ['m', 'mo', 'moo']) {
      input.value = text;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }
  });
  await expectCrumb(page, 'SEARCH / "moo"');
  await tablesComplete(page);
  const count = await resultCount(page);
  expect(count).toBeGreaterThan(20);
  expect(await rows.count()).toBe(count);

  // Deleting a letter widens the results: every row already drawn keeps its node at once (no
  // second entrance), while the new ones come in around them.
  const kept = await page.evaluate(() => {
    const drawn = [...document.querySelectorAll('.content .trow:not(.head)')];
    drawn.forEach((row) => row.setAttribute('data-kept', 'yes'));
    const input = document.querySelector<HTMLInputElement>('.cmd input')!;
    input.value = 'mo';
    input.dispatchEvent(new Event('input', { bubbles: true }));
    return { before: drawn.length, after: document.querySelectorAll('.content .trow[data-kept]').length };
  });
  expect(kept.after).toBe(kept.before);
  await tablesComplete(page);
  expect(await rows.count()).toBe(await resultCount(page));
  await context.close();
});

it("leaves a record's related records, below its first screen, and the side highlight to the frames after the answer", async () => {
  const { page, context } = await openConsole(browser());
  await navItem(page, 'Moons').click();
  await tablesComplete(page);
  const answer = await page.evaluate(() => {
    document.querySelector<HTMLElement>('.content .trow:not(.head)')!.click();
    return {
      name: document.querySelector('.det-name')?.textContent,
      related: document.querySelectorAll('.content .trow:not(.head)').length,
      lit: document.querySelector('.nav-item.on .lab')?.textContent,
    };
  });
  expect(answer).toEqual({ name: 'Metis', related: 0, lit: 'Moons' });
  await tablesComplete(page);
  expect(await page.locator('.content .trow:not(.head)').count()).toBeGreaterThan(0);
  await expect.poll(() => page.locator('.nav-item.on').count()).toBe(0);
  await context.close();
});

it('plays the entrance for the rows the answer drew, brings the rest in place, and leaves no live animation', async () => {
  const { page, context } = await openConsole(browser(), { motion: 'no-preference' });
  const answered = await page.evaluate(() => {
    [...document.querySelectorAll<HTMLElement>('.nav-item')].find((item) => item.textContent?.includes('Moons'))!.click();
    return document.querySelectorAll('.content .trow:not(.head)').length;
  });
  expect(await page.evaluate(() => document.getAnimations().length)).toBeGreaterThan(0);
  await tablesComplete(page);
  // The rows that came in the slices, out of sight, carry no entrance, even just after the last
  // slice: a few hundred rows animating unseen would hold the next interaction's frame.
  const rows = await page.evaluate(() =>
    [...document.querySelectorAll('.content .trow:not(.head)')].map((row) => ({
      inPlace: row.classList.contains('in-place'),
      animations: row.getAnimations().length,
    })),
  );
  expect(rows.slice(0, answered).every((row) => !row.inPlace)).toBe(true);
  expect(rows.slice(answered)).toEqual(rows.slice(answered).map(() => ({ inPlace: true, animations: 0 })));
  expect(rows.length).toBe(208);
  // The end state is the rows' own style: an entrance that filled forwards would stay live on
  // every row, and each view change would pay for removing them.
  await expect.poll(() => page.evaluate(() => document.getAnimations().length), { timeout: 5000 }).toBe(0);
  await context.close();
});

it("gives the rows' pictures their sources after the answering frame, and a redrawn row keeps its own", async () => {
  const { page, context } = await openConsole(browser());
  const pictures = () =>
    page.evaluate(() =>
      [...document.querySelectorAll('.content .trow:not(.head) img.thumb')].map((img) => ({
        srcset: img.getAttribute('srcset'),
        src: img.getAttribute('src'),
      })),
    );
  const answered = await page.evaluate(() => {
    [...document.querySelectorAll<HTMLElement>('.nav-item')].find((item) => item.textContent?.includes('Moons'))!.click();
    return document.querySelectorAll('.content .trow:not(.head) img.thumb[src]').length;
  });
  expect(answered).toBe(0);
  await tablesComplete(page);
  await expect.poll(async () => (await pictures()).filter((picture) => picture.src === null).length).toBe(0);
  expect((await pictures())[0]).toEqual({ srcset: '/thumbs/metis.jpg 80w', src: '/images/metis.jpg' });

  // Saving redraws the row; the sources it was given stay.
  await page.locator('.content .trow:not(.head) .mini-fav').first().click();
  await expect.poll(() => page.locator('.content .trow:not(.head) .mini-fav').first().getAttribute('aria-pressed')).toBe('true');
  expect((await pictures())[0]).toEqual({ srcset: '/thumbs/metis.jpg 80w', src: '/images/metis.jpg' });
  await context.close();
});
