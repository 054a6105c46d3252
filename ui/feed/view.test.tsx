import type { ComponentChildren, VNode } from 'preact';
import { describe, expect, it, vi } from 'vitest';
import { emptyFeed, NEWS_ERROR, type FeedState, type NewsArticle } from './feed';
import { cardDate, EXPLANATION_LIMIT, feedView, pictureCard, shortSummary } from './view';

type Element = VNode<Record<string, unknown> & { children?: ComponentChildren }>;

/** Every element of a view tree in document order, fragments flattened. */
function elements(node: ComponentChildren): Element[] {
  if (Array.isArray(node)) return node.flatMap(elements);
  if (typeof node !== 'object' || node === null || !('props' in node)) return [];
  const element = node as Element;
  const inner = elements(element.props.children);
  return typeof element.type === 'string' ? [element, ...inner] : inner;
}

function textIn(node: ComponentChildren): string {
  if (Array.isArray(node)) return node.map(textIn).join('');
  if (typeof node === 'string' || typeof node === 'number') return String(node);
  if (typeof node === 'object' && node !== null && 'props' in node) return textIn((node as Element).props.children);
  return '';
}

const classesOf = (element: Element) => String(element.props.class ?? '').split(' ');
const withClass = (tree: ComponentChildren, name: string) => elements(tree).filter((e) => classesOf(e).includes(name));
const one = (tree: ComponentChildren, name: string) => {
  const found = withClass(tree, name);
  expect(found).toHaveLength(1);
  return found[0];
};

const actions = () => ({ refresh: vi.fn(), openLink: vi.fn() });
const picture = { media_type: 'image', hdurl: 'hd.jpg', url: 'sd.jpg', title: 'Pillars', explanation: 'Dust.' };
const article: NewsArticle = {
  id: 42,
  url: 'https://example.invalid/a',
  image_url: 'https://example.invalid/a.jpg',
  news_site: 'Orbit Daily',
  published_at: '2025-01-05T12:00:00Z',
  title: 'Launch delayed',
  summary: 'Weather.',
};
const loaded: FeedState = { ...emptyFeed, picture, articles: [article] };

describe('feedView', () => {
  it('opens with the masthead and the refresh button', () => {
    const view = feedView(loaded, actions());
    expect(textIn(one(view, 'masthead'))).toBe(
      "FEED — LIVEAstronomy NewsToday's picture of the day from NASA and the latest spaceflight headlines.",
    );
    const button = one(one(view, 'news-actions'), 'btn-amber');
    expect(button.type).toBe('button');
    expect(textIn(button)).toBe('↻ REFRESH');
    expect(button.props.disabled).toBe(false);
  });

  it.each([
    ['loading', { ...loaded, loading: true, error: null }, 'status-line', 'ESTABLISHING UPLINK…'],
    [
      'failed',
      { ...loaded, error: NEWS_ERROR },
      'status-line err',
      'COULD NOT LOAD THE LATEST NEWS. CHECK YOUR INTERNET CONNECTION AND TRY AGAIN.',
    ],
  ])('while %s shows the status line alone', (_name, feed, className, message) => {
    const view = feedView(feed, actions());
    const status = one(view, 'status-line');
    expect(status.props.class).toBe(className);
    expect(textIn(status)).toBe(message);
    expect(withClass(view, 'apod')).toEqual([]);
    expect(withClass(view, 'news-grid')).toEqual([]);
  });

  it('disables the button while a refresh runs', () => {
    const button = one(feedView({ ...loaded, loading: true }, actions()), 'btn-amber');
    expect(textIn(button)).toBe('REFRESHING…');
    expect(button.props.disabled).toBe(true);
  });

  it('shows the picture card before the headlines', () => {
    const view = feedView(loaded, actions());
    const apod = one(view, 'apod');
    expect(elements(apod).find((e) => e.type === 'img')?.props).toMatchObject({ src: 'hd.jpg', alt: 'Pillars' });
    expect(textIn(one(apod, 'k'))).toBe('NASA · Picture of the Day');
    expect(elements(apod).filter((e) => e.type === 'h2' || e.type === 'p').map(textIn)).toEqual(['Pillars', 'Dust.']);

    const grid = one(view, 'news-grid');
    expect(grid.props.class).toBe('news-grid boot');
    const order = elements(view).map((e) => e.props.class);
    expect(order.indexOf('apod')).toBeLessThan(order.indexOf('news-grid boot'));
  });

  it('shows the headlines without a card for a picture that is no image', () => {
    const view = feedView({ ...loaded, picture: { ...picture, media_type: 'video' } }, actions());
    expect(withClass(view, 'apod')).toEqual([]);
    expect(withClass(view, 'news-card')).toHaveLength(1);
  });

  it('draws an empty grid when there are no headlines', () => {
    const grid = one(feedView({ ...emptyFeed }, actions()), 'news-grid');
    expect(elements(grid.props.children)).toEqual([]);
  });
});

