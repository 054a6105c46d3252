// Resident memory as Linux reports it under /proc.
import { readdirSync, readFileSync, readlinkSync, realpathSync } from 'node:fs';
import { basename } from 'node:path';

const KIB = 1024;

/** VmRSS and its parts (anonymous, file-backed, shared memory), in bytes. */
export function residentOf(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const field = (name) => Number(status.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm'))?.[1] ?? NaN) * KIB;
  return { rss: field('VmRSS'), anon: field('RssAnon'), file: field('RssFile'), shmem: field('RssShmem') };
}

/**
 * Proportional memory (Pss: each shared page divided among the processes that map it) and
 * resident memory of `pid` and every process below it, in bytes; summed Pss counts every page
 * once, summed VmRSS counts shared pages in every process that maps them.
 */
export function treeMemoryOf(pid) {
  const processes = [{ pid, name: nameOf(pid) }, ...descendantsOf(pid)].flatMap((entry) => {
    entry = { ...entry, name: roleOf(entry.pid, entry.name) };
    try {
      const rollup = readFileSync(`/proc/${entry.pid}/smaps_rollup`, 'utf8');
      const field = (name) => Number(rollup.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm'))?.[1] ?? 0) * KIB;
      return [{ ...entry, pss: field('Pss'), rss: field('Rss') }];
    } catch {
      return []; // ended while we looked
    }
  });
  const total = (key) => processes.reduce((sum, entry) => sum + entry[key], 0);
  return { processes, pss: total('pss'), rss: total('rss') };
}

/**
 * A browser's helpers share its program; their --type tells them apart (renderer, gpu-process …).
 * Chromium rewrites its helpers' command lines with spaces between the arguments.
 */
export function roleOf(pid, name) {
  try {
    const type = readFileSync(`/proc/${pid}/cmdline`, 'utf8').match(/[\s\0]--type=([^\s\0]+)/)?.[1];
    return type ? `${name} ${type}` : name;
  } catch {
    return name;
  }
}

const nameOf = (pid) => {
  try {
    return basename(readlinkSync(`/proc/${pid}/exe`));
  } catch {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  }
};

/** Every live process below `pid` (the web engine's helpers), with its program name. */
export function descendantsOf(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // The name in field 2 may hold spaces; the parent pid follows its closing parenthesis.
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      children.set(parent, [...(children.get(parent) ?? []), Number(entry)]);
    } catch {
      // ended while we looked
    }
  }
  const found = [];
  for (let queue = [pid]; queue.length; ) {
    for (const child of children.get(queue.shift()) ?? []) {
      found.push({ pid: child, name: nameOf(child) });
      queue.push(child);
    }
  }
  return found;
}

/**
 * The executable's largest mapping, the read-only data that holds the linked-in pack: its size
 * and how much of it is resident (pages are read in only when a request touches them).
 */
export function packMappingOf(pid, executable) {
  const file = realpathSync(executable);
  let largest = { size: 0, rss: 0 };
  let current = null;
  for (const line of readFileSync(`/proc/${pid}/smaps`, 'utf8').split('\n')) {
    const mapping = line.match(/^([0-9a-f]+)-([0-9a-f]+) \S+ \S+ \S+ \d+\s*(.*)$/);
    if (mapping) {
      current = mapping[3] === file ? { size: parseInt(mapping[2], 16) - parseInt(mapping[1], 16), rss: 0 } : null;
      if (current && current.size > largest.size) largest = current;
      continue;
    }
    const rss = line.match(/^Rss:\s+(\d+) kB/);
    if (rss && current) current.rss = Number(rss[1]) * KIB;
  }
  return largest;
}
