import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { feedWanted, initialState, navigate } from '../console/state';
import type { FeedSettings } from '../host/settings';
import { emptyFeed, MAX_ANSWER_BYTES, NEWS_ERROR, NEWS_LIMIT, refreshFeed, type FeedState } from './feed';
import { after, endless, json, silent, startLoopbackServer, streamed, text, type LoopbackServer } from './loopback.mjs';

// One server stands in for both services; the bases differ so each request shows which one it used.
const PICTURE_PATH = '/pic/planetary/apod';
const NEWS_PATH = '/news/v4/articles/';

let server: LoopbackServer;
let settings: FeedSettings;

beforeAll(async () => {
  server = await startLoopbackServer();
  settings = {
    pictureApiKey: 'k&y=1 ü',
    pictureBaseUrl: `${server.origin}/pic`,
    newsBaseUrl: `${server.origin}/news`,
  };
});

afterAll(() => server.close());

beforeEach(() => server.reset());

/** Runs one refresh from `start` and returns every state the console was given. */
async function refresh(start: FeedState, timeoutMs = 2000) {
  const states: FeedState[] = [];
  let feed = start;
  await refreshFeed(
    (change) => {
      feed = change(feed);
      states.push(feed);
    },
    { settings, timeoutMs },
  );
  return states;
}

const oldPicture = { media_type: 'image', url: 'old.jpg', title: 'Old' };
const newPicture = { media_type: 'image', hdurl: 'new-hd.jpg', url: 'new.jpg', title: 'New' };
const video = { media_type: 'video', url: 'https://example.invalid/clip', title: 'Clip' };
const oldArticles = [{ id: 1, title: 'Old headline' }];
const newArticles = [
  { id: 7, title: 'First', url: 'https://example.invalid/7' },
  { id: 8, title: 'Second', url: 'https://example.invalid/8' },
];
const earlier: FeedState = { articles: oldArticles, picture: oldPicture, loading: false, error: null };

describe('refreshFeed outcomes', () => {
  const picture = json(newPicture);
  const news = json({ results: newArticles });
  const down = text('down', 503);
  it.each([
    ['both succeed', picture, news, newPicture, newArticles, null],
    ['picture 500, news succeeds', json(newPicture, 500), news, oldPicture, newArticles, null],
    ['picture not JSON', text('<html>'), news, oldPicture, newArticles, null],
    ['picture never answers', silent, news, oldPicture, newArticles, null],
    ['news 500 still takes the picture', picture, json({ results: newArticles }, 500), newPicture, oldArticles, NEWS_ERROR],
    ['news 302 is no success', picture, json({ results: newArticles }, 302), newPicture, oldArticles, NEWS_ERROR],
    ['news not JSON', picture, text('busy'), newPicture, oldArticles, NEWS_ERROR],
    ['news JSON null', picture, json(null), newPicture, oldArticles, NEWS_ERROR],
    ['news never answers', picture, silent, newPicture, oldArticles, NEWS_ERROR],
    ['both fail', down, down, oldPicture, oldArticles, NEWS_ERROR],
    ['news without results', picture, json({ count: 0 }), newPicture, [], null],
    ['results not a list', picture, json({ results: { id: 1 } }), newPicture, [], null],
    ['entries that are no objects', picture, json({ results: [null, 3, newArticles[0]] }), newPicture, [newArticles[0]], null],
    ['news body a bare number', picture, json(5), newPicture, [], null],
    ['a video picture is kept as it came', json(video), news, video, newArticles, null],
    ['picture body null replaces the picture', json(null), news, null, newArticles, null],
  ])('%s', async (_name, pictureReply, newsReply, picture, articles, error) => {
    server.route({ [PICTURE_PATH]: pictureReply, [NEWS_PATH]: newsReply });
    // Long enough for a loaded machine; only the silent cases wait it out.
    const states = await refresh({ ...earlier, error: 'from before' }, 2000);

    expect(states).toEqual([
      { ...earlier, loading: true, error: null },
      { picture, articles, loading: false, error },
    ]);
  });
});

