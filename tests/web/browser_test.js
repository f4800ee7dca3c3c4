// The browser build played in Debian's Chromium, headless, as a child plays it: real touch
// events at the places the nodes are drawn, the game's own frames as the clock. Any error
// on the page's console, and anything the game reports (a missing picture...), fails the run.
// Screenshots go to $TUTU_WEB_SHOTS (default: out/web).
// Usage: node --test tests/web/browser_test.js (SITE: $TUTU_WEB_SITE, default build-web/site)
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { startSiteServer } = require('./site_server');
const { GamePage, kPatienceMs } = require('./game_page');
const { playsInTheBrowsersLanguage } = require('./language_step');
const { Moments, nativeShots, difference, nearShots } = require('./native_compare');
const { finishSoapStep, rubWithTwoFingersInMakeUp, pickADress, unlockWithTheGate } = require('./play_steps');
const { shareThePhoto } = require('./photo_steps');
const { triesAgainWhenTheRestFails } = require('./rest_failure_step');
const { tellsAnOldBrowserSo } = require('./old_browser_step');
const { nativeStepTimes } = require('./native_steps');

const root = path.resolve(__dirname, '../..');
const site = path.resolve(process.env.TUTU_WEB_SITE || path.join(root, 'build-web/site'));
const shots = path.resolve(process.env.TUTU_WEB_SHOTS || path.join(root, 'out/web'));
const runner = path.resolve(process.env.TUTU_NATIVE_RUNNER || path.join(root, 'build-plain/app/tutu'));
// A frame or two apart at the same moment moves sparkles and bobs, not the picture.
const kMostMeanLevels = 6, kMostFarShare = 0.08;
const kViewport = { width: 1920, height: 1080, deviceScaleFactor: 1, hasTouch: true, isLandscape: true };
// Two fingers over the dancer's face in the spa (CSS pixels), a move each frame.
const kSpaRub = { starts: [{ x: 800, y: 380 }, { x: 860, y: 420 }], moves: 60, reach: 40 };

// "N steps, p50 .. ms, p95 .. ms, max .. ms, N over 33 ms" of times in ms.
const percentile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
function describeTimes(ms, unit) {
  if (!ms.length) return `no ${unit}s`;
  const sorted = [...ms].sort((a, b) => a - b);
  const at = (q) => percentile(sorted, q).toFixed(1);
  const over = sorted.filter((t) => t > 33).length;
  return `${sorted.length} ${unit}s, p50 ${at(0.5)} ms, p95 ${at(0.95)} ms, max ${sorted[sorted.length - 1].toFixed(1)} ms, ${over} over 33 ms`;
}

