import { classes, recordsOfClass, type CatalogRecord } from '../catalogue';
import { breadcrumb } from './breadcrumb';
import { recentlyAdded, recordOfTheDay } from './picks';
import { searchCatalog } from './search';
import { shownView, type ConsoleState, type ShownView } from './state';

/** What one redraw derives from the state; nothing of it outlives the redraw. */
export interface Frame {
  catalog: readonly CatalogRecord[];
  results: CatalogRecord[];
  shown: ShownView;
  recordOfDay: CatalogRecord | undefined;
  added: CatalogRecord[];
  /** Records per class id, for every class of the class table. */
  classCounts: ReadonlyMap<string, number>;
  crumb: [string, string];
}

interface CatalogFacts {
  added: CatalogRecord[];
  classCounts: ReadonlyMap<string, number>;
}

// What depends on the catalogue alone is worked out once per catalogue: the clock redraws the
// console every second, and these passes would give the same answer every time.
const factsOf = new WeakMap<readonly CatalogRecord[], CatalogFacts>();

function catalogFacts(catalog: readonly CatalogRecord[]): CatalogFacts {
  let facts = factsOf.get(catalog);
  if (!facts) {
    facts = {
      added: recentlyAdded(catalog),
      classCounts: new Map(classes.map((entry) => [entry.id, recordsOfClass(catalog, entry.id).length])),
    };
    factsOf.set(catalog, facts);
  }
  return facts;
}

// The search results follow the text alone, so a clock tick or a toggled star reuses the last
// list instead of searching the catalogue again; the list is the same either way.
let lastSearch: { catalog: readonly CatalogRecord[]; text: string; results: CatalogRecord[] } | undefined;

function resultsOf(catalog: readonly CatalogRecord[], text: string): CatalogRecord[] {
  if (lastSearch?.catalog !== catalog || lastSearch.text !== text) {
    lastSearch = { catalog, text, results: searchCatalog(catalog, text) };
  }
  return lastSearch.results;
}

export function deriveFrame(state: ConsoleState, catalog: readonly CatalogRecord[], now: Date): Frame {
  const shown = shownView(state);
  const { added, classCounts } = catalogFacts(catalog);
  return {
    catalog,
    results: shown.name === 'search' ? resultsOf(catalog, state.searchText) : [],
    shown,
    recordOfDay: recordOfTheDay(catalog, now),
    added,
    classCounts,
    crumb: breadcrumb(shown, state.searchText, catalog),
  };
}
