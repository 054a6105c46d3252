import type { ComponentChildren, VNode } from 'preact';
import { describe, expect, it } from 'vitest';
import { withPowers } from './patterns';

/** The drawn value as text, superscripts written as ⟨…⟩. */
function drawn(children: ComponentChildren): string {
  if (Array.isArray(children)) return children.map(drawn).join('');
  if (typeof children === 'string') return children;
  const element = children as VNode<{ children: string }>;
  expect(element.type).toBe('sup');
  return `⟨${element.props.children}⟩`;
}

describe('withPowers', () => {
  it.each([
    ['6.42 × 10^23 kg', '6.42 × 10⟨23⟩ kg'],
    ['between 10^15 and 10^16 kg', 'between 10⟨15⟩ and 10⟨16⟩ kg'],
    ['10^-5 Pa', '10⟨-5⟩ Pa'],
    ['10^−5 Pa', '10⟨−5⟩ Pa'],
    ['5,778 K', '5,778 K'],
    ['a ^ alone, x^2 and 10^ stay', 'a ^ alone, x^2 and 10^ stay'],
  ])('%s', (value, expected) => {
    expect(drawn(withPowers(value))).toBe(expected);
  });
});
