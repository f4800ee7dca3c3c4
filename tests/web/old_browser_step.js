// A browser without WebAssembly's vector instructions (older than the ones the game is made
// for) is told so on the cover, in its language, and never fetches the program.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { kPatienceMs } = require('./game_page');

async function tellsAnOldBrowserSo({ browser, server, shots, watch }) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    watch(page);
    // As such a browser answers the page's probe: it cannot compile the module.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', { get: () => ['de-DE', 'en'] });
      WebAssembly.validate = () => false;
    });
    const servedBefore = server.served.length;
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForSelector('#cover.old #old', { visible: true, timeout: kPatienceMs });
    const words = await page.$eval('#old', (p) => p.textContent);
    assert.match(words, /^Tutu braucht einen neueren Browser\./);
    await page.screenshot({ path: path.join(shots, 'old-browser.png') });
    const fetched = server.served.slice(servedBefore).map((f) => f.path);
    assert.ok(!fetched.some((f) => /^\/tutu/.test(f)), `fetched: ${fetched.join(', ')}`);
  } finally {
    await context.close();
  }
}

module.exports = { tellsAnOldBrowserSo };
