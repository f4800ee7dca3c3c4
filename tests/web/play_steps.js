// The browser test's longer play, each step what a child (or, at the gate, a grown-up) does:
// the spa's first step finished, two fingers in the make-up, a dress picked, the hospital's
// next activity unlocked by a grown-up (after an Escape that only closes the gate). Every wait
// counts the game's frames.
'use strict';
const assert = require('node:assert/strict');
const { kPatienceMs } = require('./game_page');

// The files the game's sounds came from since the last look.
async function heard(game) {
  return (await game.probe('tutu_probe_heard')).split('\n').filter(Boolean);
}

async function open(game, hubButton, scene) {
  await game.tap('home');
  await game.waitScene('GamePlaySceneSelection');
  await game.waitFrames(45);
  await game.tap(hubButton);
  await game.waitScene(scene);
  await game.waitFrames(90);  // the way in and the buttons waking
}

// One finger rubbing a held tool around `at`, a move a frame; the others stay as they are.
async function rubAround(game, others, finger, at, moves) {
  for (let m = 0; m < moves; ++m) {
    const p = { x: at.x + (m % 2 ? 12 : -12), y: at.y + ((m % 3) - 1) * 6, id: finger };
    await game.touch('touchMove', [...others, p]);
    await game.waitFrames(1);
  }
}

// In the spa: the first step's button, the soap taken from its tray and rubbed over her face
// until the foam is full; she reacts with her happy voice.
async function finishSoapStep(game) {
  await heard(game);
  await game.tap('btn1');
  await game.waitFrames(40);  // the soap comes to the table
  const soap = await game.place('soap');
  const face = await game.place('headDummy');
  await game.touch('touchStart', [{ ...soap, id: 1 }]);
  await game.waitFrames(1);
  await rubAround(game, [], 1, face, 240);
  await game.touch('touchEnd', []);
  await game.waitFrames(80);  // the foam settles and she reacts
  const files = await heard(game);
  assert.ok(files.includes('lang/en/sounds/expression/2.mp3'), `her reaction to the full foam: ${files.join(', ')}`);
}

// In the make-up: the blusher rubbed on her cheek by one finger while a second finger chooses
// the lipsticks; the second finger's choice is the one that counts.
async function rubWithTwoFingersInMakeUp(game, shot) {
  await open(game, 'three', 'GamePlaySceneMakeUp');
  await game.tap('btn0');
  await game.tap('icon_blush_1');
  await game.waitFrames(10);
  await heard(game);
  const blusher = await game.place('foam');
  const cheek = await game.place('dummy4');
  const lipsticks = await game.place('btn1');
  await game.touch('touchStart', [{ ...blusher, id: 1 }]);
  await game.waitFrames(1);
  await rubAround(game, [], 1, cheek, 20);
  await shot('makeup-rub');
  const first = { ...cheek, id: 1 };
  await game.touch('touchStart', [first, { ...lipsticks, id: 2 }]);
  await game.waitFrames(2);
  await rubAround(game, [{ ...lipsticks, id: 2 }], 1, cheek, 10);
  await game.touch('touchMove', [first]);  // the second finger lifts
  await game.waitFrames(2);
  await game.touch('touchEnd', []);
  await game.waitFrames(10);
  const files = await heard(game);
  assert.ok(files.includes('sounds/handSpa/cotton-rubbing.mp3'), `the blusher's rub: ${files.join(', ')}`);
  await game.place('icon_lipstick_1');  // the lipsticks show
  await shot('makeup');
}

// In the dress-up: the dresses, and the third of them; the pick is kept.
async function pickADress(game) {
  await open(game, 'two', 'GamePlaySceneDressUp');
  await game.tap('btn1');
  await game.waitFrames(10);
  await game.tap('icon_dress_3');
  await game.waitFrames(30);  // she puts it on
  assert.equal(await game.setting('dress'), '2');
}

// In the hospital: "next" asks for the video that unlocks the next activity; in the family's
// browser a grown-up answers the gate's sum instead, which unlocks it for good all the same.
async function unlockWithTheGate(game) {
  await open(game, 'five', 'GamePlaySceneHospital');
  assert.equal(await game.setting('video10Viewed'), '');
  // Escape over the gate closes it, and the hospital under it does not go back.
  await game.tap('next');
  await gateKeys(game);
  await game.page.focus('#canvas');  // as a click on the game gives it the keys
  await game.page.keyboard.press('Escape');
  await game.page.waitForFunction(() => Module.ccall('tutu_probe_gate_keys', 'string', [], []) === '',
                                   { polling: 50, timeout: kPatienceMs });
  await game.waitFrames(45);  // long enough for a way back to have begun
  assert.equal(await game.scene(), 'GamePlaySceneHospital');
  assert.equal(await game.setting('video10Viewed'), '');
  await game.tap('next');
  for (const at of await gateKeys(game)) await game.tapAt(at);
  await game.page.waitForFunction(() => Module.ccall('tutu_probe_setting', 'string', ['string'], ['video10Viewed']) === '1',
                                   { polling: 50, timeout: kPatienceMs });
  await game.waitFrames(15);  // the hospital looks at the key five times a second
}

// The right keys of the gate's sum in CSS pixels, once it shows.
async function gateKeys(game) {
  const handle = await game.page.waitForFunction(() => {
    const lines = Module.ccall('tutu_probe_gate_keys', 'string', [], []).split('\n').filter(Boolean);
    return lines.length > 0 && lines.map((line) => {
      const [x, y] = line.split(' ').map(Number);
      return { x: x / window.devicePixelRatio, y: y / window.devicePixelRatio };
    });
  }, { polling: 50, timeout: kPatienceMs });
  return handle.jsonValue();
}

module.exports = { finishSoapStep, rubWithTwoFingersInMakeUp, pickADress, unlockWithTheGate };
