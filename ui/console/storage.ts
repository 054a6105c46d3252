import type { DurableLists } from '../host/lists';
import type { RecordSnapshot } from './lists';

export const SAVED_KEY = 'noctavia_favorites';
export const RECENT_KEY = 'noctavia_recent';

/** The part of the web view's local storage the console uses. */
export interface TextStore {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

const SNAPSHOT_TEXTS = ['name', 'description', 'subLabel', 'desig'] as const;

/**
 * Only a foreign writer can leave JSON that is not an array of snapshots. Rather than lose the
 * whole list, a non-array counts as empty and entries that are not objects with a string `id`
 * and `category` are skipped; a text member that is not a string is dropped, so every row can
 * still be drawn. The start-up write then stores the cleaned list.
 */
function snapshotOf(entry: unknown): RecordSnapshot | null {
  if (typeof entry !== 'object' || entry === null) return null;
  const fields = entry as Record<string, unknown>;
  if (typeof fields.id !== 'string' || typeof fields.category !== 'string') return null;
  const text = (key: (typeof SNAPSHOT_TEXTS)[number]) =>
    typeof fields[key] === 'string' ? (fields[key] as string) : undefined;
  return {
    id: fields.id,
    name: text('name'),
    description: text('description'),
    category: fields.category,
    subLabel: text('subLabel'),
    desig: text('desig'),
  };
}

/** Parses a stored list; throws on text that is not JSON. */
export function decodeList(text: string): RecordSnapshot[] {
  const value: unknown = JSON.parse(text);
  if (!Array.isArray(value)) return [];
  return value.map(snapshotOf).filter((entry): entry is RecordSnapshot => entry !== null);
}

/** Compact JSON; non-ASCII stays as it is and absent members are left out. */
export function encodeList(list: readonly RecordSnapshot[]): string {
  return JSON.stringify(list);
}

/** An absent key reads as "[]"; an unreadable store or a text that is not JSON gives an empty list. */
export function loadList(store: TextStore | null, key: string): RecordSnapshot[] {
  try {
    return decodeList(store?.getItem(key) ?? '[]');
  } catch {
    return [];
  }
}

/** True when the text was stored; a failed write leaves the list in memory, and the next change writes again. */
export function writeList(store: TextStore | null, key: string, list: readonly RecordSnapshot[]): boolean {
  try {
    store?.setItem(key, encodeList(list));
    return store !== null;
  } catch {
    return false; // store full or unavailable
  }
}

/** Where the lists are kept: local storage, and the host's durable copy when a host serves the console. */
export interface ListStores {
  local: TextStore | null;
  host: DurableLists | null;
}

/**
 * The host's copy wins when it holds the list: local storage may be older or gone. A host text
 * that is no JSON cannot come from the host, which checks what it stores, but would still give
 * way to local storage.
 */
export function loadStoredList({ local, host }: ListStores, key: string): RecordSnapshot[] {
  const hostText = host?.read(key) ?? null;
  if (hostText !== null) {
    try {
      return decodeList(hostText);
    } catch {
      // fall back to local storage
    }
  }
  return loadList(local, key);
}

/**
 * Writes the list everywhere it is kept, with the same key and JSON text; resolves true once it
 * is durably stored: by the host when there is one (local storage then only follows), else by
 * local storage. Never rejects.
 */
export async function storeList({ local, host }: ListStores, key: string, list: readonly RecordSnapshot[]): Promise<boolean> {
  const storedLocally = writeList(local, key, list);
  if (!host) return storedLocally;
  try {
    await host.write(key, encodeList(list));
    return true;
  } catch {
    return false;
  }
}

/** Even touching `localStorage` can throw where storage is disabled. */
export function browserStore(): TextStore | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}
