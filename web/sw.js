// The page's service worker: precaches one build's files under a cache named by the build's content
// hash, and answers from it, so that the game starts and plays offline after one visit. A new build
// is a new worker with a new cache, filled before it takes over; the old cache is then dropped, so a
// page never mixes one build's script with another's WebAssembly.
//
// What it precaches: the page, its code and pictures, and the asset packages of the picture set the
// page registered it for ("sw.js?set=1" or "?set=2"): a visit downloads only the set it draws. A first
// visit's page has put what it downloaded into the cache already, so only what is not there is fetched.
const CACHE = '%CACHE%';
const SHELL = /*SHELL*/[];
const SETS = /*SETS*/{};
const SET = new URL(location.href).searchParams.get('set') || '1';
const FILES = SHELL.concat(...Object.values(SETS));

self.addEventListener('install', (event) => {
  // A new build takes over from the old one once the cache below is whole, without waiting for every
  // tab of the old to close. Only then: Chromium's skipWaiting() in a first install (nothing to skip)
  // leaves every later update check of the registration hanging.
  if (self.registration.active) self.skipWaiting();
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const wanted = SHELL.concat(SETS[SET] || SETS['1']);
    const missing = [];
    for (const name of wanted) if (!(await cache.match(name))) missing.push(name);
    // From the network, never from the HTTP cache: a stale file would be kept as this build's.
    await cache.addAll(missing.map((name) => new Request(name, {cache: 'reload'})));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name !== CACHE && name.startsWith('lumarine-')) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '') name = 'index.html';
  if (name === null || !FILES.includes(name)) return;
  // The page's "try again" after a damaged download asks the network first.
  const networkFirst = request.cache === 'reload' || request.cache === 'no-store';
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    if (networkFirst) {
      try {
        return await fetch(request);
      } catch (e) {
        // offline: what this build cached is the best answer left
      }
    }
    return (await cache.match(name)) || fetch(request);
  })());
});
