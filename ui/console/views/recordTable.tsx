import { Component, createRef } from 'preact';
import { classNameOf } from '../../catalogue';
import type { ConsoleActions } from '../actions';
import { isSaved, type RecordItem } from '../lists';
import type { ViewContext } from './context';
import { FillingTable, rowClass } from './fillingTable';
import { activation, hideBrokenPicture, onClass, thumbnailAfterAnswer } from './patterns';

/** Keyed by identity, so rows that stay across redraws are kept and do not replay their entrance. */
function rowKeys(items: readonly RecordItem[]): string[] {
  const seen = new Map<string, number>();
  return items.map((item) => {
    const key = `${item.category}/${item.id}`;
    const count = seen.get(key) ?? 0;
    seen.set(key, count + 1);
    // Only a foreign-written stored list can repeat an identity; keys must still be unique.
    return count === 0 ? key : `${key}#${count}`;
  });
}

/** `top`: where the table starts in its view, at the least (see FillingTable). */
export function recordTable(items: readonly RecordItem[], ctx: ViewContext, label: string, top?: number) {
  const keys = rowKeys(items);
  const { savedRecords } = ctx.state;
  return (
    <FillingTable
      class="tbl boot"
      role="table"
      label={label}
      top={top}
      head={
        <div class="trow head" role="row" key="head">
          <span role="columnheader">Desig.</span>
          <span aria-hidden="true" />
          <span role="columnheader">Designation / Summary</span>
          <span role="columnheader">Class</span>
          <span role="columnheader" style={{ textAlign: 'right' }}>
            Action
          </span>
        </div>
      }
      keys={keys}
      row={(index, inPlace) => (
        <RecordRow
          key={keys[index]}
          item={items[index]}
          saved={isSaved(savedRecords, items[index])}
          actions={ctx.actions}
          inPlace={inPlace}
        />
      )}
    />
  );
}

interface RowProps {
  item: RecordItem;
  saved: boolean;
  actions: ConsoleActions;
  /** Drawn without the entrance (see FillingTable). */
  inPlace: boolean;
}

/**
 * One row; a row whose item and saved state are unchanged is not drawn again. Its picture element
 * gets its sources once the row is drawn (see thumbnailAfterAnswer).
 */
class RecordRow extends Component<RowProps> {
  shouldComponentUpdate(next: RowProps) {
    const { item, saved, actions, inPlace } = this.props;
    return next.item !== item || next.saved !== saved || next.actions !== actions || next.inPlace !== inPlace;
  }

  private readonly picture = createRef<HTMLImageElement>();

  componentDidMount() {
    const img = this.picture.current;
    if (img) thumbnailAfterAnswer(img, this.props.item.id);
  }

  render() {
    const { item, saved, actions, inPlace } = this.props;
    const toggle = (event: MouseEvent) => {
      event.stopPropagation(); // the star never opens the record
      actions.toggleSaved(item);
    };
    return (
      <div
        class={rowClass('trow', inPlace)}
        {...activation(() => actions.openRecord(item), `Open ${item.name || item.id}`, 'row')}
      >
        <span class="desig" role="cell">
          {item.desig || 'NCT-····'}
        </span>
        <img
          class="thumb"
          ref={this.picture}
          sizes="40px"
          alt=""
          loading="lazy"
          decoding="async"
          onError={hideBrokenPicture}
        />
        <span class="nm" role="cell">
          {item.name}
          <small>{item.description}</small>
        </span>
        <span class="cls" role="cell">
          {classNameOf(item.category)}
        </span>
        <span class="go" role="cell">
          <button
            type="button"
            class={onClass('mini-fav', saved)}
            title={saved ? 'Remove from saved' : 'Save record'}
            aria-pressed={saved}
            onClick={toggle}
          >
            {saved ? '★' : '☆'}
          </button>
          OPEN →
        </span>
      </div>
    );
  }
}
