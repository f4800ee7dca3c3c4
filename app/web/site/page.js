// The page around the game: the module's settings, the download's progress until the first
// frame, and what the browser would otherwise do with the player's fingers.
'use strict';

// The assets come in two parts: the first screens' (tutu-first.js and its data, fetched before
// the program starts, while the cover's bar fills) and the rest (fetched once the first frame
// is up; the splash's own bar follows it and opens the menu once it is all here).
var restOfGame = { file: 'tutu-rest.data', asked: false, here: false };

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
    keepOfflineCopy().then(function () {
      restOfGame.asked = true;
      var loader = document.createElement('script');
      loader.src = 'tutu-rest.js';
      loader.onerror = restOfGameFailed;
      document.body.appendChild(loader);
    });
  },
  // The rest's loader holds a run dependency from its start until its last file is in place.
  monitorRunDependencies: function (left) {
    if (restOfGame.asked && left === 0) restOfGame.here = true;
  },
  // How much of the rest has arrived, 0 to 1; 1 only once its files are in place.
  tutuAssetsArrived: function () {
    if (restOfGame.here) return 1;
    var got = Module.dataFileDownloads && Module.dataFileDownloads[restOfGame.file];
    return got && got.total ? Math.min(0.99, got.loaded / got.total) : 0;
  },
  onAbort: function (what) { console.error('tutu stopped: ' + what); },
  // The writable folder lives in IndexedDB: read in before the program starts.
  preRun: [function () {
    var FS = Module.FS;
    FS.mkdir('/data');
    FS.mount(FS.filesystems.IDBFS, {}, '/data');
    Module.addRunDependency('saved-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('tutu: saved data could not be read: ' + err);
      // What the game will find, as it was saved (the test compares it with what it saved).
      try { window.tutuFoundSettings = JSON.parse(FS.readFile('/data/settings.json', { encoding: 'utf8' })); } catch (e) {}
      Module.removeRunDependency('saved-data');
    });
  }],
};

// The rest's loader throws from its download's handlers when the network fails it, and the
// splash would wait for it for ever. Instead the cover comes back with a button that loads
// the page again: a picture, not words, as the child may be the one holding it.
function restOfGameFailed() {
  if (restOfGame.here || restOfGame.failed) return;
  restOfGame.failed = true;
  console.log('tutu: the rest of the game could not be downloaded');
  var cover = document.getElementById('cover');
  cover.classList.remove('gone');
  cover.classList.add('failed');
  var again = document.getElementById('again');
  again.addEventListener('click', function () { location.reload(); });
  again.addEventListener('touchend', function (e) { e.preventDefault(); location.reload(); });
}
window.addEventListener('error', function (e) {
  if (!restOfGame.asked || restOfGame.here) return;
  if (/NetworkError for: |tutu-rest\.data/.test(String(e.message))) {
    e.preventDefault();
    restOfGameFailed();
  }
});

// Every save is copied into IndexedDB, one copy at a time; saves made meanwhile ride on one
// more copy right after. `window.tutuSaved` counts finished copies (the test waits on it).
window.tutuSaved = 0;
(function () {
  var busy = false, again = false;
  Module.tutuSaveData = function save() {
    if (busy) { again = true; return; }
    busy = true;
    Module.FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('tutu: saving to the browser failed: ' + err);
      else window.tutuSaved++;
      if (again) { again = false; save(); }
    });
  };
})();

// The photo the child saved, for the parent: the device's share sheet where the browser can
// share files, else a download. `done(outcome, why)` says which: 'shared', 'not shared' (the
// sheet was closed), 'downloaded', or 'failed' and why.
Module.tutuHandPhoto = function (bytes, done) {
  var file;
  try {
    file = new File([bytes], 'tutu-' + pictureStamp(new Date()) + '.png', { type: 'image/png' });
  } catch (err) {
    return done('failed', String(err));
  }
  if (!navigator.share || !navigator.canShare || !navigator.canShare({ files: [file] })) return download(file, done);
  navigator.share({ files: [file] }).then(function () { done('shared'); }, function (err) {
    // Closed by the parent: nothing more to do. Refused (the tap too long ago, a policy): a
    // download instead.
    if (err && err.name === 'AbortError') done('not shared');
    else download(file, done);
  });
};

function download(file, done) {
  try {
    var url = URL.createObjectURL(file);
    var link = document.createElement('a');
    link.href = url;
    link.download = file.name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser has taken its copy once the download has begun; the address can go later.
    setTimeout(function () { URL.revokeObjectURL(url); }, 60 * 1000);
    done('downloaded');
  } catch (err) {
    done('failed', String(err));
  }
}

// "YYYYMMDD-HHMMSS" in local time, as the desktop names its pictures.
function pictureStamp(when) {
  var two = function (n) { return (n < 10 ? '0' : '') + n; };
  return when.getFullYear() + two(when.getMonth() + 1) + two(when.getDate()) + '-' +
         two(when.getHours()) + two(when.getMinutes()) + two(when.getSeconds());
}

// No long-press menu, no double-tap zoom, no pinch, no scrolling the page.
['contextmenu', 'gesturestart', 'dblclick'].forEach(function (name) {
  document.addEventListener(name, function (e) { e.preventDefault(); }, { passive: false });
});
document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

