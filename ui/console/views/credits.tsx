import { credits } from '../credits';
import type { ViewContext } from './context';
import { activation, masthead } from './patterns';

export function creditsView({ actions }: ViewContext) {
  return (
    <>
      {masthead(
        'ATTRIBUTION',
        'Image Credits',
        `Object imagery is public-domain (NASA and others) or licensed from Wikimedia Commons. ${credits.length} attributed images.`,
      )}
      <div class="credit-tbl boot">
        <div class="credit-row head" key="head">
          <span>Object</span>
          <span>Author</span>
          <span>License</span>
          <span style={{ textAlign: 'right' }}>Source</span>
        </div>
        {credits.map((credit) => (
          <div class="credit-row" key={credit.id}>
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
        ))}
      </div>
    </>
  );
}
