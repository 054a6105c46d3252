// Memory and size: resident memory of the host after start and after visiting every view, the
// web engine's own processes apart, and what the executable weighs against its pack.
import { statSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { runChromiumApp, runProbe } from '../lib/launch.mjs';
import { descendantsOf, packMappingOf, residentOf, treeMemoryOf } from '../lib/proc.mjs';
import { megabytes } from '../lib/report.mjs';

/** Readings once the probe has answered and the window has had a moment to settle. */
async function residentAfter(bench, probe) {
  const run = await runProbe(bench.testhost, probe, { env: bench.feedEnv, keepOpen: true });
  try {
    await sleep(1500);
    return {
      whole: treeMemoryOf(run.pid),
      host: residentOf(run.pid),
      pack: packMappingOf(run.pid, bench.testhost),
      helpers: descendantsOf(run.pid).map((helper) => ({ ...helper, ...residentOf(helper.pid) })),
      result: run.result,
    };
  } finally {
    await run.stop();
  }
}

export async function memory(bench, report) {
  report.heading('Memory and size: the test build of the host (the shipped program plus its script hook)');
  const pack = statSync(bench.pack).size;
  const shipped = statSync(bench.shipped).size;
  report.figure('pack, stored bytes (build/pack.bin)', megabytes(pack));
  report.figure('shipped executable', `${megabytes(shipped)} (${megabytes(shipped - pack)} besides the pack)`);

  const after = {
    start: await residentAfter(bench, 'startup'),
    tour: await residentAfter(bench, 'tour'),
  };
  const toured = after.tour.result.visited;
  const labels = {
    start: 'after start (console drawn)',
    tour: `after visiting ${toured.length} views, scrolled to their ends (${toured.reduce((n, v) => n + v.pictures, 0)} pictures shown)`,
  };
  for (const [moment, { host, pack: mapping, helpers }] of Object.entries(after)) {
    report.say(`  ${labels[moment]}:`);
    report.figure('    host process VmRSS', `${megabytes(host.rss)} (anonymous ${megabytes(host.anon)}, file ${megabytes(host.file)}, shared ${megabytes(host.shmem)})`);
    report.figure('    of the pack mapping, resident', `${megabytes(mapping.rss)} of ${megabytes(mapping.size)}`);
    for (const helper of helpers) report.figure(`    ${helper.name} (engine process, apart)`, megabytes(helper.rss));
  }

  // The whole app (UI process, web process, network process) beside Chromium's processes after
  // the same tour in its app window, with the same settling time.
  const chromium = (
    await runChromiumApp(bench.uiUrl, 'tour', {
      whileOpen: async (pid) => {
        await sleep(1500);
        return treeMemoryOf(pid);
      },
    })
  ).open;
  const app = after.tour.whole;
  // Processes of one role together (a browser runs several renderers, utilities, zygotes).
  const processes = ({ processes: list }) => {
    const roles = new Map();
    for (const { name, pss } of list) {
      const role = roles.get(name) ?? { count: 0, pss: 0 };
      roles.set(name, { count: role.count + 1, pss: role.pss + pss });
    }
    return [...roles]
      .map(([name, { count, pss }]) => `${name}${count > 1 ? ` ×${count}` : ''} ${megabytes(pss)}`)
      .join(', ');
  };
  report.say('  every process after the tour (Pss: shared pages divided among the processes that map them):');
  report.figure('    Noctavia, all processes', `${megabytes(app.pss)} Pss, ${megabytes(app.rss)} summed VmRSS`);
  report.figure('      of which', processes(app));
  report.figure('    Chromium app window, all processes', `${megabytes(chromium.pss)} Pss, ${megabytes(chromium.rss)} summed VmRSS`);
  report.figure('      of which', processes(chromium));
  report.target(
    'memory: whole app after the tour (Pss, all processes)',
    `app ${megabytes(app.pss)}, Chromium ${megabytes(chromium.pss)}`,
    "below Chromium's",
    app.pss < chromium.pss,
  );

  // Pages of the pack that requests touched count in VmRSS as file-backed memory: clean, shared
  // with the page cache, never a copy. A copy or a whole decompression would be anonymous.
  const growth = after.tour.host.rss - after.start.host.rss;
  const anonGrowth = after.tour.host.anon - after.start.host.anon;
  const packGrowth = after.tour.pack.rss - after.start.pack.rss;
  report.figure('host VmRSS growth over the tour', megabytes(growth));
  report.figure('  of it pack pages read in (file-backed)', megabytes(packGrowth));
  report.figure('  of it anonymous memory', megabytes(anonGrowth));
  report.target(
    'memory: pack resident after start',
    `${megabytes(after.start.pack.rss)} of ${megabytes(after.start.pack.size)}`,
    '< half the pack (not read whole)',
    after.start.pack.rss < after.start.pack.size / 2,
  );
  report.target(
    'memory: host anonymous growth over the tour',
    `${megabytes(anonGrowth)} (VmRSS ${megabytes(growth)}, pack pages ${megabytes(packGrowth)})`,
    `< pack ${megabytes(pack)} (no copy)`,
    anonGrowth < pack,
  );
}
