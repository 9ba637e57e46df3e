// Measures the web build in headless chromium on an emulated phone:
//  - the bytes a first visit loads before the menu's first frame, as a static server would send
//    them gzip-compressed, split into wasm, js, data, fonts and the rest;
//  - the time from navigation to the menu's first frame on a first visit (a new profile) and on
//    a repeat visit (the same profile, its service worker and caches in place).
// Usage: node tests/web/measure.mjs [--runs N] [--json]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, makeProfileDir, openPhone, serveSite, siteDir, siteUrl } from './harness.mjs';

const args = process.argv.slice(2);
const runs = Number(args[args.indexOf('--runs') + 1]) || 5;
const asJson = args.includes('--json');

// The game marks the menu's first drawn frame with window.idiomHunt.firstFrameMs
// (performance.now(), so milliseconds from the navigation's start).
async function firstFrameMs(pPage) {
  await pPage.waitForFunction(() => window.idiomHunt && typeof window.idiomHunt.firstFrameMs === 'number', {
    timeout: 60000,
    polling: 'raf',
  });
  return pPage.evaluate(() => window.idiomHunt.firstFrameMs);
}

function kindOf(pFile) {
  const name = path.basename(pFile).toLowerCase();
  const ext = path.extname(name);
  if (ext === '.wasm') return 'wasm';
  if (ext === '.js' || ext === '.mjs') return 'js';
  if (['.otf', '.ttf', '.woff', '.woff2'].includes(ext) || (ext === '.data' && name.includes('font'))) return 'fonts';
  if (ext === '.data') return 'data';
  return 'other';
}

const gzipCache = new Map();
function gzipBytes(pFile) {
  if (!gzipCache.has(pFile)) gzipCache.set(pFile, gzipSync(readFileSync(pFile), { level: 6 }).length);
  return gzipCache.get(pFile);
}

// Raw and gzip bytes by kind of the distinct files among pRequests.
function bytesByKind(pRequests) {
  const files = [...new Set(pRequests.filter((r) => r.status === 200).map((r) => r.file))];
  const kinds = {};
  for (const file of files) {
    const kind = kindOf(file);
    kinds[kind] = kinds[kind] || { raw: 0, gzip: 0, files: [] };
    kinds[kind].raw += readFileSync(file).length;
    kinds[kind].gzip += gzipBytes(file);
    kinds[kind].files.push(path.relative(siteDir(), file));
  }
  const total = Object.values(kinds).reduce((sum, k) => ({ raw: sum.raw + k.raw, gzip: sum.gzip + k.gzip }), {
    raw: 0,
    gzip: 0,
  });
  return { kinds, total };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const server = await serveSite();
  const firstVisits = [];
  const repeatVisits = [];
  let firstBytes = null;
  let allBytes = null;
  for (let run = 0; run < runs; run++) {
    const profile = makeProfileDir();
    const browser = await launchBrowser({ userDataDir: profile.dir });
    try {
      const { page } = await openPhone(browser);
      server.requests.length = 0;
      await page.goto(siteUrl(server.origin), { waitUntil: 'domcontentloaded' });
      firstVisits.push(await firstFrameMs(page));
      if (run === 0) {
        firstBytes = bytesByKind(server.requests);
        // What the service worker fetches to keep for offline visits comes on top.
        await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready.then(() => true));
        await new Promise((resolve) => setTimeout(resolve, 2000));
        allBytes = bytesByKind(server.requests);
      } else {
        await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready.then(() => true));
        await new Promise((resolve) => setTimeout(resolve, 1000));
      }
      await page.goto('about:blank');
      await page.goto(siteUrl(server.origin), { waitUntil: 'domcontentloaded' });
      repeatVisits.push(await firstFrameMs(page));
    } finally {
      await browser.close();
      profile.remove();
    }
  }
  await server.close();

  const result = {
    firstVisitBytes: firstBytes,
    firstVisitBytesWithOfflineCache: allBytes,
    firstVisitMs: firstVisits,
    repeatVisitMs: repeatVisits,
    firstVisitMedianMs: median(firstVisits),
    repeatVisitMedianMs: median(repeatVisits),
  };
  if (asJson) {
    console.log(JSON.stringify(result, null, 2));
    return;
  }
  const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
  console.log('First visit, loaded before the menu\'s first frame (gzip / raw):');
  for (const [kind, k] of Object.entries(firstBytes.kinds)) {
    console.log(`  ${kind.padEnd(6)} ${mb(k.gzip).padStart(9)} / ${mb(k.raw).padStart(9)}  ${k.files.join(' ')}`);
  }
  console.log(`  total  ${mb(firstBytes.total.gzip).padStart(9)} / ${mb(firstBytes.total.raw).padStart(9)}`);
  console.log(`  with what the service worker keeps for offline: ${mb(allBytes.total.gzip)} gzip`);
  const ms = (values) => values.map((v) => v.toFixed(0)).join(', ');
  console.log(`Navigation to the menu's first frame, ${runs} runs:`);
  console.log(`  first visit  median ${median(firstVisits).toFixed(0)} ms (${ms(firstVisits)})`);
  console.log(`  repeat visit median ${median(repeatVisits).toFixed(0)} ms (${ms(repeatVisits)})`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
