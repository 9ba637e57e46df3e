// What every browser test shares: a static server over the built site on 127.0.0.1, Debian's
// chromium driven by puppeteer-core, an emulated phone, the page's errors, and the game's own
// test interface (window.idiomHunt) for reading the level and touching its cells.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { createInterface } from 'node:readline';
import { after, before } from 'node:test';
import { createReadStream, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// The site under test: IDIOM_HUNT_SITE, or the web build's output.
export function siteDir() {
  return path.resolve(process.env.IDIOM_HUNT_SITE || path.join(repoRoot, 'build-web/site'));
}

export const chromiumPath = process.env.CHROMIUM || '/usr/lib/chromium/chromium';

const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
  '.data': 'application/octet-stream',
  '.otf': 'font/otf',
  '.ttf': 'font/ttf',
  '.woff2': 'font/woff2',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server over pRoot on 127.0.0.1 (a service worker needs localhost or https). It
// keeps the list of requests it answered, so tests and measurements know what a visit fetched.
// A headScript is served as the first script of every page's head. Files whose path pCutOff
// accepts are cut off halfway, as a connection lost mid-download.
export async function serveSite(pRoot = siteDir(), pPort = 0, { headScript, cutOff = () => false } = {}) {
  const root = path.resolve(pRoot);
  const requests = [];
  const sockets = new Set();
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.join(root, decodeURIComponent(url.pathname));
    // Nothing outside the site folder is served, whatever the path says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    let stat;
    try {
      stat = statSync(file);
      if (stat.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = statSync(file);
      }
    } catch {
      requests.push({ path: url.pathname, status: 404, at: Date.now() });
      res.writeHead(404).end();
      return;
    }
    requests.push({ path: url.pathname, file, bytes: stat.size, status: 200, at: Date.now() });
    if (headScript && path.extname(file).toLowerCase() === '.html') {
      const page = readFileSync(file, 'utf8').replace('<head>', `<head>\n<script>${headScript}</script>`);
      res.writeHead(200, { 'Content-Type': mimeTypes['.html'], 'Cache-Control': 'no-cache' });
      res.end(req.method === 'HEAD' ? undefined : page);
      return;
    }
    res.writeHead(200, {
      'Content-Type': mimeTypes[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
    });
    if (req.method === 'HEAD') res.end();
    else if (cutOff(url.pathname)) createReadStream(file, { end: Math.floor(stat.size / 2) }).on('end', () => res.destroy()).pipe(res, { end: false });
    else createReadStream(file).pipe(res);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(pPort, '127.0.0.1', resolve);
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    requests,
    // Stops answering at once: open keep-alive connections are cut too, as a lost network would.
    close: () =>
      new Promise((resolve) => {
        for (const socket of sockets) socket.destroy();
        server.close(() => resolve());
      }),
  };
}

// The site's own server (tools/web/serve.py: precompressed files, cache rules, keep-alive) over
// pRoot on 127.0.0.1, as serveSite returns it: its origin, the requests it answered (path,
// status, file, encoding, bytes sent) and close(), which stops it and cuts its connections.
export async function serveSiteCompressed(pRoot = siteDir()) {
  const child = spawn('python3', [path.join(repoRoot, 'tools/web/serve.py'), '--port', '0', '--log', path.resolve(pRoot)], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const requests = [];
  const lines = createInterface({ input: child.stdout });
  const origin = await new Promise((resolve, reject) => {
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`tools/web/serve.py stopped with code ${code}`)));
    lines.once('line', (line) => resolve(line.trim().replace(/\/$/, '')));
  });
  lines.on('line', (line) => requests.push({ ...JSON.parse(line), at: Date.now() }));
  return {
    origin,
    requests,
    close: () =>
      new Promise((resolve) => {
        if (child.exitCode !== null || child.signalCode !== null) return resolve();
        child.once('exit', () => resolve());
        child.kill();
      }),
  };
}

// A new profile directory, removed by the returned function.
export function makeProfileDir() {
  const dir = mkdtempSync(path.join(tmpdir(), 'idiom-hunt-browser-'));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// Debian's chromium, headless, with a profile of its own (pUserDataDir keeps it between
// launches). Sound needs a gesture first, as on a phone.
export async function launchBrowser({ userDataDir, extraArgs = [] } = {}) {
  const args = [
    ...extraArgs,
    '--headless',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--autoplay-policy=document-user-activation-required',
  ];
  // Chromium's sandbox cannot start as root; everyone else keeps it.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    args,
    userDataDir,
    protocolTimeout: 120000,
  });
}

// For a test file: a server over the site and a browser, started before its tests and stopped
// after them; the returned object holds them as `server` and `browser`.
export function sharedSiteAndBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await serveSite();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

