// Holds every content list to the catalogue's forms. Each breach names its list and record.
import { describe, expect, it } from 'vitest';
import { assembly, catalog, parseRecordText, sourceLists, type SourceRecord } from '../ui/catalogue';
import { moonCountBreaches, repeatedFactBreaches, sharedObjectBreaches, stockPhraseBreaches } from './checks';
import { SHARED_OBJECTS } from './shared-objects';

// Every entry carries its tagline and text. While lists are being written, set this to false to
// count the empty entries instead of failing on them.
const REQUIRE_COMPLETE = true;

// A run of five words may recur in a few summaries ("in the Large Magellanic Cloud"); one in many
// more marks a template. Three records may share a period: a moon and its two Trojan companions.
const STOCK_PHRASE_LIMITS = { words: 5, maxTexts: 8 };
const MAX_RECORDS_PER_PERIOD = 3;

const SPECIAL_IDS = new Set(['hale-bopp', 'shoemaker-levy', 'churyumov-gerasimenko', 'ilmarë', 'gǃòʼéǃhú']);
const length = (text: string) => [...text].length;
const isEmpty = (r: SourceRecord) => r.description === '' && r.wikiContent === '';

function textBreaches(text: string): string[] {
  const breaches: string[] = [];
  if (length(text) < 109 || length(text) > 646) breaches.push(`text has ${length(text)} characters (109 to 646)`);
  const split = text.indexOf('\n\nKey Facts:');
  if (split < 0) return [...breaches, 'no blank line followed by "Key Facts:"'];
  const summary = text.slice(0, split);
  if (length(summary) < 42 || length(summary) > 309) breaches.push(`summary has ${length(summary)} characters (42 to 309)`);
  if (summary.includes('\n')) breaches.push('summary spans several lines');
  if (summary !== summary.trim()) breaches.push('summary has outer white space');
  if (text.indexOf('Key Facts:', split + 12) >= 0 || /key facts:/i.test(summary)) breaches.push('more than one header');

  const block = text.slice(split + '\n\nKey Facts:'.length).replace(/^\n/, '').replace(/\n$/, '');
  const lines = block.split('\n');
  const malformed = lines.filter((line) => !/^- \S/.test(line) || /\s$/.test(line));
  if (malformed.length) breaches.push(`malformed fact lines: ${JSON.stringify(malformed)}`);

  const { summary: parsedSummary, facts } = parseRecordText(text);
  if (parsedSummary !== summary) breaches.push('parsed summary differs from the text before the header');
  if (facts.length !== lines.length) breaches.push(`${lines.length} lines but ${facts.length} parsed facts`);
  if (facts.length < 2 || facts.length > 10) breaches.push(`${facts.length} facts (2 to 10)`);
  const labels = facts.map((f) => f.label).filter((label) => label !== '');
  const repeated = labels.filter((label, i) => labels.indexOf(label) !== i);
  if (repeated.length) breaches.push(`labels repeated: ${repeated.join(', ')}`);
  for (const fact of facts) {
    if (fact.value === '') breaches.push(`fact "${fact.label}" has no value`);
    if (fact.label !== '' && fact.value.includes(':')) breaches.push(`value of "${fact.label}" holds a colon`);
  }
  return breaches;
}

function recordBreaches(record: SourceRecord): string[] {
  const breaches: string[] = [];
  const { id, name, description, wikiContent } = record;
  if (!/^[a-z0-9]{2,21}$/.test(id) && !SPECIAL_IDS.has(id)) breaches.push('id is not 2 to 21 lower-case letters and digits');
  if (length(name) < 2 || length(name) > 33) breaches.push(`name has ${length(name)} characters (2 to 33)`);
  if (isEmpty(record) && !REQUIRE_COMPLETE) return breaches;
  if (length(description) < 12 || length(description) > 78)
    breaches.push(`tagline has ${length(description)} characters (12 to 78)`);
  if (/[\n\r]/.test(description)) breaches.push('tagline spans several lines');
  if (description.endsWith('.')) breaches.push('tagline ends with a full stop');
  if (/[\u2018\u2019]/.test(description)) breaches.push('tagline uses a typographic apostrophe');
  if (description !== description.trim()) breaches.push('tagline has outer white space');
  return [...breaches, ...textBreaches(wikiContent)];
}

