import { Fragment } from 'preact';
import { classNameOf, findRecord, parseRecordText, upper } from '../../catalogue';
import { isSaved } from '../lists';
import { relatedRecords } from '../sections';
import { section } from '../state';
import type { ViewContext } from './context';
import { emptyLine, hideBrokenPicture, onClass, picturePath, sectionLabel, withPowers } from './patterns';
import { recordTable } from './recordTable';

/**
 * Where related records start, at the least: below the record's head, figure and parameters
 * (about 1119 px in a window 1280 px wide, lower in narrower ones).
 */
const RELATED_TOP_PX = 900;

export function detailView(classId: string, recordId: string, ctx: ViewContext) {
  const { frame, state, actions } = ctx;
  const record = findRecord(frame.catalog, classId, recordId);
  if (!record) return emptyLine('RECORD NOT FOUND');

  const className = upper(classNameOf(record.category));
  const { summary, facts } = parseRecordText(record.wikiContent);
  const saved = isSaved(state.savedRecords, record);
  const related = relatedRecords(frame.catalog, record);
  return (
    <>
      <button type="button" class="back" onClick={() => actions.navigate(section(record.category))}>
        {`← ${className} INDEX`}
      </button>
      <div class="rec-head">
        <span class="id">{record.desig}</span>
        <span class="cl">{`CLASS · ${className}${record.subLabel ? ` · ${upper(record.subLabel)}` : ''}`}</span>
        <button
          type="button"
          class={onClass('fav-btn', saved)}
          aria-pressed={saved}
          onClick={() => actions.toggleSaved(record)}
        >
          {saved ? '★ SAVED' : '☆ SAVE RECORD'}
        </button>
      </div>
      <h1 class="det-name" tabIndex={-1}>
        {record.name}
      </h1>
      <p class="det-tag">{record.description}</p>
      <div class="det-grid">
        <div class="det-summary">
          <div class="lb">SUMMARY</div>
          <p>{summary === '' ? record.description : summary}</p>
        </div>
        <div class="det-figure">
          <div class="noimg">NO SIGNAL</div>
          {/* keyed: the next record's picture must not inherit a failed one's transparency */}
          <img key={`${record.category}/${record.id}`} src={picturePath(record.id)} alt={record.name} decoding="async" onError={hideBrokenPicture} />
        </div>
      </div>
      {facts.length > 0 && (
        <Fragment key="parameters">
          <div class="spec-title">
            <span>Measured Parameters</span>
            <b>{`${facts.length} FIELDS`}</b>
          </div>
          <div class="spec">
            {facts.map((fact, index) => (
              <div class="srow" key={index}>
                <div class="sk">{fact.label || '—'}</div>
                <div class="sv">{withPowers(fact.value)}</div>
              </div>
            ))}
          </div>
        </Fragment>
      )}
      {related.length > 0 && (
        <Fragment key="related">
          {sectionLabel('Related Records', className)}
          {recordTable(related, ctx, 'Related records', RELATED_TOP_PX)}
        </Fragment>
      )}
    </>
  );
}
