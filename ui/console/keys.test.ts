import { describe, expect, it } from 'vitest';
import { keyCommand, mouseCommand, type KeyPress } from './keys';

const press = (key: string, extra: Partial<KeyPress> = {}): KeyPress => ({
  key,
  altKey: false,
  ctrlKey: false,
  metaKey: false,
  shiftKey: false,
  booting: false,
  inFilledSearch: false,
  ...extra,
});

describe('keyCommand', () => {
  it.each<[string, KeyPress, string | null]>([
    ['Enter ends the boot screen', press('Enter', { booting: true }), 'endBoot'],
    ['Space ends the boot screen', press(' ', { booting: true }), 'endBoot'],
    ['Escape ends the boot screen', press('Escape', { booting: true }), 'endBoot'],
    ['another key leaves the boot screen', press('a', { booting: true }), null],
    ['Tab is held under the boot screen', press('Tab', { booting: true }), 'hold'],
    ['Shift+Tab is held under the boot screen', press('Tab', { booting: true, shiftKey: true }), 'hold'],
    ['Tab moves the focus in the console', press('Tab'), null],
    ['Ctrl+Enter leaves the boot screen', press('Enter', { booting: true, ctrlKey: true }), null],
    ['Alt+Left does not go back from the boot screen', press('ArrowLeft', { booting: true, altKey: true }), null],
    ['Alt+Left goes back', press('ArrowLeft', { altKey: true }), 'back'],
    ['Alt+Right goes forward', press('ArrowRight', { altKey: true }), 'forward'],
    ['Alt+Left goes back from the search box too', press('ArrowLeft', { altKey: true, inFilledSearch: true }), 'back'],
    ['the keyboard Back key', press('BrowserBack'), 'back'],
    ['the keyboard Forward key', press('BrowserForward'), 'forward'],
    ['Left alone moves the caret', press('ArrowLeft'), null],
    ['Ctrl+Alt+Left is not back', press('ArrowLeft', { altKey: true, ctrlKey: true }), null],
    ['Shift+Alt+Left is not back', press('ArrowLeft', { altKey: true, shiftKey: true }), null],
    ['Escape in a filled search box empties it', press('Escape', { inFilledSearch: true }), 'clearSearch'],
    ['Escape elsewhere does nothing', press('Escape'), null],
    ['Shift+Escape leaves the box', press('Escape', { inFilledSearch: true, shiftKey: true }), null],
    ['Ctrl+plus is the engine\'s zoom', press('+', { ctrlKey: true }), null],
    ['Backspace never goes back', press('Backspace'), null],
  ])('%s', (_case, key, command) => {
    expect(keyCommand(key)).toBe(command);
  });
});

describe('mouseCommand', () => {
  it.each([
    [0, null],
    [1, null],
    [2, null],
    [3, 'back'],
    [4, 'forward'],
  ])('button %i', (button, command) => {
    expect(mouseCommand(button)).toBe(command);
  });
});
