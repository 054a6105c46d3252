// The texts built from the picture provenance table stay in step with it.
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { debianCopyright, loadPictureContent, readmeSection } from '../scripts/picture-docs.mjs';

const content = loadPictureContent();

describe('picture provenance texts', () => {
  it("has the README's Pictures section as the table makes it (node scripts/picture-docs.mjs readme)", () => {
    expect(readFileSync('README.md', 'utf8')).toContain(readmeSection(content));
  });

  it('gives every imported picture a stanza of its own in the Debian copyright file, with a known licence', () => {
    const text = debianCopyright(content);
    const stanzas = text.split('\n\n');
    for (const source of content.sources) {
      const stanza = stanzas.find((s) => s.startsWith(`Files: ${source.file}\n`));
      expect(stanza, source.id).toBeDefined();
      const license = /^License: (.+)$/m.exec(stanza ?? '')?.[1];
      expect(stanzas.some((s) => s.startsWith(`License: ${license}\n`)), `${source.id}: ${license}`).toBe(true);
    }
    // Continuation lines are indented and none is empty, as the format requires.
    for (const line of text.split('\n').filter((l) => l !== '')) expect(line).toMatch(/^([A-Z][\w-]*: |[ ])/);
  });
});
