// The browser's store under the faults a phone meets: storage full, the site's data cleared
// while the game runs, two tabs without Web Locks, no IndexedDB at all, downloads cut off on a
// first visit and a damaged entry. Progress is never lost silently, and the player is told when
// it cannot be kept.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  consoleText,
  dragCells,
  launchBrowser,
  openPhone,
  serveSite,
  sharedSiteAndBrowser,
  siteUrl,
  tapCanvas,
  waitForState,
} from './harness.mjs';
import { playable } from './wordLists.mjs';

const kInMenu = 0;
const kInGamePlay = 1;
const easyButton = [0, 30];
const storeKey = '/data/prefs.sqlite3';

const shared = sharedSiteAndBrowser();

// --- Stores as files ---------------------------------------------------------------------------
const scratch = mkdtempSync(path.join(tmpdir(), 'idiom-hunt-store-'));
after(() => rmSync(scratch, { recursive: true, force: true }));
let files = 0;

function sqlite(pBytes, pSql) {
  const file = path.join(scratch, `store-${files++}.sqlite3`);
  if (pBytes) writeFileSync(file, Buffer.from(pBytes));
  const out = execFileSync('sqlite3', ['-json', file, pSql], { encoding: 'utf8' });
  return { rows: out.trim() ? JSON.parse(out) : [], bytes: [...readFileSync(file)] };
}

// A store of the game's own shape holding pValues and pWords (found on easy, one a second).
function makeStore(pValues, pWords) {
  const values = Object.entries(pValues).map(([key, value]) => `('${key}', ${value})`).join(', ');
  const words = pWords.map((word, i) => `('${word}', 1, ${1700000000000 + i * 1000})`).join(', ');
  return sqlite(null,
    'CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;' +
    'CREATE TABLE found_words(word TEXT PRIMARY KEY NOT NULL, difficulty INTEGER NOT NULL, ' +
    'first_found INTEGER NOT NULL) WITHOUT ROWID;' +
    `INSERT INTO prefs VALUES ${values};` + (words ? `INSERT INTO found_words VALUES ${words};` : '')).bytes;
}

// What a stored store file holds: its values by key and its found words.
function readStore(pBytes) {
  const values = Object.fromEntries(sqlite(pBytes, 'SELECT key, value FROM prefs').rows.map((r) => [r.key, r.value]));
  const words = sqlite(pBytes, 'SELECT word FROM found_words').rows.map((r) => r.word);
  return { values, words };
}

// --- The page's IndexedDB --------------------------------------------------------------------
// Every entry under /data, as {key: {timestamp (ms or null), mode, contents (byte array)}}.
async function storedEntries(pPage) {
  return pPage.evaluate(
    () =>
      new Promise((resolve) => {
        // The test's own look never makes the database.
        const request = indexedDB.open('/data');
        request.onupgradeneeded = () => request.transaction.abort();
        request.onerror = () => resolve({});
        request.onsuccess = () => {
          if (!request.result.objectStoreNames.contains('FILE_DATA')) return resolve({});
          const files = request.result.transaction('FILE_DATA').objectStore('FILE_DATA');
          const keys = files.getAllKeys();
          const values = files.getAll();
          values.onsuccess = () => {
            const entries = {};
            keys.result.forEach((key, i) => {
              const value = values.result[i];
              entries[key] = {
                timestamp: value.timestamp instanceof Date ? value.timestamp.getTime() : value.timestamp,
                mode: value.mode,
                contents: value.contents instanceof Uint8Array ? [...value.contents] : value.contents,
              };
            });
            request.result.close();
            resolve(entries);
          };
        };
      }),
  );
}

