// The data packs a level needs (its pictures and the sounds), downloaded while the menu is on
// screen. Each pack's data is fetched first, again after a failure (waiting longer each time),
// and then its file_packager script runs, which finds the data already here through the
// runtime's getPreloadedPackage and puts the files in place.
'use strict';

window.IdiomHuntLevelPacks = function (pUrlOf) {
  const fetched = new Map();  // the data's address -> its bytes, until the pack's script takes them
  const left = [];  // the names of the packs whose scripts have not run yet

  function addScript(name, onDone) {
    const script = document.createElement('script');
    script.src = pUrlOf(name + '.js');
    script.onload = onDone;
    script.onerror = function () {
      console.warn('idiom-hunt: the data pack ' + name + ' did not load; trying again');
      script.remove();
      setTimeout(() => addScript(name, onDone), 2000);
    };
    document.body.appendChild(script);
  }

  function fetchPack(name, attempt, onDone) {
    const url = pUrlOf(name + '.data');
    fetch(url)
      .then((response) => {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then((data) => {
        fetched.set(url, data);
        addScript(name, onDone);
      })
      .catch((error) => {
        const seconds = Math.min(30, 2 ** attempt);
        console.warn('idiom-hunt: the data pack ' + name + ' did not arrive (' + error + '); trying again in ' + seconds + ' s');
        setTimeout(() => fetchPack(name, attempt + 1, onDone), seconds * 1000);
      });
  }

  return {
    // Starts the downloads, one after the other in the order given (the level's pictures
    // first, so that a level chosen early waits the least); pOnEach is called with each
    // pack's files' addresses once its script has run.
    load(pNames, pOnEach) {
      left.push(...pNames);
      const next = (index) => {
        if (index >= pNames.length) return;
        const name = pNames[index];
        fetchPack(name, 0, () => {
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
      return fetch(url)
        .then((response) => {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        })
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
