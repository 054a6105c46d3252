import type { RecordItem } from './lists';
import type { ViewDescriptor } from './state';

/** What the views may ask of the console; each call is one state change and one redraw. */
export interface ConsoleActions {
  endBoot(): void;
  editSearch(text: string): void;
  navigate(view: ViewDescriptor): void;
  openRecord(item: RecordItem): void;
  toggleSaved(item: RecordItem): void;
  surprise(): void;
  refreshFeed(): void;
  openLink(url: string): void;
  dismissStorageNotice(): void;
}
