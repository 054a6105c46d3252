// `make bench`: start-up, serving, redraw and memory figures for a built tree. Prints every
// figure, ends with a table of the targets and writes it all to <build>/bench/results.txt.
// Needs a display (scripts/bench.sh runs it under Xvfb). Only loopback is ever contacted.
//
//   node tools/bench/bench.mjs [--build build] [--runs 5] [--only startup,interactions,serving,redraw,memory]
import { existsSync, mkdirSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { serveDirectory } from '../../e2e/server.mjs';
import { removeScratch } from './lib/launch.mjs';
import { Report } from './lib/report.mjs';
import { interactions } from './sections/interactions.mjs';
import { memory } from './sections/memory.mjs';
import { redraw } from './sections/redraw.mjs';
import { serving } from './sections/serving.mjs';
import { startup } from './sections/startup.mjs';

const SECTIONS = { startup, interactions, serving, redraw, memory };

const { values: options } = parseArgs({
  options: {
    build: { type: 'string', default: process.env.BUILD ?? 'build' },
    dist: { type: 'string', default: 'dist' },
    runs: { type: 'string', default: '5' },
    only: { type: 'string', default: Object.keys(SECTIONS).join(',') },
  },
});
const build = resolve(options.build);
const bench = {
  runs: Number(options.runs),
  pack: join(build, 'pack.bin'),
  shipped: join(build, 'src/noctavia'),
  testhost: join(build, 'src/noctavia-testhost'),
  bare: join(build, 'tools/bench/noctavia-bench-bare'),
  serveBench: join(build, 'tools/bench/noctavia-bench-serve'),
  outDir: join(build, 'bench'),
};
const unknown = options.only.split(',').filter((name) => !(name in SECTIONS));
if (unknown.length) {
  console.error(`bench: no section ${unknown.join(', ')}; the sections are ${Object.keys(SECTIONS).join(', ')}`);
  process.exit(2);
}
for (const needed of [bench.pack, bench.shipped, bench.testhost, bench.bare, join(options.dist, 'index.html')]) {
  if (!existsSync(needed)) {
    console.error(`bench: ${needed} is missing; run \`make build\` first (scripts/bench.sh builds the bench programs)`);
    process.exit(1);
  }
}

mkdirSync(bench.outDir, { recursive: true });

const load = () => loadavg().map((value) => value.toFixed(1)).join(' ');
const report = new Report();
// The UI's build output on loopback, for Chromium; the app's feed is pointed there as well, so
// a visit to the news view reaches nothing outside this machine.
const server = await serveDirectory(`${resolve(options.dist)}/`);
bench.uiUrl = server.url;
const loopback = server.url.replace(/\/$/, '');
bench.feedEnv = { NOCTAVIA_PICTURE_BASE_URL: loopback, NOCTAVIA_NEWS_BASE_URL: loopback };

let failed = 0;
try {
  report.say(`Noctavia benchmarks, ${new Date().toISOString()}: ${cpus().length} cores, load average ${load()}`);
  for (const name of options.only.split(',')) {
    try {
      await SECTIONS[name](bench, report);
    } catch (error) {
      failed += 1;
      report.say(`  ${name} failed: ${error.stack ?? error}`);
      report.target(`${name}: not measured`, String(error.message ?? error).split('\n')[0], '', null);
    }
  }
  report.say();
  report.say(`load average at the end: ${load()}`);
  report.summary();
  report.write(join(bench.outDir, 'results.txt'));
  report.say(`\nwritten to ${join(bench.outDir, 'results.txt')}`);
} finally {
  await server.close();
  removeScratch();
}
process.exit(failed ? 1 : 0);
