import creditTable from '../../content/credits.json';
import provenanceTable from '../../content/provenance.json';
import { catalog, findRecordById } from '../catalogue';

/** One attributed picture: `id` names the record whose picture it is. */
export interface ImageCredit {
  id: string;
  name: string;
  author: string;
  license: string;
  page: string;
}

/** One picture that is not Noctavia's own drawing, as content/provenance.json lists it. */
export interface PictureSource {
  id: string;
  kind: 'photograph' | 'surface map';
  file: string;
  package: string;
  version: string;
  source: string;
  member?: string;
  author: string;
  license: string;
  licenseUrl?: string;
  permission?: string;
  shows?: string;
  note?: string;
  drawn?: string;
  page?: string;
  edit: Record<string, unknown>;
}

export const pictureSources: readonly PictureSource[] = provenanceTable as PictureSource[];

/** Who made the picture that ships: the photographer, or the map's author and our rendering of it. */
export function attribution(source: PictureSource): string {
  if (source.kind === 'photograph') return source.author;
  const also = source.drawn ? `, which also drew ${source.drawn}` : '';
  return `${source.author} (surface map); rendered on a lit sphere by Noctavia${also}`;
}

type BaseRow = Pick<ImageCredit, 'id' | 'name' | 'page'> & Partial<ImageCredit>;

/**
 * The credits table: the fixed rows first, in their order, each taking the author and licence of
 * its imported picture where it has one; then one row per other imported picture.
 */
export function creditRows(base: readonly BaseRow[], sources: readonly PictureSource[]): ImageCredit[] {
  const byId = new Map(sources.map((source) => [source.id, source]));
  const fixed = base.map((row): ImageCredit => {
    const source = byId.get(row.id);
    const author = source ? attribution(source) : row.author;
    const license = source ? source.license : row.license;
    if (author === undefined || license === undefined) throw new Error(`credit ${row.id} has no author or licence`);
    return { id: row.id, name: row.name, author, license, page: row.page };
  });
  const listed = new Set(base.map((row) => row.id));
  const imported = sources
    .filter((source) => !listed.has(source.id))
    .map((source): ImageCredit => {
      const record = findRecordById(catalog, source.id);
      if (!record || !source.page) throw new Error(`picture ${source.id} has no record or no page`);
      return { id: source.id, name: record.name, author: attribution(source), license: source.license, page: source.page };
    });
  return [...fixed, ...imported];
}

export const credits: readonly ImageCredit[] = creditRows(creditTable as BaseRow[], pictureSources);
