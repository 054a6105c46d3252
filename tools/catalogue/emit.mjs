// node tools/catalogue/emit.mjs OUT.json: writes the catalogue exactly as the console assembles
// it (ui/catalogue), each record with the key facts the console's parser reads from its text, so
// that the picture renderer works from the same records and facts as the console shows.
import { writeFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { createServer } from 'vite';

const [out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node tools/catalogue/emit.mjs OUT.json');
  process.exit(2);
}
// Vite loads the TypeScript modules (and the content they import) without bundling anything.
const server = await createServer({
  configFile: false,
  root: fileURLToPath(new URL('../../ui/', import.meta.url)),
  logLevel: 'error',
  appType: 'custom',
  server: { middlewareMode: true, hmr: false, watch: null },
  optimizeDeps: { noDiscovery: true },
});
try {
  const { catalog, parseRecordText } = await server.ssrLoadModule('/catalogue/index.ts');
  const records = catalog.map(({ id, name, category, subLabel, desig, wikiContent }) => ({
    id, name, category, subLabel, desig, facts: parseRecordText(wikiContent).facts,
  }));
  await writeFile(out, `${JSON.stringify(records, null, 1)}\n`);
} catch (error) {
  console.error(`emit-catalogue: ${out}: ${error instanceof Error ? error.message : error}`);
  process.exitCode = 1;
} finally {
  await server.close();
}