export const phone = {
  width: 390,
  height: 844,
  deviceScaleFactor: 3,
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/156.0.0.0 Mobile Safari/537.36',
};

// A phone page (390 x 844 CSS pixels at pixel ratio 3, touch, a mobile user agent) whose
// navigator.languages are pLanguages; the page's audio contexts are kept in
// window.__audioContexts. The returned log holds the page's uncaught errors, console lines and
// failed requests from the start.
export async function openPhone(
  pBrowser,
  { languages = ['zh-CN', 'zh'], context, deviceScaleFactor = phone.deviceScaleFactor } = {},
) {
  const page = await (context || pBrowser).newPage();
  const log = { errors: [], console: [], failedRequests: [] };
  page.on('response', (response) => {
    // Chromium asks for a favicon of its own accord; the site need not have one.
    if (response.status() >= 400 && !response.url().endsWith('/favicon.ico')) {
      log.failedRequests.push(`${response.url()}: HTTP ${response.status()}`);
    }
  });
  page.on('pageerror', (error) => log.errors.push(String(error && error.stack ? error.stack : error)));
  page.on('console', (message) => log.console.push({ type: message.type(), text: message.text() }));
  page.on('requestfailed', (request) =>
    log.failedRequests.push(`${request.url()}: ${request.failure() ? request.failure().errorText : ''}`),
  );
  await page.setViewport({
    width: phone.width,
    height: phone.height,
    deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  });
  const cdp = await page.createCDPSession();
  // The user agent override also sets navigator.languages and the Accept-Language header.
  await cdp.send('Emulation.setUserAgentOverride', {
    userAgent: phone.userAgent,
    acceptLanguage: languages.join(','),
    platform: 'Linux armv8l',
  });
  await page.evaluateOnNewDocument(() => {
    // Every audio context the page makes, so a test can ask whether sound is running.
    for (const name of ['AudioContext', 'webkitAudioContext']) {
      const Original = window[name];
      if (!Original) continue;
      window.__audioContexts = window.__audioContexts || [];
      window[name] = class extends Original {
        constructor(...args) {
          super(...args);
          window.__audioContexts.push(this);
        }
      };
    }
  });
  return { page, cdp, log };
}

// The log's lines that are errors: uncaught exceptions, console errors and failed requests
// (a failed request's own console line says no more than its entry).
export function errorsOf(pLog) {
  const consoleErrors = pLog.console
    .filter((line) => line.type === 'error' && !line.text.startsWith('Failed to load resource'))
    .map((line) => line.text);
  return [...pLog.errors, ...consoleErrors, ...pLog.failedRequests];
}

export function consoleText(pLog) {
  return pLog.console.map((line) => `[${line.type}] ${line.text}`).join('\n');
}

// The game's state as --dump-state writes it, or null while the game is not up.
export async function dumpState(pPage) {
  return pPage.evaluate(() => {
    const game = window.idiomHunt;
    if (!game || typeof game.dumpState !== 'function') return null;
    const state = game.dumpState();
    return typeof state === 'string' ? JSON.parse(state) : state;
  });
}

