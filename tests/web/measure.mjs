// Measures built sites in headless chromium on an emulated phone, each through the site's own
// server (tools/web/serve.py), one after the other in the same run:
//  - visits, first (a new profile) and repeat (the same profile, its service worker in place):
//    the bytes sent, the time to the first thing drawn (the loading screen, or whatever the
//    page shows before its game), to the menu's first frame, to a tap on the menu answered
//    (the easy button is tapped from the first frame on, every 50 ms, until the game leaves
//    the menu; the first tap's answer is the browser's own first-input timing, from the touch
//    to the frame that followed its handling), and to the first level playable; medians of
//    --runs (default 3);
//  - the CPU the page's renderer and the GPU process take (% of one core; the renderer of the
//    browser's own interface is left out) on the still pause screen
//    (reached as a player does, leaving the page in the middle of a level and coming back), the
//    menu once everything behind it has loaded, a level, and a finger held on the board and
//    swept over it at 60 and at 120 touch moves a second (drag, drag120), at 540 x 960 and
//    pixel ratio 1; and the menu on the emulated phone, 390 x 844 at pixel ratio 3 (phoneMenu);
//    medians of --runs;
//  - Lighthouse's scores in its mobile mode (npm lighthouse, from tests/web/package-lock.json;
//    `npm ci` in tests/web installs it).
//
// Usage: node tests/web/measure.mjs [--slow-phone] [--runs N] [--site NAME=DIR]... [--json]
//                                   [--no-visits] [--no-cpu] [--no-lighthouse]
//   --slow-phone   CPU 4x slower, 150 ms round trip, 200,000 B/s down, 93,750 B/s up; the
//                  same limits are set on the service worker's own connection, which the
//                  page's emulation does not cover
//   --site         a site folder, named for the report (default: new=build-web/site); repeat it
//                  to measure an old build and a new one side by side
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  awayAndBack,
  dumpState,
  launchBrowser,
  makeProfileDir,
  offlineCopyComplete,
  openPhone,
  screenToPage,
  serveSiteCompressed,
  siteDir,
  siteUrl,
  sweepFinger,
  tapCanvas,
  waitForState,
} from './harness.mjs';

const args = process.argv.slice(2);
const option = (name) => args.includes(name);
const valueOf = (name, fallback) => (args.indexOf(name) >= 0 ? args[args.indexOf(name) + 1] : fallback);
const runs = Number(valueOf('--runs', 3)) || 3;
const slow = option('--slow-phone');
const sites = [];
args.forEach((arg, i) => {
  if (arg !== '--site') return;
  const [name, dir] = args[i + 1].includes('=') ? args[i + 1].split('=') : [path.basename(args[i + 1]), args[i + 1]];
  sites.push({ name, dir: path.resolve(dir) });
});
if (sites.length === 0) sites.push({ name: 'new', dir: siteDir() });

const kInMenu = 0;
const kInGamePlay = 1;
const kInGamePause = 2;
const easyButton = [0, 30];
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 93750 };
const median = (values) => {
  const known = values.filter((v) => typeof v === 'number' && Number.isFinite(v)).sort((a, b) => a - b);
  return known.length ? known[Math.floor((known.length - 1) / 2)] : null;
};

// The slow phone's limits on a page and, as they start, on the browser's service workers.
async function throttle(pBrowser, pCdp) {
  if (!slow) return;
  await pCdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await pCdp.send('Network.enable');
  await pCdp.send('Network.emulateNetworkConditions', slowNetwork);
}
function throttleWorkers(pBrowser) {
  if (!slow) return;
  const limit = async (target) => {
    if (target.type() !== 'service_worker') return;
    try {
      const session = await target.createCDPSession();
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', slowNetwork);
    } catch {
      // A worker that ended before it could be limited downloaded nothing more.
    }
  };
  pBrowser.on('targetcreated', limit);
  for (const target of pBrowser.targets()) limit(target);
}

// Where a point of the game's 600-high canvas units (origin at the centre) is on the page.
function canvasPoint(pPage, pState, [pX, pY]) {
  const { width, height } = pState.screen;
  const perUnit = height / 600;
  return screenToPage(pPage, pState, [(pX + (300 * width) / height) * perUnit, (pY + 300) * perUnit]);
}

