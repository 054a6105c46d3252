/** What a key press asks of the console, besides what the focused control does with it. */
export type KeyCommand = 'back' | 'forward' | 'endBoot' | 'clearSearch' | 'hold';

/** The parts of a keyboard event the bindings read, and where it happened. */
export interface KeyPress {
  key: string;
  altKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  /** The boot screen is showing. */
  booting: boolean;
  /** The search box has the focus and holds some text. */
  inFilledSearch: boolean;
}

/**
 * The console's keys: the boot screen ends on Enter, Space or Escape, and holds Tab ('hold': the
 * console waiting under it takes no focus); Escape empties a filled search box; history follows
 * the system browser's keys (Alt+Left, Alt+Right and a keyboard's own Back and Forward keys).
 * Zoom keys are the engine's and the host's, never the page's.
 */
export function keyCommand(press: KeyPress): KeyCommand | null {
  const { key, altKey, ctrlKey, metaKey, shiftKey } = press;
  const modifiers = [altKey, ctrlKey, metaKey, shiftKey].filter(Boolean).length;
  if (press.booting) {
    if (key === 'Tab') return 'hold';
    return !altKey && !ctrlKey && !metaKey && (key === 'Enter' || key === ' ' || key === 'Escape') ? 'endBoot' : null;
  }
  if (key === 'BrowserBack' && modifiers === 0) return 'back';
  if (key === 'BrowserForward' && modifiers === 0) return 'forward';
  if (altKey && modifiers === 1 && key === 'ArrowLeft') return 'back';
  if (altKey && modifiers === 1 && key === 'ArrowRight') return 'forward';
  if (key === 'Escape' && modifiers === 0 && press.inFilledSearch) return 'clearSearch';
  return null;
}

/** DOM mouse buttons 3 and 4 are the pointer's back and forward buttons. */
export function mouseCommand(button: number): KeyCommand | null {
  if (button === 3) return 'back';
  if (button === 4) return 'forward';
  return null;
}
