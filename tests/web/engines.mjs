// The three browser engines a phone player may meet, behind one small driver: Chromium (Android's
// browsers) and Firefox through puppeteer-core (CDP and WebDriver BiDi), WebKit (every iPhone
// browser) as WebKitGTK's MiniBrowser through WebKitWebDriver and selenium-webdriver.
//
// startEngine(name) returns a page with what the tests need, spelled as puppeteer's page spells
// it, so that the harness's helpers (waitForState, dragCells, tapCanvas, ...) drive any engine:
//   goto(url), reload(), evaluate(fn, ...args), touchscreen.{touchStart, touchMove, touchEnd,
//   tap}(x, y), screenshot({path}), pageErrors(), close().
// Each engine shows a 390 x 844 CSS pixel phone screen at pixel ratio 3, with a profile of its
// own. The page's errors are those that pageErrorRecorder (served in the page's head) records.
import { spawn } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import puppeteer from 'puppeteer-core';
import { Builder } from 'selenium-webdriver';
import { Command, Name } from 'selenium-webdriver/lib/command.js';
import { chromiumPath, launchBrowser, openPhone, phone } from './harness.mjs';

export const firefoxPath = process.env.FIREFOX || '/usr/bin/firefox-esr';
export const webkitDriverPath = process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver';
export const miniBrowserPath =
  process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Each engine and the programs it needs, with the Debian package that has them.
export const engines = {
  chromium: { title: 'Chromium', programs: [chromiumPath], package: 'chromium' },
  firefox: { title: 'Firefox', programs: [firefoxPath], package: 'firefox-esr' },
  webkit: { title: 'WebKit', programs: [webkitDriverPath, miniBrowserPath, '/usr/bin/xvfb-run'], package: 'webkit2gtk-driver xvfb' },
};

// The engines to test: IDIOM_HUNT_ENGINES (e.g. "chromium,webkit"), or all three.
export function enginesToTest() {
  const chosen = (process.env.IDIOM_HUNT_ENGINES || Object.keys(engines).join(','))
    .split(',')
    .map((name) => name.trim())
    .filter(Boolean);
  for (const name of chosen) {
    if (!engines[name]) throw new Error(`IDIOM_HUNT_ENGINES: no engine "${name}" (${Object.keys(engines).join(', ')})`);
  }
  return chosen;
}

// The programs of pName that are not on this machine.
export function missingPrograms(pName) {
  return engines[pName].programs.filter((program) => !existsSync(program));
}

// Page script, first in the page's head: keeps uncaught errors, unhandled rejections and
// console errors in window.__pageErrors, the one record every engine's driver can read.
export const pageErrorRecorder = `(function () {
  var errors = (window.__pageErrors = []);
  window.addEventListener('error', function (e) {
    errors.push('uncaught ' + e.message + (e.filename ? ' at ' + e.filename + ':' + e.lineno : ''));
  });
  window.addEventListener('unhandledrejection', function (e) {
    errors.push('unhandled rejection ' + (e.reason && e.reason.stack ? e.reason.stack : e.reason));
  });
  var consoleError = console.error;
  console.error = function () {
    errors.push(Array.prototype.map.call(arguments, String).join(' '));
    return consoleError.apply(console, arguments);
  };
})();`;

export async function startEngine(pName) {
  const missing = missingPrograms(pName);
  if (missing.length) {
    throw new Error(`${engines[pName].title} needs ${missing.join(', ')} (apt-get install ${engines[pName].package})`);
  }
  const page = pName === 'webkit' ? await startWebKit() : await startPuppeteer(pName);
  return withErrorRecord(page);
}

// The page's errors are kept across navigations: each goto and reload first collects them.
function withErrorRecord(pPage) {
  const seen = [];
  const collect = async () => {
    const errors = await pPage.evaluate(() => window.__pageErrors || ['no error record in the page']).catch(() => []);
    seen.push(...errors);
  };
  const { goto, reload } = pPage;
  return Object.assign(pPage, {
    goto: async (pUrl) => {
      await collect();
      seen.length = 0;
      await goto(pUrl);
    },
    reload: async () => {
      await collect();
      await reload();
    },
    pageErrors: async () => {
      await collect();
      const all = [...seen];
      seen.length = 0;
      return all;
    },
  });
}

