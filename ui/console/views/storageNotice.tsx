import type { ConsoleActions } from '../actions';

export const STORAGE_NOTICE =
  'Saved and recently viewed records cannot be stored on this computer: the disk may be full, or the data folder ' +
  'read-only. Your lists stay as they are until Noctavia closes.';

/** Shown above the view from the first failed write until dismissed; never again in the run. */
export function storageNotice(actions: ConsoleActions) {
  return (
    <div class="storage-notice" role="alert" key="storage-notice">
      <span class="text">{STORAGE_NOTICE}</span>
      <button type="button" class="dismiss" onClick={() => actions.dismissStorageNotice()}>
        DISMISS
      </button>
    </div>
  );
}
