// A seed makes the same board in the browser as on the desktop: the boards committed in
// tests/data/boards.json, built here from the same options in the page's address.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { openPhone, repoRoot, sharedSiteAndBrowser, siteUrl, waitForState } from './harness.mjs';

const boards = JSON.parse(readFileSync(path.join(repoRoot, 'tests/data/boards.json'), 'utf8'));

const shared = sharedSiteAndBrowser();

test('each committed seed builds its board in the browser', async () => {
  assert.ok(boards.length >= 3);
  const { page } = await openPhone(shared.browser);
  for (const board of boards) {
    const name = `seed ${board.seed}, play ${board.play}, ${board.lang}`;
    await page.goto(siteUrl(shared.server.origin, { seed: board.seed, play: board.play, lang: board.lang }));
    const state = await waitForState(page, (s) => s.state === 1 && s.targets.length > 0, { what: name });
    assert.deepEqual(state.grid, board.grid, `${name}: the grid`);
    assert.deepEqual(state.targets, board.targets, `${name}: the hidden idioms`);
  }
});
