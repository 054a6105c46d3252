import { afterEach, describe, expect, it, vi } from 'vitest';
import { feedSettings } from './settings';

const defaults = {
  pictureApiKey: 'DEMO_KEY',
  pictureBaseUrl: 'https://api.nasa.gov',
  newsBaseUrl: 'https://api.spaceflightnewsapi.net',
};

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('feedSettings', () => {
  it.each([
    ['a plain browser uses the defaults', undefined, defaults],
    [
      'the host settings win',
      { pictureApiKey: 'K', pictureBaseUrl: 'http://127.0.0.1:9/p', newsBaseUrl: 'http://127.0.0.1:9/n' },
      { pictureApiKey: 'K', pictureBaseUrl: 'http://127.0.0.1:9/p', newsBaseUrl: 'http://127.0.0.1:9/n' },
    ],
    ['missing or empty members take their default', { pictureApiKey: '', newsBaseUrl: 7 }, defaults],
    [
      'a closing slash of a base is dropped',
      { pictureBaseUrl: 'http://127.0.0.1:9/', newsBaseUrl: 'http://127.0.0.1:9/n//' },
      { ...defaults, pictureBaseUrl: 'http://127.0.0.1:9', newsBaseUrl: 'http://127.0.0.1:9/n' },
    ],
  ])('%s', (_name, given, expected) => {
    if (given) vi.stubGlobal('__NOCTAVIA_SETTINGS__', Object.freeze(given));
    expect(feedSettings()).toEqual(expected);
  });
});
