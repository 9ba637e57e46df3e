// The web build on an emulated phone in headless chromium: the menu, a level played with the
// finger, progress kept across a restart, the offline app, sound after the first touch, the
// bot's run and the language a phone's settings choose.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  consoleText,
  dragCells,
  dumpState,
  errorsOf,
  launchBrowser,
  makeProfileDir,
  offlineCopyComplete,
  openPhone,
  phone,
  playing,
  serveSite,
  sharedSiteAndBrowser,
  siteUrl,
  tapCanvas,
  waitForState,
  winLevel,
  setPageHidden,
} from './harness.mjs';
import { playable } from './wordLists.mjs';

const kInMenu = 0;
const kInGamePlay = 1;
const kInGamePause = 2;

// Where the pause screen's continue button sits, in canvas units.
const continueButton = [0, 55];

// Where the menu's easy button sits, in canvas units.
const easyButton = [0, 30];

const shared = sharedSiteAndBrowser();

// A phone page in a fresh browser context (its own storage and service worker), opened on
// the site with pQuery; the caller waits for the game state it needs.
async function openGame(pQuery, pOptions = {}) {
  const context = await shared.browser.createBrowserContext();
  const phonePage = await openPhone(shared.browser, { ...pOptions, context });
  await phonePage.page.goto(siteUrl(shared.server.origin, pQuery), { waitUntil: 'load' });
  return { ...phonePage, context };
}

// Four cells of a row that read no hidden idiom either way.
function wrongRun(pState) {
  const words = new Set(pState.targets.map((target) => target.word));
  for (let y = 0; y < pState.grid[0].length; y++) {
    const text = [0, 1, 2, 3].map((x) => pState.grid[x][y]).join('');
    if (!words.has(text) && !words.has([...text].reverse().join(''))) return [[0, y], [3, y]];
  }
  throw new Error('every row starts with a hidden idiom');
}

describe('on a phone', () => {
  test('the menu comes up with no page error and the canvas covers the viewport at the pixel ratio', async () => {
    const { page, log, context } = await openGame({});
    try {
      const state = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
      const canvas = await page.evaluate(() => {
        const element = document.querySelector('canvas');
        const rect = element.getBoundingClientRect();
        return {
          rect: [rect.left, rect.top, rect.width, rect.height],
          pixels: [element.width, element.height],
          scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
        };
      });
      assert.deepEqual(canvas.rect, [0, 0, phone.width, phone.height]);
      assert.deepEqual(canvas.pixels, [phone.width * phone.deviceScaleFactor, phone.height * phone.deviceScaleFactor]);
      const [width, height] = canvas.pixels;
      assert.deepEqual(state.screen, { width, height }, 'the game draws at the real pixels');
      assert.deepEqual(canvas.scroll, [phone.width, phone.height], 'nothing to scroll');
      assert.deepEqual(errorsOf(log), [], consoleText(log));
    } finally {
      await context.close();
    }
  });

  test('a level is won with touch drags over its hidden idioms', async () => {
    const { page, log, context } = await openGame({ seed: 5, play: '1:1', network: 'online' });
    try {
      const start = await waitForState(page, playing, { what: 'level 1:1 in play' });
      assert.ok(start.targets.length >= 6, `${start.targets.length} hidden idioms`);
      const end = await winLevel(page, start);
      assert.equal(end.win, true);
      assert.equal(end.lives, 10, 'no drag went wrong');
      assert.deepEqual(end.found, start.targets.slice(0, end.found.length).map((target) => target.word));
      assert.deepEqual(errorsOf(log), [], consoleText(log));
    } finally {
      await context.close();
    }
  });

  test('a wrong run costs a life and finds nothing', async () => {
    const { page, context } = await openGame({ seed: 5, play: '1:1', network: 'online' });
    try {
      const start = await waitForState(page, playing, { what: 'level 1:1 in play' });
      const [from, to] = wrongRun(start);
      await dragCells(page, start, from, to);
      const end = await waitForState(page, (s) => s.lives !== start.lives, { what: 'a life lost', timeout: 10000 });
      assert.equal(end.lives, start.lives - 1);
      assert.deepEqual(end.found, []);
      assert.equal(end.win, false);
    } finally {
      await context.close();
    }
  });

  test('the audio context runs after the first touch, without a flood of warnings before it', async () => {
    const { page, log, context } = await openGame({});
    try {
      const menu = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const warningsBefore = log.console.filter((line) => /AudioContext/i.test(line.text)).length;
      // An empty corner of the menu: the touch unlocks sound and presses nothing.
      await tapCanvas(page, menu, [-110, -270]);
      await page
        .waitForFunction(() => (window.__audioContexts || []).some((c) => c.state === 'running'), { timeout: 5000 })
        .catch(() => {});
      const states = await page.evaluate(() => (window.__audioContexts || []).map((c) => c.state));
      assert.ok(states.length > 0, 'the page made an audio context');
      assert.ok(states.every((s) => s === 'running'), `audio contexts: ${states}`);
      assert.ok(warningsBefore <= 2, `${warningsBefore} audio warnings before the touch:\n${consoleText(log)}`);
    } finally {
      await context.close();
    }
  });
});

