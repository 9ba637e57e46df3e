// The offline copy of one version of the site. The shell is cached when this worker installs;
// the data packs a player's script needs are cached as the page first loads them, and a new
// version caches its own copies of the packs the old one had, so that it starts offline too.
// A new version takes over as soon as its copy is complete and deletes the old copy; a page of
// the old version that has not started its game yet reloads into the new one.
// Nothing is downloaded twice: the files of a version never change under their address, so the
// server lets the browser keep them, and the copy is made from what the page already loaded
// (the browser's own cache); the page and the other unversioned files are only asked whether
// they changed.
const VERSION = '__VERSION__';
const SHELL = __SHELL__;
// Each copy of the site on a host (a folder each) has caches of its own; the root's keep their
// old names.
const SCOPE = new URL(self.registration.scope).pathname;
const PREFIX = 'idiom-hunt-' + (SCOPE === '/' ? '' : SCOPE);
const CACHE = PREFIX + VERSION;
// A cache of this copy, not of one in a folder below it.
function isOurCache(key) {
  return key.startsWith(PREFIX) && !key.slice(PREFIX.length).includes('/');
}

// Every file of one build carries the build's version in its address (?v=...), except the
// page itself, its manifest and icons.
function versionOf(url) {
  return new URL(url).searchParams.get('v');
}

// The data packs an older copy holds, as the same packs of this version, for those this
// version still has.
async function packsOfOlderCopies(cache) {
  const listed = await cache.match('./packs/packs.json?v=' + VERSION);
  const available = listed ? await listed.json() : [];
  const urls = new Set();
  for (const key of await caches.keys()) {
    if (!isOurCache(key) || key === CACHE) continue;
    for (const request of await (await caches.open(key)).keys()) {
      const match = new URL(request.url).pathname.match(/\/packs\/([^/]+)\.(js|data)$/);
      if (match && available.includes(match[1])) urls.add('./packs/' + match[1] + '.' + match[2] + '?v=' + VERSION);
    }
  }
  return [...urls];
}

// A versioned file comes from the browser's cache when the page loaded it; an unversioned one
// is checked with the server first, so that a page of an older version is never kept.
function copyRequest(url) {
  return new Request(url, versionOf(new URL(url, self.location.href).href) === null ? { cache: 'no-cache' } : {});
}

// The page as the visitor opened it (its address may carry options), kept as './'.
async function cachePage(cache) {
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const scope = self.registration.scope;
  const opened = windows.map((w) => w.url).find((url) => url.startsWith(scope) && !url.includes('#'));
  const response = await fetch(copyRequest(opened || './'));
  if (!response.ok) throw new Error('the page answered ' + response.status);
  await cache.put('./', response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all([cachePage(cache), cache.addAll(SHELL.map(copyRequest))]);
    await cache.addAll((await packsOfOlderCopies(cache)).map(copyRequest));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => isOurCache(k) && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The page names the packs it loaded before this worker controlled it (a first visit).
self.addEventListener('message', (event) => {
  const urls = (event.data && Array.isArray(event.data.keep) ? event.data.keep : [])
    .map((url) => new URL(url, self.location.href).href)
    .filter((url) => versionOf(url) === VERSION);
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(urls.map((url) => cache.match(url).then((hit) => hit || cache.add(copyRequest(url)))))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page asks the server for its worker to learn the version out now: never from a copy.
  if (url.href === self.location.href) return;
  // The page's address carries the game's options; every address of the game's page is the one
  // page. Other pages of the site (the licences) are files like any other.
  const scope = new URL('./', self.location.href).pathname;
  const navigation = request.mode === 'navigate' && (url.pathname === scope || url.pathname === scope + 'index.html');
  // A file of another version is never answered with this version's bytes, nor those the
  // server has now: a page that mixed them would break.
  const version = versionOf(request.url);
  if (version !== null && version !== VERSION) {
    event.respondWith(Response.error());
    return;
  }
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(navigation ? './' : request, { ignoreSearch: navigation });
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok && !navigation) cache.put(request, response.clone());
    return response;
  }));
});
