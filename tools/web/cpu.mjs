// Measures what the game costs the browser's processor on four screens: the still pause screen,
// the menu, a level with its hint finger gliding, and a finger dragging over the board. Each is
// the CPU time of Chromium's renderer and GPU processes per second of wall time (% of one
// core), in headless Chromium at 540 x 960 CSS pixels and pixel ratio 1.
//
//   node tools/web/cpu.mjs [--seconds N] [--settle N] [SITE_DIR ...]
//
// Several site folders (default build-web/site) are measured one after the other, screen by
// screen, so an old and a new build can be compared in one run on the same machine.
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';

import {
  awayAndBack,
  launchBrowser,
  openPhone,
  repoRoot,
  serveSite,
  siteUrl,
  sweepFinger,
  waitForState,
} from '../../tests/web/harness.mjs';

const args = process.argv.slice(2);
let seconds = 10;
let settle = 3;
const sites = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--seconds') seconds = Number(args[++i]);
  else if (args[i] === '--settle') settle = Number(args[++i]);
  else sites.push(path.resolve(args[i]));
}
if (!sites.length) sites.push(path.join(repoRoot, 'build-web/site'));

const kInMenu = 0;
const kInGamePlay = 1;
const kInGamePause = 2;
const ticksPerSecond = 100;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every process below pRoot, by pid, with its parent and command line.
function processTree(pRoot) {
  const all = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = readFileSync(`/proc/${name}/cmdline`, 'utf8').replace(/\0/g, ' ');
      all.push({ pid: Number(name), ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), cmdline });
    } catch {
      // the process ended meanwhile
    }
  }
  const inTree = new Set([pRoot]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const p of all) {
      if (!inTree.has(p.pid) && inTree.has(p.ppid)) {
        inTree.add(p.pid);
        grew = true;
      }
    }
  }
  return all.filter((p) => inTree.has(p.pid));
}

// The CPU ticks the renderer and GPU processes have used so far.
function drawingTicks(pBrowserPid) {
  return processTree(pBrowserPid)
    .filter((p) => /--type=(renderer|gpu-process)/.test(p.cmdline))
    .reduce((sum, p) => sum + p.ticks, 0);
}

const screens = {
  async pause(pPage) {
    await waitForState(pPage, (s) => s.state === kInGamePlay && s.time > 0.6, { what: 'a level in play' });
    await awayAndBack(pPage);
    await waitForState(pPage, (s) => s.state === kInGamePause, { what: 'the pause screen' });
  },
  async menu(pPage) {
    await waitForState(pPage, (s) => s.state === kInMenu, { what: 'the menu' });
  },
  async level(pPage) {
    await waitForState(pPage, (s) => s.state === kInGamePlay && s.time > 0.6, { what: 'a level in play' });
  },
  async drag(pPage) {
    return screens.level(pPage);
  },
};
const queries = {
  pause: { seed: 5, play: '1:1', network: 'online' },
  menu: { network: 'online' },
  level: { seed: 5, play: '1:1', network: 'online' },
  drag: { seed: 5, play: '1:1', network: 'online' },
};

async function measure(pBrowser, pOrigin, pScreen) {
  const context = await pBrowser.createBrowserContext();
  try {
    const { page, cdp } = await openPhone(pBrowser, { context, deviceScaleFactor: 1 });
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.goto(siteUrl(pOrigin, queries[pScreen]), { waitUntil: 'load' });
    await screens[pScreen](page);
    await sleep(settle * 1000);
    const state = pScreen === 'drag' ? await page.evaluate(() => window.idiomHunt.dumpState()) : null;
    const pid = pBrowser.process().pid;
    const before = drawingTicks(pid);
    const started = Date.now();
    if (state) await sweepFinger(page, cdp, state, started + seconds * 1000);
    else await sleep(seconds * 1000);
    const used = drawingTicks(pid) - before;
    return (100 * used) / ticksPerSecond / ((Date.now() - started) / 1000);
  } finally {
    await context.close();
  }
}

const results = sites.map(() => ({}));
for (const [index, site] of sites.entries()) {
  const server = await serveSite(site);
  const browser = await launchBrowser();
  try {
    for (const screen of Object.keys(screens)) results[index][screen] = await measure(browser, server.origin, screen);
  } finally {
    await browser.close();
    await server.close();
  }
}
console.log(`renderer + GPU processes, % of one core, ${seconds} s each at 540 x 960 (pixel ratio 1)`);
console.log(['site'.padEnd(40), ...Object.keys(screens).map((s) => s.padStart(8))].join(' '));
for (const [index, site] of sites.entries()) {
  const row = Object.keys(screens).map((s) => results[index][s].toFixed(1).padStart(8));
  console.log([path.relative(process.cwd(), site).padEnd(40), ...row].join(' '));
}
