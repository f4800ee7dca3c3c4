// The language step of the browser test: a page whose browser reads Austrian German first and
// French second plays in German, the first of them the game speaks (German voices, German
// texts), chosen by the same rules as the desktop's environment.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { GamePage } = require('./game_page');

const kLanguages = ['de-AT', 'fr'];
const kWelcome = 'lang/de/sounds/welcome.mp3';

// `watch(page)` collects the page's console errors with the others'.
async function playsInTheBrowsersLanguage({ browser, url, shots, watch }) {
  // A context of its own: nothing saved or cached by the other steps' page.
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    watch(page);
    await page.evaluateOnNewDocument((languages) => {
      Object.defineProperty(navigator, 'languages', { get: () => languages });
      Object.defineProperty(navigator, 'language', { get: () => languages[0] });
    }, kLanguages);
    const game = new GamePage(page);
    await game.open(url);
    await game.waitScene('MainMenu');
    // The dancer says welcome once the menu has faded in (twenty seconds of the game at most).
    const heard = [];
    for (let waited = 0; !heard.includes(kWelcome) && waited < 600; waited += 15) {
      await game.waitFrames(15);
      heard.push(...(await game.probe('tutu_probe_heard')).split('\n').filter(Boolean));
    }
    assert.ok(heard.includes(kWelcome), `the menu's welcome in German: ${heard.join(', ')}`);
    assert.ok(!heard.some((file) => file.startsWith('lang/') && !file.startsWith('lang/de/')), heard.join(', '));
    // The back key asks whether to leave, in German.
    await page.focus('#canvas');
    await page.keyboard.press('Escape');
    await game.place('exitMenu/text/title');
    await game.waitFrames(15);
    assert.equal(await game.probe('tutu_probe_text', 'exitMenu/text/title'), 'Spiel verlassen?');
    await page.screenshot({ path: path.join(shots, 'exit-de.png') });
  } finally {
    await context.close();
  }
}

module.exports = { playsInTheBrowsersLanguage };
