// Where this copy of the site lives on its host, and the names that keep it apart from other
// copies on the same host (a folder each, e.g. /game/ and /beta/): each copy has its own tab
// lock and its own store in the browser (the service worker scopes its caches the same way).
// A copy at the host's root keeps the names the site has always used, so a player's progress
// stays where it was.
'use strict';

(function () {
  const folder = new URL('.', location.href).pathname;
  const suffix = folder === '/' ? '' : folder;

  window.idiomHuntSite = {
    folder: folder,
    lockName: 'idiom-hunt-store' + suffix,
    // The browser store (emscripten's IDBFS) names its database after the folder it is mounted
    // on; every copy mounts the same one, so the name gets the copy's folder in front.
    scopeStore: function (idbfs) {
      if (!suffix) return;
      const open = idbfs.getDB;
      idbfs.getDB = function (name, callback) {
        return open.call(this, suffix + String(name).replace(/^\//, ''), callback);
      };
    },
  };
})();
