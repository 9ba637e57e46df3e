// Measures what one drawn frame of the menu costs the page's main thread, from a Chromium
// trace: the main thread's busy time per frame drawn into the canvas, and how much of it is
// the canvas's commit to the compositor (and the read back of its pixels within it, where the
// compositor draws in software, as headless Chromium's does), against the game's own step and
// draw and the GPU process's WebGL work. The phone is Lighthouse's (412 x 823 CSS pixels at
// ratio 1.75) unless --ratio says otherwise.
//
//   node tools/web/frameCost.mjs [--seconds N] [--cpu-throttle N] [--ratio R] [SITE_DIR ...]
//
// Several site folders (default build-web/site) are measured one after the other.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { launchBrowser, openPhone, repoRoot, serveSite, siteUrl, waitForState } from '../../tests/web/harness.mjs';

const args = process.argv.slice(2);
let seconds = 4;
let throttle = 1;
let ratio = 1.75;
const sites = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--seconds') seconds = Number(args[++i]);
  else if (args[i] === '--cpu-throttle') throttle = Number(args[++i]);
  else if (args[i] === '--ratio') ratio = Number(args[++i]);
  else sites.push(path.resolve(args[i]));
}
if (!sites.length) sites.push(path.join(repoRoot, 'build-web/site'));

const kInMenu = 0;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const drawnFrames = (pPage) => pPage.evaluate(() => Module._idiom_hunt_frame_count(1));

// Milliseconds spent in the complete events named pName on the threads that pass pThread.
function spent(pEvents, pName, pThread) {
  return pEvents.filter((e) => e.ph === 'X' && e.name === pName && pThread(e)).reduce((a, e) => a + e.dur, 0) / 1000;
}

function summarize(pEvents, pFrames) {
  const named = (pName) => pEvents.find((e) => e.name === 'thread_name' && e.args.name === pName && pEvents.some(
    (x) => x.pid === e.pid && x.tid === e.tid && x.name === 'FireAnimationFrame'));
  const main = named('CrRendererMain');
  const onMain = (e) => e.pid === main.pid && e.tid === main.tid;
  const perFrame = (ms) => (pFrames > 0 ? ms / pFrames : 0);
  return {
    frames: pFrames,
    busy: perFrame(spent(pEvents, 'ThreadControllerImpl::RunTask', onMain)),
    game: perFrame(spent(pEvents, 'FireAnimationFrame', onMain)),
    commit: perFrame(spent(pEvents, 'Commit', onMain)),
    readBack: perFrame(spent(pEvents, 'GLES2::ReadPixels', onMain)),
    gpuWebGl: perFrame(spent(pEvents, 'WebGL', (e) => e.pid !== main.pid)),
  };
}

async function measure(pSite) {
  const server = await serveSite(pSite);
  const traceDir = mkdtempSync(path.join(tmpdir(), 'idiom-hunt-trace-'));
  const browser = await launchBrowser();
  try {
    const { page, cdp } = await openPhone(browser, { deviceScaleFactor: ratio, languages: ['en-US'] });
    await page.setViewport({ width: 412, height: 823, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
    await page.goto(siteUrl(server.origin));
    await waitForState(page, (s) => s.state === kInMenu, { timeout: 60000, what: 'the menu' });
    await sleep(3000);  // the packs behind the menu, the whole font
    if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    const file = path.join(traceDir, 'trace.json');
    const before = await drawnFrames(page);
    await page.tracing.start({ path: file, categories: ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc', 'gpu'] });
    await sleep(seconds * 1000);
    await page.tracing.stop();
    const frames = (await drawnFrames(page)) - before;
    return summarize(JSON.parse(readFileSync(file, 'utf8')).traceEvents, frames);
  } finally {
    await browser.close();
    await server.close();
    rmSync(traceDir, { recursive: true, force: true });
  }
}

const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`Menu, ${seconds} s, CPU ${throttle}x, 412 x 823 at ratio ${ratio}; per frame drawn:\n`);
console.log('| site | frames drawn | main thread busy | game step + draw | canvas commit | of it, read back | GPU process WebGL |');
console.log('|---|---|---|---|---|---|---|');
for (const site of sites) {
  const r = await measure(site);
  console.log(`| ${path.relative(process.cwd(), site) || '.'} | ${r.frames} | ${ms(r.busy)} | ${ms(r.game)} | ${ms(r.commit)} | ` +
    `${ms(r.readBack)} | ${ms(r.gpuWebGl)} |`);
}
