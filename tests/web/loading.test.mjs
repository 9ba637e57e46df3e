// A first visit through the site's own server: the files go compressed and arrive whole, the
// page shows its loading screen before the game's code runs, a failed download offers a retry,
// and nothing is downloaded twice, the offline copy included.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import {
  consoleText,
  dragCells,
  errorsOf,
  launchBrowser,
  offlineCopyComplete,
  openPhone,
  playing,
  serveSiteCompressed,
  siteDir,
  siteUrl,
  tapCanvas,
  waitForState,
} from './harness.mjs';

const kInMenu = 0;
const kInGamePause = 2;
// The menu's easy and book buttons, and the pause screen's menu button, in canvas units.
const easyButton = [0, 30];
const bookButton = [40, -215];
const pauseMenuButton = [0, -87];

async function withSite(pBody) {
  const server = await serveSiteCompressed();
  const browser = await launchBrowser();
  try {
    await pBody(server, browser);
  } finally {
    await browser.close();
    await server.close();
  }
}

test('the first visit fetches every file once, compressed, and keeps them offline', { timeout: 120000 }, () =>
  withSite(async (server, browser) => {
    const { page, log } = await openPhone(browser);
    await page.goto(siteUrl(server.origin, { seed: 5 }), { waitUntil: 'load' });
    let state = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
    await offlineCopyComplete(page);
    assert.deepEqual(errorsOf(log), [], consoleText(log));
    // The word lists, the idioms' meanings and the music are no part of the download before the
    // menu: they come behind it (a level and the book use them further on).
    for (const pack of ['words', 'meanings', 'music']) {
      const [menuAt, packAt] = await page.evaluate((name) => [
        window.idiomHunt.firstFrameMs,
        performance.getEntriesByType('resource').find((e) => e.name.includes(`/packs/${name}.data`))?.startTime,
      ], pack);
      assert.ok(packAt !== undefined, `the ${pack} pack was not fetched`);
      assert.ok(packAt >= menuAt, `the ${pack} pack was asked for ${menuAt - packAt} ms before the menu`);
    }

    const sent = server.requests.filter((r) => r.status === 200);
    const timesSent = {};
    for (const r of sent) timesSent[r.file] = (timesSent[r.file] || 0) + 1;
    const twice = Object.entries(timesSent).filter(([, n]) => n > 1);
    assert.deepEqual(twice, [], `files sent more than once:\n${sent.map((r) => r.path).join('\n')}`);
    // The big ones travel compressed, and the game that runs on them shows they arrived whole.
    for (const name of ['/idiom-hunt.wasm', '/idiom-hunt.js', '/packs/common.data']) {
      const request = sent.find((r) => r.path === name);
      assert.ok(request, `${name} was not fetched`);
      assert.ok(['br', 'gzip'].includes(request.encoding), `${name} went as ${request.encoding}`);
    }
    const headers = await page.evaluate(async () => {
      const r = await fetch(`idiom-hunt.wasm?v=${window.idiomHunt.version}`, { cache: 'no-store' });
      const page = await fetch('index.html', { cache: 'no-store' });
      return [r.headers.get('cache-control'), page.headers.get('cache-control')];
    });
    assert.deepEqual(headers, ['public, max-age=31536000, immutable', 'no-cache']);

    // Once they are in, a card of the book shows its idiom's meaning: two idioms found, then
    // the book from the pause screen's way to the menu.
    const expected = readFileSync(path.join(siteDir(), 'packs/meanings.data'), 'utf8').split('\n');
    await tapCanvas(page, state, easyButton);
    state = await waitForState(page, playing, { what: 'the easy level' });
    for (const target of state.targets.slice(0, 2)) {
      const foundBefore = state.found.length;
      await dragCells(page, state, target.cells[0], target.cells[3]);
      state = await waitForState(page, (s) => s.found.length > foundBefore, { what: `${target.word} found` });
    }
    await page.keyboard.press('Escape');
    await waitForState(page, (s) => s.state === kInGamePause && s.back === 'pause', { what: 'the pause screen' });
    await new Promise((resolve) => setTimeout(resolve, 700));
    await tapCanvas(page, state, pauseMenuButton);
    state = await waitForState(page, (s) => s.state === kInMenu && s.back === 'menu', { what: 'the menu again' });
    // The menu takes taps once it has come in from the pause screen.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await tapCanvas(page, state, bookButton);
    state = await waitForState(page, (s) => s.back === 'book' && s.bookLines.length === 2, { what: 'the book' });
    const line = state.bookLines.find((l) => expected[l.position]);
    assert.ok(line, `neither idiom of the book has a meaning: ${JSON.stringify(state.bookLines)}`);
    await tapCanvas(page, state, line.at);
    state = await waitForState(page, (s) => s.card, { what: 'the card' });
    assert.deepEqual(state.card, { position: line.position, meaning: expected[line.position] });
    assert.deepEqual(errorsOf(log), [], consoleText(log));
  }));

test('the loading screen shows before the game runs and gives way to its first frame', { timeout: 120000 }, () =>
  withSite(async (server, browser) => {
    const { page, cdp, log } = await openPhone(browser);
    // A slow line, so that the bar has time to move.
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 20, downloadThroughput: 1_000_000, uploadThroughput: 1_000_000,
    });
    await page.goto(siteUrl(server.origin), { waitUntil: 'domcontentloaded' });
    const first = await page.evaluate(() => ({
      gameRunning: Boolean(window.Module && window.Module.asm),
      shown: !document.getElementById('loading').hidden,
      title: document.querySelector('#loading h1').textContent,
      background: getComputedStyle(document.getElementById('loading')).backgroundColor,
      bar: document.getElementById('progress') instanceof HTMLProgressElement,
    }));
    assert.deepEqual(first, {
      gameRunning: false, shown: true, title: '成语寻宝', background: 'rgb(245, 237, 219)', bar: true,
    });
    const values = [];
    while (!(await page.evaluate(() => typeof window.idiomHunt.firstFrameMs === 'number'))) {
      values.push(await page.evaluate(() => document.getElementById('progress').value));
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.ok(values.some((v) => v > 0.1 && v < 0.95), `the bar stood still: ${values}`);
    assert.deepEqual(values, [...values].sort((a, b) => a - b), 'the bar went back');
    assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
    assert.deepEqual(errorsOf(log), [], consoleText(log));
  }));

test('a failed download says so and its retry button loads the game', { timeout: 120000 }, () =>
  withSite(async (server, browser) => {
    const { page } = await openPhone(browser);
    let failWasm = true;
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (failWasm && request.url().includes('/idiom-hunt.wasm')) request.abort('connectionreset');
      else request.continue();
    });
    await page.goto(siteUrl(server.origin), { waitUntil: 'load' });
    await page.waitForSelector('#retry:not([hidden])', { timeout: 30000 });
    assert.match(await page.$eval('#status', (e) => e.textContent), /could not load/);
    failWasm = false;
    await page.click('#retry');
    await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu after the retry' });
    assert.equal(await page.$eval('#retry', (e) => e.hidden), true);
  }));