// Full screen and landscape on the first tap, where the browser allows either (a desktop often
// refuses the lock; that is no fault). A finger lifting is what browsers count as a gesture.
// A headless browser has no screen to fill: its stand-in full screen stops taking touches as
// cancelable and the game's own handling of them fails, so there the page stays as it is.
(function () {
  var headless = /HeadlessChrome/.test(navigator.userAgent);
  function fillScreen(e) {
    if (e.pointerType === 'mouse') return;
    window.removeEventListener('pointerup', fillScreen, true);
    var root = document.documentElement;
    if (headless || !document.fullscreenEnabled || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }
  window.addEventListener('pointerup', fillScreen, true);
})();

// Hidden or closing: the frames stop, so the last changes are saved at once.
function saveNow() {
  if (Module.calledRun) Module.ccall('tutu_save_now', null, [], []);
}
document.addEventListener('visibilitychange', function () { if (document.hidden) saveNow(); });
window.addEventListener('pagehide', saveNow);

// Installable and offline: the service worker keeps the whole game (where the page is served
// over https or from this machine; browsers allow workers nowhere else). It is asked for once
// the first frame is up, so it does not slow the first screens down; the rest of the game is
// fetched once it has taken the page over, so it keeps a copy as it passes. A worker that
// cannot start, or is slow to, does not keep the game from going on.
function keepOfflineCopy() {
  return new Promise(function (resolve) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return resolve();
    var workers = navigator.serviceWorker;
    if (workers.controller) {
      resolve();
    } else {
      workers.addEventListener('controllerchange', function () { resolve(); });
      setTimeout(resolve, 20 * 1000);
    }
    // Every visit, so a new build's worker gets installed.
    workers.register('sw.js').catch(function (err) {
      console.warn('tutu: no offline copy: ' + err);
      resolve();
    });
  });
}

// A browser repeats a tap as mouse events for pages that know no touches; the game hears the
// touch itself, so the copy would press a button twice. Mouse events a touch made are dropped
// before they reach the canvas (a real mouse still works).
(function () {
  var lastTouch = -1e9;
  function touched() { lastTouch = performance.now(); }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (name) {
    window.addEventListener(name, touched, { capture: true, passive: true });
  });
  ['mousedown', 'mouseup', 'mousemove', 'click'].forEach(function (name) {
    window.addEventListener(name, function (e) {
      var fromTouch = (e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents) ||
                      performance.now() - lastTouch < 1000;
      if (fromTouch) e.stopImmediatePropagation();
    }, { capture: true });
  });
})();

// The game's program uses WebAssembly's vector instructions (SIMD), which every browser it is
// made for has (Chrome and Edge 91, Firefox 89, Safari 16.4 and later). A browser without them
// would fail to start it halfway: there the program is not even fetched, and the cover tells
// the grown-up what to do instead, in the browser's language where the game speaks it.
// The probe is the smallest module with a vector instruction (i8x16.popcnt, of SIMD's final
// form), checked without running anything.
var kSimdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0,
                                 253, 15, 253, 98, 11]);
var kTooOld = {
  en: 'Tutu needs a newer browser. Please update this browser, or open Tutu in a recent Chrome, Edge, Firefox or Safari.',
  fr: 'Tutu a besoin d’un navigateur plus récent. Mettez ce navigateur à jour, ou ouvrez Tutu dans une version récente de Chrome, Edge, Firefox ou Safari.',
  de: 'Tutu braucht einen neueren Browser. Bitte aktualisieren Sie diesen Browser oder öffnen Sie Tutu in einem aktuellen Chrome, Edge, Firefox oder Safari.',
  es: 'Tutu necesita un navegador más reciente. Actualiza este navegador o abre Tutu en una versión reciente de Chrome, Edge, Firefox o Safari.',
  it: 'Tutu ha bisogno di un browser più recente. Aggiorna questo browser o apri Tutu in una versione recente di Chrome, Edge, Firefox o Safari.',
  pt: 'O Tutu precisa de um navegador mais recente. Atualize este navegador ou abra o Tutu em uma versão recente do Chrome, Edge, Firefox ou Safari.',
  pl: 'Tutu potrzebuje nowszej przeglądarki. Zaktualizuj tę przeglądarkę albo otwórz Tutu w aktualnej wersji Chrome, Edge, Firefox lub Safari.',
  nl: 'Tutu heeft een nieuwere browser nodig. Werk deze browser bij of open Tutu in een recente versie van Chrome, Edge, Firefox of Safari.',
};

function canRunTheGame() {
  try {
    return typeof WebAssembly === 'object' && WebAssembly.validate(kSimdProbe);
  } catch (e) {
    return false;
  }
}

function sayTooOld() {
  var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
  var words = kTooOld.en;
  for (var i = 0; i < languages.length; ++i) {
    var found = kTooOld[String(languages[i]).slice(0, 2).toLowerCase()];
    if (found) { words = found; break; }
  }
  document.getElementById('old').textContent = words;
  document.getElementById('cover').classList.add('old');
}

// In order: the first screens' assets register themselves before the program starts.
function loadTheGame() {
  ['tutu-first.js', 'tutu.js'].forEach(function (file) {
    var script = document.createElement('script');
    script.src = file;
    script.async = false;
    document.body.appendChild(script);
  });
}

if (canRunTheGame()) loadTheGame();
else sayTooOld();
