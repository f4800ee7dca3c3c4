// The page around the game: the module's settings, the download's progress until the first
// frame, and what the browser would otherwise do with the player's fingers.
'use strict';

var Module = {
  canvas: document.getElementById('canvas'),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  // "Downloading data... (got/total)" while the assets arrive.
  setStatus: function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (m) document.getElementById('fill').style.width = (100 * m[1] / m[2]) + '%';
  },
  onFirstFrame: function () {
    document.getElementById('cover').classList.add('gone');
    window.tutuFirstFrame = performance.now();
  },
  onAbort: function (what) { console.error('tutu stopped: ' + what); },
};

// No long-press menu, no double-tap zoom, no pinch, no scrolling the page.
['contextmenu', 'gesturestart', 'dblclick'].forEach(function (name) {
  document.addEventListener(name, function (e) { e.preventDefault(); }, { passive: false });
});
document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
