// The web app's service worker: keeps this build's files in a cache named by
// its version, so that the game opens and plays offline after the first
// visit. On the first visit nothing is fetched twice: the files the page
// downloads are kept as they pass, and once the game runs the page asks for
// the rest ("keep all"). A new build (another version here) fetches all its
// files beside the old ones and waits; the page lets it take over at its next
// start (web/shell.html) and tells the player, while playing, that it is
// ready. settings.conf is the operator's: from the network when it can, from
// the cache offline.
"use strict";
const version = "@VERSION@";
const files = /*@FILES@*/[];
const cacheName = "orchard-" + version;
const kept = new Set(files.map((name) => new URL(name, self.location).href));
kept.add(new URL("./", self.location).href);

async function keepAll() {
  const cache = await caches.open(cacheName);
  for (const address of kept) {
    if (!(await cache.match(address))) await cache.add(address);
  }
}

self.addEventListener("install", (event) => {
  // The first version starts at once; a later one waits with all its files.
  if (self.registration.active) event.waitUntil(keepAll());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("orchard-") && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
  if (event.data === "keep all") event.waitUntil(keepAll().catch(() => {}));
});

async function fromNetworkFirst(request) {
  const cache = await caches.open(cacheName);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    throw error;
  }
}

async function fromCacheFirst(request) {
  const cache = await caches.open(cacheName);
  // The page's address carries the game's options (?seed=7): one page for all.
  const root = new URL("./", self.location).href;
  const address = new URL(request.url);
  address.search = "";
  const game = request.mode === "navigate" && (address.href === root || address.href === root + "index.html");
  const found = await cache.match(game ? root : request);
  if (found) return found;
  const response = await fetch(request);
  if (response.ok && (game || kept.has(request.url))) await cache.put(game ? root : request, response.clone());
  return response;
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(url.pathname.endsWith("/settings.conf") ? fromNetworkFirst(event.request) : fromCacheFirst(event.request));
});
