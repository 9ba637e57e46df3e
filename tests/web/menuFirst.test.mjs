// The menu comes before the level's files: a tap on its first frame is taken, and a level
// chosen before its pictures and font are in starts once they are (the closed curtain drawing
// nothing while it waits), without waiting for the sounds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { consoleText, dumpState, errorsOf, openPhone, screenToPage, sharedSiteAndBrowser, siteUrl, tapCanvas, waitForState } from './harness.mjs';

const kInMenu = 0;
const kInGamePlay = 1;
// Where the menu's easy button sits, in canvas units (600 high, origin at the centre).
const easyButton = [0, 30];

const shared = sharedSiteAndBrowser();

async function openGame(pSetUp, pQuery = {}) {
  const context = await shared.browser.createBrowserContext();
  const phonePage = await openPhone(shared.browser, { context });
  // The page's own downloads, not a service worker's copies, are what these tests hold back.
  await phonePage.page.setBypassServiceWorker(true);
  if (pSetUp) await pSetUp(phonePage.page);
  // A seed whose first boards need no second try (a try that is thrown away logs why).
  await phonePage.page.goto(siteUrl(shared.server.origin, { seed: 5, network: 'online', ...pQuery }), { waitUntil: 'domcontentloaded' });
  return { ...phonePage, context };
}

test('a tap on the menu\'s first frame is taken', async (t) => {
  const { page, cdp, log, context } = await openGame((pPage) =>
    pPage.evaluateOnNewDocument(() =>
      window.addEventListener('touchstart', () => (window.__touchedAt = window.__touchedAt || performance.now()), true),
    ),
  );
  try {
    // The game is up (its first frame comes with the next display refresh): where to tap is
    // known before, so the touch follows the first frame at once.
    const state = await (
      await page.waitForFunction(() => window.idiomHunt && window.idiomHunt.dumpState(), { polling: 'raf', timeout: 60000 })
    ).jsonValue();
    const { width, height } = state.screen;
    const perUnit = height / 600;
    const at = await screenToPage(page, state, [(easyButton[0] + (300 * width) / height) * perUnit, (easyButton[1] + 300) * perUnit]);
    await page.waitForFunction(() => window.idiomHunt.firstFrameMs !== undefined, { polling: 'raf', timeout: 60000 });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const tappedAfterMs = await page.evaluate(() => window.__touchedAt - window.idiomHunt.firstFrameMs);
    t.diagnostic(`tapped ${tappedAfterMs.toFixed(0)} ms after the first frame`);
    await waitForState(page, (s) => s.state === kInGamePlay, { what: 'the level the tap chose', timeout: 20000 });
    assert.deepEqual(errorsOf(log), [], consoleText(log));
  } finally {
    await context.close();
  }
});

test('a level chosen before its pictures arrived begins once they have, its sounds still coming', async () => {
  const held = [];
  const sounds = [];
  let released = false;  // the level's packs asked for after the release go straight through
  const { page, log, context } = await openGame(async (pPage) => {
    await pPage.setRequestInterception(true);
    pPage.on('request', (request) => {
      const path = new URL(request.url()).pathname;
      if (!released && /\/packs\/level[^/]*\.data/.test(path)) held.push(request);
      else if (/\/packs\/sounds\.data/.test(path)) sounds.push(request);
      else request.continue();
    });
  }, { verbose: 1 });
  try {
    const menu = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
    await waitForState(page, () => held.length > 0, { what: 'the level\'s pictures asked for' });
    await tapCanvas(page, menu, easyButton);
    // Well past the curtain's second: the level waits for its pictures, and the closed curtain
    // draws nothing meanwhile.
    await new Promise((resolve) => setTimeout(resolve, 1800));
    const drawn = () => page.evaluate(() => Module._idiom_hunt_frame_count(1));
    const drawnBefore = await drawn();
    await new Promise((resolve) => setTimeout(resolve, 700));
    assert.equal(await drawn(), drawnBefore, 'frames drawn behind the closed curtain');
    assert.equal((await dumpState(page)).state, kInMenu);
    released = true;
    while (held.length) await held.shift().continue();
    await waitForState(page, (s) => s.state === kInGamePlay, { what: 'the level once its pictures are in', timeout: 20000 });
    // The sounds follow the font; they are held until the end, so the level played without them.
    await waitForState(page, () => sounds.length > 0, { what: 'the sounds asked for' });
    // The menu drew with its own cut of the font; the level's texts need the whole one.
    assert.match(consoleText(log), /the whole font is in/);
    while (sounds.length) await sounds.shift().continue();
    assert.deepEqual(errorsOf(log), [], consoleText(log));
  } finally {
    await context.close();
  }
});
