// The game's page as the browser test sees it: what the page says about itself (through the
// program's probe functions) and a child's fingers on the screen (real touch events at the
// places the nodes are drawn).
'use strict';

// A guard against a page that hangs, not a measure of speed: generous on any machine.
const kPatienceMs = 5 * 60 * 1000;

class GamePage {
  constructor(page) {
    this.page = page;
    this.client = null;
    this.onTap = null;  // (node, frame) of each tap, for whoever replays them
  }

  async open(url) {
    this.client = await this.page.createCDPSession();
    await this.page.goto(url, { waitUntil: 'load' });
    await this.page.waitForFunction(() => window.tutuFirstFrame !== undefined, { timeout: kPatienceMs, polling: 50 });
  }

  // A probe's text answer.
  probe(name, ...args) {
    return this.page.evaluate((fn, list) => Module.ccall(fn, 'string', list.map(() => 'string'), list), name, args);
  }

  frames() { return this.page.evaluate(() => Module.ccall('tutu_probe_frames', 'number', [], [])); }
  scene() { return this.probe('tutu_probe_scene'); }
  setting(key) { return this.probe('tutu_probe_setting', key); }

  // Waits until the game has stepped `count` more frames.
  async waitFrames(count) {
    const until = (await this.frames()) + count;
    await this.page.waitForFunction((n) => Module.ccall('tutu_probe_frames', 'number', [], []) >= n,
                                    { timeout: kPatienceMs, polling: 20 }, until);
  }

  async waitScene(name) {
    await this.page.waitForFunction((want) => Module.ccall('tutu_probe_scene', 'string', [], []) === want,
                                    { timeout: kPatienceMs, polling: 50 }, name);
  }

  // Waits until the named node is on screen; its centre in CSS pixels.
  async place(path) {
    const handle = await this.page.waitForFunction((p) => {
      const at = Module.ccall('tutu_probe_node', 'string', ['string'], [p]);
      if (!at) return null;
      const [x, y] = at.split(' ').map(Number);
      return { x: x / window.devicePixelRatio, y: y / window.devicePixelRatio };
    }, { timeout: kPatienceMs, polling: 50 }, path);
    return handle.jsonValue();
  }

  async touch(type, points) {
    await this.client.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // A finger down on the node, held for a few frames, and up.
  async tap(path) {
    await this.tapAt(await this.place(path), path);
  }

  // A finger down at a place in CSS pixels, held for a few frames, and up.
  async tapAt(at, node) {
    await this.touch('touchStart', [{ ...at, id: 1 }]);
    await this.waitFrames(2);
    // A button answers as the finger lifts.
    if (node && this.onTap) this.onTap(node, await this.frames());
    await this.touch('touchEnd', []);
    await this.waitFrames(2);
  }

  // Fingers that rub back and forth around their places, one move a frame, `moves` times.
  async rub(starts, moves, reach = 40) {
    const points = starts.map((at, i) => ({ ...at, id: i + 1 }));
    await this.touch('touchStart', points);
    await this.waitFrames(1);
    for (let m = 0; m < moves; ++m) {
      const swing = (m % 2 ? -1 : 1) * reach;
      await this.touch('touchMove', points.map((p, i) => ({ ...p, x: p.x + swing, y: p.y + (i % 2 ? swing : -swing) / 2 })));
      await this.waitFrames(1);
    }
    await this.touch('touchEnd', []);
    await this.waitFrames(2);
  }
}

module.exports = { GamePage, kPatienceMs };