const listNames = Object.keys(sourceLists).sort();
const findIn = (list: string, id: string) => sourceLists[list].find((r) => r.id === id);

describe('content lists', () => {
  it('are the 45 lists named by the assembly table', () => {
    const referenced = new Set(assembly.flatMap((row) => row.sources.map((s) => s.list)));
    expect(listNames).toHaveLength(45);
    expect([...referenced].sort()).toEqual(listNames);
  });

  it.each(listNames)('%s: every record has the catalogue forms', (list) => {
    const records = sourceLists[list];
    const breaches = records.flatMap((record) => recordBreaches(record).map((b) => `${list}/${record.id}: ${b}`));
    const ids = records.map((r) => r.id);
    ids.filter((id, i) => ids.indexOf(id) !== i).forEach((id) => breaches.push(`${list}/${id}: id repeated in the list`));
    records.forEach((r) => {
      if (Object.keys(r).join() !== 'id,name,description,wikiContent') breaches.push(`${list}/${r.id}: fields out of order`);
    });
    expect(breaches).toEqual([]);
  });

  it('repeats the spiral galaxies word for word in the barred and unbarred lists', () => {
    for (const list of ['barred-spiral-galaxies', 'unbarred-spiral-galaxies']) {
      for (const record of sourceLists[list]) expect(record, `${list}/${record.id}`).toEqual(findIn('spiral-galaxies', record.id));
    }
  });

  it('gives ceres, vesta and pallas one name and tagline but a text of their own in each class', () => {
    for (const id of ['ceres', 'vesta', 'pallas']) {
      const planet = catalog.find((r) => r.category === 'planets' && r.id === id)!;
      const asteroid = catalog.find((r) => r.category === 'asteroids' && r.id === id)!;
      expect(asteroid.name, id).toBe(planet.name);
      expect(asteroid.description, id).toBe(planet.description);
      if (planet.wikiContent !== '' && asteroid.wikiContent !== '') expect(asteroid.wikiContent, id).not.toBe(planet.wikiContent);
    }
  });

  it('taglines are unique across the catalogue', () => {
    // A tagline may only repeat on records that share an id (ceres, vesta and pallas in two classes).
    const byTagline = new Map<string, typeof catalog>();
    for (const record of catalog.filter((r) => r.description !== '')) {
      byTagline.set(record.description, [...(byTagline.get(record.description) ?? []), record]);
    }
    const repeated = [...byTagline]
      .filter(([, records]) => new Set(records.map((r) => r.id)).size > 1)
      .map(([tagline, records]) => `"${tagline}": ${records.map((r) => `${r.category}/${r.id}`).join(', ')}`);
    expect(repeated).toEqual([]);
  });

  it('reports how many records still wait for their texts', () => {
    const waiting = listNames.flatMap((list) => sourceLists[list].filter(isEmpty).map((r) => `${list}/${r.id}`));
    if (waiting.length) console.info(`content: ${waiting.length} of 510 list entries still without tagline and text`);
    if (REQUIRE_COMPLETE) expect(waiting).toEqual([]);
  });

  it('gives one figure per object where two records share it', () => {
    expect(sharedObjectBreaches(catalog, SHARED_OBJECTS)).toEqual([]);
  });

  it('counts the catalogued moons of each body, and none that is unconfirmed as known', () => {
    expect(moonCountBreaches(catalog)).toEqual([]);
  });

  it('writes each summary in its own words', () => {
    const summaries = catalog.map((r) => parseRecordText(r.wikiContent).summary);
    expect(stockPhraseBreaches(summaries, STOCK_PHRASE_LIMITS)).toEqual([]);
  });

  it('gives measured periods rather than one rounded figure for a whole family', () => {
    expect(repeatedFactBreaches(catalog, ['Orbital period'], MAX_RECORDS_PER_PERIOD)).toEqual([]);
  });
});
