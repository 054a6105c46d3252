// Checks that span records: one figure per object across the records that share it, moon counts that
// agree with the moons catalogued, and stock phrases repeated across many texts. Each returns its
// breaches as lines that name the records; an empty list means the content passes.
import { parseRecordText, type CatalogRecord } from '../ui/catalogue';

/** Two records that describe one object, or an object and a part of it ("class/id" each). */
export interface SharedObject {
  a: string;
  b: string;
  /** The same object in both: every label both texts carry holds the same value, except these. */
  same?: { except: string[] };
  /**
   * Facts of b restated in a, as [label in a, label in b]: a's value contains b's figure (b's value
   * without a leading "About" or a closing remark in parentheses), to the same rounding. The label "summary" in a stands
   * for a's summary, which must then contain the leading figure of b's value.
   */
  facts?: [string, string][];
}

type Facts = Map<string, string>;
const factsOf = (record: CatalogRecord): Facts =>
  new Map(parseRecordText(record.wikiContent).facts.map((f) => [f.label, f.value]));
const summaryOf = (record: CatalogRecord) => parseRecordText(record.wikiContent).summary;
const keyOf = (record: CatalogRecord) => `${record.category}/${record.id}`;
// The figure itself: a leading "About" and a closing remark in parentheses aside.
const bareFigure = (value: string) => value.replace(/^about\s+/i, '').replace(/\s*\([^)]*\)$/, '');
const leadingFigure = (value: string) => value.match(/[-−]?\d[\d,.]*(?:\s(?:million|billion|trillion))?/)?.[0];

export function sharedObjectBreaches(catalog: readonly CatalogRecord[], links: readonly SharedObject[]): string[] {
  const byKey = new Map(catalog.map((r) => [keyOf(r), r]));
  const breaches: string[] = [];
  for (const link of links) {
    const [a, b] = [byKey.get(link.a), byKey.get(link.b)];
    if (!a || !b) {
      breaches.push(`${link.a} ~ ${link.b}: no such record`);
      continue;
    }
    const [factsA, factsB] = [factsOf(a), factsOf(b)];
    if (link.same) {
      for (const [label, value] of factsA) {
        const other = factsB.get(label);
        if (label === '' || other === undefined || link.same.except.includes(label) || other === value) continue;
        breaches.push(`${link.a} ~ ${link.b}: "${label}" is "${value}" in one and "${other}" in the other`);
      }
    }
    for (const [labelA, labelB] of link.facts ?? []) {
      const valueB = factsB.get(labelB);
      if (valueB === undefined) {
        breaches.push(`${link.b}: no "${labelB}" to compare with ${link.a}`);
        continue;
      }
      if (labelA === 'summary') {
        const figure = leadingFigure(valueB);
        if (!figure || !summaryOf(a).includes(figure))
          breaches.push(`${link.a} ~ ${link.b}: the summary does not give "${labelB}" as ${figure ?? valueB}`);
        continue;
      }
      const valueA = factsA.get(labelA);
      if (valueA === undefined) breaches.push(`${link.a}: no "${labelA}" to compare with ${link.b}`);
      else if (!valueA.toLowerCase().includes(bareFigure(valueB).toLowerCase()))
        breaches.push(`${link.a} ~ ${link.b}: "${labelA}: ${valueA}" does not agree with "${labelB}: ${valueB}"`);
    }
  }
  return breaches;
}

const PARENT_LABELS = ['Parent planet', 'Parent body'];
const isUnconfirmed = (facts: Facts) => /unconfirmed/i.test(facts.get('Status') ?? '');

/**
 * A body's "Moons" fact against the moons catalogued around it: it counts at least the confirmed
 * ones, and it counts no unconfirmed one as known (by naming it, or by a count that only an
 * unconfirmed moon could fill).
 */
export function moonCountBreaches(catalog: readonly CatalogRecord[]): string[] {
  const moonsOf = new Map<string, { name: string; unconfirmed: boolean }[]>();
  for (const record of catalog) {
    const facts = factsOf(record);
    const parent = PARENT_LABELS.map((label) => facts.get(label)).find((value) => value !== undefined);
    if (parent === undefined) continue;
    moonsOf.set(parent, [...(moonsOf.get(parent) ?? []), { name: record.name, unconfirmed: isUnconfirmed(facts) }]);
  }
  const breaches: string[] = [];
  for (const body of catalog) {
    const count = factsOf(body).get('Moons');
    const moons = moonsOf.get(body.name);
    if (count === undefined || !moons) continue;
    const known = Number(count.match(/^\d+/)?.[0] ?? NaN);
    const confirmed = moons.filter((m) => !m.unconfirmed).length;
    const named = count.match(/\(([^)]*)\)/)?.[1] ?? '';
    if (!(known >= confirmed))
      breaches.push(`${keyOf(body)}: "Moons: ${count}" but ${confirmed} confirmed moons are catalogued`);
    for (const moon of moons.filter((m) => m.unconfirmed)) {
      const countedAsKnown = named.includes(moon.name) || (confirmed === 0 && known > 0 && !/unconfirmed/i.test(count));
      if (countedAsKnown) breaches.push(`${keyOf(body)}: "Moons: ${count}" counts ${moon.name}, which is unconfirmed, as known`);
    }
  }
  return breaches;
}

export interface PhraseLimits {
  /** Length of the word runs compared. */
  words: number;
  /** The most texts one run may appear in. */
  maxTexts: number;
}

const wordsOf = (text: string) => text.toLowerCase().match(/[\p{L}\p{N}'ʻʼǃ-]+/gu) ?? [];

/** Runs of words that more than `maxTexts` of the given texts share: the mark of a template. */
export function stockPhraseBreaches(texts: readonly string[], { words, maxTexts }: PhraseLimits): string[] {
  const textsWith = new Map<string, number>();
  for (const text of new Set(texts)) {
    const w = wordsOf(text);
    const runs = new Set(w.slice(0, Math.max(0, w.length - words + 1)).map((_, i) => w.slice(i, i + words).join(' ')));
    for (const run of runs) textsWith.set(run, (textsWith.get(run) ?? 0) + 1);
  }
  return [...textsWith]
    .filter(([, n]) => n > maxTexts)
    .sort((x, y) => y[1] - x[1])
    .map(([run, n]) => `"${run}" in ${n} texts (at most ${maxTexts})`);
}

/** Fact lines ("label: value") that more than `maxRecords` records carry word for word. */
export function repeatedFactBreaches(
  catalog: readonly CatalogRecord[],
  labels: readonly string[],
  maxRecords: number,
): string[] {
  const holders = new Map<string, Set<string>>();
  for (const record of catalog) {
    for (const [label, value] of factsOf(record)) {
      if (!labels.includes(label)) continue;
      const line = `${label}: ${value}`;
      holders.set(line, (holders.get(line) ?? new Set()).add(record.id));
    }
  }
  return [...holders]
    .filter(([, ids]) => ids.size > maxRecords)
    .map(([line, ids]) => `"${line}" in ${ids.size} records (at most ${maxRecords}): ${[...ids].join(', ')}`);
}
