// The offline copy of one version of the site. The shell is cached when this worker installs;
// the data packs a player's script needs are cached as the page first loads them. A new
// version installs beside the old one and, once no page uses the old one, deletes its cache.
const VERSION = '__VERSION__';
const SHELL = __SHELL__;
const CACHE = 'idiom-hunt-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('idiom-hunt-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address carries the game's options; every address of the page is the one page.
  const navigation = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(navigation ? './' : request, { ignoreSearch: navigation });
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok && !navigation) cache.put(request, response.clone());
    return response;
  }));
});
