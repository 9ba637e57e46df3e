// What a browser has and a phone app had not: the back gesture through the page's history,
// and test links (a given level, the bot) that keep the player's store as it was.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import {
  consoleText,
  dragCells,
  dumpState,
  errorsOf,
  openPhone,
  repoRoot,
  sharedSiteAndBrowser,
  siteUrl,
  tapCanvas,
  waitForState,
} from './harness.mjs';

const kInMenu = 0;
const kInGamePlay = 1;
const kInGamePause = 2;
// The menu's book and sound buttons, and a corner of the screen with nothing to press, in canvas units.
const bookButton = [40, -215];
const soundButton = [-40, -215];
const emptyCorner = [-110, -285];

const shared = sharedSiteAndBrowser();

// A phone page in a fresh browser context (its own history, storage and service worker).
async function openContext() {
  const context = await shared.browser.createBrowserContext();
  return { ...(await openPhone(shared.browser, { context })), context };
}

// The browser's back gesture: one step back in the tab's history, once the page has its entry
// for the game.
async function browserBack(pPage) {
  await pPage.waitForFunction(() => history.state && history.state.idiomHunt, { timeout: 5000 });
  await pPage.goBack({ timeout: 5000 }).catch(() => {});
}

// Pictures of the back gesture for the README, when IDIOM_HUNT_SHOT_DIR names a folder.
async function shot(pPage, pName) {
  const dir = process.env.IDIOM_HUNT_SHOT_DIR;
  if (!dir) return;
  mkdirSync(path.resolve(repoRoot, dir), { recursive: true });
  await pPage.screenshot({ path: path.resolve(repoRoot, dir, pName) });
}

describe('the back gesture', () => {
  test('in a level it pauses and continues, on the book it closes it, and at the menu it leaves', async () => {
    const { page, log, context } = await openContext();
    try {
      // A page to come back to, then the game.
      await page.goto(`${shared.server.origin}/manifest.webmanifest`);
      await page.goto(siteUrl(shared.server.origin, { seed: 5, play: '1:1', network: 'online' }), { waitUntil: 'load' });
      let state = await waitForState(page, (s) => s.state === kInGamePlay && s.back === 'level', {
        what: 'level 1:1 in play',
      });
      await tapCanvas(page, state, emptyCorner);  // the first touch, after which the page may keep an entry
      await shot(page, 'web-back-1-level.png');
      for (let round = 0; round < 2; round++) {
        await browserBack(page);
        state = await waitForState(page, (s) => s.state === kInGamePause && s.back === 'pause', {
          what: `the pause screen (round ${round + 1})`,
        });
        if (round === 0) {
          await new Promise((resolve) => setTimeout(resolve, 700));
          await shot(page, 'web-back-2-pause.png');
        }
        await browserBack(page);
        state = await waitForState(page, (s) => s.state === kInGamePlay && s.back === 'level', {
          what: `the level continued (round ${round + 1})`,
        });
      }
      await shot(page, 'web-back-3-continued.png');
      assert.match(page.url(), /index\.html/, 'the page stayed');
      assert.deepEqual(errorsOf(log), [], consoleText(log));

      // From the pause screen to the menu, then the book, which back closes.
      await browserBack(page);
      await waitForState(page, (s) => s.back === 'pause', { what: 'the pause screen' });
      await new Promise((resolve) => setTimeout(resolve, 700));
      await tapCanvas(page, state, [0, -87]);  // the pause screen's menu button
      state = await waitForState(page, (s) => s.state === kInMenu && s.back === 'menu', { what: 'the menu' });
      await tapCanvas(page, state, bookButton);
      await waitForState(page, (s) => s.back === 'book', { what: 'the book' });
      await new Promise((resolve) => setTimeout(resolve, 500));
      await shot(page, 'web-back-4-book.png');
      await browserBack(page);
      await waitForState(page, (s) => s.state === kInMenu && s.back === 'menu', { what: 'the book closed' });
      await shot(page, 'web-back-5-book-closed.png');

      // At the menu back leaves for the page the player came from.
      await browserBack(page);
      await page.waitForFunction(() => location.pathname.endsWith('/manifest.webmanifest'), { timeout: 10000 });
    } finally {
      await context.close();
    }
  });

  test('at the menu of a page with nothing behind it, back stays at the menu and does not reload', async () => {
    const { page, cdp, log, context } = await openContext();
    try {
      // The game as the tab's only entry, as an installed app opened from its icon has it.
      await page.goto(siteUrl(shared.server.origin, { network: 'online' }), { waitUntil: 'load' });
      await cdp.send('Page.resetNavigationHistory');
      await page.reload({ waitUntil: 'load' });
      assert.equal(await page.evaluate(() => history.length), 1);
      const menu = await waitForState(page, (s) => s.state === kInMenu && s.back === 'menu', { what: 'the menu' });
      await page.evaluate(() => {
        window.stillThisPage = true;
      });
      await tapCanvas(page, menu, emptyCorner);
      await browserBack(page);
      await new Promise((resolve) => setTimeout(resolve, 1500));
      assert.equal(await page.evaluate(() => window.stillThisPage), true, 'the page was not reloaded');
      const state = await dumpState(page);
      assert.equal(state.state, kInMenu);
      // The game goes on: the next touch opens the book as ever.
      await tapCanvas(page, state, bookButton);
      await waitForState(page, (s) => s.back === 'book', { what: 'the book after the stay' });
      assert.deepEqual(errorsOf(log), [], consoleText(log));
    } finally {
      await context.close();
    }
  });
});

