// The page's side of the web backend: the canvas, the keys (PC and on-screen),
// the effects, the browser's storage, and the start of the program once its
// fonts are loaded. Loaded before the program's trafikon.js, which takes
// this Module.
'use strict';

var Module = (function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  const status = document.getElementById('status');
  const faces = { narrow: 'Trafikon Narrow', wide: 'Trafikon Sans' };
  const measure = document.createElement('canvas').getContext('2d');

  // ---- events: a queue the program's wait takes from
  const queue = [];
  let waiting = null;
  let woken = 0;  // performance.now() when the program last took an event
  const kKeyDown = 1, kKeyUp = 2, kTapDown = 3, kTapUp = 4, kRepaint = 5, kTyped = 6;
  const kShift = 0x100, kAlt = 0x200, kRepeat = 0x400, kCtrl = 0x800;
  function push(flags, code, key) {
    const event = { flags: flags, code: code, key: key };
    if (waiting) {
      const wake = waiting;
      waiting = null;
      woken = performance.now();
      wake(event);
    } else {
      queue.push(event);
    }
  }

  // ---- the scale: the largest whole one that fits the space left for the screen
  let forcedScale = parseInt(params.get('scale') || '0', 10);
  function fitScale() {
    if (forcedScale > 0) return forcedScale;
    const ratio = window.devicePixelRatio || 1;
    const box = document.getElementById('handset').getBoundingClientRect();
    const keysHeight = document.getElementById('keys').getBoundingClientRect().height;
    const width = Math.min(window.innerWidth, box.width || window.innerWidth) - 16;
    const height = window.innerHeight - keysHeight - 120;
    return Math.max(1, Math.min(16, Math.floor(Math.min(width * ratio / 176, height * ratio / 220))));
  }
  function size() {
    const ratio = window.devicePixelRatio || 1;
    page.scale = fitScale();
    canvas.width = 176 * page.scale;
    canvas.height = 220 * page.scale;
    canvas.style.width = (176 * page.scale / ratio) + 'px';
    canvas.style.height = (220 * page.scale / ratio) + 'px';
  }

  // ---- fonts: the cell is the font's full height, as in the window
  const fontCache = new Map();
  function fontOf(narrow, bold, px) {
    return (bold ? '700 ' : '400 ') + px + 'px "' + (narrow ? faces.narrow : faces.wide) + '"';
  }
  // The vertical metrics FreeType (and so the window) takes from a font file's
  // hhea table, in font units: the browser's own may come from other tables.
  const vertical = new Map();
  function readVertical(key, bytes) {
    const view = new DataView(bytes);
    const tables = view.getUint16(4);
    const found = {};
    for (let i = 0; i < tables; ++i) {
      const at = 12 + 16 * i;
      const tag = String.fromCharCode(view.getUint8(at), view.getUint8(at + 1), view.getUint8(at + 2),
                                      view.getUint8(at + 3));
      found[tag] = view.getUint32(at + 8);
    }
    vertical.set(key, { unitsPerEm: view.getUint16(found.head + 18), ascender: view.getInt16(found.hhea + 4),
                        descender: view.getInt16(found.hhea + 6) });
  }
  // As SDL_ttf rounds them: the ascent up, the height up from the exact sum.
  function extent(narrow, bold, px) {
    const v = vertical.get((narrow ? 'narrow' : 'wide') + (bold ? ' bold' : ''));
    const scale = px / v.unitsPerEm;
    return { ascent: Math.ceil(v.ascender * scale - 1e-9),
             height: Math.ceil((v.ascender - v.descender) * scale - 1e-9) };
  }
  // The output font for a cell at a scale: the largest size whose height fits
  // the cell at scale 1, times the scale.
  function font(narrow, bold, cell, scale) {
    const key = narrow + ' ' + bold + ' ' + cell + ' ' + scale;
    let f = fontCache.get(key);
    if (f) return f;
    let points = cell;
    for (; points > 1; --points) {
      if (extent(narrow, bold, points).height <= cell) break;
    }
    const px = points * scale;
    const e = extent(narrow, bold, px);
    f = { css: fontOf(narrow, bold, px), ascent: e.ascent, height: e.height };
    fontCache.set(key, f);
    return f;
  }
  function colour(bgr) {
    return 'rgb(' + (bgr & 255) + ',' + ((bgr >> 8) & 255) + ',' + ((bgr >> 16) & 255) + ')';
  }

  // ---- sound: WebAudio once a key has been pressed, silent without it
  let audio = null;
  const sounds = new Map();
  let playing = null;
  function startAudio() {
    if (audio !== null) return;
    try {
      audio = new (window.AudioContext || window.webkitAudioContext)();
    } catch (e) {
      audio = false;
    }
  }
  function decoded(name) {
    if (!sounds.has(name)) {
      sounds.set(name, fetch(name).then(r => r.ok ? r.arrayBuffer() : Promise.reject(r.status))
        .then(bytes => audio.decodeAudioData(bytes)).catch(() => null));
    }
    return sounds.get(name);
  }

  let drawing = [];
  const page = {
    scale: 1,
    storageWorks: false,
    showing: null, // the title, labels and whether an entry field has the focus
    texts: [],     // the texts of the screen shown, as drawn
    seen: new Set(),  // every text drawn since the page loaded
    drawn: 0,      // screens drawn
    firstDrawn: 0, // performance.now() when the first screen was drawn
    // Whether the program waits for input with nothing left to take.
    idle: () => waiting !== null && queue.length === 0,
    queued: () => queue.length > 0,
    events: 0,     // events the program took
    busyMs: 0,     // the time it spent on them, for bench/web.sh
    nextEvent() {
      if (woken > 0) page.busyMs += performance.now() - woken;
      woken = 0;
      if (queue.length > 0) {
        ++page.events;
        woken = performance.now();
        return Promise.resolve(queue.shift());
      }
      return new Promise(r => { waiting = r; }).then(e => { ++page.events; return e; });
    },
    fill(l, t, r, b, c) {
      ctx.fillStyle = colour(c);
      ctx.fillRect(l, t, r - l, b - t);
    },
    invert(l, t, r, b) {
      ctx.globalCompositeOperation = 'difference';
      ctx.fillStyle = '#fff';
      ctx.fillRect(l, t, r - l, b - t);
      ctx.globalCompositeOperation = 'source-over';
    },
    text(narrow, bold, cell, s, x, y, c, cl, ct, cr, cb) {
      const f = font(narrow, bold, cell, page.scale);
      ctx.save();
      ctx.beginPath();
      ctx.rect(cl, ct, cr - cl, cb - ct);
      ctx.clip();
      ctx.font = f.css;
      ctx.fillStyle = colour(c);
      ctx.textBaseline = 'alphabetic';
      ctx.fillText(s, x, y + f.ascent);
      ctx.restore();
      drawing.push(s);
      page.seen.add(s);
    },
    fontHeight: (narrow, bold, cell, scale) => font(narrow, bold, cell, scale).height,
    textWidth(narrow, bold, cell, scale, s) {
      // The canvas measures exact advances; SDL_ttf's whole pixels come
      // closest to them rounded down.
      measure.font = font(narrow, bold, cell, scale).css;
      return Math.floor(measure.measureText(s).width);
    },
    shown(title, left, right, takesText) {
      page.showing = { title: title, left: left, right: right, takesText: takesText };
      page.texts = drawing;
      drawing = [];
      if (page.drawn++ === 0) page.firstDrawn = performance.now();
      if (!takesText && document.activeElement === typing) typing.blur();
      document.getElementById('soft1').textContent = left || '\u00a0';
      document.getElementById('soft2').textContent = right || '\u00a0';
    },
    sound(name) {
      if (playing) {
        try { playing.stop(); } catch (e) { /* ended already */ }
        playing = null;
      }
      if (!name || !audio) return;
      decoded(name).then(buffer => {
        if (!buffer) return;
        const source = audio.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.destination);
        source.start();
        playing = source;
      });
    },
    stores: 0,     // times the program stored its files
    storeMs: 0,    // the time it waited for them, for bench/web.sh
    // The files of /stored named (or their removal) in one transaction of the
    // database IDBFS keeps it in, as FS.syncfs would store them: the page
    // knows what changed, so the database's list is not read, and no change
    // is missed for falling in the millisecond of the last.
    store: paths => new Promise(resolve => {
      const began = performance.now();
      const done = stored => {
        ++page.stores;
        page.storeMs += performance.now() - began;
        resolve(stored);
      };
      try {
        IDBFS.getDB('/stored', (error, db) => {
          if (error) return done(false);
          try {
            const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            transaction.oncomplete = () => done(true);
            transaction.onabort = () => done(false);
            const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
            for (const path of paths) {
              if (!FS.analyzePath(path).exists) {
                files.delete(path);
                continue;
              }
              IDBFS.loadLocalEntry(path, (failed, entry) => {
                if (failed) transaction.abort();
                else files.put(entry, path);
              });
            }
          } catch (e) {
            done(false);
          }
        });
      } catch (e) {
        done(false);
      }
    }),
    ended() {
      status.textContent = 'The game has ended. Reload the page to play again.';
    },
    // The state the program would dump with --dump-state, as JSON text.
    stateDump: () => UTF8ToString(Module._trafikon_state_dump()),
    scoreFile: () => page.file('/trafikon/Trafikon.dat'),
    // A file of the program's folder (/trafikon) or of the storage's (/stored), as text; null when none.
    file(path) {
      try {
        return new TextDecoder().decode(FS.readFile(path));
      } catch (e) {
        return null;
      }
    },
  };

  // ---- keys of the PC: the program decides what they mean
  // The browser's own: reload, fullscreen, its tools, moving the focus.
  const browserKeys = new Set(['F5', 'F11', 'F12', 'Tab', 'PrintScreen']);
  function flags(kind, e) {
    return kind | (e.shiftKey ? kShift : 0) | (e.altKey ? kAlt : 0) | (e.repeat ? kRepeat : 0);
  }
  // A phone's own keyboard types into this field, shown while an entry field
  // of the game has the focus and the screen is tapped: what it types is
  // handed over as typed text, and its keys that type are not keys too.
  const typing = document.getElementById('typing');
  typing.addEventListener('input', e => {
    if (e.data) push(kTyped, e.data, '');
    typing.value = '';
  });
  window.addEventListener('keydown', e => {
    startAudio();
    if (e.metaKey || browserKeys.has(e.code)) return;
    // Ctrl with a key stays the browser's; the program only looks for its
    // own (Ctrl+M, mute), which the browser has no use for.
    if (e.ctrlKey) {
      if (e.code === 'KeyM') e.preventDefault();
      push(flags(kKeyDown, e) | kCtrl, e.code, e.key);
      return;
    }
    if (e.target === typing && e.key.length === 1) return;
    e.preventDefault();
    push(flags(kKeyDown, e), e.code, e.key);
  });
  window.addEventListener('keyup', e => {
    if (e.ctrlKey || e.metaKey || browserKeys.has(e.code)) return;
    if (e.target === typing && e.key.length === 1) return;
    e.preventDefault();
    push(flags(kKeyUp, e), e.code, e.key);
  });

  // ---- on-screen keys and the soft-key labels on the screen: pressed while held
  function holdable(element, word) {
    let held = false;
    const release = () => {
      if (held) push(kTapUp, word, '');
      held = false;
    };
    element.addEventListener('pointerdown', e => {
      startAudio();
      e.preventDefault();
      if (!held) push(kTapDown, word, '');
      held = true;
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) element.addEventListener(type, release);
  }
  document.querySelectorAll('[data-key]').forEach(b => holdable(b, b.dataset.key));
  let canvasHeld = null;
  canvas.addEventListener('pointerdown', e => {
    startAudio();
    if (e.pointerType !== 'mouse' && page.showing && page.showing.takesText) typing.focus();
    const box = canvas.getBoundingClientRect();
    const x = (e.clientX - box.left) * 176 / box.width;
    const y = (e.clientY - box.top) * 220 / box.height;
    if (y < 200 || canvasHeld) return;
    canvasHeld = x < 88 ? 'soft1' : 'soft2';
    push(kTapDown, canvasHeld, '');
  });
  for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
    canvas.addEventListener(type, () => {
      if (canvasHeld) push(kTapUp, canvasHeld, '');
      canvasHeld = null;
    });
  }
  // Setting the canvas's size clears it: the program draws the screen again.
  window.addEventListener('resize', () => {
    if (!page.ready) return;
    size();
    push(kRepaint, '', '');
  });

  // ---- the start: fonts and storage first, then main
  const fontFiles = [
    [faces.narrow, 'LiberationSansNarrow-Regular.ttf', '400', 'narrow'],
    [faces.narrow, 'LiberationSansNarrow-Bold.ttf', '700', 'narrow bold'],
    [faces.wide, 'LiberationSans-Regular.ttf', '400', 'wide'],
    [faces.wide, 'LiberationSans-Bold.ttf', '700', 'wide bold'],
  ];
  const fontsLoaded = Promise.all(fontFiles.map(([family, file, weight, key]) =>
    fetch(file).then(r => r.ok ? r.arrayBuffer() : Promise.reject(file + ': ' + r.status)).then(bytes => {
      readVertical(key, bytes);
      const face = new FontFace(family, bytes, { weight: weight });
      document.fonts.add(face);
      return face.load();
    })));
  let runtimeReady;
  const ready = new Promise(r => { runtimeReady = r; });

  // The first start with a score file or a game's journal of its own, for
  // whoever drives the page (?wait; null: none); without, the stored ones are
  // played. storage: 'none' plays as a browser without storage, 'refusing' as
  // one that refuses to store.
  function start(options) {
    options = options || {};
    if (options.storage === 'none') page.storageWorks = false;
    if (options.storage === 'refusing') page.store = () => Promise.resolve(false);
    for (const [option, file] of [['scores', '/stored/Trafikon.dat'], ['journal', '/stored/game.journal']]) {
      if (!page.storageWorks || !(option in options)) continue;
      try { FS.unlink(file); } catch (e) { /* none yet */ }
      if (options[option] !== null) FS.writeFile(file, options[option]);
    }
    const args = [];
    if (options.seed !== undefined && options.seed !== null) args.push('--seed', String(options.seed));
    else if (params.has('seed')) args.push('--seed', params.get('seed'));
    status.textContent = '';
    page.started = performance.now();
    Module.callMain(args);
  }

  Promise.all([fontsLoaded, ready]).then(() => {
    size();
    page.ready = true;
    if (params.has('wait')) {
      window.trafikonStart = start;
    } else {
      start();
    }
  }, error => {
    status.textContent = 'The page could not load its fonts: ' + error;
  });

  return {
    page: page,
    noInitialRun: true,
    print: text => console.log(text),
    printErr: text => console.error(text),
    preRun: [() => {
      // The browser's storage, read before main; the program plays in a
      // folder of memory and copies its scores and journal here (web_main.cpp).
      try {
        FS.mkdir('/stored');
        FS.mount(IDBFS, {}, '/stored');
      } catch (e) {
        return;
      }
      addRunDependency('trafikon-storage');
      FS.syncfs(true, error => {
        page.storageWorks = !error;
        removeRunDependency('trafikon-storage');
      });
    }],
    onRuntimeInitialized: () => runtimeReady(),
  };
})();
