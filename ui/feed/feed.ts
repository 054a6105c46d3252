import { feedSettings, type FeedSettings } from '../host/settings';

/**
 * The picture service's body. Only these members are read, and a service that breaks its
 * contract may send anything, so each one is checked where it is used.
 */
export interface PictureOfTheDay {
  media_type?: unknown;
  hdurl?: unknown;
  url?: unknown;
  title?: unknown;
  explanation?: unknown;
}

/** One headline of the news service; `id` tells the cards of one list apart. */
export interface NewsArticle {
  id?: unknown;
  url?: unknown;
  image_url?: unknown;
  news_site?: unknown;
  published_at?: unknown;
  title?: unknown;
  summary?: unknown;
}

export interface FeedState {
  /** The headlines of the last successful news request, in the service's order. */
  articles: NewsArticle[];
  /** The body of the last successful picture request, whatever it holds; null until then. */
  picture: PictureOfTheDay | null;
  loading: boolean;
  error: string | null;
}

export const emptyFeed: FeedState = { articles: [], picture: null, loading: false, error: null };

export const NEWS_ERROR = 'Could not load the latest news. Check your internet connection and try again.';

// The network layer may never give up on a silent server; without this `loading` would stay set.
export const REQUEST_TIMEOUT_MS = 15_000;

/**
 * A real answer is a few kilobytes. More than this from one server is read no further and counts
 * as a failed request, so whatever a server sends costs bounded memory and time.
 */
export const MAX_ANSWER_BYTES = 2 * 1024 * 1024;

/** The news request asks for this many headlines; a server that sends more gets no more drawn. */
export const NEWS_LIMIT = 24;

export interface FeedOptions {
  settings?: FeedSettings;
  fetch?: typeof fetch;
  timeoutMs?: number;
}

export const pictureAddress = ({ pictureBaseUrl, pictureApiKey }: FeedSettings): string =>
  `${pictureBaseUrl}/planetary/apod?api_key=${encodeURIComponent(pictureApiKey)}`;

export const newsAddress = ({ newsBaseUrl }: FeedSettings): string => `${newsBaseUrl}/v4/articles/?limit=${NEWS_LIMIT}`;

type JsonOutcome = { ok: true; body: unknown } | { ok: false };

/** The body as text, or null when it is longer than `limit` bytes: reading stops there. */
async function boundedText(response: Response, limit: number): Promise<string | null> {
  if (Number(response.headers.get('content-length')) > limit) return null;
  if (!response.body) return '';
  const reader = response.body.getReader();
  const decoder = new TextDecoder();
  let text = '';
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return text + decoder.decode();
    size += value.byteLength;
    if (size > limit) {
      void reader.cancel().catch(() => {});
      return null;
    }
    text += decoder.decode(value, { stream: true });
  }
}

/** A GET whose failures of every kind (no answer, another status, a body that is not JSON) are one value. */
async function getJson(address: string, fetchJson: typeof fetch, timeoutMs: number): Promise<JsonOutcome> {
  const abort = new AbortController();
  // The time-out covers reading the body too: a server may send its head and then stall.
  const timer = setTimeout(() => abort.abort(), timeoutMs);
  try {
    const response = await fetchJson(address, { signal: abort.signal });
    if (!response.ok) return { ok: false };
    const text = await boundedText(response, MAX_ANSWER_BYTES);
    if (text === null) return { ok: false };
    return { ok: true, body: JSON.parse(text) };
  } catch {
    return { ok: false };
  } finally {
    clearTimeout(timer);
    abort.abort(); // releases a body that was not read
  }
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null;

// A `results` that is not a list, or entries that are not objects, hold no headline to show.
function articlesOf(body: Record<string, unknown>): NewsArticle[] {
  const { results } = body;
  return Array.isArray(results) ? results.filter(isObject).slice(0, NEWS_LIMIT) : [];
}

/** Picture first, then the news, then `loading` is cleared: all in the one change. */
function applyResults(feed: FeedState, picture: JsonOutcome, news: JsonOutcome): FeedState {
  const next = { ...feed, loading: false };
  if (picture.ok) next.picture = picture.body as PictureOfTheDay | null;
  if (news.ok && news.body !== null) next.articles = isObject(news.body) ? articlesOf(news.body) : [];
  else next.error = NEWS_ERROR;
  return next;
}

/**
 * Starts a refresh: one change when it starts and one when both requests have ended.
 * `update` applies a change to the console's feed state and redraws once. The returned
 * promise settles with the second change and never rejects.
 */
export async function refreshFeed(
  update: (change: (feed: FeedState) => FeedState) => void,
  options: FeedOptions = {},
): Promise<void> {
  const settings = options.settings ?? feedSettings();
  // Called unbound: a browser's fetch refuses to run as a method of another object.
  const fetchJson = options.fetch ?? globalThis.fetch;
  const timeoutMs = options.timeoutMs ?? REQUEST_TIMEOUT_MS;

  update((feed) => ({ ...feed, loading: true, error: null }));
  const [picture, news] = await Promise.all([
    getJson(pictureAddress(settings), fetchJson, timeoutMs),
    getJson(newsAddress(settings), fetchJson, timeoutMs),
  ]);
  update((feed) => applyResults(feed, picture, news));
}
