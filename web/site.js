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
    // The browser store names its database after the folder the game keeps its store in; every
    // copy uses the same folder, so the name gets the copy's folder in front.
    storeName: function (dir) {
      return suffix ? suffix + String(dir).replace(/^\//, '') : dir;
    },
  };
})();
