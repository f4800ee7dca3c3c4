// The failed-download step of the browser test: when the rest of the game cannot be fetched
// on a first visit, the splash does not wait for ever; the cover comes back with a button
// that tries again, and once the network answers it reaches the menu.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { GamePage, kPatienceMs } = require('./game_page');

async function triesAgainWhenTheRestFails({ browser, server, shots }) {
  // A context of its own: nothing cached by the other steps' page, as on a first visit. The
  // server refuses the file itself, as the page fetches it through its service worker.
  const context = await browser.createBrowserContext();
  server.refused.add('/tutu-rest.data');
  try {
    const page = await context.newPage();
    const game = new GamePage(page);
    await game.open(server.url);
    await page.waitForSelector('#cover.failed #again', { visible: true, timeout: kPatienceMs });
    await page.screenshot({ path: path.join(shots, 'rest-failed.png') });
    server.refused.clear();
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#again')]);
    await page.waitForFunction(() => window.tutuFirstFrame !== undefined, { timeout: kPatienceMs, polling: 50 });
    await game.waitScene('MainMenu');
    assert.equal(await page.$('#cover.failed'), null);
  } finally {
    server.refused.clear();
    await context.close();
  }
}

module.exports = { triesAgainWhenTheRestFails };
