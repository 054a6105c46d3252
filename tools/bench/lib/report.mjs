// Prints figures as they come, keeps every printed line for results.txt, and ends with a table
// of the targets.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';

export const median = (values) => {
  const sorted = values.filter(Number.isFinite).sort((a, b) => a - b);
  if (sorted.length === 0) return NaN;
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

/** The nearest-rank percentile (`fraction` 0.9 for the 90th) of the finite values. */
export const percentile = (values, fraction) => {
  const sorted = values.filter(Number.isFinite).sort((a, b) => a - b);
  if (sorted.length === 0) return NaN;
  return sorted[Math.max(0, Math.ceil(fraction * sorted.length) - 1)];
};

/** Milliseconds with as many decimals as the size calls for. */
export const ms = (value) =>
  Number.isFinite(value) ? `${value.toFixed(value < 1 ? 3 : value < 10 ? 2 : value < 100 ? 1 : 0)} ms` : 'n/a';
export const megabytes = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`;
export const percent = (ratio) => `${(ratio * 100).toFixed(0)} %`;

export class Report {
  #lines = [];
  #targets = [];

  say(text = '') {
    console.log(text);
    this.#lines.push(text);
  }

  heading(text) {
    this.say();
    this.say(`== ${text}`);
  }

  figure(label, value) {
    this.say(`  ${label.padEnd(62, ' ')} ${value}`);
  }

  /** One row of the closing table; `holds` is null when the figure could not be measured. */
  target(figure, measured, goal, holds) {
    this.#targets.push({ figure, measured, goal, holds });
  }

  summary() {
    const rows = [
      ['figure', 'measured', 'target', 'holds'],
      ...this.#targets.map(({ figure, measured, goal, holds }) => [
        figure,
        measured,
        goal,
        holds === null ? 'n/a' : holds ? 'yes' : 'NO',
      ]),
    ];
    const widths = rows[0].map((_, column) => Math.max(...rows.map((row) => row[column].length)));
    const format = (row) => `| ${row.map((cell, column) => cell.padEnd(widths[column])).join(' | ')} |`;
    this.heading('Summary');
    this.say(format(rows[0]));
    this.say(`|${widths.map((width) => '-'.repeat(width + 2)).join('|')}|`);
    for (const row of rows.slice(1)) this.say(format(row));
  }

  write(path) {
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, `${this.#lines.join('\n')}\n`);
  }
}
