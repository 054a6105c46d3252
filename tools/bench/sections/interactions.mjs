// Interactions: from each interaction a user waits on to the end of the next frame, in the app
// and in Chromium's app window, over fresh consoles (tools/bench/page/interactions.js).
import { runChromiumApp, runProbe } from '../lib/launch.mjs';
import { median, ms, percentile } from '../lib/report.mjs';

const TARGET_MS = 50;
const SECTION = 'open section ';
/** The figures, in the order a user meets them; sections are also shown one by one. */
const KINDS = [
  'boot end → console',
  'first search letter',
  'next search letter',
  'search cleared',
  'opening a section',
  'opening a record',
  'going back',
];
/** Not an interaction: what the engine takes to repaint the view's area, measured after the tour. */
const FLOOR = 'repaint floor';
const kindOf = (interaction) => (interaction.startsWith(SECTION) ? 'opening a section' : interaction);

const stats = (values) => ({ median: median(values), p90: percentile(values, 0.9), count: values.length });
const both = ({ median: m, p90 }) => `${ms(m)} / ${ms(p90)}`;

export async function interactions(bench, report) {
  report.heading(
    `Interactions: milliseconds from the interaction to the end of the next frame, ${bench.runs} fresh consoles each (median / 90th percentile)`,
  );
  const engines = [
    {
      name: 'app',
      label: 'Noctavia',
      run: async () => (await runProbe(bench.testhost, 'interactions', { env: bench.feedEnv })).result,
    },
    { name: 'chromium', label: 'Chromium app window', run: async () => (await runChromiumApp(bench.uiUrl, 'interactions')).result },
  ];
  const samples = Object.fromEntries(engines.map(({ name }) => [name, []]));
  // Interleaved, so a change in the machine's load touches both alike.
  for (let round = 0; round < bench.runs; round += 1) {
    for (const { name, run } of engines) samples[name].push(...(await run()).samples);
  }

  const byKey = (name, key) => {
    const groups = new Map();
    for (const sample of samples[name]) {
      const group = key(sample.interaction);
      groups.set(group, [...(groups.get(group) ?? []), sample]);
    }
    return groups;
  };
  const table = {};
  for (const { name } of engines) {
    const kinds = byKey(name, kindOf);
    const medianOf = (list, field) => median(list.map((sample) => sample[field]));
    table[name] = {
      kinds: new Map([...kinds].map(([kind, list]) => [kind, stats(list.map((s) => s.ms))])),
      detail: new Map(
        [...kinds].map(([kind, list]) => [
          kind,
          `script ${ms(medianOf(list, 'scriptMs'))}, ${medianOf(list, 'rowsFirstFrame')} rows in it; all rows in after ${ms(medianOf(list, 'completeMs'))}`,
        ]),
      ),
      sections: new Map(
        [...byKey(name, (i) => i)]
          .filter(([interaction]) => interaction.startsWith(SECTION))
          .map(([interaction, list]) => [interaction.slice(SECTION.length), stats(list.map((s) => s.ms))]),
      ),
      incomplete: samples[name].filter((s) => s.rows !== s.expectedRows || !s.topDrawn),
    };
  }

  for (const kind of KINDS) {
    report.say(`  ${kind}:`);
    for (const { name, label } of engines) {
      const s = table[name].kinds.get(kind);
      report.figure(`    ${label}`, s ? `${both(s)}   (${table[name].detail.get(kind)})` : 'n/a');
    }
  }
  report.say('  repaint floor, the content area repainted alone (no script, no layout):');
  for (const { name, label } of engines) {
    const s = table[name].kinds.get(FLOOR);
    report.figure(`    ${label}`, s ? both(s) : 'n/a');
  }
  report.say('  opening each section (app │ Chromium):');
  for (const section of table.app.sections.keys()) {
    const cell = (name) => {
      const s = table[name].sections.get(section);
      return s ? both(s) : 'n/a';
    };
    report.figure(`    ${section}`, `${cell('app')} │ ${cell('chromium')}`);
  }
  for (const { name, label } of engines) {
    for (const s of table[name].incomplete)
      report.say(`  ${label}: ${s.interaction} ended with ${s.rows} rows of ${s.expectedRows}${s.topDrawn ? '' : ', top not drawn'}`);
  }

  for (const kind of KINDS) {
    const [app, chromium] = [table.app.kinds.get(kind), table.chromium.kinds.get(kind)];
    if (!app || !chromium) {
      report.target(`interaction: ${kind}`, 'not measured', `≤ ${TARGET_MS} ms median`, null);
      continue;
    }
    report.target(
      `interaction: ${kind} (median / p90)`,
      `app ${both(app)}, Chromium ${both(chromium)}`,
      `≤ ${TARGET_MS} ms median`,
      app.median <= TARGET_MS && chromium.median <= TARGET_MS,
    );
  }
  const incomplete = table.app.incomplete.length + table.chromium.incomplete.length;
  report.target(
    'interaction: every row present once idle',
    incomplete ? `${incomplete} views short of rows` : `all ${samples.app.length + samples.chromium.length} views complete`,
    'every row',
    incomplete === 0,
  );
}
