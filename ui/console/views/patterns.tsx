import type { ComponentChildren, JSX } from 'preact';
import { idleFill } from '../idle';

export function masthead(kick: string, title: string, paragraph: string) {
  return (
    <div class="masthead" key="masthead">
      <div class="kick">{kick}</div>
      {/* focusable by the console alone: focus lands here after a move to the view */}
      <h1 tabIndex={-1}>{title}</h1>
      <p>{paragraph}</p>
    </div>
  );
}

export function sectionLabel(title: string, note: string | number) {
  return (
    <div class="slabel">
      {/* second level in the outline: it follows the page's level-one heading */}
      <h3 aria-level={2}>{title}</h3>
      <span class="rule" />
      <span class="n">{note}</span>
    </div>
  );
}

export function emptyLine(message: string) {
  return (
    <div class="empty" key="empty">
      {message}
    </div>
  );
}

/** Positions in the sidebar and the Sections grid have at least two digits. */
export const position = (index: number): string => String(index + 1).padStart(2, '0');

export const picturePath = (id: string): string => `/images/${id}.jpg`;

/**
 * The record table's choice for its 40 px square: the build's 80 px thumbnail of the picture,
 * so a screenful of rows never decodes and scales down full pictures. The element keeps the
 * picture itself as its source; a missing thumbnail fails like a missing picture.
 */
export const thumbnailSource = (id: string): string => `/thumbs/${id}.jpg 80w`;

const thumbnailsToStart: { img: HTMLImageElement; id: string }[] = [];

/**
 * Gives a table row's picture element its sources after the frame that answers the interaction
 * that drew the row: no picture arrives in time for that frame, and starting each load costs
 * the engine time inside it. A picture that gets its sources in the document is also truly
 * lazy: WebKit fetches one given them before it is attached at once, however far down.
 */
export function thumbnailAfterAnswer(img: HTMLImageElement, id: string): void {
  if (thumbnailsToStart.length === 0) idleFill.afterAnswer(startThumbnails);
  thumbnailsToStart.push({ img, id });
}

function startThumbnails(): void {
  for (const { img, id } of thumbnailsToStart.splice(0)) {
    if (!img.isConnected) continue; // the row went before its picture came
    img.srcset = thumbnailSource(id);
    img.src = picturePath(id);
  }
}

/** A picture that fails keeps its place but shows nothing (the well or placeholder shows through). */
export function hideBrokenPicture(event: JSX.TargetedEvent<HTMLImageElement>): void {
  event.currentTarget.style.opacity = '0';
}

// A caret after a digit raises the number after it: "10^23", "10^-5".
const POWER = /(?<=\d)\^([-−]?\d+)/;

/**
 * A parameter value with its powers set as superscripts: "6.42 × 10^23 kg" shows 10 with a raised
 * 23. Only the drawing changes; the stored text keeps its caret.
 */
export function withPowers(text: string): ComponentChildren {
  const parts = text.split(POWER); // the exponents land at the odd places
  return parts.length === 1 ? text : parts.map((part, at) => (at % 2 === 1 ? <sup key={at}>{part}</sup> : part));
}

export const onClass = (base: string, on: boolean): string => (on ? `${base} on` : base);

/**
 * Makes a non-button element reachable with Tab and operable with Enter or Space, like a click.
 * Keys pressed on a control inside it (a row's star) are left to that control. Without a label
 * the element is named by its visible text.
 */
export function activation(action: () => void, label: string | undefined, role: JSX.AriaRole = 'button') {
  return {
    role,
    tabIndex: 0,
    'aria-label': label,
    onClick: action,
    onKeyDown: (event: KeyboardEvent) => {
      if (event.target !== event.currentTarget) return;
      if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        action();
      }
    },
  };
}
