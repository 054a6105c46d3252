import { defineConfig } from 'vite';
import { scriptIntegrity } from './tools/vite/script-integrity.ts';

// The UI is served from the host's embedded pack (or, in a development build,
// from this dev server on port 1420). Relative asset URLs keep the bundle
// independent of the origin it is served from.
export default defineConfig({
  root: 'ui',
  base: './',
  publicDir: false,
  plugins: [scriptIntegrity()],
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  server: { port: 1420, strictPort: true },
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    target: 'es2022',
  },
});
