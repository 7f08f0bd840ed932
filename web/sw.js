// The page's service worker: precaches one build's files under a cache named by the build's content
// hash, and answers from it, so that the game starts and plays offline after one visit. A new build
// is a new worker with a new cache, filled before it takes over; the old cache is then dropped, so a
// page never mixes one build's script with another's WebAssembly.
//
// What it precaches: the page, its code and pictures, and the asset packages of one picture set: the
// one a first visit's page has put into the cache already (so nothing is downloaded twice), or for a
// new build the one the last build was played with. A package of the other set, asked for once the
// page's canvas calls for it, is kept as it comes.
const CACHE = '%CACHE%';
const SHELL = /*SHELL*/[];
const SETS = /*SETS*/{};
const PACKAGES = [].concat(...Object.values(SETS));
const FILES = SHELL.concat(PACKAGES);

// The picture set whose first package `cache` holds, or null.
async function setIn(cache) {
  for (const [set, names] of Object.entries(SETS))
    if (await cache.match(names[0])) return set;
  return null;
}

async function setInUse(cache) {
  const own = await setIn(cache);
  if (own) return own;
  for (const name of await caches.keys()) {
    if (name === CACHE || !name.startsWith('lumarine-')) continue;
    const old = await setIn(await caches.open(name));
    if (old) return old;
  }
  return '1';
}

self.addEventListener('install', (event) => {
  // A new build takes over from the old one once the cache below is whole, without waiting for every
  // tab of the old to close. Only then: Chromium's skipWaiting() in a first install (nothing to skip)
  // leaves every later update check of the registration hanging.
  if (self.registration.active) self.skipWaiting();
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const wanted = SHELL.concat(SETS[await setInUse(cache)]);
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
  // A package from the network is kept, so that the other picture set plays offline too once fetched
  // (the page checks every package against its size and hash, and fetches a bad one again past here).
  const keep = async (cache, response) => {
    if (response.ok && PACKAGES.includes(name)) await cache.put(name, response.clone());
    return response;
  };
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    if (networkFirst) {
      try {
        return await keep(cache, await fetch(request));
      } catch (e) {
        // offline: what this build cached is the best answer left
      }
    }
    return (await cache.match(name)) || keep(cache, await fetch(request));
  })());
});
