import { credits } from '../credits';
import type { ViewContext } from './context';
import { FillingTable, rowClass } from './fillingTable';
import { activation, masthead } from './patterns';

export function creditsView({ actions }: ViewContext) {
  return (
    <>
      {masthead(
        'ATTRIBUTION',
        'Image Credits',
        `Object imagery is public-domain (NASA and others) or licensed from Wikimedia Commons. ${credits.length} attributed images.`,
      )}
      <FillingTable
        class="credit-tbl boot"
        head={
          <div class="credit-row head" key="head">
            <span>Object</span>
            <span>Author</span>
            <span>License</span>
            <span style={{ textAlign: 'right' }}>Source</span>
          </div>
        }
        keys={credits.map((credit) => credit.id)}
        row={(index, inPlace) => {
          const credit = credits[index];
          return (
            <div class={rowClass('credit-row', inPlace)} key={credit.id}>
              <span class="nm">{credit.name}</span>
              <span class="au">{credit.author}</span>
              <span class="li">{credit.license}</span>
              <span
                class="lk"
                {...activation(() => actions.openLink(credit.page), `View source page of ${credit.name}`, 'link')}
              >
                VIEW ↗
              </span>
            </div>
          );
        }}
      />
    </>
  );
}