// One visit: navigation to the level playable, in page time (ms from the navigation's start).
async function visit(pBrowser, pServer, pSent) {
  const { page, cdp } = await openPhone(pBrowser);
  await throttle(pBrowser, cdp);
  await page.evaluateOnNewDocument(() => {
    new PerformanceObserver((list) => {
      const [entry] = list.getEntries();
      if (entry && !window.__firstInput) window.__firstInput = { at: entry.startTime, answeredAt: entry.startTime + entry.duration };
    }).observe({ type: 'first-input', buffered: true });
  });
  const before = pServer.requests.length;
  await page.goto(siteUrl(pServer.origin), { waitUntil: 'domcontentloaded', timeout: 120000 });
  // The first tap lands right after the menu's first frame: where is known once the game runs.
  const started = await (
    await page.waitForFunction(() => window.idiomHunt && window.idiomHunt.dumpState(), { timeout: 180000, polling: 'raf' })
  ).jsonValue();
  const point = await canvasPoint(page, started, easyButton);
  await page.waitForFunction(() => typeof window.idiomHunt.firstFrameMs === 'number', { timeout: 180000, polling: 'raf' });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  // The bytes asked for before the menu's first frame (the server's clock and the page's agree).
  const menuAt = await page.evaluate(() => performance.timeOrigin + window.idiomHunt.firstFrameMs);
  const menuBytes = bytesSince(pServer, before, menuAt);
  const menu = await dumpState(page);
  // Taps on the easy button again every 50 ms, until the game leaves the menu.
  let tapMs = null;
  for (let i = 0; i < 600 && tapMs === null; i++) {
    const at = await page.evaluate(() => performance.now());
    await tapCanvas(page, menu, easyButton);
    await new Promise((resolve) => setTimeout(resolve, 50));
    const state = await dumpState(page);
    if (state && state.state !== kInMenu) tapMs = at;
  }
  await waitForState(page, (s) => s.state === kInGamePlay && s.time > 0.6 && s.win === false, {
    timeout: 180000,
    what: 'a level playable',
  });
  const times = await page.evaluate(() => ({
    painted: (performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint') || {}).startTime,
    menu: window.idiomHunt.firstFrameMs,
    firstInput: window.__firstInput || null,
    now: performance.now(),
  }));
  const levelBytes = bytesSince(pServer, before);
  pSent.push(page);
  const answered = times.firstInput && times.firstInput.answeredAt;
  const touched = times.firstInput && times.firstInput.at;
  return { painted: times.painted, menu: times.menu, tap: tapMs, touched, answered, level: times.now, menuBytes, levelBytes };
}

function bytesSince(pServer, pFrom, pUntil = Infinity) {
  return pServer.requests.slice(pFrom).filter((r) => r.at <= pUntil).reduce((sum, r) => sum + (r.bytes || 0), 0);
}

async function visits(pSite) {
  const server = await serveSiteCompressed(pSite.dir);
  const first = [];
  const repeat = [];
  let offlineBytes = [];
  try {
    for (let run = 0; run < runs; run++) {
      const profile = makeProfileDir();
      const browser = await launchBrowser({ userDataDir: profile.dir });
      throttleWorkers(browser);
      const pages = [];
      try {
        const start = server.requests.length;
        first.push(await visit(browser, server, pages));
        // What the service worker fetches for its offline copy comes on top of the page's own.
        await pages[0].evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready.then(() => true));
        await settle(server);
        offlineBytes.push(bytesSince(server, start));
        await pages[0].close();
        repeat.push(await visit(browser, server, pages));
      } finally {
        await browser.close();
        profile.remove();
      }
    }
  } finally {
    await server.close();
  }
  return { first, repeat, offlineBytes };
}

