import { activation, masthead } from '../console/views/patterns';
import type { FeedState, NewsArticle } from './feed';

export interface FeedActions {
  refresh(): void;
  openLink(url: string): void;
}

const SUMMARY_LIMIT = 140;
/** Real explanations run to some 1,500 characters; a server's megabytes would stall the view. */
export const EXPLANATION_LIMIT = 3000;

// Bodies come from outside services: a member of another type is drawn as an empty text.
const textOf = (value: unknown): string => (typeof value === 'string' ? value : '');

/** A longer text keeps its first `limit` UTF-16 code units and an ellipsis. */
const clip = (text: string, limit: number): string => (text.length > limit ? `${text.slice(0, limit)}…` : text);

export const shortSummary = (summary: unknown): string => clip(textOf(summary), SUMMARY_LIMIT);

/** The publication date in the user's locale and time zone; empty when it is no date. */
export function cardDate(publishedAt: unknown): string {
  const text = textOf(publishedAt);
  const date = new Date(text);
  if (text === '' || Number.isNaN(date.getTime())) return '';
  return date.toLocaleDateString(undefined, { month: 'short', day: 'numeric', year: 'numeric' });
}

export interface PictureCard {
  src: string;
  title: string;
  explanation: string;
}

/** The picture card's content, or null when the picture is no image (a video, say) or absent. */
export function pictureCard(picture: unknown): PictureCard | null {
  if (typeof picture !== 'object' || picture === null) return null;
  const { media_type, hdurl, url, title, explanation } = picture as Record<string, unknown>;
  if (media_type !== 'image') return null;
  return {
    src: textOf(hdurl) || textOf(url),
    title: textOf(title),
    explanation: clip(textOf(explanation), EXPLANATION_LIMIT),
  };
}

function apodCard({ src, title, explanation }: PictureCard) {
  return (
    <div class="apod" key="apod">
      <img src={src} alt={title} decoding="async" />
      <div class="apod-body">
        <div class="k">NASA · Picture of the Day</div>
        <h2>{title}</h2>
        <p>{explanation}</p>
      </div>
    </div>
  );
}

function newsCard(article: NewsArticle, openLink: (url: string) => void) {
  const title = textOf(article.title);
  const image = textOf(article.image_url);
  // The whole card takes clicks; for the keyboard and screen readers "READ ↗" is the link, named
  // after the article, so the card is not read out whole as one link.
  const { onClick, ...readLink } = activation(
    () => openLink(textOf(article.url)),
    title ? `Read ${title}` : undefined,
    'link',
  );
  return (
    <div class="news-card" key={article.id} onClick={onClick}>
      {image !== '' && <img src={image} alt={title} loading="lazy" decoding="async" />}
      <div class="body">
        <div class="meta">
          <span>{textOf(article.news_site)}</span>
          <span>{cardDate(article.published_at)}</span>
        </div>
        <h3>{title}</h3>
        <p>{shortSummary(article.summary)}</p>
        <span class="more" {...readLink}>
          READ ↗
        </span>
      </div>
    </div>
  );
}

// While loading or after a failure the status line stands alone: results appear only whole.
function feedBody(feed: FeedState, openLink: (url: string) => void) {
  if (feed.loading) {
    return (
      <div class="status-line" key="status">
        ESTABLISHING UPLINK…
      </div>
    );
  }
  if (feed.error !== null) {
    return (
      <div class="status-line err" key="status">
        {feed.error.toUpperCase()}
      </div>
    );
  }
  const card = pictureCard(feed.picture);
  return (
    <>
      {card && apodCard(card)}
      <div class="news-grid boot" key="grid">
        {feed.articles.map((article) => newsCard(article, openLink))}
      </div>
    </>
  );
}

/** The feed view: a pure function of the feed state; clicks call the given actions. */
export function feedView(feed: FeedState, { refresh, openLink }: FeedActions) {
  return (
    <>
      {masthead(
        'FEED — LIVE',
        'Astronomy News',
        "Today's picture of the day from NASA and the latest spaceflight headlines.",
      )}
      <div class="news-actions" key="actions">
        <button class="btn-amber" type="button" disabled={feed.loading} onClick={() => refresh()}>
          {feed.loading ? 'REFRESHING…' : '↻ REFRESH'}
        </button>
      </div>
      {feedBody(feed, openLink)}
    </>
  );
}
