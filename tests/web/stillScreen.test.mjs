// A still screen costs the browser nothing: the game stops asking for frames until the player
// touches the page, and the frame after the touch is the one that answers it.
import { strict as assert } from 'node:assert';
import { describe, test } from 'node:test';

import {
  awayAndBack,
  consoleText,
  dragCells,
  dumpState,
  errorsOf,
  openPhone,
  sharedSiteAndBrowser,
  siteUrl,
  tapCanvas,
  waitForState,
} from './harness.mjs';

const kInGamePlay = 1;
const kInGamePause = 2;
// Where the pause screen's continue button sits, in canvas units.
const continueButton = [0, 55];

const shared = sharedSiteAndBrowser();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Frames the game has stepped and frames it has drawn into the canvas.
async function frameCounts(pPage) {
  return pPage.evaluate(() => ({ stepped: Module._idiom_hunt_frame_count(0), drawn: Module._idiom_hunt_frame_count(1) }));
}

describe('a still screen', () => {
  test('draws nothing and wakes on a touch in the same frame', async () => {
    const context = await shared.browser.createBrowserContext();
    try {
      const { page, log } = await openPhone(shared.browser, { context });
      // Every timer callback the page runs is counted: a still screen wakes for none.
      await page.evaluateOnNewDocument(() => {
        window.__timerCalls = 0;
        for (const name of ['setTimeout', 'setInterval']) {
          const original = window[name];
          window[name] = (callback, ...rest) =>
            original((...args) => {
              window.__timerCalls++;
              return typeof callback === 'function' ? callback(...args) : undefined;
            }, ...rest);
        }
      });
      await page.goto(siteUrl(shared.server.origin, { seed: 5, play: '1:1', network: 'online' }), { waitUntil: 'load' });
      const level = await waitForState(page, (s) => s.state === kInGamePlay && s.time > 0.6, { what: 'level 1:1 in play' });
      // A drag over three cells, which also opens the sound; then away and back at once, with
      // the selection's sound, its word and its verdict still going on: the level comes back on
      // its pause screen, which holds still once open.
      await dragCells(page, level, [0, 0], [2, 0]);
      await awayAndBack(page);
      const paused = await waitForState(page, (s) => s.state === kInGamePause, { what: 'the pause screen' });
      let still = await frameCounts(page);
      for (let tries = 0; tries < 40; tries++) {
        await sleep(250);
        const now = await frameCounts(page);
        if (now.stepped === still.stepped) break;
        still = now;
      }
      const timers = await page.evaluate(() => window.__timerCalls);
      await sleep(1000);
      assert.deepEqual(await frameCounts(page), still, 'a second of the still pause screen ran no frame');
      assert.equal(await page.evaluate(() => window.__timerCalls), timers, 'nor any timer');
      const sound = await page.evaluate(() => (window.__audioContexts || []).map((c) => c.state));
      assert.ok(sound.length > 0 && sound.every((state) => state !== 'running'), `the sound rests: ${sound}`);

      // The touch wakes the game before the browser's next frame, and that frame steps.
      await page.touchscreen.touchStart(10, 10);
      const woken = await page.evaluate(
        () => new Promise((resolve) => requestAnimationFrame(() => resolve(Module._idiom_hunt_frame_count(0)))),
      );
      await page.touchscreen.touchEnd();
      assert.ok(woken > still.stepped, `stepped ${still.stepped} before the touch, ${woken} in its frame`);

      // The pause screen still answers its buttons.
      await tapCanvas(page, paused, continueButton);
      await waitForState(page, (s) => s.state === kInGamePlay && s.time > paused.time, {
        what: 'the level continued',
        timeout: 10000,
      });
      assert.ok((await frameCounts(page)).drawn > still.drawn);
      assert.equal((await dumpState(page)).lives, paused.lives);
      assert.deepEqual(errorsOf(log), [], consoleText(log));
    } finally {
      await context.close();
    }
  });
});
