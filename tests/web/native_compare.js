// The browser's pictures beside the native headless run's at the same moments: the same game
// in the same frames, drawn by the same software renderer, should look the same within a
// tolerance (a finger's timing or a screenshot taken a frame later moves a sparkle or a bob).
// A missing picture or text, a wrong size, place or colour order is far beyond it.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const kStep = 1 / 30;  // the game's fixed step, in seconds

// A scene that waits for its pictures in the dark of its fade starts a number of frames
// later in the browser than natively, and how many depends on the machine: each browser
// shot is matched against native shots every few frames around its moment, and the closest
// one counts (a bob or a twinkle out of phase is not a fault; a missing picture is in all).
const kReach = 60, kEvery = 3;
const nearShots = (name) => Array.from({ length: (2 * kReach) / kEvery + 1 }, (_, i) => ({ name: `${name}-near${i}`, offset: i * kEvery - kReach }));

// Records the frames at which the browser's page was touched and photographed, and writes
// the native run's script that does the same at the same frames.
class Moments {
  constructor() { this.marks = []; this.recording = true; }
  note(mark) { if (this.recording) this.marks.push(mark); }
  script() {
    let at = 0;
    const lines = [];
    const marks = this.marks.flatMap((m) => (m.tap ? [m] : nearShots(m.shot).map((n) => ({ shot: n.name, frame: Math.max(0, m.frame + n.offset) }))));
    // Stable: a tap and a shot at one frame keep their order.
    marks.sort((a, b) => a.frame - b.frame);
    for (const m of marks) {
      if (m.frame > at) lines.push(`wait ${((m.frame - at) * kStep).toFixed(6)}`);
      at = Math.max(at, m.frame);
      lines.push(m.tap ? `tap @${m.tap}` : `shot ${m.shot}`);
    }
    return lines.join('\n') + '\n';
  }
}

// Plays the script in the native headless runner at the frame size the browser showed;
// its PNGs land in `folder`.
function nativeShots({ runner, script, frame, folder }) {
  fs.mkdirSync(folder, { recursive: true });
  const file = path.join(folder, 'moments.script');
  fs.writeFileSync(file, script);
  execFileSync(runner, ['--headless', '--family-host', '--size', `${frame.width}x${frame.height}`,
                        '--data', fs.mkdtempSync(path.join(folder, 'data-')), '--script', file, '--shots', folder],
               { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'inherit', 'inherit'] });
}

// How far the browser's screenshot (its frame cut out of the letterbox) is from the native
// PNG: the mean difference of a channel, and the share of pixels with a channel more than a
// fifth of the range off. Decoded and compared by the browser itself.
function difference(page, browserPng, nativePng, frame) {
  return page.evaluate(async (a, b, f) => {
    const pixels = async (base64, crop) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(f.width, f.height);
      const context = canvas.getContext('2d');
      context.drawImage(picture, crop.x, crop.y, f.width, f.height, 0, 0, f.width, f.height);
      return { data: context.getImageData(0, 0, f.width, f.height).data, size: [picture.width, picture.height] };
    };
    const browser = await pixels(a, f);
    const native = await pixels(b, { x: 0, y: 0 });
    let sum = 0, far = 0;
    for (let i = 0; i < browser.data.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(browser.data[i + c] - native.data[i + c]);
        sum += d;
        most = Math.max(most, d);
      }
      far += most > 51;
    }
    const count = browser.data.length / 4;
    return { meanLevels: sum / (3 * count), farShare: far / count, nativeSize: native.size };
  }, fs.readFileSync(browserPng).toString('base64'), fs.readFileSync(nativePng).toString('base64'), frame);
}

module.exports = { Moments, nativeShots, difference, nearShots };
