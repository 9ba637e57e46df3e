// A new version of the site deployed over the old one, in the same folder on the same address:
// a visitor who has the old one cached gets the new one, whole, by the visit after the next at
// the latest; the old offline copy is gone, and the new one starts with no network.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  consoleText,
  launchBrowser,
  offlineCopyComplete,
  openPhone,
  serveSite,
  siteDir,
  siteUrl,
  waitForState,
} from './harness.mjs';

const kInMenu = 0;

// Deploys the built site into pDir under the version pVersion: the files that name the version
// get the new name, as a build of changed sources would give them.
function deploy(pDir, pVersion) {
  const built = siteDir();
  const builtVersion = readFileSync(path.join(built, 'sw.js'), 'utf8').match(/const VERSION = '([^']+)'/)[1];
  rmSync(pDir, { recursive: true, force: true });
  cpSync(built, pDir, { recursive: true });
  for (const name of ['index.html', 'page.js', 'sw.js']) {
    const file = path.join(pDir, name);
    writeFileSync(file, readFileSync(file, 'utf8').replaceAll(builtVersion, pVersion));
  }
}

// Loads the page and waits for its menu; returns the version it runs.
async function visit(pPage, pUrl) {
  await pPage.goto(pUrl, { waitUntil: 'load' });
  await waitForState(pPage, (s) => s.state === kInMenu, { what: 'the menu' });
  return pPage.evaluate(() => window.idiomHunt.version);
}

test('a new version replaces the cached one whole, and the new one works offline', { timeout: 180000 }, async () => {
  const root = mkdtempSync(path.join(tmpdir(), 'idiom-hunt-deploy-'));
  const folder = path.join(root, 'site');
  deploy(folder, 'aaaaaaaaaaaa');
  const server = await serveSite(folder);
  const browser = await launchBrowser();
  try {
    const { page, log } = await openPhone(browser);
    const url = siteUrl(server.origin);
    assert.equal(await visit(page, url), 'aaaaaaaaaaaa');
    await offlineCopyComplete(page);
    // A second visit on the old version, served by its worker.
    assert.equal(await visit(page, url), 'aaaaaaaaaaaa');

    deploy(folder, 'bbbbbbbbbbbb');
    const versions = [await visit(page, url)];
    if (versions[0] !== 'bbbbbbbbbbbb') {
      // The visit found the new version; it installs while the old one plays on.
      await page
        .waitForFunction(
          async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            return (await caches.has('idiom-hunt-bbbbbbbbbbbb')) && !registration.installing && !registration.waiting;
          },
          { timeout: 30000, polling: 250 },
        )
        .catch(() => {});
      versions.push(await visit(page, url));
    }
    assert.equal(versions.at(-1), 'bbbbbbbbbbbb', `visits after the new version came out: ${versions}\n${consoleText(log)}`);

    await offlineCopyComplete(page);
    const after = await page.evaluate(async () => ({
      caches: await caches.keys(),
      loaded: performance
        .getEntriesByType('resource')
        .map((entry) => new URL(entry.name))
        .filter((u) => u.origin === location.origin && u.searchParams.has('v'))
        .map((u) => `${u.pathname}?v=${u.searchParams.get('v')}`),
    }));
    assert.deepEqual(after.caches, ['idiom-hunt-bbbbbbbbbbbb'], 'only the new version is kept');
    assert.deepEqual(after.loaded.filter((u) => !u.endsWith('?v=bbbbbbbbbbbb')), [], 'no file of the old version');

    await server.close();
    await page.setOfflineMode(true);
    log.errors.length = 0;
    log.failedRequests.length = 0;
    assert.equal(await visit(page, url), 'bbbbbbbbbbbb', 'the new version offline');
    // Only the ask for a newer version may fail: it needs the network.
    const failed = log.failedRequests.filter((r) => !r.includes('/sw.js:'));
    assert.deepEqual([...log.errors, ...failed], [], consoleText(log));
  } finally {
    await browser.close();
    await server.close();
    rmSync(root, { recursive: true, force: true });
  }
});
