import { describe, expect, it } from 'vitest';
import type { RecordSnapshot } from './lists';
import type { DurableLists } from '../host/lists';
import { encodeList, loadList, loadStoredList, SAVED_KEY, storeList, writeList, type TextStore } from './storage';

function memoryStore(values: Record<string, string> = {}): TextStore & { values: Record<string, string> } {
  return {
    values,
    getItem: (key) => values[key] ?? null,
    setItem: (key, value) => {
      values[key] = value;
    },
  };
}

const failing: TextStore = {
  getItem: () => {
    throw new Error('store unavailable');
  },
  setItem: () => {
    throw new Error('quota exceeded');
  },
};

describe('loadList', () => {
  it.each<[string, string | undefined, RecordSnapshot[]]>([
    ['absent key', undefined, []],
    ['not JSON', '[{"id":', []],
    ['JSON object, not an array', '{"id":"io","category":"moons"}', []],
    ['JSON null', 'null', []],
    [
      'array with junk entries',
      '[1,null,"io",[],{"id":"io"},{"id":2,"category":"moons"},{"id":"io","category":"moons","name":5,"desig":"NCT-0140"}]',
      [{ id: 'io', name: undefined, description: undefined, category: 'moons', subLabel: undefined, desig: 'NCT-0140' }],
    ],
  ])('%s', (_case, text, expected) => {
    const store = memoryStore(text === undefined ? {} : { [SAVED_KEY]: text });
    expect(loadList(store, SAVED_KEY)).toEqual(expected);
  });

  it('reads an unreadable store as an empty list', () => {
    expect(loadList(failing, SAVED_KEY)).toEqual([]);
    expect(loadList(null, SAVED_KEY)).toEqual([]);
  });
});

describe('writeList', () => {
  it('stores compact JSON in member order, non-ASCII as is, absent members left out', () => {
    const store = memoryStore();
    const snapshot = { id: 'ilmarë', name: 'Ilmarë', description: undefined, category: 'moons', subLabel: 'Moons', desig: 'NCT-0300' };
    writeList(store, SAVED_KEY, [snapshot]);
    expect(store.values[SAVED_KEY]).toBe(
      '[{"id":"ilmarë","name":"Ilmarë","category":"moons","subLabel":"Moons","desig":"NCT-0300"}]',
    );
    expect(loadList(store, SAVED_KEY)).toEqual([snapshot]);
  });

  it('ignores a failing write', () => {
    expect(() => writeList(failing, SAVED_KEY, [{ id: 'io', category: 'moons' }])).not.toThrow();
    expect(encodeList([])).toBe('[]');
  });
});

const io = { id: 'io', category: 'moons' };
const europa = { id: 'europa', category: 'moons' };

function fakeHost(text: string | null, write: 'works' | 'fails' = 'works'): DurableLists & { written: string[] } {
  const written: string[] = [];
  return {
    written,
    read: () => text,
    write: async (_key, value) => {
      if (write === 'fails') throw new Error('No space left on device');
      written.push(value);
    },
  };
}

describe('loadStoredList', () => {
  it.each<[string, string | null, RecordSnapshot[]]>([
    ["the host's copy wins over older local storage", encodeList([io]), [io]],
    ['a list emptied on the host stays empty', '[]', []],
    ['without a host copy, local storage', null, [io, europa]],
    ['a host text that is no JSON gives way to local storage', '[{', [io, europa]],
  ])('%s', (_case, hostText, expected) => {
    const local = memoryStore({ [SAVED_KEY]: encodeList([io, europa]) });
    expect(loadStoredList({ local, host: fakeHost(hostText) }, SAVED_KEY)).toEqual(expected);
  });
});

describe('storeList', () => {
  it('writes the same text to local storage and the host, and is done when the host is', async () => {
    const local = memoryStore();
    const host = fakeHost(null);
    expect(await storeList({ local, host }, SAVED_KEY, [io])).toBe(true);
    expect(host.written).toEqual([local.values[SAVED_KEY]]);
  });

  it.each([
    ['the host fails, local storage works', memoryStore(), fakeHost(null, 'fails'), false],
    ['the host works, local storage fails', failing, fakeHost(null), true],
    ['no host, local storage works', memoryStore(), null, true],
    ['no host, local storage fails', failing, null, false],
    ['no host, no local storage', null, null, false],
  ])('%s', async (_case, local, host, stored) => {
    expect(await storeList({ local, host }, SAVED_KEY, [io])).toBe(stored);
  });
});