describe('refreshFeed requests', () => {
  it('sends one plain GET to each service, with the key encoded into the query', async () => {
    server.route({ [PICTURE_PATH]: json(newPicture), [NEWS_PATH]: json({ results: [] }) });
    await refresh(emptyFeed);

    expect(server.requests.map(({ method, url }) => `${method} ${url}`).sort()).toEqual([
      'GET /news/v4/articles/?limit=24',
      'GET /pic/planetary/apod?api_key=k%26y%3D1%20%C3%BC',
    ]);
    for (const { headers } of server.requests) {
      expect(headers['content-type']).toBeUndefined();
      expect(headers['content-length'] ?? '0').toBe('0');
    }
  });

  it('has both requests in flight together', async () => {
    // Each answer waits for the other request; a refresh sending them one after the other times out.
    const both = server.whenRequests(2);
    server.route({
      [PICTURE_PATH]: after(both, json(newPicture)),
      [NEWS_PATH]: after(both, json({ results: newArticles })),
    });

    const states = await refresh(emptyFeed, 1000);
    expect(states.at(-1)).toEqual({ picture: newPicture, articles: newArticles, loading: false, error: null });
  });

  it('ends a silent request at the time-out', async () => {
    server.route({ [PICTURE_PATH]: silent, [NEWS_PATH]: silent });
    const started = Date.now();
    const states = await refresh(emptyFeed, 200);

    expect(Date.now() - started).toBeLessThan(2000);
    expect(states.at(-1)).toEqual({ ...emptyFeed, error: NEWS_ERROR });
  });
});

describe('refreshFeed bounds what a server sends', () => {
  it('keeps the first 24 of a 24,000-article answer', async () => {
    const flood = Array.from({ length: 24_000 }, (_, id) => ({ id, title: `Headline ${id}` }));
    server.route({ [PICTURE_PATH]: json(newPicture), [NEWS_PATH]: json({ results: flood }) });
    const feed = (await refresh(emptyFeed)).at(-1)!;
    expect(feed.articles).toEqual(flood.slice(0, NEWS_LIMIT));
  });

  // Just past the limit: a valid answer padded, so only its size makes it fail.
  const oversized = JSON.stringify({ results: newArticles, pad: 'x'.repeat(MAX_ANSWER_BYTES) });
  it.each([
    ['declared longer than the limit', () => json(JSON.parse(oversized))],
    ['streamed past the limit', () => streamed(oversized)],
    ['never ending', () => endless()],
  ])('a news answer %s is the error line, a picture one keeps the picture', async (_case, reply) => {
    const news = reply();
    server.route({ [PICTURE_PATH]: reply(), [NEWS_PATH]: news });
    const states = await refresh(earlier, 10_000);
    expect(states.at(-1)).toEqual({ ...earlier, error: NEWS_ERROR });
    if ('sent' in news) expect(news.sent).toBeLessThan(8 * MAX_ANSWER_BYTES); // it stopped reading
  });
});

describe('refreshFeed in the console', () => {
  it('starts no second refresh while one runs', async () => {
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    server.route({
      [PICTURE_PATH]: after(held, json(newPicture)),
      [NEWS_PATH]: after(held, json({ results: newArticles })),
    });
    let state = navigate(initialState(new Date(), [], []), { name: 'news' });
    expect(feedWanted(state)).toBe(true);

    const running = refreshFeed((change) => (state = { ...state, feed: change(state.feed) }), { settings });
    expect(state.feed.loading).toBe(true);
    expect(feedWanted(navigate(state, { name: 'news' }))).toBe(false);

    release();
    await running;
    expect(state.feed.articles).toEqual(newArticles);
    expect(feedWanted(navigate(state, { name: 'news' }))).toBe(false);
  });

  it('shows new headlines after a failed refresh once a refresh succeeds', async () => {
    server.route({ [PICTURE_PATH]: json(oldPicture), [NEWS_PATH]: json({ results: oldArticles }) });
    let feed = (await refresh(emptyFeed)).at(-1)!;

    server.route({ [PICTURE_PATH]: text('down', 500), [NEWS_PATH]: text('down', 500) });
    feed = (await refresh(feed)).at(-1)!;
    expect(feed).toEqual({ picture: oldPicture, articles: oldArticles, loading: false, error: NEWS_ERROR });

    server.route({ [PICTURE_PATH]: text('still down', 500), [NEWS_PATH]: json({ results: newArticles }) });
    feed = (await refresh(feed)).at(-1)!;
    expect(feed).toEqual({ picture: oldPicture, articles: newArticles, loading: false, error: null });
  });
});
