// The photo's way to the parent where the browser has a share sheet (phones, tablets; Linux
// Chromium has none, so the test puts a stand-in in its place): a sheet that takes the file, and
// one the parent closes. Every wait counts the game's frames.
'use strict';
const assert = require('node:assert/strict');
const { kPatienceMs } = require('./game_page');

const kSheets = [
  { sheet: 'share', toast: 'The picture was shared' },
  { sheet: 'close', toast: 'The picture was not shared' },
];

// The toasts shown since the first `from`.
async function toastsAfter(game, from) {
  const handle = await game.page.waitForFunction((n) => {
    const all = Module.ccall('tutu_probe_toasts', 'string', [], []).split('\n').filter(Boolean);
    return all.length > n && all.slice(n);
  }, { timeout: kPatienceMs, polling: 50 }, from);
  return handle.jsonValue();
}

// In a scene with the camera: a photo saved through each stand-in sheet.
async function shareThePhoto(game) {
  for (const c of kSheets) {
    await game.page.evaluate((sheet) => {
      navigator.canShare = (data) => Boolean(data && data.files && data.files.length);
      navigator.share = async (data) => {
        const file = data.files[0];
        const picture = await createImageBitmap(file);
        window.tutuSheetGot = { name: file.name, type: file.type, width: picture.width };
        if (sheet === 'close') throw new DOMException('closed', 'AbortError');
      };
    }, c.sheet);
    const before = (await game.probe('tutu_probe_toasts')).split('\n').filter(Boolean).length;
    await game.tap('camera');
    await game.place('photoSave');
    await game.waitFrames(30);  // the preview has slid in
    await game.tap('photoSave');
    assert.deepEqual(await toastsAfter(game, before), [c.toast], c.sheet);
    const got = await game.page.evaluate(() => window.tutuSheetGot);
    assert.match(got.name, /^tutu-\d{8}-\d{6}\.png$/);
    assert.equal(got.type, 'image/png');
    assert.ok(got.width > 0, 'the sheet got a picture that decodes');
  }
}

module.exports = { shareThePhoto };
