import { Component, type ComponentChildren } from 'preact';
import { classes } from '../../catalogue';
import type { ConsoleActions } from '../actions';
import { idleFill } from '../idle';
import { home, sameView, section, type ShownView, type ViewDescriptor } from '../state';
import type { ViewContext } from './context';
import { activation, onClass, position } from './patterns';
import { storageNotice } from './storageNotice';

const sideLinks: { icon: string; label: string; view?: ViewDescriptor }[] = [
  { icon: '◇', label: 'Astronomy News', view: { name: 'news' } },
  { icon: '✦', label: 'Recently Added', view: { name: 'added' } },
  { icon: '★', label: 'Saved Records', view: { name: 'favorites' } },
  { icon: '⟳', label: 'Surprise Me' }, // no view of its own: opens a random record
];

/**
 * `waiting`: the boot screen still shows, and the shell waits under it, classed `held` rather
 * than `shell` (it is no part of the page yet). It is out of reach without being inert: the boot
 * screen covers every pointer, Tab is held (../keys.ts) and aria-hidden keeps it from screen
 * readers. Lifting inert would restyle the whole console in the very frame that must show it,
 * a sixth of that frame's budget.
 */
export function shell(ctx: ViewContext, content: ComponentChildren, waiting = false) {
  const { state, frame, actions } = ctx;
  const { shown, catalog, crumb } = frame;
  const goHome = () => actions.navigate(home);
  return (
    <div class={waiting ? 'held' : 'shell'} key="shell" aria-hidden={waiting ? 'true' : undefined}>
      <aside class="side" aria-label="Catalog navigation">
        <div class="side-head">
          <div class="mark" {...activation(goHome, 'Noctavia: catalog index', 'link')}>
            <span class="glyph" aria-hidden="true">
              ◍
            </span>
            <span class="name">
              NOCTA<span>VIA</span>
            </span>
          </div>
          <div class="side-sub">Observatory Console</div>
        </div>
        <SideNav shown={shown} catalogSize={catalog.length} classCounts={frame.classCounts} actions={actions} />
        <div class="side-foot">
          <div class="row">
            <span>MISSION TIME</span>
            <b>{state.missionTime}</b>
          </div>
          <div class="row">
            <span>RECORDS</span>
            <b>{String(catalog.length)}</b>
          </div>
          <div class="row">
            <span>SAVED</span>
            <b>{String(state.savedRecords.length)}</b>
          </div>
          <button type="button" class="credits" onClick={() => actions.navigate({ name: 'credits' })}>
            Image credits
          </button>
        </div>
      </aside>
      <div class="main">
        <div class="topline" role="banner">
          <span class="crumb">
            <b>{crumb[0]}</b>
            {` / ${crumb[1]}`}
          </span>
          <div class="top-spacer" />
          <label class="cmd">
            <span class="slash">/</span>
            <input
              type="text"
              value={state.searchText}
              placeholder="search catalog"
              aria-label="Search the catalog"
              spellcheck={false}
              autocomplete="off"
              onInput={(event) => actions.editSearch(event.currentTarget.value)}
            />
          </label>
        </div>
        {state.storageNotice === 'shown' && storageNotice(actions)}
        <div class="content" role="main" tabIndex={-1}>
          {content}
        </div>
      </div>
    </div>
  );
}

interface SideNavProps {
  shown: ShownView;
  catalogSize: number;
  classCounts: ReadonlyMap<string, number>;
  actions: ConsoleActions;
}

/**
 * The catalogue navigation and console links: redrawn when the highlight or a count changes.
 * The highlight follows the shown view one frame after the view itself (see afterAnswer): the
 * frame that answers a move then repaints the content area alone, not the whole window.
 */
class SideNav extends Component<SideNavProps> {
  /** The view whose item is lit. */
  private lit: ShownView = this.props.shown;

  private readonly follow = () => {
    if (sameView(this.lit, this.props.shown)) return;
    this.lit = this.props.shown;
    this.forceUpdate();
  };

  shouldComponentUpdate(next: SideNavProps) {
    const { shown, catalogSize, classCounts, actions } = this.props;
    return (
      !sameView(next.shown, shown) ||
      next.catalogSize !== catalogSize ||
      next.classCounts !== classCounts ||
      next.actions !== actions
    );
  }

  componentDidUpdate() {
    if (!sameView(this.lit, this.props.shown)) idleFill.afterAnswer(this.follow);
  }

  render() {
    const { catalogSize, classCounts, actions } = this.props;
    const shown = this.lit;
    const goHome = () => actions.navigate(home);
    const onHome = shown.name === 'home';
    return (
      <>
        <div class="nav-label">CATALOG</div>
        <div
          class={onClass('nav-item', onHome)}
          {...activation(goHome, undefined, 'link')}
          aria-current={onHome ? 'page' : undefined}
        >
          <span class="idx">00</span>
          <span class="lab">Index</span>
          <span class="ct">{String(catalogSize)}</span>
        </div>
        {classes.map((entry, index) => {
          const on = shown.name === 'category' && shown.id === entry.id;
          const count = classCounts.get(entry.id) ?? 0;
          return (
            <div
              class={onClass('nav-item', on)}
              key={entry.id}
              {...activation(() => actions.navigate(section(entry.id)), undefined, 'link')}
              aria-current={on ? 'page' : undefined}
            >
              <span class="idx">{position(index)}</span>
              <span class="lab">{entry.name}</span>
              <span class="ct">{String(count)}</span>
            </div>
          );
        })}
        <div class="nav-label">CONSOLE</div>
        <div class="side-links">
          {sideLinks.map(({ icon, label, view }) => (
            <button
              type="button"
              class="side-link"
              key={label}
              onClick={() => (view ? actions.navigate(view) : actions.surprise())}
            >
              <span class="ic" aria-hidden="true">
                {icon}
              </span>
              {` ${label}`}
            </button>
          ))}
        </div>
      </>
    );
  }
}
