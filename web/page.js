// The page around the game: starts it, hands it the browser's events, keeps its store.
//
// What the page offers to tests and bots, on window.idiomHunt:
//   dumpState()       the running level as the --dump-state object (null before the game starts)
//   autoplayResult    after ?autoplay=N, the bot's summary line (or the first broken rule)
//   autoplayExitCode  0 when the bot's run passed, 1 when not (set with autoplayResult)
//   firstFrameMs      milliseconds from navigation to the game's first drawn frame
//   startMs           milliseconds the game's start took (backend, store, first scene)
//   firstFrameCostMs  milliseconds the first frame took to step and draw
//   version           the site's version
// The address's query parameters are the command line's options without the dashes:
//   index.html?seed=5&play=1:1&lang=ChineseSimplified&network=online&autoplay=30&developer=1
// A bad parameter is named in the console and its default kept.
'use strict';

(function () {
  const VERSION = '__VERSION__';
  const STORE_DIR = '/data';
  const LOCK_NAME = window.idiomHuntSite.lockName;
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  const api = { version: VERSION, autoplayResult: undefined, autoplayExitCode: undefined, firstFrameMs: undefined };
  api.dumpState = function () {
    if (!started) return null;
    return JSON.parse(Module.UTF8ToString(Module._idiom_hunt_dump_state()));
  };
  window.idiomHunt = api;

  let started = false;

  function showStatus(text) {
    status.textContent = text;
    status.hidden = !text;
  }

  function versioned(path) {
    return path + (path.indexOf('?') < 0 ? '?' : '&') + 'v=' + VERSION;
  }

  // --- The browser's store (store.js) --------------------------------------------------------
  const store = window.IdiomHuntStore.create({ dir: STORE_DIR, name: window.idiomHuntSite.storeName(STORE_DIR) });
  const flushStore = store.flush;

  // --- Data packs --------------------------------------------------------------------------
  // The game names the packs its language needs; each is a file_packager script that adds a
  // run dependency and removes it once its files are in. The game starts when every script of
  // the menu's packs has run and no dependency is left; the level's packs download from then on
  // and go in once the menu is drawn (levelPacks.js), and the game asks whether they are in
  // before a level starts.
  let packScriptsLeft = -1;
  let dependenciesLeft = 0;
  let levelPackNames = [];
  // The packs no level waits for (they come last, after those it does).
  const kNotAwaited = ['sounds', 'music', 'meanings'];
  const levelPacks = window.IdiomHuntLevelPacks((file) => versioned('packs/' + file));
  // The offline copy is made once they are all in, so that its downloads wait behind them.
  function loadLevelPacks() {
    const names = levelPackNames;
    levelPackNames = [];
    if (names.length === 0) keepOfflineCopy();
    levelPacks.load(names, names.filter((n) => !kNotAwaited.includes(n)).length, function (urls) {
      loadedPacks.push(...urls);
      Module._idiom_hunt_pack_arrived();
      if (levelPacks.left() > 0) return;
      keepOfflineCopy();
      keepPacksOffline();
    });
  }
  // The list of packs, and the pack every language's menu needs, come while the game's code
  // downloads and compiles, so that no round trip waits behind it.
  const packList = fetch(versioned('packs/packs.json')).then((r) => r.json());
  packList.catch(() => {});  // loadPacks says so, if it is ever asked
  const earlyPacks = { common: levelPacks.prefetch('common') };
  function addPackScript(name) {
    const script = document.createElement('script');
    script.src = versioned('packs/' + name + '.js');
    script.onload = packScriptDone;
    script.onerror = function () {
      console.error('idiom-hunt: cannot load the data pack ' + name);
      packScriptDone();
    };
    document.body.appendChild(script);
  }
  function loadPacks(names, later) {
    levelPackNames = later || [];
    packList
      .then((available) => {
        const wanted = names.filter((n) => available.indexOf(n) >= 0);
        packScriptsLeft = wanted.length;
        for (const name of wanted) {
          loadedPacks.push(versioned('packs/' + name + '.js'), versioned('packs/' + name + '.data'));
          if (earlyPacks[name]) earlyPacks[name].then(() => addPackScript(name));
          else addPackScript(name);
        }
        startWhenPacksAreIn();
      })
      .catch((error) => {
        console.error('idiom-hunt: cannot read the list of data packs:', error);
        couldNotLoad();
      });
  }
  function couldNotLoad() {
    showStatus('成语寻宝 could not load. Check the connection and reload.');
  }
  // A download cut off before the game starts (the wasm, a data pack) stops the loading with an
  // error nobody catches: the page says so rather than staying dark.
  window.addEventListener('error', () => started || couldNotLoad());
  function packScriptDone() {
    packScriptsLeft--;
    startWhenPacksAreIn();
  }
  function startWhenPacksAreIn() {
    if (!started && packScriptsLeft === 0 && dependenciesLeft === 0 && !checkingForUpdate) startGame();
  }

  // A first visit loads its packs before the service worker controls the page, so the worker
  // never sees them; once it is ready, it is told which packs this page loaded (it keeps those
  // of its own version).
  const loadedPacks = [];
  function keepPacksOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.ready
      .then((registration) => registration.active && registration.active.postMessage({ keep: loadedPacks }))
      .catch((error) => console.warn('idiom-hunt: the data packs are not kept offline:', error));
  }

  function startGame() {
    keepPacksOffline();
    started = true;
    store.started();
    showStatus('');
    Module._idiom_hunt_start();
    idiomHuntBack.attach(() => Module._idiom_hunt_back());
  }

  // The service worker keeps this version of the site for visits without a network. It is
  // registered once the level's packs are in, so that it does not compete with the game's own
  // downloads.
  // A visit with a worker first asks the server which version it has now; when that is a
  // newer one, the game does not start: the browser installs the new version, which takes
  // over as soon as it has its offline copy, and the page reloads into it. Files of the two
  // versions never mix.
  // The page asks with a plain request and leaves the browser's own check for the case of a
  // new version, before the game starts: a page that draws every frame can hold the browser's
  // check back for as long as it runs (and every later check behind it).
  const kVersionCheckMs = 1500;
  const kInstallMs = 15000;
  let checkingForUpdate = false;
  if ('serviceWorker' in navigator && navigator.serviceWorker.controller && navigator.onLine !== false) {
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (!started) location.reload();
    });
    checkingForUpdate = true;
    const checked = function () {
      if (!checkingForUpdate) return;
      checkingForUpdate = false;
      startWhenPacksAreIn();
    };
    const waitForCheck = setTimeout(checked, kVersionCheckMs);
    fetch('sw.js', { cache: 'no-store' })
      .then((response) => (response.ok ? response.text() : ''))
      .then((text) => {
        const served = (text.match(/const VERSION = '([^']+)'/) || [])[1];
        if (!served || served === VERSION || !checkingForUpdate) return checked();
        console.log('idiom-hunt: version ' + served + ' is out; installing it');
        clearTimeout(waitForCheck);
        setTimeout(checked, kInstallMs);  // it could not install: this version plays
        return navigator.serviceWorker.getRegistration().then((registration) => registration && registration.update());
      })
      .catch(checked);  // offline, or the server is away: this version plays
  }
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('idiom-hunt: no offline copy:', e));
  }

  // --- Page events ---------------------------------------------------------------------------
  // A page kept in the back-forward cache is frozen as it leaves: a copy of the store started
  // then stays open for writing while it is frozen, and every later page of the game waits
  // behind it (WebKit). Each committed write is copied already; only a page that goes for good
  // gets a last copy.
  let leaving = false;
  document.addEventListener('visibilitychange', function () {
    if (started) Module._idiom_hunt_page_visible(document.visibilityState === 'visible' ? 1 : 0);
    if (document.visibilityState === 'hidden' && !leaving) flushStore();
  });
  window.addEventListener('pagehide', function (event) {
    leaving = true;
    if (!event.persisted) flushStore();
  });
  window.addEventListener('pageshow', function () {
    leaving = false;
  });
  window.addEventListener('online', () => console.log('idiom-hunt: the browser is online'));
  window.addEventListener('offline', () => console.log('idiom-hunt: the browser is offline'));
  // No long-press menu, text selection, pinch or double-tap zoom over the game.
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // --- The game's module -----------------------------------------------------------------------
  window.Module = {
    canvas: canvas,
    preRun: [() => store.load(Module)],
    onAbort: () => started || couldNotLoad(),
    print: (text) => console.log(text),
    // The game's log: its errors as the console's errors, the rest as plain lines.
    printErr: (text) => (text.startsWith('[error]') ? console.error(text) : console.log(text)),
    locateFile: (path) => versioned(path.endsWith('.data') ? 'packs/' + path : path),
    idiomHuntLoadPacks: loadPacks,
    idiomHuntLevelPacksArriving: (pSoundsToo) =>
      (levelPackNames.length || levelPacks.left(pSoundsToo ? ['meanings'] : kNotAwaited) || dependenciesLeft ? 1 : 0),
    getPreloadedPackage: (url) => levelPacks.take(url),
    idiomHuntFlushStore: flushStore,
    idiomHuntLanguage: store.setLanguage,
    idiomHuntLevelWon: store.keepForGood,
    idiomHuntFirstFrame: function (startMs, frameMs) {
      api.firstFrameMs = performance.now();
      api.startMs = startMs;
      api.firstFrameCostMs = frameMs;
      loadLevelPacks();
    },
    idiomHuntAutoplayDone: function (line, code) {
      api.autoplayResult = line;
      api.autoplayExitCode = code;
    },
    idiomHuntRearmBack: () => idiomHuntBack.rearm(),
    idiomHuntStartFailed: function () {
      showStatus('成语寻宝 cannot start in this browser (it needs WebGL). The console says why.');
    },
    // The back key at the menu (back.js): the game goes on at the menu if the page stays.
    idiomHuntLeave: function () {
      flushStore();
      idiomHuntBack.leave();
    },
    monitorRunDependencies: function (left) {
      dependenciesLeft = left;
      startWhenPacksAreIn();
      // A level waiting behind the curtain sleeps until its files are in: any change wakes it.
      if (started) Module._idiom_hunt_wake();
    },
  };
  if (window.idiomHuntLoading) window.idiomHuntLoading.attach(window.Module);
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    showStatus('成语寻宝 lost its drawing surface. Reload the page.');
  });

  // --- One tab at a time -----------------------------------------------------------------------
  // The store belongs to one tab: a second tab waits until the first closes, then starts with
  // the newest store, so two tabs never write older records over newer ones.
  function loadGame() {
    const script = document.createElement('script');
    script.src = versioned('idiom-hunt.js');
    script.onerror = couldNotLoad;
    document.body.appendChild(script);
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
      if (lock) {
        loadGame();
        return new Promise(() => {});  // held while this page lives
      }
      showStatus('成语寻宝 is open in another tab. It starts here when that tab is closed.\n游戏已在另一个标签页中打开。');
      return navigator.locks.request(LOCK_NAME, function () {
        showStatus('');
        loadGame();
        return new Promise(() => {});
      });
    });
  } else {
    // Without Web Locks (a page served over plain http) tabs run side by side; each copy of the
    // store merges what the others stored.
    loadGame();
  }

})();
