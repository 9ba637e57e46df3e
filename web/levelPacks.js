// The data packs a level needs (its pictures and the sounds), downloaded while the menu is on
// screen. Each pack's data and script are fetched together, again after a failure (waiting
// longer each time), and then its file_packager script runs, which finds the data already here
// through the runtime's getPreloadedPackage and puts the files in place. A pack's download does
// not wait for the script of the one before it, so the connection never waits on a script.
'use strict';

window.IdiomHuntLevelPacks = function (pUrlOf) {
  const fetched = new Map();  // the data's address -> its bytes, until the pack's script takes them
  const left = [];  // the names of the packs whose scripts have not run yet

  const downloads = new Map();  // pack name -> a promise of its script's text, its data in fetched

  function bytesOf(url, read) {
    return fetch(url).then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return read(response);
    });
  }

  function download(name, attempt = 0) {
    const dataUrl = pUrlOf(name + '.data');
    return Promise.all([bytesOf(dataUrl, (r) => r.arrayBuffer()), bytesOf(pUrlOf(name + '.js'), (r) => r.text())])
      .then(([data, script]) => {
        fetched.set(dataUrl, data);
        return script;
      })
      .catch((error) => {
        const seconds = Math.min(30, 2 ** attempt);
        console.warn('idiom-hunt: the data pack ' + name + ' did not arrive (' + error + '); trying again in ' + seconds + ' s');
        return new Promise((resolve) => setTimeout(resolve, seconds * 1000)).then(() => download(name, attempt + 1));
      });
  }

  // The downloads of pNames: the first pTogether side by side (what a level waits for, which
  // shares the connection the same, but with one round trip), each later one once every pack
  // before it is in.
  function downloadAll(pNames, pTogether) {
    let before = Promise.resolve();
    pNames.forEach((name, index) => {
      const together = index < pTogether;
      const done = (together ? Promise.resolve() : before).then(() => download(name));
      downloads.set(name, done);
      before = together ? Promise.all([before, done]) : done;
    });
  }

  // The pack's script runs from the text fetched with its data, under its own address for the
  // console and the debugger.
  function runScript(name, text) {
    const script = document.createElement('script');
    script.textContent = text + '\n//# sourceURL=' + new URL(pUrlOf(name + '.js'), location.href).href;
    document.body.appendChild(script);
    script.remove();
  }

  return {
    // Starts the downloads (see downloadAll), and runs the packs' scripts in the order given,
    // each once it is in; pOnEach is called with each pack's files' addresses once its script
    // has run.
    load(pNames, pTogether, pOnEach) {
      left.push(...pNames);
      downloadAll(pNames, pTogether);
      const next = (index) => {
        if (index >= pNames.length) return;
        const name = pNames[index];
        downloads.get(name).then((text) => {
          runScript(name, text);
          left.splice(left.indexOf(name), 1);
          pOnEach([pUrlOf(name + '.js'), pUrlOf(name + '.data')]);
          next(index + 1);
        });
      };
      next(0);
    },
    // Fetches a pack's data before its script is asked for; resolves once the data is here, or
    // could not be had (the pack's own script then fetches it).
    prefetch(pName) {
      const url = pUrlOf(pName + '.data');
      return bytesOf(url, (r) => r.arrayBuffer())
        .then((data) => fetched.set(url, data))
        .catch(() => {});
    },
    // How many packs have not run their scripts yet, those named in pExcept not counted.
    left: (pExcept = []) => left.filter((name) => !pExcept.includes(name)).length,
    // For the runtime: the bytes of a pack fetched here, handed over once.
    take(pUrl) {
      const data = fetched.get(pUrl) || null;
      fetched.delete(pUrl);
      return data;
    },
  };
};