// Waits until the server has had no request for two seconds.
async function settle(pServer) {
  for (;;) {
    const last = pServer.requests.length ? pServer.requests.at(-1).at : 0;
    if (Date.now() - last > 2000) return;
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
}

// Whether a renderer draws the browser's own interface (its address bar's popup), not a page.
function browserInterface(pPid) {
  try {
    return readFileSync(`/proc/${pPid}/cmdline`, 'utf8').split('\0').includes('--top-chrome-webui');
  } catch {
    return false;
  }
}

// CPU seconds of the page's renderer and the GPU process over pSeconds while pActivity runs.
async function cpuShare(pBrowser, pSeconds, pActivity) {
  const session = await pBrowser.target().createCDPSession();
  const cpu = async () => {
    const { processInfo } = await session.send('SystemInfo.getProcessInfo');
    const counted = processInfo.filter((p) => p.type === 'GPU' || (p.type === 'renderer' && !browserInterface(p.id)));
    return counted.reduce((s, p) => s + p.cpuTime, 0);
  };
  const start = await cpu();
  const began = Date.now();
  await pActivity(began + pSeconds * 1000);
  const seconds = (Date.now() - began) / 1000;
  const share = ((await cpu()) - start) / seconds;
  await session.detach();
  return Math.round(share * 1000) / 10;
}

async function idle(pUntil) {
  await new Promise((resolve) => setTimeout(resolve, Math.max(0, pUntil - Date.now())));
}

// The menu is measured once it has settled: the server has had no request for two seconds (the
// packs, fonts and sounds that follow the menu are in) and the offline copy is made. The
// finger sweeps the board at a phone's touch rates (60 and 120 moves a second), held down as a
// player's finger is while looking for a word. The still pause screen is measured over ten
// seconds: the browser's own tidying some seconds after the last touch (about 0.05 s of the
// page's renderer, once) would be a whole per cent of five.
async function cpuFigures(pSite) {
  const server = await serveSiteCompressed(pSite.dir);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.goto(siteUrl(server.origin, { seed: 5 }), { waitUntil: 'load' });
    const menu = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
    await settle(server);
    await offlineCopyComplete(page);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const figures = { menu: await cpuShare(browser, 5, idle) };
    await tapCanvas(page, menu, easyButton);
    await waitForState(page, (s) => s.state === kInGamePlay && s.time > 1.5 && s.win === false, { what: 'a level' });
    figures.level = await cpuShare(browser, 5, idle);
    const level = await dumpState(page);
    for (const rate of [60, 120]) {
      figures[rate === 60 ? 'drag' : `drag${rate}`] = await cpuShare(browser, 5, (pUntil) => sweepFinger(page, cdp, level, pUntil, rate));
    }
    await awayAndBack(page);
    await waitForState(page, (s) => s.state === kInGamePause, { what: 'the pause screen' });
    await new Promise((resolve) => setTimeout(resolve, 3000));
    figures.pause = await cpuShare(browser, 10, idle);
    // The menu again on the emulated phone itself (390 x 844 at pixel ratio 3), alone in the browser.
    await page.close();
    const phonePage = (await openPhone(browser)).page;
    await phonePage.goto(siteUrl(server.origin), { waitUntil: 'load' });
    await waitForState(phonePage, (s) => s.state === kInMenu, { what: 'the menu on the phone' });
    await settle(server);
    figures.phoneMenu = await cpuShare(browser, 5, idle);
    return figures;
  } finally {
    await browser.close();
    await server.close();
  }
}

