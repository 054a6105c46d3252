// Holds the image credits table to the catalogue it attributes pictures for, and to the pictures
// that really ship.
import { describe, expect, it } from 'vitest';
import { catalog } from '../ui/catalogue';
import { attribution, credits, pictureSources } from '../ui/console/credits';

const CREDITED_IDS = [
  'borisov', '40eridanib', '61cygni', 'akatsuki', 'aldebaran', 'alnilam', 'antares', 'arcturus', 'barnardsstar',
  'canopus', 'cassini', 'catseyenebula', 'cobe', 'swifttuttle', 'dawn', 'deneb', 'gacrux', 'galileo', 'gj1214b',
  'hayabusa', 'hipparcos', 'oumuamua', 'integral', 'juice', 'kapteynsstar', 'lasuperba', 'luhman16', 'messenger',
  'mira', 'mucephei', 'romanspacetelescope', 'swift', 'nmlcygni', 'parkersolarprobe', 'pioneer11', 'pollux',
  'procyona', 'procyonb', 'r136a1', 'rhocassiopeiae', 'rigel', 'rosat', 'siriusb', 'spektrrg', 'stardust', 'tauceti',
  'teide1', 'tess', 'uyscuti', 'vanmaanensstar', 'vycanismajoris', 'wise0855',
];

// Each licence with the rows it covers, in table order, as the fixed rows were first written.
const LICENCES: [string, string[]][] = [
  ['Public domain', [
    'borisov', 'barnardsstar', 'canopus', 'cassini', 'cobe', 'swifttuttle', 'dawn', 'galileo', 'hayabusa', 'oumuamua',
    'integral', 'kapteynsstar', 'messenger', 'romanspacetelescope', 'swift', 'parkersolarprobe', 'pioneer11',
    'procyona', 'procyonb', 'rosat', 'stardust', 'tess',
  ]],
  ['CC BY-SA 3.0', [
    '40eridanib', '61cygni', 'aldebaran', 'alnilam', 'antares', 'deneb', 'gj1214b', 'hipparcos', 'lasuperba',
    'mucephei', 'pollux', 'rhocassiopeiae', 'rigel', 'siriusb', 'tauceti', 'uyscuti', 'vycanismajoris',
  ]],
  ['CC BY-SA 4.0', ['akatsuki', 'gacrux', 'luhman16', 'teide1', 'vanmaanensstar', 'wise0855']],
  ['CC BY 4.0', ['catseyenebula', 'mira', 'nmlcygni', 'r136a1']],
  ['CC BY 3.0', ['arcturus']],
  ['CC BY-SA 3.0 igo', ['juice']],
  ['CC BY 3.0 de', ['spektrrg']],
];

// Fixed rows whose picture is now an imported one, under that picture's own licence.
const IMPORTED_LICENCES: Record<string, string> = {
  antares: 'CC BY 4.0',
  catseyenebula: 'CC BY-SA 3.0',
  mucephei: 'CC0 1.0',
  r136a1: 'CC BY 4.0',
};

const fixed = credits.slice(0, CREDITED_IDS.length);

describe('image credits', () => {
  it('holds the 52 fixed rows first, in order, then one row per other imported picture', () => {
    expect(fixed.map((row) => row.id)).toEqual(CREDITED_IDS);
    const others = pictureSources.filter((source) => !CREDITED_IDS.includes(source.id)).map((source) => source.id);
    expect(credits.slice(CREDITED_IDS.length).map((row) => row.id)).toEqual(others);
    for (const row of credits) {
      expect(Object.keys(row), row.id).toEqual(['id', 'name', 'author', 'license', 'page']);
      expect(row.author.trim(), row.id).not.toBe('');
    }
  });

  it("credits ids under their record's name: the fixed rows each name exactly one record", () => {
    const breaches = credits.flatMap((row, index) => {
      const records = catalog.filter((record) => record.id === row.id);
      // An imported picture belongs to its id, which two classes may share (ceres, vesta).
      if (index < CREDITED_IDS.length ? records.length !== 1 : records.length === 0) return [`${row.id}: ${records.length} records`];
      if (row.id === 'oumuamua') return [];
      return row.name === records[0].name ? [] : [`${row.id}: "${row.name}" is not "${records[0].name}"`];
    });
    expect(breaches).toEqual([]);
  });

  it('writes oumuamua with the okina where the record uses an apostrophe', () => {
    expect(credits.find((row) => row.id === 'oumuamua')?.name).toBe('\u02BBOumuamua');
    expect(catalog.find((record) => record.id === 'oumuamua')?.name).toBe("'Oumuamua");
  });

  it.each(LICENCES)('gives "%s" to its fixed rows unless their picture is imported', (licence, ids) => {
    const drawn = ids.filter((id) => !(id in IMPORTED_LICENCES));
    expect(fixed.filter((row) => row.license === licence && drawn.includes(row.id)).map((row) => row.id)).toEqual(drawn);
  });

  it('credits every imported picture under its own author and licence, and no other row to an outside author', () => {
    for (const source of pictureSources) {
      const row = credits.find((credit) => credit.id === source.id);
      expect(row, source.id).toBeDefined();
      expect(row?.author).toBe(attribution(source));
      expect(row?.license).toBe(source.license);
    }
    expect(Object.fromEntries(fixed.filter((row) => row.id in IMPORTED_LICENCES).map((row) => [row.id, row.license]))).toEqual(
      IMPORTED_LICENCES,
    );
    const imported = new Set(pictureSources.map((source) => source.id));
    for (const row of credits.filter((credit) => !imported.has(credit.id))) expect(row.author, row.id).toMatch(/^Rendered by Noctavia: /);
  });

  it('points every row at an https page, shared only by procyona and procyonb', () => {
    for (const row of credits) {
      expect(new URL(row.page).protocol, row.id).toBe('https:');
      // Titles are percent-encoded: a raw non-ASCII character or space would not survive every opener.
      expect(row.page, row.id).toMatch(/^[\x21-\x7e]+$/);
    }
    const pageOf = (id: string) => credits.find((row) => row.id === id)?.page;
    expect(pageOf('procyona')).toBe(pageOf('procyonb'));
    const pages = credits.map((row) => row.page);
    expect(new Set(credits.map((row) => row.id)).size).toBe(credits.length);
    expect(pages.filter((page, i) => pages.indexOf(page) !== i)).toEqual([pageOf('procyona')]);
  });
});
