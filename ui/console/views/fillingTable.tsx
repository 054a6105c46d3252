import { Component, type ComponentChildren, type VNode } from 'preact';
import { idleFill, rowsToDraw, type Filler } from '../idle';

export interface FillingTableProps {
  /** The table element's classes; `boot` gives its rows the entrance. */
  class: string;
  /** The table's role and accessible name, where its rows carry row roles. */
  role?: 'table';
  label?: string;
  head: VNode;
  /** One unique key per row, in order. */
  keys: readonly string[];
  /**
   * The row at this position, keyed by the caller with `keys[index]`. `inPlace`: the row came in
   * a slice, out of sight, and is drawn without the entrance (the class `in-place`); it stays so
   * for as long as it stays drawn, since a class taken off would start the entrance late.
   */
  row(index: number, inPlace: boolean): ComponentChildren;
  /**
   * Where the table starts in its view, at the least (px): a table below the first screen
   * leaves its rows to the first slice.
   */
  top?: number;
}

/** A row's classes: `base`, and `in-place` for a row drawn without the entrance (see `row`). */
export const rowClass = (base: string, inPlace: boolean): string => (inPlace ? `${base} in-place` : base);

/**
 * A table that draws its first rows at once and the rest in slices (../idle.ts). Rows that are
 * drawn stay drawn while their keys stay, so they never replay their entrance; while rows are
 * still to come the table says so with aria-busy. Only the rows the answer drew play the
 * entrance: a few hundred rows animating out of sight would hold the engine's frames for half a
 * second, and the next interaction with them.
 */
export class FillingTable extends Component<FillingTableProps> {
  private drawn: ReadonlySet<string> = new Set();
  private inPlace: ReadonlySet<string> = new Set();
  private complete = true;
  private readonly fill: Filler = () => this.forceUpdate();

  render({ class: className, role, label, head, keys, row, top }: FillingTableProps) {
    const allowance = top === undefined ? idleFill.allowance() : idleFill.allowanceFrom(top);
    const { positions, created } = rowsToDraw(keys, this.drawn, allowance);
    idleFill.spend(created);
    const slicing = idleFill.slicing;
    const drawnBefore = this.drawn;
    const inPlaceBefore = this.inPlace;
    const drawnKeys = positions.map((position) => keys[position]);
    this.drawn = new Set(drawnKeys);
    this.inPlace = new Set(drawnKeys.filter((key) => inPlaceBefore.has(key) || (slicing && !drawnBefore.has(key))));
    this.complete = positions.length === keys.length;
    return (
      <div class={className} role={role} aria-label={label} aria-busy={this.complete ? undefined : 'true'}>
        {head}
        {positions.map((position) => row(position, this.inPlace.has(keys[position])))}
      </div>
    );
  }

  componentDidMount() {
    this.followUp();
  }

  componentDidUpdate() {
    this.followUp();
  }

  componentWillUnmount() {
    idleFill.done(this.fill);
  }

  private followUp() {
    if (this.complete) idleFill.done(this.fill);
    else idleFill.later(this.fill);
  }
}
