// The browser's step times beside the native program's for the same play at the same frame
// size: the spa's two-finger rub and the theater's intro, each played natively by a script
// and timed by the runner itself (--step-times: what each step cost the main thread). Logged
// for the notes, never judged: both depend on the machine.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const kDesign = { width: 960, height: 640 };
const kIntroSteps = 150;

const toMenu = ['wait 9', 'expect-scene MainMenu', 'tap @playBtn', 'wait 1.5', 'expect-scene GamePlaySceneSelection'];

// The browser's rub (CSS pixels) in design points of the frame the page showed. The script
// moves one finger a step, so each browser move is two native steps, the fingers in turn.
function rubScript(rub, frame, ratio) {
  const design = (p) => {
    const x = ((p.x * ratio - frame.x) * kDesign.width) / frame.width;
    const y = ((p.y * ratio - frame.y) * kDesign.height) / frame.height;
    return `${x.toFixed(1)} ${y.toFixed(1)}`;
  };
  const fingers = rub.starts.map((_, i) => (i === 0 ? '' : String(i + 1)));
  const lines = [...toMenu, 'tap @one', 'wait 5', 'expect-scene GamePlaySceneSpa'];
  rub.starts.forEach((at, i) => lines.push(`down${fingers[i]} ${design(at)}`));
  for (let m = 0; m < rub.moves; ++m) {
    const swing = (m % 2 ? -1 : 1) * rub.reach;
    rub.starts.forEach((at, i) => lines.push(`move${fingers[i]} ${design({ x: at.x + swing, y: at.y + (i % 2 ? swing : -swing) / 2 })}`));
  }
  rub.starts.forEach((_, i) => lines.push(`up${fingers[i]}`));
  return { lines, rubSteps: rub.starts.length * (rub.moves + 2) };
}

const theaterScript = ['set video10Viewed bool true', ...toMenu, 'tap @five', 'wait 3', 'expect-scene GamePlaySceneHospital',
                       'tap @next', 'wait 7', 'expect-scene GamePlaySceneTheater'];

// Each step's scene and milliseconds from a native run of `lines`.
function timedRun({ runner, frame, folder, name, lines }) {
  const script = path.join(folder, `${name}.script`);
  const times = path.join(folder, `${name}-steps.txt`);
  fs.writeFileSync(script, lines.join('\n') + '\n');
  execFileSync(runner, ['--headless', '--family-host', '--size', `${frame.width}x${frame.height}`,
                        '--data', fs.mkdtempSync(path.join(folder, 'data-')), '--script', script, '--step-times', times],
               { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'inherit', 'inherit'] });
  return fs.readFileSync(times, 'utf8').trim().split('\n').map((line) => {
    const [scene, ms] = line.split(' ');
    return { scene, ms: Number(ms) };
  });
}

// Native step times of the rub (its last steps) and of the theater's first steps.
function nativeStepTimes({ runner, frame, ratio, folder, rub }) {
  fs.mkdirSync(folder, { recursive: true });
  const spa = rubScript(rub, frame, ratio);
  const rubbed = timedRun({ runner, frame, folder, name: 'spa-rub', lines: spa.lines }).slice(-spa.rubSteps);
  const intro = timedRun({ runner, frame, folder, name: 'theater', lines: theaterScript })
                    .filter((s) => s.scene === 'GamePlaySceneTheater').slice(0, kIntroSteps);
  return { rub: rubbed.map((s) => s.ms), theater: intro.map((s) => s.ms) };
}

module.exports = { nativeStepTimes, kIntroSteps };