// Puts pEntry (its contents a byte array) under pKey, as another tab or an older version would.
async function putEntry(pPage, pKey, pEntry) {
  await pPage.evaluate(
    (key, entry) =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open('/data', 21);
        request.onupgradeneeded = () =>
          request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
        request.onsuccess = () => {
          const transaction = request.result.transaction('FILE_DATA', 'readwrite');
          transaction.objectStore('FILE_DATA').put({ ...entry, contents: new Uint8Array(entry.contents) }, key);
          transaction.oncomplete = () => {
            request.result.close();
            resolve();
          };
          transaction.onabort = () => reject(transaction.error);
        };
      }),
    pKey,
    pEntry,
  );
}

// The store file as IndexedDB holds it once pCondition holds for what it holds.
async function waitForStored(pPage, pCondition, pWhat, pLog = null) {
  const deadline = Date.now() + 30000;
  let store = null;
  while (Date.now() < deadline) {
    // A read of the test's own may meet the clearing of the site's data: it reads again.
    const entry = (await storedEntries(pPage).catch(() => ({})))[storeKey];
    store = entry && Array.isArray(entry.contents) ? readStore(entry.contents) : null;
    if (store && pCondition(store)) return store;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  throw new Error(`the stored store never held ${pWhat}; last: ${JSON.stringify(store)}\n${pLog ? consoleText(pLog) : ''}`);
}

// --- Playing -------------------------------------------------------------------------------------
async function openPage(pBrowser, pOrigin, pOptions = {}) {
  const context = await pBrowser.createBrowserContext();
  const phonePage = await openPhone(pBrowser, { ...pOptions, context });
  await phonePage.page.evaluateOnNewDocument(watchNotices);
  if (pOptions.script) await phonePage.page.evaluateOnNewDocument(pOptions.script);
  if (pOptions.before) await pOptions.before(phonePage);
  await phonePage.page.goto(siteUrl(pOrigin, { network: 'online' }), { waitUntil: 'load' });
  return { ...phonePage, context };
}

// From the menu, the easy button's level in play.
async function playEasy(pPage) {
  const menu = await waitForState(pPage, (s) => s.state === kInMenu, { what: 'the menu' });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await tapCanvas(pPage, menu, easyButton);
  return waitForState(pPage, (s) => s.state === kInGamePlay && s.time > 0.6 && !s.win, { what: 'the easy level' });
}

// Finds the level's next pCount hidden idioms; the state after them.
async function findIdioms(pPage, pState, pCount = Infinity) {
  let state = pState;
  for (const target of pState.targets.filter((t) => !pState.found.includes(t.word)).slice(0, pCount)) {
    if (state.win) break;
    const before = state.found.length;
    await dragCells(pPage, state, target.cells[0], target.cells[3]);
    state = await waitForState(pPage, (s) => s.found.length > before || s.win, { what: `${target.word} found`, timeout: 10000 });
  }
  return state;
}

// Every notice the page shows, in order, in window.__notices (a page script).
function watchNotices() {
  window.__notices = [];
  let shown = false;
  new MutationObserver(() => {
    const notice = document.getElementById('store-notice');
    const now = Boolean(notice && !notice.hidden);
    if (now && !shown) window.__notices.push(notice.textContent);
    shown = now;
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
}

// The notices shown so far, once there are at least pCount (fewer after pMs).
async function notices(pPage, pCount = 1, pMs = 8000) {
  await pPage.waitForFunction((n) => window.__notices.length >= n, { timeout: pMs }, pCount).catch(() => {});
  return pPage.evaluate(() => window.__notices);
}

describe('the browser store', () => {
  test('a store over its quota tells the player once and stores everything once there is room', async () => {
    // The browser takes an origin's quota when the origin first uses its storage.
    const { page, cdp, log, context } = await openPage(shared.browser, shared.server.origin, {
      before: ({ cdp: session }) =>
        session.send('Storage.overrideQuotaForOrigin', { origin: shared.server.origin, quotaSize: 1 }),
    });
    try {
      const first = await findIdioms(page, await playEasy(page), 1);
      const told = await notices(page);
      assert.equal(told.length, 1, consoleText(log));
      assert.match(told[0], /存储空间已满/);
      await page.evaluate(() => (document.getElementById('store-notice').hidden = true));
      const second = await findIdioms(page, first, 1);
      assert.deepEqual(await notices(page, 2, 1500), told, 'told once');
      assert.deepEqual(await storedEntries(page), {});
      await cdp.send('Storage.overrideQuotaForOrigin', { origin: shared.server.origin });
      const third = await findIdioms(page, second, 1);
      const stored = await waitForStored(page, (s) => s.words.length === 3, 'the three idioms');
      assert.deepEqual(stored.words.sort(), third.found.slice().sort());
    } finally {
      await context.close();
    }
  });

  test('storage cleared while the game runs is written again whole, with no word to the player', async () => {
    const { page, cdp, log, context } = await openPage(shared.browser, shared.server.origin);
    try {
      const first = await findIdioms(page, await playEasy(page), 2);
      await waitForStored(page, (s) => s.words.length === 2, 'the two idioms');
      await cdp.send('Storage.clearDataForOrigin', { origin: shared.server.origin, storageTypes: 'all' });
      const again = await waitForStored(page, (s) => s.words.length === 2, 'the two idioms after the clear', log);
      assert.deepEqual(again.words.sort(), first.found.slice().sort());
      const next = await findIdioms(page, first, 1);
      await waitForStored(page, (s) => s.words.length === 3, 'the idiom found after the clear');
      assert.equal(next.found.length, 3);
      assert.deepEqual(await notices(page, 1, 500), []);
    } finally {
      await context.close();
    }
  });

  test('a damaged entry is kept aside, never written over, and its store still plays', async () => {
    const bytes = makeStore({ kHardMaxLevelKey: 10, kSimplyMaxLevelKey: 4 }, [...playable.simplified].slice(0, 5));
    const damaged = { timestamp: null, mode: 33206, contents: bytes };
    const { page, log, context } = await openPage(shared.browser, shared.server.origin, {
      before: async ({ page: blank }) => {
        await blank.goto(`${shared.server.origin}/manifest.webmanifest`);
        await putEntry(blank, storeKey, damaged);
      },
    });
    try {
      const level = await playEasy(page);
      assert.equal(level.level, 4, 'the easy button goes on from the damaged entry\'s record');
      await findIdioms(page, level, 1);
      const stored = await waitForStored(page, (s) => s.words.length === 6, 'the old idioms and the new one', log);
      assert.equal(stored.values.kHardMaxLevelKey, 10);
      const entries = await storedEntries(page);
      const aside = Object.keys(entries).filter((key) => key.startsWith(`${storeKey}.corrupt-`));
      assert.equal(aside.length, 1, Object.keys(entries).join(', '));
      assert.deepEqual(entries[aside[0]], damaged);
      assert.equal(typeof entries[storeKey].timestamp, 'number');
    } finally {
      await context.close();
    }
  });

  test('the browser is asked to keep the store after the first won level, not before', async () => {
    const { page, context } = await openPage(shared.browser, shared.server.origin, {
      script: () => {
        window.__persistAsked = 0;
        navigator.storage.persisted = () => Promise.resolve(false);
        navigator.storage.persist = () => Promise.resolve(++window.__persistAsked > 0);
      },
    });
    try {
      const level = await playEasy(page);
      const nearly = await findIdioms(page, level, level.targets.length - 1);
      assert.equal(await page.evaluate(() => window.__persistAsked), 0);
      const won = await findIdioms(page, nearly);
      assert.equal(won.win, true);
      await page.waitForFunction(() => window.__persistAsked === 1, { timeout: 5000 });
    } finally {
      await context.close();
    }
  });

  const noDatabase = [
    { name: 'a browser without IndexedDB', languages: ['zh-CN'], text: /这个浏览器现在不能保存进度/,
      script: () => Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }) },
    { name: 'an IndexedDB whose open never answers', languages: ['en-US'], text: /cannot keep your progress/,
      script: () => (IDBFactory.prototype.open = () => ({})) },
  ];
  for (const { name, languages, text, script } of noDatabase) {
    test(`${name} plays from memory and says so`, async () => {
      const { page, log, context } = await openPage(shared.browser, shared.server.origin, { languages, script });
      try {
        const level = await findIdioms(page, await playEasy(page), 1);
        assert.equal(level.found.length, 1);
        const told = await notices(page, 1, 10000);
        assert.equal(told.length, 1, consoleText(log));
        assert.match(told[0], text);
      } finally {
        await context.close();
      }
    });
  }
});

describe('a first visit whose download is cut off', () => {
  for (const file of ['/idiom-hunt.wasm', '/packs/common.data']) {
    test(`${file} cut off says the game could not load`, async () => {
      const server = await serveSite(undefined, 0, { cutOff: (pPath) => pPath === file });
      try {
        const { page, context } = await openPage(shared.browser, server.origin);
        try {
          await page.waitForFunction(() => /could not load/.test(document.getElementById('status').textContent) &&
            !document.getElementById('status').hidden, { timeout: 20000 });
        } finally {
          await context.close();
        }
      } finally {
        await server.close();
      }
    });
  }
});

describe('two tabs without Web Locks', () => {
  let browser;
  let server;
  let origin;
  before(async () => {
    server = await serveSite();
    browser = await launchBrowser({ extraArgs: ['--host-resolver-rules=MAP game.test 127.0.0.1'] });
    origin = server.origin.replace('127.0.0.1', 'game.test');
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  test('never lower a record nor drop a found idiom', async () => {
    const context = await browser.createBrowserContext();
    try {
      const open = async () => {
        const tab = await openPhone(browser, { context });
        // Touches reach the tab in front only, as on a phone.
        const touching = tab.page;
        tab.front = () => touching.bringToFront();
        await tab.page.goto(siteUrl(origin, { network: 'online' }), { waitUntil: 'load' });
        return tab;
      };
      // The stale tab opens on an empty store; then another tab's progress lands.
      const stale = await open();
      await waitForState(stale.page, (s) => s.state === kInMenu, { what: 'the menu' });
      assert.equal(await stale.page.evaluate(() => window.isSecureContext || !!navigator.locks), false);
      const book = [...playable.simplified].slice(0, 72);
      await putEntry(stale.page, storeKey, { timestamp: new Date(), mode: 33206, contents: makeStore({ kHardMaxLevelKey: 10, kSimplyMaxLevelKey: 3 }, book) });
      const other = await open();
      await waitForState(other.page, (s) => s.state === kInMenu, { what: 'the second tab\'s menu' });

      // The stale tab wins easy level 1 over it.
      await stale.front();
      const won = await findIdioms(stale.page, await playEasy(stale.page));
      assert.equal(won.win, true);
      // The level's board is random, so one of its idioms may already be in the other tab's book.
      const union = new Set([...book, ...won.found]);
      const merged = await waitForStored(stale.page, (s) => [...union].every((w) => s.words.includes(w)), 'both books');
      assert.equal(merged.words.length, union.size);
      assert.equal(merged.values.kHardMaxLevelKey, 10);
      assert.ok(merged.values.kSimplyMaxLevelKey >= 3, `easy record ${merged.values.kSimplyMaxLevelKey}`);

      // The other tab, which has not seen that win, starts its own easy level.
      await other.front();
      const level = await playEasy(other.page);
      assert.ok(level.level >= 3, `easy level ${level.level}`);
      const found = await findIdioms(other.page, level, 1);
      for (const word of found.found) union.add(word);
      const both = await waitForStored(other.page, (s) => [...union].every((w) => s.words.includes(w)), 'the other tab\'s idiom');
      assert.equal(both.words.length, union.size);
      assert.equal(both.values.kHardMaxLevelKey, 10);
      assert.ok(both.values.kSimplyMaxLevelKey >= merged.values.kSimplyMaxLevelKey);
    } finally {
      await context.close();
    }
  });
});
