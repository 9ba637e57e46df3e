// Measures the game's start in headless chromium on the emulated phone, one new browser
// context (a first visit) a run:
//  - start: the game's start in the page (backend, store, first scene), window.idiomHunt.startMs;
//  - first frame: navigation to the menu's first drawn frame, and what that frame cost;
//  - a tap on the first frame: made inside the page as soon as the first frame is marked (no
//    driver round trip), on the easy button; how long the page's main thread stayed busy after
//    the mark, how long until the game's next frame (which reads the tap), and whether the level
//    it chose started.
// Usage: node tests/web/measureStart.mjs [--runs N] [--cpu-throttle RATE] (IDIOM_HUNT_SITE names the site)
import { dumpState, launchBrowser, openPhone, serveSite, siteUrl } from './harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const runs = option('--runs', 5);
const throttle = option('--cpu-throttle', 1);

// In the page before it loads: every animation frame's time, and a tap on the easy button (a
// touch 45 % down the canvas, in its middle) as soon as the game marks its first frame.
function tapOnTheFirstFrame() {
  const raf = window.requestAnimationFrame.bind(window);
  window.__frames = [];
  window.requestAnimationFrame = (callback) =>
    raf((time) => {
      window.__frames.push(performance.now());
      callback(time);
    });
  const watch = () => {
    const api = window.idiomHunt;
    if (!api || api.firstFrameMs === undefined) return setTimeout(watch, 0);
    window.__tappedAt = performance.now();
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    const x = rect.left + rect.width / 2;
    const y = rect.top + rect.height * 0.45;
    const touch = new Touch({ identifier: 1, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y });
    const init = (touches) => ({ touches, targetTouches: touches, changedTouches: [touch], bubbles: true, cancelable: true });
    canvas.dispatchEvent(new TouchEvent('touchstart', init([touch])));
    canvas.dispatchEvent(new TouchEvent('touchend', init([])));
  };
  setTimeout(watch, 0);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const server = await serveSite();
  const browser = await launchBrowser();
  const rows = [];
  for (let run = 0; run < runs; run++) {
    const context = await browser.createBrowserContext();
    const { page, cdp } = await openPhone(browser, { context });
    if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await page.evaluateOnNewDocument(tapOnTheFirstFrame);
    await page.goto(siteUrl(server.origin, { seed: 5, network: 'online' }), { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.__tappedAt, { timeout: 60000 });
    let level = false;
    for (const deadline = Date.now() + 20000; Date.now() < deadline && !level; ) {
      level = ((await dumpState(page)) || {}).state === 1;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const row = await page.evaluate(() => {
      const api = window.idiomHunt;
      const next = window.__frames.find((time) => time > window.__tappedAt);
      return {
        startMs: api.startMs,
        firstFrameMs: api.firstFrameMs,
        firstFrameCostMs: api.firstFrameCostMs,
        busyAfterFirstFrameMs: window.__tappedAt - api.firstFrameMs,
        nextFrameAfterTapMs: next - window.__tappedAt,
      };
    });
    rows.push({ ...row, levelStarted: level });
    await context.close();
  }
  await browser.close();
  await server.close();
  const ms = (key) => `${median(rows.map((r) => r[key])).toFixed(0)} ms (${rows.map((r) => r[key].toFixed(0)).join(', ')})`;
  console.log(`${runs} first visits, CPU throttled ${throttle}x, medians:`);
  console.log(`  the game's start                  ${ms('startMs')}`);
  console.log(`  navigation to the first frame     ${ms('firstFrameMs')}`);
  console.log(`  the first frame's cost            ${ms('firstFrameCostMs')}`);
  console.log(`  page busy after the first frame   ${ms('busyAfterFirstFrameMs')}`);
  console.log(`  then the next frame, which reads the tap  ${ms('nextFrameAfterTapMs')}`);
  console.log(`  the tapped level started          ${rows.filter((r) => r.levelStarted).length} of ${runs}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
