import { catalog } from '../catalogue';
import type { ConsoleActions } from './actions';
import { BootScreen } from './boot';
import { deriveFrame } from './frame';
import type { ConsoleState } from './state';
import { ContentArea } from './views/content';
import { shell } from './views/shell';

/**
 * The whole console for one redraw: the boot screen, or the shell around the shown view. While
 * the boot screen shows, the shell waits under it, covered and out of reach: laid out, its fonts
 * and pictures loaded and painted, so that ending the boot screen only has to uncover it.
 */
export function ConsoleRoot({ state, actions, now }: { state: ConsoleState; actions: ConsoleActions; now: Date }) {
  const booting = state.bootPhase === 'loading';
  const ctx = { state, frame: deriveFrame(state, catalog, now), actions };
  return (
    <>
      {booting && <BootScreen key="boot" onEnd={actions.endBoot} />}
      {shell(ctx, <ContentArea ctx={ctx} />, booting)}
    </>
  );
}
