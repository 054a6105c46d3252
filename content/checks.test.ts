// The cross-record checks on small fixtures: each case plants one fault the checks exist to catch.
import { describe, expect, it } from 'vitest';
import type { CatalogRecord } from '../ui/catalogue';
import { moonCountBreaches, repeatedFactBreaches, sharedObjectBreaches, stockPhraseBreaches } from './checks';

const record = (key: string, name: string, summary: string, facts: string[]): CatalogRecord => {
  const [category, id] = key.split('/');
  const wikiContent = `${summary}\n\nKey Facts:\n${facts.map((f) => `- ${f}`).join('\n')}`;
  return { id, name, description: name, wikiContent, category, subLabel: '', desig: '' };
};

const dwarfCeres = (diameter: string) =>
  record('planets/ceres', 'Ceres', 'Ceres is a dwarf planet.', ['Type: Dwarf planet', `Diameter: ${diameter}`]);
const asteroidCeres = record('asteroids/ceres', 'Ceres', 'Ceres is an asteroid.', ['Type: Asteroid', 'Diameter: 939 km']);
const galaxy = (hole: string, summary = 'The Sun lies 26,700 light-years from the centre.') =>
  record('galaxies/milkyway', 'Milky Way', summary, [`Central black hole: ${hole}`]);
const blackHole = record('blackholes/sgra', 'Sgr A*', 'A black hole.', [
  'Mass: About 4.3 million solar masses',
  'Distance from Earth: About 26,700 light-years',
]);
const toHole = { a: 'galaxies/milkyway', b: 'blackholes/sgra', facts: [['Central black hole', 'Mass'], ['summary', 'Distance from Earth']] as [string, string][] };

describe('sharedObjectBreaches', () => {
  it.each([
    ['the same body with one figure', [dwarfCeres('939 km'), asteroidCeres], 0],
    ['the same body with two roundings of one figure', [dwarfCeres('940 km'), asteroidCeres], 1],
  ])('%s', (_, catalog, breaches) => {
    const links = [{ a: 'planets/ceres', b: 'asteroids/ceres', same: { except: ['Type'] } }];
    expect(sharedObjectBreaches(catalog, links)).toHaveLength(breaches);
  });

  it.each([
    ['a part restated in its whole, "About" aside', galaxy('Sagittarius A*, 4.3 million solar masses'), []],
    ['a part restated to another rounding', galaxy('Sagittarius A*, 4 million solar masses'), ['does not agree']],
    ['a summary giving an older distance', galaxy('4.3 million solar masses', 'The Sun lies 26,000 light-years out.'), ['summary']],
  ])('%s', (_, whole, expected) => {
    const breaches = sharedObjectBreaches([whole, blackHole], [toHole]);
    expect(breaches).toHaveLength(expected.length);
    expected.forEach((text, i) => expect(breaches[i]).toContain(text));
  });

  it('reports a link to a record that does not exist instead of passing it', () => {
    expect(sharedObjectBreaches([blackHole], [toHole])).toEqual(['galaxies/milkyway ~ blackholes/sgra: no such record']);
  });
});

describe('moonCountBreaches', () => {
  const moon = (name: string, status?: string) =>
    record(`moons/${name.toLowerCase()}`, name, `${name} is a moon.`, ['Parent planet: Orcus', ...(status ? [`Status: ${status}`] : [])]);
  const orcus = (moons: string) => record('planets/orcus', 'Orcus', 'Orcus is a plutino.', [`Moons: ${moons}`]);

  it.each([
    ['a count that holds the confirmed moon', orcus('1 (Vanth)'), [moon('Vanth')], 0],
    ['a count below the moons catalogued', orcus('0'), [moon('Vanth')], 1],
    ['an unconfirmed moon counted as known', orcus('1'), [moon('Vanth', 'Unconfirmed')], 1],
    ['an unconfirmed moon named as known', orcus('2 (Vanth, Lost)'), [moon('Vanth'), moon('Lost', 'Unconfirmed, not recovered')], 1],
    ['an unconfirmed moon said to be so', orcus('1 unconfirmed (seen once)'), [moon('Vanth', 'Unconfirmed')], 0],
  ])('%s', (_, body, moons, breaches) => {
    expect(moonCountBreaches([body, ...moons])).toHaveLength(breaches);
  });
});

describe('stockPhraseBreaches', () => {
  const texts = (n: number) => Array.from({ length: n }, (_, i) => `Moon ${i} is a small retrograde irregular moon of Jupiter.`);

  it.each([
    ['a phrase in as many texts as allowed', texts(3), false],
    ['a phrase in one text more', texts(4), true],
    ['one text repeated word for word counts once', [...texts(3), ...texts(3)], false],
  ])('%s', (_, given, flagged) => {
    const found = stockPhraseBreaches(given, { words: 6, maxTexts: 3 });
    expect(found.some((b) => b.startsWith('"is a small retrograde irregular moon" in 4 texts'))).toBe(flagged);
    if (!flagged) expect(found).toEqual([]);
  });
});

describe('repeatedFactBreaches', () => {
  const withPeriod = (id: string, period: string) => record(`moons/${id}`, id, `${id} orbits.`, [`Orbital period: ${period}`]);

  it('flags one rounded period given for a whole family, not a period that a few co-orbital moons share', () => {
    const family = ['a', 'b', 'c', 'd'].map((id) => withPeriod(id, 'About 2 years'));
    const trojans = ['e', 'f', 'g'].map((id) => withPeriod(id, '1.89 Earth days'));
    expect(repeatedFactBreaches([...family, ...trojans], ['Orbital period'], 3)).toEqual([
      '"Orbital period: About 2 years" in 4 records (at most 3): a, b, c, d',
    ]);
  });
});
