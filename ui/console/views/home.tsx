import { Fragment } from 'preact';
import { classes, classNameOf, parseRecordText, upper, type CatalogRecord } from '../../catalogue';
import { section } from '../state';
import type { ViewContext } from './context';
import { activation, hideBrokenPicture, masthead, picturePath, position, sectionLabel, withPowers } from './patterns';
import { recordTable } from './recordTable';

function fieldReport(record: CatalogRecord, { actions }: ViewContext) {
  const { summary, facts } = parseRecordText(record.wikiContent);
  const { onClick, ...nameLink } = activation(() => actions.openRecord(record), undefined, 'link');
  return (
    <Fragment key="report">
      {sectionLabel('Field Report', 'SELECTED TODAY')}
      <div class="report">
        <div class="report-media">
          <span class="tag">FEATURED</span>
          {/* keyed: a new day's picture must not inherit a failed one's transparency */}
          <img key={`${record.category}/${record.id}`} src={picturePath(record.id)} alt={record.name} decoding="async" onError={hideBrokenPicture} />
        </div>
        <div class="report-body">
          <div class="rec">{`${record.desig} · ${upper(classNameOf(record.category))}`}</div>
          {/* The heading stays a heading: the name inside it is the link, the whole line takes clicks. */}
          <h2 aria-level={3} onClick={onClick}>
            <span {...nameLink}>{record.name}</span>
          </h2>
          <p class="lede">{summary === '' ? record.description : summary}</p>
          <div class="datastrip">
            {facts.slice(0, 3).map((fact, index) => (
              <div class="cell" key={index}>
                <div class="k">{fact.label || '—'}</div>
                <div class="v">{withPowers(fact.value)}</div>
              </div>
            ))}
          </div>
        </div>
      </div>
    </Fragment>
  );
}

function sectionsGrid({ frame, actions }: ViewContext) {
  return (
    <Fragment key="sections">
      {sectionLabel('Sections', `${classes.length} CLASSES`)}
      <div class="catgrid">
        {classes.map((entry, index) => {
          const count = frame.classCounts.get(entry.id) ?? 0;
          return (
            <div
              class="catcell"
              key={entry.id}
              {...activation(() => actions.navigate(section(entry.id)), undefined, 'link')}
            >
              <div class="cn">{`SEC-${position(index)}`}</div>
              <div class="ct">{entry.name}</div>
              <div class="cd">{entry.description}</div>
              <div class="bar">
                <b>{count}</b>
                <span>RECORDS</span>
              </div>
            </div>
          );
        })}
      </div>
    </Fragment>
  );
}

/**
 * Where the lists start, at the least: below the masthead, the field report and the sections
 * (about 1276 px in a window 1280 px wide, lower in narrower ones).
 */
const LISTS_TOP_PX = 1000;

export function homeView(ctx: ViewContext) {
  const { catalog, recordOfDay, added } = ctx.frame;
  const { savedRecords, recentRecords } = ctx.state;
  return (
    <>
      {masthead(
        'STELLAR CATALOG — OBSERVATORY DIVISION',
        'The recorded cosmos, laid out plainly.',
        `A working index of ${catalog.length} objects — planets, moons, stars, galaxies, black holes, spacecraft, clusters and small bodies. Every record carries a designation, a class and its measured parameters.`,
      )}
      {recordOfDay && fieldReport(recordOfDay, ctx)}
      {sectionsGrid(ctx)}
      {savedRecords.length > 0 && (
        <Fragment key="saved">
          {sectionLabel('Saved Records', savedRecords.length)}
          {recordTable(savedRecords, ctx, 'Saved records', LISTS_TOP_PX)}
        </Fragment>
      )}
      {recentRecords.length > 0 && (
        <Fragment key="recent">
          {sectionLabel('Recently Viewed', recentRecords.length)}
          {recordTable(recentRecords, ctx, 'Recently viewed', LISTS_TOP_PX)}
        </Fragment>
      )}
      <Fragment key="added">
        {sectionLabel('Recently Added', `${added.length} NEW`)}
        {recordTable(added, ctx, 'Recently added', LISTS_TOP_PX)}
      </Fragment>
    </>
  );
}
