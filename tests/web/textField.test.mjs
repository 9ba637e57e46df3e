// Typing on a touchscreen: the idiom book's search field is a real input while it is on
// screen, so a tap on it focuses an editable element (the phone's soft keyboard opens), typed
// and composed text reach the game's search, and Enter or a tap elsewhere leaves the field.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { errorsOf, consoleText, openPhone, sharedSiteAndBrowser, siteUrl, tapCanvas, waitForState } from './harness.mjs';

const kInMenu = 0;
// Where the menu's book button sits, in canvas units.
const bookButton = [40, -215];

const shared = sharedSiteAndBrowser();

// The search field as the game last showed it: {text, focused}, or null when none is on screen.
function gameField(pPage) {
  return pPage.evaluate(() => window.idiomHuntTextField.state);
}

async function waitForField(pPage, pCondition, pWhat) {
  await pPage.waitForFunction(
    (condition) => {
      const state = window.idiomHuntTextField.state;
      return state && new Function('s', `return ${condition}`)(state);
    },
    { timeout: 10000, polling: 50 },
    pCondition,
  ).catch(async () => {
    throw new Error(`timed out waiting for ${pWhat}; the game's field: ${JSON.stringify(await gameField(pPage))}`);
  });
}

test('a tap on the book search focuses an input; typed and composed text reach the game; Enter or a tap elsewhere leaves it', async () => {
  const context = await shared.browser.createBrowserContext();
  const { page, cdp, log } = await openPhone(shared.browser, { context });
  try {
    await page.goto(siteUrl(shared.server.origin, { network: 'online' }), { waitUntil: 'load' });
    const menu = await waitForState(page, (s) => s.state === kInMenu, { what: 'the menu' });
    await new Promise((resolve) => setTimeout(resolve, 1000));  // the buttons' entrance
    assert.equal(await gameField(page), null, 'no field on the menu');
    await tapCanvas(page, menu, bookButton);
    await waitForField(page, '!s.focused', 'the book with its search field');

    // The input lies over the field the game draws: a tap there lands on it.
    const box = await page.$eval('#text-field', (input) => {
      const r = input.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width, height: r.height };
    });
    assert.ok(box.width > 100 && box.height > 20, `the input covers the field: ${JSON.stringify(box)}`);
    await page.touchscreen.tap(box.x, box.y);
    await waitForField(page, 's.focused', 'the field focused');
    assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'text-field');

    await page.keyboard.type('xin');
    await waitForField(page, "s.text === 'xin'", 'the typed letters');
    for (let i = 0; i < 3; i++) await page.keyboard.press('Backspace');
    await waitForField(page, "s.text === ''", 'the letters deleted');

    // An input method's composition stays out of the game until it is committed.
    await cdp.send('Input.imeSetComposition', { text: 'yi', selectionStart: 2, selectionEnd: 2 });
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal((await gameField(page)).text, '', 'no pinyin of an unfinished composition');
    await cdp.send('Input.insertText', { text: '一' });
    await waitForField(page, "s.text === '一'", 'the composed character');

    await page.keyboard.press('Enter');
    await waitForField(page, "!s.focused && s.text === '一'", 'the field left with its text');
    assert.notEqual(await page.evaluate(() => document.activeElement && document.activeElement.id), 'text-field');

    // A tap anywhere else (here the book's list, under the field) leaves it too.
    await page.touchscreen.tap(box.x, box.y);
    await waitForField(page, 's.focused', 'the field focused again');
    await page.touchscreen.tap(box.x, box.y + 200);
    await waitForField(page, '!s.focused', 'the field left by a tap elsewhere');
    assert.notEqual(await page.evaluate(() => document.activeElement && document.activeElement.id), 'text-field');
    assert.deepEqual(errorsOf(log), [], consoleText(log));
  } finally {
    await context.close();
  }
});
