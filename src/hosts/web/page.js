// The page's side of the game, run before the program starts: the stored values' folder kept in
// IndexedDB, sound resumed on the first gesture of any kind, the clipboard, the browser's number
// conventions, the loading bar and the probes that tests read.
(function () {
  'use strict';
  var storeFolder = '/libsdl';  // SDL_GetPrefPath's root in the browser
  var canvas = document.getElementById('canvas');
  Module.canvas = canvas;

  // Loading: the data file's progress ("Downloading data... (3/10)") moves the bar.
  Module.setStatus = function (text) {
    var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    var fill = document.getElementById('loading-fill');
    if (match && fill) fill.style.width = (100 * match[1] / match[2]).toFixed(1) + '%';
  };
  Module.driboFirstFrame = function () {
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
    window.driboFirstFrameMs = performance.now();
  };
  Module.print = function (text) { console.info(text); };
  Module.printErr = function (text) { console.error(text); };

  // Stored values: read back from IndexedDB before main, written back after each save and when
  // the page is hidden. One write-back at a time; a request during one runs after it.
  var writing = false;
  var again = false;
  Module.driboWriteBack = function () {
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('Stored values were not written to the browser storage: ' + error);
      if (again) { again = false; Module.driboWriteBack(); }
    });
  };
  Module.preRun = (Module.preRun || []).concat([function () {
    FS.mkdir(storeFolder);
    FS.mount(IDBFS, {}, storeFolder);
    addRunDependency('stored-values');
    FS.syncfs(true, function (error) {
      if (error) console.error('Stored values could not be read from the browser storage: ' + error);
      removeRunDependency('stored-values');
    });
  }]);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.driboWriteBack();
  });
  window.addEventListener('pagehide', function () { Module.driboWriteBack(); });

  // The canvas follows the page's size through SDL's resize handler; a new device pixel ratio
  // alone (another screen, a zoom that keeps the size) fires no resize, so one is sent for it.
  var pixelRatio = window.devicePixelRatio;
  (function watchPixelRatio() {
    if (window.devicePixelRatio !== pixelRatio) {
      pixelRatio = window.devicePixelRatio;
      window.dispatchEvent(new Event('resize'));
    }
    window.requestAnimationFrame(watchPixelRatio);
  })();

  // Sound: browsers start an audio context suspended until a gesture. SDL resumes it on key and
  // mouse presses only; a touch counts when it ends, so every kind is listened to here.
  ['mousedown', 'pointerup', 'touchend', 'keydown', 'click'].forEach(function (kind) {
    document.addEventListener(kind, function () {
      var context = Module.SDL2 && Module.SDL2.audioContext;
      if (context && context.state === 'suspended') context.resume();
    }, true);
  });

  // Share sheet and clipboard: asynchronous; the game hears each result through
  // dribo_page_answered (0 taken, 1 not in this browser, 2 refused).
  var answer = function (id, result, why) {
    Module.ccall('dribo_page_answered', null, ['number', 'number', 'string'], [id, result, why || '']);
  };
  var reason = function (error) { return String(error && error.message || error); };
  Module.driboShare = function (title, text, id) {
    if (!navigator.share) { answer(id, 1); return; }
    navigator.share({ title: title, text: text }).then(function () { answer(id, 0); },
      function (error) { answer(id, 2, reason(error)); });
  };
  Module.driboCopy = function (text, id) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      answer(id, 1);
      return;
    }
    navigator.clipboard.writeText(text).then(function () { answer(id, 0); },
      function (error) { answer(id, 2, reason(error)); });
  };

  // A new tab, which gets no hold on this page; 0 when the browser blocked it. (With 'noopener'
  // window.open answers null even when the tab opened.)
  Module.driboOpenUrl = function (url) {
    var tab = window.open(url, '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
  };

  // Numbers: the separators and digit groups of the player's locale.
  Module.driboNumberParts = function () {
    var parts = new Intl.NumberFormat(undefined, { minimumFractionDigits: 1, maximumFractionDigits: 1 })
      .formatToParts(1234567890.5);
    var decimal = '.', group = '', sizes = [];
    parts.forEach(function (part) {
      if (part.type === 'decimal') decimal = part.value;
      if (part.type === 'group') group = part.value;
      if (part.type === 'integer') sizes.push(part.value.length);
    });
    return decimal + '\n' + group + '\n' + sizes.reverse().join(' ');
  };

  // Probes for tests and measurements (page_probe.cpp).
  window.dribo = {
    // Page coordinates (CSS pixels) of the centre of the named node, or null when none shows.
    locate: function (name) {
      var found = Module.ccall('dribo_page_locate', 'string', ['string'], [name]);
      if (!found) return null;
      var at = JSON.parse(found);
      var box = canvas.getBoundingClientRect();
      return { x: box.left + at.x * box.width / canvas.width, y: box.top + at.y * box.height / canvas.height };
    },
    frames: function (reset) {
      return JSON.parse(Module.ccall('dribo_page_frames', 'string', ['number'], [reset ? 1 : 0]));
    },
    n1: function (value) { return Module.ccall('dribo_page_n1', 'string', ['number'], [value]); },
    audioState: function () {
      var context = Module.SDL2 && Module.SDL2.audioContext;
      return context ? context.state : 'none';
    },
  };
})();