// Polls the game's state until pCondition holds for it; fails naming the last state seen.
export async function waitForState(pPage, pCondition, { timeout = 30000, what = 'the game state' } = {}) {
  const deadline = Date.now() + timeout;
  let state = null;
  while (Date.now() < deadline) {
    state = await dumpState(pPage).catch(() => null);
    if (state && pCondition(state)) return state;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const summary = state ? JSON.stringify({ ...state, grid: undefined, cellPixels: undefined }) : 'no state';
  throw new Error(`timed out after ${timeout} ms waiting for ${what}; last state: ${summary}`);
}

// Resolves after the page has drawn pFrames more animation frames.
export async function frames(pPage, pFrames = 1) {
  await pPage.evaluate(
    (n) =>
      new Promise((resolve) => {
        const step = (left) => (left <= 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
        step(n);
      }),
    pFrames,
  );
}

// The CSS pixel in the page of a game screen pixel (origin at the bottom left, as the game
// and its dump count them), through the canvas's place and size on the page.
export async function screenToPage(pPage, pState, [pX, pY]) {
  const rect = await pPage.evaluate(() => {
    const canvas = document.querySelector('canvas');
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const { width, height } = pState.screen;
  return { x: rect.left + (pX * rect.width) / width, y: rect.top + ((height - pY) * rect.height) / height };
}

// A finger's drag from cell pFrom to cell pTo ([x, y] board cells), in pSteps moves a frame
// apart, released on pTo.
export async function dragCells(pPage, pState, pFrom, pTo, pSteps = 6) {
  const from = await screenToPage(pPage, pState, pState.cellPixels[pFrom[0]][pFrom[1]]);
  const to = await screenToPage(pPage, pState, pState.cellPixels[pTo[0]][pTo[1]]);
  await pPage.touchscreen.touchStart(from.x, from.y);
  await frames(pPage, 2);
  for (let i = 1; i <= pSteps; i++) {
    await pPage.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / pSteps, from.y + ((to.y - from.y) * i) / pSteps);
    await frames(pPage, 1);
  }
  await pPage.touchscreen.touchEnd();
  await frames(pPage, 2);
}

// A level that takes touches (the game's state 1, in play): the board accepts them 0.4 s after
// it appears.
export function playing(pState) {
  return pState.state === 1 && pState.time > 0.6 && pState.win === false;
}

// Drags over each hidden idiom in turn until the level is won; each drag must find its idiom.
export async function winLevel(pPage, pState) {
  let state = pState;
  for (const target of pState.targets) {
    if (state.win) break;
    const foundBefore = state.found.length;
    await dragCells(pPage, state, target.cells[0], target.cells[3]);
    state = await waitForState(pPage, (s) => s.found.length > foundBefore || s.win, {
      what: `the drag over ${target.word} to find it`,
      timeout: 10000,
    });
  }
  return state;
}

// A tap at a point of the game's canvas given in canvas units (600 high, origin at the
// centre, y up), the units the scenes place their buttons in.
export async function tapCanvas(pPage, pState, [pX, pY]) {
  const { width, height } = pState.screen;
  const perUnit = height / 600;
  const at = await screenToPage(pPage, pState, [(pX + (300 * width) / height) * perUnit, (pY + 300) * perUnit]);
  await pPage.touchscreen.tap(at.x, at.y);
}

// The page address of the site with the given query parameters.
export function siteUrl(pOrigin, pQuery = {}) {
  const query = new URLSearchParams(pQuery).toString();
  return `${pOrigin}/index.html${query ? `?${query}` : ''}`;
}

// Waits until the worker that controls the page is active and has every file the page loaded.
export async function offlineCopyComplete(pPage) {
  await pPage.waitForFunction(
    async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration || !registration.active || registration.active.state !== 'activated') return false;
      if (navigator.serviceWorker.controller !== registration.active) return false;
      const urls = performance
        .getEntriesByType('resource')
        .map((entry) => entry.name)
        .filter((url) => url.startsWith(location.origin) && !url.endsWith('/sw.js'));
      const hits = await Promise.all(urls.map((url) => caches.match(url)));
      return hits.every(Boolean);
    },
    { timeout: 30000, polling: 500 },
  );
}

// The page's pixels at the given CSS points, read from a screenshot.
export async function pixelsAt(pPage, pPoints) {
  const shot = await pPage.screenshot({ encoding: 'base64' });
  return pPage.evaluate(
    async (data, points) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const ratio = image.width / innerWidth;
      return points.map(([x, y]) => [...context.getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data]);
    },
    shot,
    pPoints,
  );
}

// The page hidden or shown, as when the phone switches to another app and back.
export async function setPageHidden(pPage, pHidden) {
  await pPage.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, pHidden);
}

// Away to another app and back at once: a level in play comes back on its pause screen.
export async function awayAndBack(pPage) {
  await setPageHidden(pPage, true);
  await setPageHidden(pPage, false);
}

// A finger held on the board's middle row and swept from its first cell to its last and back,
// a second each way, until pUntil (ms since the epoch): pRate touch moves a second, as a phone's
// touch screen reports them (60 or 120), however slowly the page answers them. Lifted at the
// end; returns the moves sent.
export async function sweepFinger(pPage, pCdp, pState, pUntil, pRate = 60) {
  const row = Math.floor(pState.cellPixels[0].length / 2);
  const from = await screenToPage(pPage, pState, pState.cellPixels[0][row]);
  const to = await screenToPage(pPage, pState, pState.cellPixels.at(-1)[row]);
  const touch = (type, point) => pCdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [point] : [] });
  await touch('touchStart', from);
  const started = Date.now();
  const sent = [];
  while (Date.now() < pUntil) {
    const wait = started + ((sent.length + 1) * 1000) / pRate - Date.now();
    if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
    const t = ((Date.now() - started) / 1000) % 2;
    const f = t <= 1 ? t : 2 - t;
    sent.push(touch('touchMove', { x: from.x + (to.x - from.x) * f, y: from.y + (to.y - from.y) * f }));
  }
  await Promise.all(sent);
  await touch('touchEnd');
  return sent.length;
}