// Every file of the page's IndexedDB stores, by database, store and key: its value as JSON
// (byte arrays as plain lists), so two readings compare whole.
async function readIndexedDb(pPage) {
  return pPage.evaluate(async () => {
    const out = {};
    for (const { name } of await indexedDB.databases()) {
      const db = await new Promise((resolve, reject) => {
        const request = indexedDB.open(name);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      for (const storeName of db.objectStoreNames) {
        const entries = await new Promise((resolve, reject) => {
          const store = db.transaction(storeName).objectStore(storeName);
          const keys = store.getAllKeys();
          const values = store.getAll();
          values.onsuccess = () => resolve(keys.result.map((key, i) => [String(key), values.result[i]]));
          values.onerror = () => reject(values.error);
        });
        for (const [key, value] of entries) {
          out[`${name}/${storeName}/${key}`] = JSON.stringify(value, (k, v) =>
            v instanceof Uint8Array || v instanceof Int8Array ? Array.from(v) : v instanceof Date ? v.getTime() : v,
          );
        }
      }
      db.close();
    }
    return out;
  });
}

function storeFileIn(pEntries) {
  return Object.keys(pEntries).some((key) => key.endsWith('/prefs.sqlite3'));
}

describe('test links', () => {
  test("a given level and the bot keep a store of their own; developer mode plays on the player's", async () => {
    const { page, context } = await openContext();
    try {
      // The player's store: the sound switched off at the menu writes it.
      await page.goto(siteUrl(shared.server.origin, { network: 'online' }), { waitUntil: 'load' });
      const menu = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
      await new Promise((resolve) => setTimeout(resolve, 500));
      await tapCanvas(page, menu, soundButton);
      for (let tries = 0; tries < 50 && !storeFileIn(await readIndexedDb(page)); tries++) {
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
      await page.goto(`${shared.server.origin}/manifest.webmanifest`);
      const players = await readIndexedDb(page);
      assert.ok(storeFileIn(players), Object.keys(players).join(', '));

      // A won level far beyond the player's (with the house advert over its result), and a bot's
      // run that fills the book.
      const query = { seed: 5, play: '3:999999', network: 'online', adverts: 'house' };
      await page.goto(siteUrl(shared.server.origin, query), { waitUntil: 'load' });
      let state = await waitForState(page, (s) => s.state === kInGamePlay && s.time > 0.6, { what: 'level 3:999999' });
      for (const target of state.targets) {
        if (state.win) break;
        const foundBefore = state.found.length;
        await dragCells(page, state, target.cells[0], target.cells[3]);
        state = await waitForState(page, (s) => s.found.length > foundBefore || s.win, { timeout: 10000 });
      }
      await waitForState(page, (s) => s.win === true && s.back === 'advert', { what: 'the advert over the result' });
      await new Promise((resolve) => setTimeout(resolve, 1500));
      await page.goto(siteUrl(shared.server.origin, { seed: 2, autoplay: 3 }), { waitUntil: 'load' });
      await page.waitForFunction(() => window.idiomHunt && window.idiomHunt.autoplayResult, { timeout: 120000 });
      // Read from a page of the site that is not the game, which writes nothing.
      await page.goto(`${shared.server.origin}/manifest.webmanifest`);
      assert.deepEqual(await readIndexedDb(page), players);

      // With developer mode the bot plays on the player's store.
      await page.goto(siteUrl(shared.server.origin, { seed: 2, autoplay: 1, developer: 1 }), { waitUntil: 'load' });
      await page.waitForFunction(() => window.idiomHunt && window.idiomHunt.autoplayResult, { timeout: 120000 });
      await new Promise((resolve) => setTimeout(resolve, 1500));
      await page.goto(siteUrl(shared.server.origin, { network: 'online' }), { waitUntil: 'load' });
      // The book counts what the store holds once the word lists have come behind the menu.
      const developer = await waitForState(page, (s) => s.state === kInMenu && s.book > 0, {
        what: "the menu after developer mode, with the player's book",
      });
      assert.ok(developer.book > 0, "the developer run wrote the player's book");
    } finally {
      await context.close();
    }
  });
});