describe('the game in a browser', () => {
  let server, browser, page, game;
  const consoleErrors = [];

  const watchConsole = (p) => {
    p.on('console', (m) => {
      if (m.type() === 'error') consoleErrors.push(m.text());
      // What the game reports (a picture it cannot find, a sound it cannot play) and the page's
      // own warnings come through page.js; the browser's own notes come from elsewhere.
      if (m.type() === 'warn' && /page\.js$/.test(m.location().url || '')) consoleErrors.push(m.text());
    });
    p.on('pageerror', (e) => consoleErrors.push(String(e)));
  };

  before(async () => {
    fs.mkdirSync(shots, { recursive: true });
    server = await startSiteServer(site);
    const args = ['--headless=new', '--mute-audio', '--autoplay-policy=user-gesture-required'];
    // Chromium's sandbox refuses to run as root.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({ executablePath: process.env.TUTU_CHROMIUM || '/usr/bin/chromium', args,
                                       defaultViewport: kViewport });
    page = await browser.newPage();
    watchConsole(page);
    game = new GamePage(page);
    game.onTap = (node, frame) => moments.note({ tap: node, frame });
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.close();
    assert.deepEqual(consoleErrors, [], 'the page logged errors');
  });

  // Step times of the game in this browser, logged for the notes (never judged: they depend
  // on the machine); the steps' times are kept for setting them beside the native run's.
  // Frames are the browser's calls, whole: a step when one is due and the decoding between.
  const timesOf = async (probe) => (await game.probe(probe)).trim().split(' ').filter(Boolean).map(Number);
  const logStepTimes = async (what) => {
    const steps = await timesOf('tutu_probe_step_times');
    console.log(`${what}: ${describeTimes(steps, 'step')}; ${describeTimes(await timesOf('tutu_probe_frame_times'), 'frame')}`);
    return steps;
  };
  const browserSteps = {};
  const frameRect = () => game.probe('tutu_probe_frame_rect').then((t) => {
    const [x, y, width, height] = t.split(' ').map(Number);
    return { x, y, width, height };
  });
  // Downloads land in a fresh folder; `next()` waits for the next one to finish (its path).
  const allowDownloads = async () => {
    const folder = fs.mkdtempSync(path.join(shots, 'downloads-'));
    const cdp = await browser.target().createCDPSession();
    const finished = [];
    let wake = null;
    cdp.on('Browser.downloadProgress', (e) => {
      if (e.state !== 'completed' && e.state !== 'canceled') return;
      finished.push(e);
      if (wake) wake();
    });
    const named = new Map();
    cdp.on('Browser.downloadWillBegin', (e) => named.set(e.guid, e.suggestedFilename));
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
    return {
      async next() {
        const gaveUp = new Promise((_, reject) => setTimeout(() => reject(new Error('no download came')), kPatienceMs).unref());
        while (!finished.length) await Promise.race([new Promise((resolve) => { wake = resolve; }), gaveUp]);
        const done = finished.shift();
        assert.equal(done.state, 'completed', 'the download was cancelled');
        return path.join(folder, named.get(done.guid));
      },
    };
  };
  // The moments the native run replays: taps and shots up to the spa's first look.
  const moments = new Moments();
  // The menu comes when the rest of the assets has arrived, later than in the native run; the
  // hub and the spa are timed by the taps that lead there.
  const kComparedShots = ['hub', 'spa'];
  const shot = async (name) => {
    const before = await game.frames();
    await page.screenshot({ path: path.join(shots, `${name}.png`) });
    if (kComparedShots.includes(name)) moments.note({ shot: name, frame: Math.round((before + (await game.frames())) / 2) });
    if (name === kComparedShots[kComparedShots.length - 1]) moments.recording = false;
  };

  it('opens on the policy screen, fills the splash bar and reaches the menu', async () => {
    const started = Date.now();
    await game.open(server.url);
    const firstFrame = await page.evaluate(() => window.tutuFirstFrame);
    console.log(`first frame ${Math.round(firstFrame)} ms after navigation (${Date.now() - started} ms here)`);
    const megabytes = (files) => (files.reduce((sum, f) => sum + f.bytes, 0) / 1e6).toFixed(2);
    console.log(`downloaded before the first frame: ${megabytes(server.served)} MB ` +
                `(${server.served.map((f) => `${f.path} ${f.bytes}`).join(', ')})`);
    assert.equal(await game.scene(), 'Policy');
    await shot('policy');
    await game.waitScene('Splash');
    await game.waitFrames(45);  // out of the fade from black
    await shot('splash');
    console.log(`the rest of the game at the splash shot: ${await page.evaluate(() => Module.tutuAssetsArrived())}`);
    await game.waitScene('MainMenu');
    // The splash opens the menu only once the rest of the game is here.
    assert.equal(await page.evaluate(() => Module.tutuAssetsArrived()), 1);
    console.log(`downloaded by the menu: ${megabytes(server.served)} MB`);
    await game.waitFrames(45);  // the menu's entrance settles
    await shot('menu');
    await logStepTimes('policy to menu');
  });

  it('keeps the music button\'s choice in the browser', async () => {
    assert.equal(await game.setting('soundState'), '1');
    const saved = await page.evaluate(() => window.tutuSaved);
    await game.tap('soundButton');
    assert.equal(await game.setting('soundState'), '0');
    // Reported saved once the copy in IndexedDB has finished.
    await page.waitForFunction((n) => window.tutuSaved > n, { timeout: kPatienceMs }, saved);
  });

  it('goes from the menu to the hub and into the spa', async () => {
    await game.tap('playBtn');
    await game.waitScene('GamePlaySceneSelection');
    await game.waitFrames(45);
    await shot('hub');
    await game.tap('one');
    await game.waitScene('GamePlaySceneSpa');
    await logStepTimes('menu to the spa');
    await game.waitFrames(150);
    await shot('spa');
    await logStepTimes('the spa opening');
    // Two fingers over the dancer's face, a move each frame: every finger reaches the game.
    await game.rub(kSpaRub.starts, kSpaRub.moves, kSpaRub.reach);
    browserSteps.rub = await logStepTimes('two fingers rubbing in the spa');
  });

  it('looks as the native run does at the same moments', { skip: !fs.existsSync(runner) && `no ${runner}` }, async () => {
    const frame = await frameRect();
    const folder = path.join(shots, 'native');
    nativeShots({ runner, script: moments.script(), frame, folder });
    for (const name of kComparedShots) {
      let best = null;
      for (const near of nearShots(name)) {
        const d = await difference(page, path.join(shots, `${name}.png`), path.join(folder, `${near.name}.png`), frame);
        assert.deepEqual(d.nativeSize, [frame.width, frame.height], name);
        if (!best || d.meanLevels < best.meanLevels) best = { ...d, offset: near.offset };
      }
      console.log(`${name}: mean ${best.meanLevels.toFixed(2)} levels, ${(best.farShare * 100).toFixed(2)} % far off (native ${best.offset} frames off)`);
      assert.ok(best.meanLevels < kMostMeanLevels && best.farShare < kMostFarShare, `${name} differs from the native run's`);
    }
  });

  it('finishes the spa\'s first step', () => finishSoapStep(game));

  it('takes a photo in the spa and gives the parent the picture as a download', async () => {
    await logStepTimes('the spa\'s first step');
    const downloads = await allowDownloads();
    await game.tap('camera');
    await game.place('photoSave');
    await game.waitFrames(30);  // the preview has slid in
    await shot('photo-preview');
    await game.tap('photoSave');
    const file = await downloads.next();
    assert.match(path.basename(file), /^tutu-\d{8}-\d{6}\.png$/);
    // Decoded by the browser itself: a whole picture of the game's frame.
    const size = await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      return { width: picture.width, height: picture.height };
    }, fs.readFileSync(file).toString('base64'));
    assert.ok(size.width > 0 && size.height > 0, JSON.stringify(size));
    await page.waitForFunction(() => Module.ccall('tutu_probe_toasts', 'string', [], []).includes('The picture is in your downloads'),
                               { timeout: kPatienceMs, polling: 50 });
    await game.waitFrames(10);  // the toast has come in
    await shot('photo-saved');
    // The picture is encoded a band of rows a frame: no frame waits for all of it.
    await logStepTimes('a photo taken and saved');
  });

  it('hands the photo to the share sheet where there is one, and says when it was closed', () => shareThePhoto(game));

  it('rubs with two fingers in the make-up', () => rubWithTwoFingersInMakeUp(game, shot));

  it('keeps a dress picked in the dress-up', () => pickADress(game));

  it('unlocks the hospital\'s next activity with the grown-ups\' sum', () => unlockWithTheGate(game));

  it('opens the theater the gate unlocked and plays its intro', async () => {
    await game.tap('next');
    await game.waitScene('GamePlaySceneTheater');
    await logStepTimes('from the spa through the hospital to the theater');
    await game.waitFrames(150);
    await shot('theater');
    browserSteps.theater = await logStepTimes('the theater intro');
  });

  it('sets its step times beside the native program\'s for the same play', { skip: !fs.existsSync(runner) && `no ${runner}` }, async () => {
    const frame = await frameRect();
    const ratio = await page.evaluate(() => window.devicePixelRatio);
    const native = nativeStepTimes({ runner, frame, ratio, folder: path.join(shots, 'native-steps'), rub: kSpaRub });
    for (const [what, inBrowser, natively] of [['the spa rub', browserSteps.rub, native.rub],
                                               ['the theater intro', browserSteps.theater, native.theater]]) {
      assert.ok(inBrowser && inBrowser.length && natively.length, what);
      const p95 = (ms) => percentile([...ms].sort((a, b) => a - b), 0.95);
      console.log(`${what} at ${frame.width}x${frame.height}: browser ${describeTimes(inBrowser, 'step')}; ` +
                  `native ${describeTimes(natively, 'step')} (processor time); ` +
                  `browser p95 / native p95 = ${(p95(inBrowser) / p95(natively)).toFixed(2)}`);
    }
  });

  it('finds its settings again after a reload', async () => {
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.tutuFirstFrame !== undefined, { timeout: kPatienceMs });
    await game.waitScene('MainMenu');
    // The policy screen sets the music on again at every start, as on the desktop; what the
    // program found in the browser's storage when it started is what was saved before.
    const found = await page.evaluate(() => window.tutuFoundSettings);
    assert.equal(found && found.soundState, false);
    assert.equal(found.dress, 2);
    assert.equal(found.video10Viewed, true);
  });

  it('speaks the first of the browser\'s languages it has', () =>
    playsInTheBrowsersLanguage({ browser, url: server.url, shots, watch: watchConsole }));

  it('offers to try again when the rest of the game cannot be downloaded', () =>
    triesAgainWhenTheRestFails({ browser, server, shots }));

  it('tells a grown-up with a browser too old for the game what to do', () =>
    tellsAnOldBrowserSo({ browser, server, shots, watch: watchConsole }));

  it('starts and reaches the menu with the network off', async () => {
    // The service worker has cached the whole game during the first visit.
    await page.evaluate(() => navigator.serviceWorker.ready);
    server.offline = true;
    try {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.tutuFirstFrame !== undefined, { timeout: kPatienceMs });
      await game.waitScene('MainMenu');
      await game.waitFrames(30);
      await shot('offline-menu');
    } finally {
      server.offline = false;
    }
  });
});