describe('away and back', () => {
  test('a level in play comes back paused, and the pause screen continues it', async () => {
    const { page, log, context } = await openGame({ seed: 5, play: '1:1', network: 'online' });
    try {
      const start = await waitForState(page, playing, { what: 'level 1:1 in play' });
      await setPageHidden(page, true);
      const hidden = await dumpState(page);
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal((await dumpState(page)).time, hidden.time, 'no frames while hidden');
      await setPageHidden(page, false);
      const back = await waitForState(page, (s) => s.state === kInGamePause, { what: 'the level paused' });
      // The pause screen is the one the pause button opens: its continue button goes on.
      await new Promise((resolve) => setTimeout(resolve, 800));
      await tapCanvas(page, back, continueButton);
      const resumed = await waitForState(page, (s) => s.state === kInGamePlay && s.time > back.time, {
        what: 'the level continued',
        timeout: 10000,
      });
      assert.equal(resumed.lives, start.lives);
      assert.deepEqual(errorsOf(log), [], consoleText(log));
    } finally {
      await context.close();
    }
  });

  test('the menu comes back as it was', async () => {
    const { page, context } = await openGame({});
    try {
      await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
      await setPageHidden(page, true);
      await setPageHidden(page, false);
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal((await dumpState(page)).state, kInMenu);
    } finally {
      await context.close();
    }
  });
});

describe('turning the phone', () => {
  test('a page opened in landscape fills the screen once turned upright', async () => {
    const context = await shared.browser.createBrowserContext();
    try {
      const { page, log } = await openPhone(shared.browser, { context });
      const landscape = { width: phone.height, height: phone.width, deviceScaleFactor: phone.deviceScaleFactor, isMobile: true, hasTouch: true };
      await page.setViewport(landscape);
      await page.goto(siteUrl(shared.server.origin, {}), { waitUntil: 'load' });
      const state = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu in landscape' });
      const portraitPixels = { width: phone.width * phone.deviceScaleFactor, height: phone.height * phone.deviceScaleFactor };
      assert.deepEqual(state.screen, portraitPixels, 'the phone-shaped frame is the upright screen');
      await page.setViewport({ ...landscape, width: phone.width, height: phone.height });
      await page.waitForFunction(
        (w, h) => document.querySelector('canvas').width === w && document.querySelector('canvas').height === h,
        { timeout: 10000 },
        portraitPixels.width,
        portraitPixels.height,
      );
      assert.deepEqual((await dumpState(page)).screen, portraitPixels, 'upright, the frame fills the canvas');
      assert.deepEqual(errorsOf(log), [], consoleText(log));
    } finally {
      await context.close();
    }
  });
});

describe('the phone language chooses the script', () => {
  const cases = [
    // system: what the game may be told; packs: the font and pictures the page fetches.
    { languages: ['zh-CN', 'zh'], system: ['ChineseSimplified', 'Chinese'], script: 'simplified',
      packs: ['font-sc', 'lang-CN'] },
    { languages: ['zh-TW', 'zh'], system: ['ChineseTraditional'], script: 'traditional',
      packs: ['font-tc', 'lang-CTW'] },
    { languages: ['en-US', 'en'], system: ['English'], script: 'traditional', packs: ['font-tc', 'lang-EN'] },
  ];
  for (const { languages, system, script, packs } of cases) {
    test(`${languages[0]} plays in ${script} characters`, async () => {
      const { page, context } = await openGame({ seed: 3, play: '1:1' }, { languages });
      try {
        const state = await waitForState(page, (s) => s.state === kInGamePlay && s.targets.length > 0, {
          what: 'a level',
        });
        assert.ok(system.includes(state.systemLanguage), `system language ${state.systemLanguage}`);
        const other = script === 'simplified' ? 'traditional' : 'simplified';
        const words = state.targets.map((target) => target.word);
        assert.deepEqual(words.filter((word) => !playable[script].has(word)), [], `not ${script}`);
        assert.ok(words.some((word) => !playable[other].has(word)), `${words} could all be ${other}`);
        const loaded = await page.evaluate(() =>
          performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname),
        );
        const ownPacks = loaded.map((p) => p.match(/\/packs\/((?:font|lang)-[^/.]+)\.data$/)).filter(Boolean);
        assert.deepEqual(ownPacks.map((m) => m[1]).sort(), packs);
      } finally {
        await context.close();
      }
    });
  }

  test('a language in the address that is no UTF-8 is named on the console and the phone\'s own is kept', async () => {
    const { page, log, context } = await openGame({}, { languages: ['zh-TW', 'zh'] });
    try {
      await page.goto(`${shared.server.origin}/index.html?lang=%C0%80&seed=3`, { waitUntil: 'load' });
      const state = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
      assert.equal(state.systemLanguage, 'ChineseTraditional');
      const refused = errorsOf(log).filter((line) => line.includes('--lang wants UTF-8 text'));
      assert.equal(refused.length, 1, consoleText(log));
    } finally {
      await context.close();
    }
  });
});

