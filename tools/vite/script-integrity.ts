// Lets the host's content-security policy allow scripts by digest alone. The UI document loads
// its bundle with an integrity attribute, and an import map gives the integrity of every chunk,
// so the opener chunk that the bundle imports on demand is admitted by its digest too. The host
// allows the import map itself by the digest the pack records for the document's inline script.
// Digests are SHA-256, as the pack computes them.
import { createHash } from 'node:crypto';
import type { Plugin } from 'vite';

const digest = (code: string): string => `sha256-${createHash('sha256').update(code).digest('base64')}`;

export function scriptIntegrity(): Plugin {
  return {
    name: 'noctavia-script-integrity',
    apply: 'build',
    enforce: 'post',
    // After every other plugin, when the chunks hold the bytes that will be written.
    generateBundle: {
      order: 'post',
      handler(_options, bundle) {
        const chunks = Object.values(bundle).flatMap((item) => (item.type === 'chunk' ? [item] : []));
        const integrity = Object.fromEntries(chunks.map((chunk) => [`./${chunk.fileName}`, digest(chunk.code)]));
        for (const item of Object.values(bundle)) {
          if (item.type !== 'asset' || !item.fileName.endsWith('.html')) continue;
          let html = String(item.source);
          for (const [path, value] of Object.entries(integrity))
            html = html.replace(`<script type="module" crossorigin src="${path}">`,
              `<script type="module" crossorigin src="${path}" integrity="${value}">`);
          if (!html.includes(' integrity="')) this.error(`${item.fileName}: no module script to give an integrity`);
          const importMap = `<script type="importmap">${JSON.stringify({ integrity })}</script>`;
          item.source = html.replace('<script type="module"', `${importMap}\n    <script type="module"`);
        }
      },
    },
  };
}
