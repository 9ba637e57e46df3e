// The game in each browser engine a phone player may meet (Chromium, Firefox and WebKit, the
// engine of every iPhone browser), through one driver, so the cases read the same in all: it
// starts with no page error and fills the screen, a seed builds the desktop's board, and a
// level won by finger drags is still won after a reload.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { engines, enginesToTest, pageErrorRecorder, startEngine } from './engines.mjs';
import { playing, repoRoot, serveSite, siteUrl, tapCanvas, waitForState, winLevel } from './harness.mjs';

const kInMenu = 0;
const kInGamePlay = 1;
const kInGameOver = 4;

// Where the menu's easy button sits, in canvas units, and how long its entrance lasts.
const easyButton = [0, 30];
const kMenuEntranceMs = 2500;
const kEasy = 1;

const boards = JSON.parse(readFileSync(path.join(repoRoot, 'tests/data/boards.json'), 'utf8'));
const pause = (pMs) => new Promise((resolve) => setTimeout(resolve, pMs));

// The colours of the screenshot's four corners (5% in), read by the page itself from the PNG.
async function screenCorners(pPage, pFile) {
  const png = await pPage.screenshot({ path: pFile });
  return pPage.evaluate(async (pBase64) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${pBase64}`)).blob());
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const at = (pX, pY) =>
      Array.from(context.getImageData(Math.round(pX * (image.width - 1)), Math.round(pY * (image.height - 1)), 1, 1).data.slice(0, 3));
    return [at(0.05, 0.05), at(0.95, 0.05), at(0.05, 0.95), at(0.95, 0.95)];
  }, png.toString('base64'));
}

for (const name of enginesToTest()) {
  describe(`in ${engines[name].title}`, () => {
    let server;
    let page;
    before(async () => {
      server = await serveSite(undefined, 0, { headScript: pageErrorRecorder });
      page = await startEngine(name);
    });
    after(async () => {
      await page?.close();
      await server?.close();
    });

    test('each committed seed builds the desktop board, drawn over the whole screen, with no page error', async () => {
      for (const board of boards) {
        const what = `seed ${board.seed}, play ${board.play}, ${board.lang}`;
        await page.goto(siteUrl(server.origin, { seed: board.seed, play: board.play, lang: board.lang }));
        const state = await waitForState(page, (s) => s.state === kInGamePlay && s.targets.length > 0, { what });
        assert.deepEqual(state.grid, board.grid, `${what}: the grid`);
        assert.deepEqual(state.targets, board.targets, `${what}: the hidden idioms`);
      }
      // The level's art reaches every corner: no black band where the frame missed the canvas.
      await waitForState(page, (s) => s.time > 3, { what: 'the level shown, its curtain open' });
      const corners = await screenCorners(page, path.join(repoRoot, `build-web/engine-${name}.png`));
      for (const [r, g, b] of corners) assert.ok(r + g + b > 150, `a dark corner ${[r, g, b]} of ${JSON.stringify(corners)}`);
      assert.deepEqual(await page.pageErrors(), []);
      assert.deepEqual(server.requests.filter((r) => r.status !== 200 && r.path !== '/favicon.ico'), []);
    });

    // The seed and the language keep the boards the same from run to run and engine to engine.
    // It follows the visits above on purpose: in WebKit a page that left for the back-forward
    // cache while copying the store once held every later page's saves back.
    test('a level won with finger drags is still won after a reload', async () => {
      const visit = { seed: 5, lang: 'ChineseSimplified', network: 'online' };
      await page.goto(siteUrl(server.origin, visit));
      let menu = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
      await pause(kMenuEntranceMs);
      await tapCanvas(page, menu, easyButton);
      const start = await waitForState(page, playing, { what: 'the easy level in play' });
      assert.equal(start.difficulty, kEasy, 'the easy button was pressed');
      const end = await winLevel(page, start);
      assert.equal(end.win, true);
      assert.equal(end.lives, start.lives, 'no drag went wrong');
      // The result screen comes once the level's records are written; the browser's copy of
      // the store follows within moments.
      await waitForState(page, (s) => s.state === kInGameOver, { what: 'the result screen' });
      await pause(1000);
      await page.reload();  // the same address
      menu = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu after the reload' });
      await pause(kMenuEntranceMs);
      await tapCanvas(page, menu, easyButton);
      const next = await waitForState(page, (s) => s.state === kInGamePlay, { what: 'the easy level after the reload' });
      assert.deepEqual([next.difficulty, next.level], [kEasy, start.level + 1], 'the easy button goes on from the level after the won one');
      assert.deepEqual(await page.pageErrors(), []);
    });
  });
}
