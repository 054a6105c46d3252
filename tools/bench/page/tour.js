// Visits every view the sidebar reaches, scrolling each to its end so that every thumbnail on
// it is requested. For the memory figures, read after this has run.
const scrollThrough = async () => {
  const thumbs = [...document.querySelectorAll('.content img')];
  for (let i = 0; i < thumbs.length; i += 8) {
    thumbs[i].scrollIntoView({ block: 'end' });
    await afterNextFrame();
  }
  await picturesSettled();
};

await enterConsole();
const visited = [];
const visit = async (name, element) => {
  element.click();
  await afterNextFrame();
  await until(tablesComplete, `every row of ${name}`);
  await scrollThrough();
  visited.push({ view: name, rows: recordRows(), pictures: document.querySelectorAll('.content img').length });
};
for (const item of document.querySelectorAll('.nav-item')) await visit(item.querySelector('.lab').textContent, item);
for (const link of document.querySelectorAll('.side-link')) await visit(link.textContent.trim(), link);
await visit('Image credits', document.querySelector('.side-foot .credits'));
return { visited };