async function lighthouseScores(pSite) {
  let lighthouse;
  try {
    lighthouse = (await import('lighthouse')).default;
  } catch {
    return { error: 'lighthouse is not installed (npm ci in tests/web)' };
  }
  const server = await serveSiteCompressed(pSite.dir);
  const profile = mkdtempSync(path.join(tmpdir(), 'idiom-hunt-lighthouse-'));
  const browser = await launchBrowser({ userDataDir: profile });
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(siteUrl(server.origin), {
      port,
      output: 'json',
      logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices'],
    });
    const categories = result.lhr.categories;
    const score = (c) => Math.round(categories[c].score * 100);
    // The metrics the performance score is made of, in Lighthouse's simulated slow phone.
    const metric = (a) => Math.round(result.lhr.audits[a].numericValue);
    return {
      performance: score('performance'),
      accessibility: score('accessibility'),
      bestPractices: score('best-practices'),
      fcpMs: metric('first-contentful-paint'),
      lcpMs: metric('largest-contentful-paint'),
      speedIndexMs: metric('speed-index'),
      blockingMs: metric('total-blocking-time'),
    };
  } finally {
    await browser.close();
    await server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

function summary(pVisits, pKey) {
  return {
    paintedMs: median(pVisits.map((v) => v.painted)),
    menuMs: median(pVisits.map((v) => v.menu)),
    tapMs: median(pVisits.map((v) => v.tap)),
    tapAfterMenuMs: median(pVisits.map((v) => (v.tap === null ? null : v.tap - v.menu))),
    answeredAfterMenuMs: median(pVisits.map((v) => (v.answered ? v.answered - v.menu : null))),
    answerMs: median(pVisits.map((v) => (v.answered ? v.answered - v.touched : null))),
    levelMs: median(pVisits.map((v) => v.level)),
    menuBytes: median(pVisits.map((v) => v.menuBytes)),
    levelBytes: median(pVisits.map((v) => v.levelBytes)),
  };
}

async function main() {
  const results = {};
  for (const site of sites) {
    results[site.name] = { dir: site.dir };
    if (!option('--no-visits')) {
      const measured = await visits(site);
      Object.assign(results[site.name], {
        first: summary(measured.first),
        repeat: summary(measured.repeat),
        firstVisitAllBytes: median(measured.offlineBytes),
        runs: measured,
      });
    }
    if (!option('--no-cpu')) {
      const measured = [];
      for (let run = 0; run < runs; run++) measured.push(await cpuFigures(site));
      results[site.name].cpuRuns = measured;
      results[site.name].cpu = Object.fromEntries(Object.keys(measured[0]).map((k) => [k, median(measured.map((m) => m[k]))]));
    }
    if (!option('--no-lighthouse')) results[site.name].lighthouse = await lighthouseScores(site);
  }
  if (option('--json')) {
    console.log(JSON.stringify(results, null, 2));
    return;
  }
  const names = Object.keys(results);
  const s = (ms) => (ms === null || ms === undefined ? '–' : `${(ms / 1000).toFixed(2)} s`);
  const mb = (bytes) => (bytes === null || bytes === undefined ? '–' : `${(bytes / 1e6).toFixed(2)} MB`);
  const row = (label, pick) => console.log(`| ${label} | ${names.map((n) => pick(results[n])).join(' | ')} |`);
  console.log(`${slow ? 'Slow phone' : 'Unthrottled'}, medians of ${runs} runs\n`);
  console.log(`| | ${names.join(' | ')} |\n|---|${names.map(() => '---').join('|')}|`);
  for (const visitKind of option('--no-visits') ? [] : ['first', 'repeat']) {
    row(`${visitKind} visit → first thing drawn`, (r) => s(r[visitKind].paintedMs));
    row(`${visitKind} visit → menu's first frame`, (r) => s(r[visitKind].menuMs));
    row(`${visitKind} visit → the tap that left the menu (after the first frame)`, (r) =>
      `${s(r[visitKind].tapMs)} (${s(r[visitKind].tapAfterMenuMs)})`);
    row(`${visitKind} visit → the first tap answered by a frame, after the menu's first frame (touch to frame)`, (r) =>
      `${s(r[visitKind].answeredAfterMenuMs)} (${s(r[visitKind].answerMs)})`);
    row(`${visitKind} visit → a level playable`, (r) => s(r[visitKind].levelMs));
    row(`${visitKind} visit bytes before the menu / to the level`, (r) =>
      `${mb(r[visitKind].menuBytes)} / ${mb(r[visitKind].levelBytes)}`);
  }
  if (!option('--no-visits')) row('first visit bytes with the offline copy', (r) => mb(r.firstVisitAllBytes));
  if (!option('--no-cpu')) {
    for (const scene of ['pause', 'menu', 'level', 'drag', 'drag120', 'phoneMenu']) row(`CPU, ${scene} (% of a core)`, (r) => `${r.cpu[scene]} %`);
  }
  if (!option('--no-lighthouse')) {
    row('Lighthouse mobile: performance / accessibility / best practices', (r) =>
      r.lighthouse.error || `${r.lighthouse.performance} / ${r.lighthouse.accessibility} / ${r.lighthouse.bestPractices}`);
    row('Lighthouse mobile: first paint / largest paint / speed index / total blocking time', (r) =>
      r.lighthouse.error ||
      [r.lighthouse.fcpMs, r.lighthouse.lcpMs, r.lighthouse.speedIndexMs].map(s).join(' / ') + ` / ${r.lighthouse.blockingMs} ms`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