describe('news card', () => {
  const cardOf = (changes: Partial<NewsArticle>, act = actions()) =>
    one(feedView({ ...emptyFeed, articles: [{ ...article, ...changes }] }, act), 'news-card');

  it('holds the image, then the meta line, title, summary and READ', () => {
    const card = cardOf({});
    expect(card.key).toBe(42);
    const [image, body] = elements(card.props.children).filter((e) => e.props.class === 'body' || e.type === 'img');
    expect(image.props).toMatchObject({ src: article.image_url, alt: 'Launch delayed' });
    const meta = one(body, 'meta');
    expect(elements(meta.props.children).map(textIn)).toEqual(['Orbit Daily', cardDate(article.published_at)]);
    expect(elements(body.props.children).filter((e) => e.type === 'h3' || e.type === 'p').map(textIn)).toEqual([
      'Launch delayed',
      'Weather.',
    ]);
    expect(textIn(one(body, 'more'))).toBe('READ ↗');
  });

  it.each([
    ['absent', undefined],
    ['empty', ''],
  ])('has no image when image_url is %s, its body first', (_name, imageUrl) => {
    const children = elements(cardOf({ image_url: imageUrl }).props.children);
    expect(children.some((e) => e.type === 'img')).toBe(false);
    expect(children[0].props.class).toBe('body');
  });

  const readLink = (card: Element) => one(card, 'more');
  it.each([
    ['a click on the card', (card: Element) => (card.props.onClick as () => void)()],
    ['Enter on its link', (card: Element) => press(readLink(card), 'Enter')],
    ['Space on its link', (card: Element) => press(readLink(card), ' ')],
  ])('opens the article on %s', (_name, activate) => {
    const act = actions();
    const card = cardOf({}, act);
    expect(readLink(card).props).toMatchObject({ role: 'link', tabIndex: 0, 'aria-label': 'Read Launch delayed' });
    activate(card);
    expect(act.openLink).toHaveBeenCalledWith('https://example.invalid/a');
    expect(act.refresh).not.toHaveBeenCalled();
  });

  it('survives members of the wrong type', () => {
    const card = cardOf({ title: 5, summary: { text: 'x' }, news_site: null, published_at: 17, image_url: [] });
    expect(textIn(card)).toBe('READ ↗');
  });
});

function press(link: Element, key: string) {
  const target = {};
  (link.props.onKeyDown as (event: unknown) => void)({ key, target, currentTarget: target, preventDefault() {} });
}

describe('pictureCard', () => {
  it.each([
    ['an image with hdurl', picture, 'hd.jpg'],
    ['an empty hdurl falls back to url', { ...picture, hdurl: '' }, 'sd.jpg'],
    ['an absent hdurl falls back to url', { ...picture, hdurl: undefined }, 'sd.jpg'],
    ['a video', { ...picture, media_type: 'video' }, null],
    ['an upper-case media type', { ...picture, media_type: 'IMAGE' }, null],
    ['no picture yet', null, null],
    ['a body that is no object', 'image', null],
  ])('%s', (_name, value, src) => {
    expect(pictureCard(value)?.src ?? null).toBe(src);
  });

  it('cuts an explanation of megabytes to a readable length', () => {
    const long = 'y'.repeat(50 * 1024 * 1024);
    expect(pictureCard({ ...picture, explanation: long })?.explanation).toBe(`${long.slice(0, EXPLANATION_LIMIT)}…`);
    const whole = 'y'.repeat(EXPLANATION_LIMIT);
    expect(pictureCard({ ...picture, explanation: whole })?.explanation).toBe(whole);
  });
});

describe('shortSummary', () => {
  const a = (n: number) => 'a'.repeat(n);
  it.each([
    ['140 code units stay whole', a(140), a(140)],
    ['141 keep 140 and an ellipsis', a(141), `${a(140)}…`],
    ['code units, not characters', '🚀'.repeat(71), `${'🚀'.repeat(70)}…`],
    ['absent', undefined, ''],
  ])('%s', (_name, summary, shown) => {
    expect(shortSummary(summary)).toBe(shown);
  });
});

describe('cardDate', () => {
  it.each([
    ['absent', undefined],
    ['empty', ''],
    ['not a date', 'soon'],
    ['not a text', 1736078400000],
  ])('is empty when the value is %s', (_name, value) => {
    expect(cardDate(value)).toBe('');
  });

  it('writes the date of the instant in the local time zone', () => {
    // Node reads TZ afresh when it is assigned; the project carries no Node type declarations.
    const { env } = (globalThis as unknown as { process: { env: Record<string, string | undefined> } }).process;
    const zone = env.TZ;
    env.TZ = 'America/New_York';
    try {
      // 03:30 UTC on the 6th is still the evening of the 5th in New York.
      expect(cardDate('2025-01-06T03:30:00Z')).toBe(
        new Date(2025, 0, 5).toLocaleDateString(undefined, { month: 'short', day: 'numeric', year: 'numeric' }),
      );
    } finally {
      if (zone === undefined) delete env.TZ;
      else env.TZ = zone;
    }
  });
});
