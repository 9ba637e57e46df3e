// The site as an installable web app: its manifest and page, the page's language, and two
// copies of the site on one host, each with its own offline copy, store and tab lock.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  consoleText,
  errorsOf,
  launchBrowser,
  makeProfileDir,
  offlineCopyComplete,
  openPhone,
  pixelsAt,
  serveSite,
  sharedSiteAndBrowser,
  siteDir,
  siteUrl,
  waitForState,
} from './harness.mjs';

const kInMenu = 0;
const cream = '#f5eddb';  // the loading screen's, the first thing a visit shows

const shared = sharedSiteAndBrowser();

describe('the page', () => {
  const cases = [
    { languages: ['zh-CN', 'zh'], lang: 'zh-Hans' },
    { languages: ['zh-TW', 'zh'], lang: 'zh-Hant' },
    { languages: ['ja-JP', 'ja'], lang: 'en' },
  ];
  for (const { languages, lang } of cases) {
    test(`a ${languages[0]} phone gets html lang ${lang}`, async () => {
      const context = await shared.browser.createBrowserContext();
      try {
        const { page } = await openPhone(shared.browser, { languages, context });
        await page.goto(siteUrl(shared.server.origin, { network: 'online' }), { waitUntil: 'load' });
        await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
        assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
      } finally {
        await context.close();
      }
    });
  }

  test('pinch zoom is allowed by the viewport but not over the canvas, and the page is cream', async () => {
    const context = await shared.browser.createBrowserContext();
    try {
      const { page } = await openPhone(shared.browser, { context });
      await page.goto(siteUrl(shared.server.origin), { waitUntil: 'load' });
      const page_ = await page.evaluate(() => ({
        viewport: document.querySelector('meta[name=viewport]').content,
        theme: document.querySelector('meta[name=theme-color]').content,
        canvasTouch: getComputedStyle(document.getElementById('canvas')).touchAction,
        background: getComputedStyle(document.body).backgroundColor,
      }));
      assert.doesNotMatch(page_.viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/);
      assert.equal(page_.canvasTouch, 'none');
      assert.equal(page_.theme, cream);
      assert.equal(page_.background, 'rgb(245, 237, 219)');
    } finally {
      await context.close();
    }
  });
});

describe('landscape and tablets', () => {
  async function openShaped(pViewport, pQuery) {
    const context = await shared.browser.createBrowserContext();
    const phone = await openPhone(shared.browser, { context });
    await phone.page.setViewport({ ...pViewport, isMobile: true, hasTouch: true });
    await phone.page.goto(siteUrl(shared.server.origin, { network: 'online', ...pQuery }), { waitUntil: 'load' });
    return { ...phone, context };
  }

  test('a tablet upright plays on its whole screen, in the tablet layout', async () => {
    const { page, context } = await openShaped({ width: 768, height: 1024, deviceScaleFactor: 2 }, { play: '1:1' });
    try {
      const state = await waitForState(page, (s) => s.state === 1, { what: 'a level' });
      assert.deepEqual(state.screen, { width: 1536, height: 2048 });
    } finally {
      await context.close();
    }
  });

  test('a phone on its side shows the background art beside the game, not black', async () => {
    const { page, context } = await openShaped({ width: 844, height: 390, deviceScaleFactor: 1 }, { play: '1:1' });
    try {
      await waitForState(page, (s) => s.state === 1 && s.time > 1, { what: 'a level' });
      const points = [];
      for (const x of [8, 836]) for (const y of [20, 195, 370]) points.push([x, y]);
      const pixels = await pixelsAt(page, points);
      for (let i = 0; i < points.length; i++) {
        const [r, g, b] = pixels[i];
        assert.ok(r + g + b > 400 && g >= b, `the band at ${points[i]} is ${pixels[i]}`);
      }
    } finally {
      await context.close();
    }
  });
});

// Two folders of one host serving the same build, as /game/ and /beta/.
function twoCopies() {
  const root = mkdtempSync(path.join(tmpdir(), 'idiom-hunt-two-sites-'));
  for (const folder of ['game', 'beta']) symlinkSync(siteDir(), path.join(root, folder));
  return { root, remove: () => rmSync(root, { recursive: true, force: true }) };
}

test('two copies on one host keep their own offline copy, store and tab lock; each is an installable app', async () => {
  const copies = twoCopies();
  const server = await serveSite(copies.root);
  const profile = makeProfileDir();
  // A profile of its own: chromium calls nothing in a private context installable.
  const browser = await launchBrowser({ userDataDir: profile.dir });
  try {
    const pages = {};
    for (const folder of ['game', 'beta']) {
      const phone = await openPhone(browser);
      await phone.page.goto(`${server.origin}/${folder}/index.html?network=online`, { waitUntil: 'load' });
      // The other copy's open tab holds no lock over this one.
      await waitForState(phone.page, (s) => s.state === kInMenu, { what: `the menu of /${folder}/`, timeout: 15000 });
      await offlineCopyComplete(phone.page);
      pages[folder] = phone;
    }
    // The second copy's worker left the first one's offline copy alone.
    await offlineCopyComplete(pages.game.page);
    const names = await pages.game.page.evaluate(async () => ({
      caches: await caches.keys(),
      stores: (await indexedDB.databases()).map((db) => db.name),
    }));
    assert.equal(names.caches.length, 2, names.caches.join(', '));
    assert.deepEqual(names.stores.sort(), ['/beta/data', '/game/data']);

    for (const folder of ['game', 'beta']) {
      const { page, cdp, log } = pages[folder];
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], folder);
      const { appId } = await cdp.send('Page.getAppId');
      assert.equal(appId, `${server.origin}/${folder}/`, 'each copy is an app of its own');
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const data = JSON.parse(manifest.data);
      assert.deepEqual(data.categories, ['games', 'education']);
      assert.equal(data.theme_color, cream);
      assert.equal(data.background_color, cream);
      assert.ok(data.icons.some((icon) => icon.purpose === 'maskable' && icon.sizes === '512x512'), 'a maskable icon');
      assert.ok(data.screenshots.length >= 2, 'screenshots');
      for (const url of [...data.icons, ...data.screenshots].map((entry) => entry.src)) {
        assert.equal((await fetch(new URL(url, `${server.origin}/${folder}/`))).status, 200, url);
      }
      assert.deepEqual(errorsOf(log), [], consoleText(log));
    }
  } finally {
    await browser.close();
    await server.close();
    profile.remove();
    copies.remove();
  }
});
