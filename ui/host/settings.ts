import { feed } from '../../product.json';

/** The live feed's run-time settings; the host provides them at document start. */
export interface FeedSettings {
  pictureApiKey: string;
  pictureBaseUrl: string;
  newsBaseUrl: string;
}

// What a page without the host (a plain browser, the dev server) uses: the same defaults as the
// host's, from product.json.
export const defaultFeedSettings: Readonly<FeedSettings> = Object.freeze({ ...feed });

const given = (value: unknown, fallback: string): string =>
  typeof value === 'string' && value !== '' ? value : fallback;

// Request paths start with "/", so a base written with a closing slash must not double it.
const baseAddress = (value: unknown, fallback: string): string => given(value, fallback).replace(/\/+$/, '');

export function feedSettings(): FeedSettings {
  const host = (globalThis as { __NOCTAVIA_SETTINGS__?: Partial<Record<keyof FeedSettings, unknown>> })
    .__NOCTAVIA_SETTINGS__;
  return {
    pictureApiKey: given(host?.pictureApiKey, defaultFeedSettings.pictureApiKey),
    pictureBaseUrl: baseAddress(host?.pictureBaseUrl, defaultFeedSettings.pictureBaseUrl),
    newsBaseUrl: baseAddress(host?.newsBaseUrl, defaultFeedSettings.newsBaseUrl),
  };
}
