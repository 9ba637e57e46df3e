// Browser screenshots for the README: the menu and a level in play, on the emulated phone at
// pixel ratio 1 so the pictures stay small (390 x 844).
// Usage: node tests/web/screenshots.mjs [OUT_DIR]  (default docs/screenshots)
import path from 'node:path';
import { dragCells, launchBrowser, openPhone, repoRoot, serveSite, siteUrl, waitForState } from './harness.mjs';

const outDir = path.resolve(process.argv[2] || path.join(repoRoot, 'docs/screenshots'));
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const server = await serveSite();
const browser = await launchBrowser();
try {
  const { page } = await openPhone(browser, { deviceScaleFactor: 1 });
  await page.goto(siteUrl(server.origin, { network: 'online' }));
  await waitForState(page, (s) => s.state === 0, { what: 'the menu' });
  await pause(2500);  // the buttons' entrance animation
  await page.screenshot({ path: path.join(outDir, 'web-menu.png') });

  await page.goto(siteUrl(server.origin, { seed: 5, play: '1:1', network: 'online' }));
  let state = await waitForState(page, (s) => s.state === 1 && s.time > 1.5, { what: 'a level' });
  // Two idioms found, so the picture shows capsules and filled slots.
  for (const target of state.targets.slice(0, 2)) {
    await dragCells(page, state, target.cells[0], target.cells[3]);
    state = await waitForState(page, (s) => s.found.includes(target.word), { what: `${target.word} found` });
  }
  await pause(1500);
  await page.screenshot({ path: path.join(outDir, 'web-level.png') });
  console.log(`wrote ${path.join(outDir, 'web-menu.png')} and web-level.png`);
} finally {
  await browser.close();
  await server.close();
}
