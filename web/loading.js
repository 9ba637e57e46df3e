// The loading screen: the page's own HTML shows the title and a bar before any script runs;
// this script moves the bar with the bytes of the game's files as they arrive, takes the screen
// away at the game's first frame, and offers to try again when a download failed.
//
// The bar counts each file's decoded bytes against the sizes the site build wrote below (the
// code, and the data packs of the player's script once the game names them). The wasm is
// fetched here, counted as it streams into the compiler; the data packs are counted from their
// own progress reports and, for any file fetched some other way, when it is complete.
'use strict';

(function () {
  const SIZES = __SIZES__;
  const panel = document.getElementById('loading');
  const bar = document.getElementById('progress');
  const status = document.getElementById('status');
  const retry = document.getElementById('retry');
  const FAILED = '成语寻宝 could not load. Check the connection and reload.';

  const received = new Map();  // site path -> decoded bytes so far
  let wanted = ['idiom-hunt.js', 'idiom-hunt.wasm'];
  let packsKnown = false;
  let shown = 0;

  function sitePath(url) {
    const u = new URL(url, location.href);
    const base = new URL('./', location.href).pathname;
    return u.pathname.startsWith(base) ? u.pathname.slice(base.length) : u.pathname;
  }

  // Until the game names its packs, the largest pack of each kind stands in for them.
  function expectedBytes() {
    let total = 0;
    for (const name of wanted) total += SIZES[name] || 0;
    if (!packsKnown) {
      const largest = {};
      for (const [name, size] of Object.entries(SIZES)) {
        const kind = (name.match(/^packs\/([a-z]+)-?/) || [])[1];
        if (kind) largest[kind] = Math.max(largest[kind] || 0, size);
      }
      for (const size of Object.values(largest)) total += size;
    }
    return total;
  }

  function update() {
    if (!bar) return;
    const downloads = (window.Module && window.Module.dataFileDownloads) || {};
    for (const [url, progress] of Object.entries(downloads)) note(url, progress.loaded);
    let done = 0;
    for (const bytes of received.values()) done += bytes;
    // The bar never goes back, and stays short of full until the game draws.
    shown = Math.max(shown, Math.min(0.98, done / Math.max(1, expectedBytes())));
    bar.value = shown;
  }

  function note(url, bytes) {
    const name = sitePath(url);
    const limit = SIZES[name] || bytes;
    received.set(name, Math.max(received.get(name) || 0, Math.min(bytes, limit)));
  }

  // Files that arrive complete (scripts, and anything not counted as it streams).
  if (window.PerformanceObserver) {
    try {
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) note(entry.name, entry.decodedBodySize || 0);
        update();
      }).observe({ type: 'resource', buffered: true });
    } catch (e) {
      // An old browser without resource timing: the bar moves with the wasm and the packs only.
    }
  }
  const timer = setInterval(update, 100);

  function showFailure() {
    clearInterval(timer);
    status.textContent = FAILED;
    status.hidden = false;
  }

  // Any "could not load" message on the status line, whoever wrote it, comes with a button that
  // loads the page again (the files that did arrive are kept by the browser).
  function offerRetry() {
    retry.hidden = !(status && !status.hidden && status.textContent.indexOf('could not load') >= 0);
  }
  if (status && retry) {
    new MutationObserver(offerRetry).observe(status, { childList: true, characterData: true, subtree: true, attributes: true });
    retry.addEventListener('click', () => location.reload());
  }

  // The wasm, fetched and compiled as it streams in, its bytes counted on a copy of the stream:
  // the compiler gets the response itself, which lets the browser keep the compiled code for
  // the next visit.
  function count(response, url) {
    if (!response.body) return;
    const reader = response.body.getReader();
    let bytes = 0;
    const next = () => reader.read().then(({ done, value }) => {
      if (done) return;
      bytes += value.byteLength;
      note(url, bytes);
      return next();
    });
    next().catch(() => {});  // a broken download shows in the compile's own failure
  }
  function instantiateWasm(imports, receive) {
    const url = window.Module.locateFile('idiom-hunt.wasm');
    fetch(url, { credentials: 'same-origin' })
      .then((response) => {
        if (!response.ok) throw new Error('HTTP ' + response.status + ' for ' + url);
        if (!WebAssembly.instantiateStreaming) {
          return response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
        }
        count(response.clone(), url);
        // A host that sends the wasm under another type gets it compiled whole instead.
        return WebAssembly.instantiateStreaming(response, imports).catch((error) => {
          console.warn('idiom-hunt: the wasm could not be compiled as it streamed:', error);
          return fetch(url, { credentials: 'same-origin' })
            .then((again) => again.arrayBuffer())
            .then((bytes) => WebAssembly.instantiate(bytes, imports));
        });
      })
      .then((result) => {
        update();
        receive(result.instance, result.module);
      })
      .catch((error) => {
        console.error('idiom-hunt: cannot load the game\'s code:', error);
        showFailure();
      });
    return {};
  }

  // Joins the game's module, which page.js made: the wasm is loaded here, the packs the game
  // asks for become part of the bar, and its first frame ends the loading screen.
  function attach(module) {
    module.instantiateWasm = instantiateWasm;
    const loadPacks = module.idiomHuntLoadPacks;
    module.idiomHuntLoadPacks = function (names) {
      wanted = wanted.concat(...names.map((n) => ['packs/' + n + '.js', 'packs/' + n + '.data']));
      packsKnown = true;
      update();
      return loadPacks.apply(this, arguments);
    };
    const firstFrame = module.idiomHuntFirstFrame;
    module.idiomHuntFirstFrame = function () {
      clearInterval(timer);
      if (bar) bar.value = 1;
      if (panel) panel.hidden = true;
      return firstFrame.apply(this, arguments);
    };
  }

  window.idiomHuntLoading = { attach: attach };
})();
