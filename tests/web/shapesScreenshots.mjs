// Browser screenshots for the README: the book's search typed on a touchscreen, a character composed
// from its pinyin by an input method, a phone on its side, and a tablet upright (each at pixel
// ratio 1, so the pictures stay small).
// Usage: node tests/web/shapesScreenshots.mjs [OUT_DIR]  (default docs/screenshots)
import path from 'node:path';
import { launchBrowser, openPhone, pixelsAt, repoRoot, serveSite, siteUrl, tapCanvas, waitForState } from './harness.mjs';

const outDir = path.resolve(process.argv[2] || path.join(repoRoot, 'docs/screenshots'));
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const bookButton = [40, -215];
const noButton = [51, -46];  // the dialog's second button

const server = await serveSite();
const browser = await launchBrowser();
try {
  // A book with idioms in it: a bot plays some levels first (developer mode keeps its finds).
  const context = await browser.createBrowserContext();
  const { page, cdp } = await openPhone(browser, { deviceScaleFactor: 1, context });
  await page.goto(siteUrl(server.origin, { autoplay: 25, seed: 5, developer: 1, network: 'online' }));
  await page.waitForFunction(() => window.idiomHunt.autoplayResult !== undefined, { timeout: 600000, polling: 500 });
  await page.goto(siteUrl(server.origin, { network: 'online' }));
  const menu = await waitForState(page, (s) => s.state === 0, { what: 'the menu' });
  await pause(1500);
  // The bot's visits may have brought the rating prompt: its dimming darkens the corner.
  const [[red]] = await pixelsAt(page, [[4, 4]]);
  if (red < 200) {
    await tapCanvas(page, menu, noButton);
    await pause(800);
  }
  await tapCanvas(page, menu, bookButton);
  await page.waitForFunction(() => window.idiomHuntTextField.state, { timeout: 10000 });
  await pause(800);
  const box = await page.$eval('#text-field', (input) => {
    const r = input.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.touchscreen.tap(box.x, box.y);
  await page.waitForFunction(() => window.idiomHuntTextField.state.focused, { timeout: 10000 });
  await cdp.send('Input.imeSetComposition', { text: 'yi', selectionStart: 2, selectionEnd: 2 });
  await cdp.send('Input.insertText', { text: '一' });
  await page.waitForFunction(() => window.idiomHuntTextField.state.text === '一', { timeout: 10000 });
  await pause(500);
  await page.screenshot({ path: path.join(outDir, 'web-search.png') });
  await context.close();

  const shapes = [
    { name: 'web-landscape.png', viewport: { width: 844, height: 390 }, query: { seed: 5, play: '1:1' } },
    { name: 'web-tablet.png', viewport: { width: 768, height: 1024 }, query: { seed: 5, play: '1:1' } },
  ];
  for (const { name, viewport, query } of shapes) {
    const own = await browser.createBrowserContext();
    const phone = await openPhone(browser, { deviceScaleFactor: 1, context: own });
    await phone.page.setViewport({ ...viewport, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await phone.page.goto(siteUrl(server.origin, { ...query, network: 'online' }));
    await waitForState(phone.page, (s) => s.state === 1 && s.time > 1.5, { what: `a level for ${name}` });
    await pause(1000);
    await phone.page.screenshot({ path: path.join(outDir, name) });
    await own.close();
  }
  console.log(`wrote web-search.png, web-landscape.png and web-tablet.png in ${outDir}`);
} finally {
  await browser.close();
  await server.close();
}