describe('progress and the offline app', () => {
  test('a won level is kept across a browser restart with the same profile', async () => {
    const profile = makeProfileDir();
    try {
      const first = await launchBrowser({ userDataDir: profile.dir });
      try {
        const { page } = await openPhone(first);
        // Developer mode: a test link that writes the player's store on purpose.
        await page.goto(siteUrl(shared.server.origin, { seed: 5, play: '1:1', network: 'online', developer: 1 }));
        const start = await waitForState(page, playing, { what: 'level 1:1 in play' });
        assert.equal((await winLevel(page, start)).win, true);
        // The store is flushed when its write commits; give the flush a moment to land.
        await new Promise((resolve) => setTimeout(resolve, 1500));
      } finally {
        await first.close();
      }
      const again = await launchBrowser({ userDataDir: profile.dir });
      try {
        const { page } = await openPhone(again);
        await page.goto(siteUrl(shared.server.origin, { network: 'online' }));
        const menu = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu after the restart' });
        await new Promise((resolve) => setTimeout(resolve, 1000));
        await tapCanvas(page, menu, easyButton);
        const level = await waitForState(page, (s) => s.state === kInGamePlay, { what: 'the easy level' });
        assert.equal(level.level, 2, 'the easy button goes on from the level after the won one');
      } finally {
        await again.close();
      }
    } finally {
      profile.remove();
    }
  });

  test('the site is installable and a reload with no network starts the game from the service worker', async () => {
    // A profile of its own: chromium calls nothing in a private context installable.
    const ownServer = await serveSite();
    const ownBrowser = await launchBrowser();
    try {
      const { page, cdp, log } = await openPhone(ownBrowser);
      await page.goto(siteUrl(ownServer.origin), { waitUntil: 'load' });
      await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
      // The worker is registered once the level's packs are in, behind the menu.
      const worker = await page.evaluate(async () => {
        const active = (await navigator.serviceWorker.ready).active;
        if (active.state === 'activating') await new Promise((resolve) => active.addEventListener('statechange', resolve));
        return active.state;
      });
      assert.equal(worker, 'activated');
      await offlineCopyComplete(page);

      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const data = JSON.parse(manifest.data);
      assert.match(`${data.name} ${data.short_name}`, /成语寻宝/);
      assert.equal(data.display, 'standalone');
      assert.match(data.orientation, /^portrait/);

      await ownServer.close();
      await page.setOfflineMode(true);
      log.errors.length = 0;
      log.failedRequests.length = 0;
      await page.reload({ waitUntil: 'load' });
      await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu offline' });
      assert.deepEqual(log.errors, [], consoleText(log));
      // Only the ask for a newer version may fail: it needs the network.
      assert.deepEqual(log.failedRequests.filter((r) => !r.includes('/sw.js:')), []);
    } finally {
      await ownBrowser.close();
      await ownServer.close();
    }
  });
});

describe('the bot', () => {
  test('autoplay=30 plays thirty levels with no rule broken', { timeout: 20 * 60 * 1000 }, async () => {
    const { page, context } = await openGame({ autoplay: 30, seed: 1 });
    try {
      const deadline = Date.now() + 19 * 60 * 1000;
      while (!(await page.evaluate(() => window.idiomHunt && window.idiomHunt.autoplayResult))) {
        assert.ok(Date.now() < deadline, 'the bot finished in time');
        await new Promise((resolve) => setTimeout(resolve, 1000));
      }
      const result = await page.evaluate(() => window.idiomHunt.autoplayResult);
      assert.doesNotMatch(result, /invariant violated|stopped/, result);
      assert.match(result, /^autoplay: 30 levels/, result);
      const state = await dumpState(page);
      assert.ok(state, 'the game still answers');
    } finally {
      await context.close();
    }
  });
});