// Chromium on the harness's emulated phone (CDP touch), or Firefox with the same viewport
// (BiDi touch actions).
async function startPuppeteer(pName) {
  let browser;
  let page;
  if (pName === 'chromium') {
    browser = await launchBrowser();
    ({ page } = await openPhone(browser));
  } else {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: firefoxPath,
      headless: true,
      protocolTimeout: 120000,
      extraPrefsFirefox: { 'intl.accept_languages': 'zh-CN, zh' },
    });
    page = await browser.newPage();
    await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor, isMobile: true, hasTouch: true });
  }
  return {
    name: pName,
    evaluate: (pFunction, ...pArgs) => page.evaluate(pFunction, ...pArgs),
    goto: (pUrl) => page.goto(pUrl, { waitUntil: 'load' }),
    reload: () => page.reload({ waitUntil: 'load' }),
    touchscreen: page.touchscreen,
    screenshot: async (pOptions) => Buffer.from(await page.screenshot(pOptions)),
    close: () => browser.close(),
  };
}

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// WebKitWebDriver in a virtual display of the phone's device pixels, scaled 3 to 1 (GDK_SCALE),
// and MiniBrowser full-screen in it, so its viewport is the phone's screen.
async function startWebKit() {
  const port = await freePort();
  const display = `-screen 0 ${phone.width * phone.deviceScaleFactor}x${phone.height * phone.deviceScaleFactor}x24`;
  const driverProcess = spawn('xvfb-run', ['-a', '-s', display, webkitDriverPath, `--port=${port}`], {
    stdio: 'ignore',
    detached: true,
    env: { ...process.env, GDK_SCALE: String(phone.deviceScaleFactor) },
  });
  const stopDriver = () => {
    try {
      process.kill(-driverProcess.pid, 'SIGTERM');
    } catch {
      // Already gone.
    }
  };
  try {
    const server = `http://127.0.0.1:${port}`;
    const deadline = Date.now() + 20000;
    while (!(await fetch(`${server}/status`).then((r) => r.ok).catch(() => false))) {
      if (Date.now() > deadline) throw new Error('WebKitWebDriver did not start within 20 s');
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const driver = await new Builder()
      .usingServer(server)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation', '--full-screen'] },
      })
      .build();
    await driver.manage().setTimeouts({ script: 120000, pageLoad: 60000 });
    await driver.manage().window().setRect({ width: phone.width, height: phone.height });
    return webKitPage(driver, stopDriver);
  } catch (error) {
    stopDriver();
    throw error;
  }
}

function webKitPage(pDriver, pStopDriver) {
  // WebDriver keeps a pointer's state between action lists, so a touch may start, move and
  // end in separate calls, as puppeteer's touchscreen does.
  const act = (pActions) =>
    pDriver.execute(
      new Command(Name.ACTIONS).setParameter('actions', [
        { type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions: pActions },
      ]),
    );
  const moveTo = (pX, pY) => ({ type: 'pointerMove', x: Math.round(pX), y: Math.round(pY), origin: 'viewport', duration: 0 });
  const touchscreen = {
    touchStart: (pX, pY) => act([moveTo(pX, pY), { type: 'pointerDown', button: 0 }]),
    touchMove: (pX, pY) => act([moveTo(pX, pY)]),
    touchEnd: () => act([{ type: 'pointerUp', button: 0 }]),
  };
  // A finger's tap lasts about a tenth of a second; WebKitGTK makes a press and release much
  // quicker than that into a click the game never sees pressed.
  touchscreen.tap = async (pX, pY) => {
    await touchscreen.touchStart(pX, pY);
    await new Promise((resolve) => setTimeout(resolve, 100));
    await touchscreen.touchEnd();
  };
  return {
    name: 'webkit',
    // The function runs as the page's own script; its arguments and result go through JSON.
    evaluate: async (pFunction, ...pArgs) => {
      const outcome = await pDriver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
         Promise.resolve()
           .then(() => (${pFunction.toString()})(...JSON.parse(arguments[0])))
           .then((value) => done({ value: value === undefined ? null : value }), (error) => done({ error: String(error && error.stack ? error.stack : error) }));`,
        JSON.stringify(pArgs),
      );
      if (outcome.error) throw new Error(outcome.error);
      return outcome.value;
    },
    goto: (pUrl) => pDriver.get(pUrl),
    reload: () => pDriver.navigate().refresh(),
    touchscreen,
    screenshot: async ({ path }) => {
      const png = Buffer.from(await pDriver.takeScreenshot(), 'base64');
      if (path) writeFileSync(path, png);
      return png;
    },
    close: async () => {
      try {
        await pDriver.quit();
      } finally {
        pStopDriver();
      }
    },
  };
}
