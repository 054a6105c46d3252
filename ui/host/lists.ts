/**
 * The host's durable copy of the saved and recent lists. The web view writes local storage back
 * lazily, so after a kill or a lost database local storage can be older than what the user saw,
 * or gone; the host writes each list to a file of its own before it answers, and hands every
 * page its latest texts at document start.
 */
export interface DurableLists {
  /** The host's text of the list under `key`, or null when it holds none. */
  read(key: string): string | null;
  /** Settles once the host holds the text on disk; rejects when it cannot store it. */
  write(key: string, text: string): Promise<void>;
}

interface HostWindow {
  __NOCTAVIA_HOST__?: { invoke(cmd: string, args: Record<string, unknown>): Promise<unknown> };
  __NOCTAVIA_LISTS__?: Record<string, unknown>;
}

/** The host's lists, or null in a plain browser, where local storage alone holds them. */
export function hostLists(): DurableLists | null {
  const { __NOCTAVIA_HOST__: host, __NOCTAVIA_LISTS__: stored = {} } = globalThis as HostWindow;
  if (!host) return null;
  return {
    read: (key) => {
      const text = stored[key];
      return typeof text === 'string' ? text : null;
    },
    write: async (key, text) => {
      await host.invoke('store_list', { key, value: text });
    },
  };
}
