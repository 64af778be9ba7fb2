// The web app's service worker: keeps this build's files so that the game
// opens and plays offline after the first visit, and fetches each file once.
// One cache, "orchard", holds every file under its address and the digest of
// its content (orchard.wasm?v=DIGEST; the page under its build's version), so
// a new build fetches only the files that changed and keeps the others.
// On a first visit the page downloads the big files itself and puts them
// here (web/shell.html), whether or not this worker controls it yet; once the
// game runs, the page asks for the rest ("keep all"). A new build waits, with
// all its files, until the page lets it take over at its next start.
// settings.conf is the operator's: from the network when it can, from the
// cache offline.
"use strict";
const version = "@VERSION@";
// Each file's digest; "./" is the page itself.
const files = /*@FILES@*/{};
const cacheName = "orchard";
const scope = new URL("./", self.location).href;
// Whole addresses, as the cache gives back its requests' ("./" is the scope itself).
const keyOf = (name) => new URL(name === "settings.conf" ? name : name + "?v=" + files[name], scope).href;
const keys = new Set(Object.keys(files).map(keyOf));

// The file of this build a request asks for (the page for "./" and
// "index.html" with any options in the address), or none.
function nameOf(request) {
  const address = new URL(request.url);
  if (address.origin !== self.location.origin || !address.href.startsWith(scope)) return null;
  address.search = "";
  const name = address.href.slice(scope.length);
  if (name === "" || name === "index.html") return "./";
  return name in files ? name : null;
}

async function keepAll() {
  const cache = await caches.open(cacheName);
  for (const name of Object.keys(files)) {
    if (await cache.match(keyOf(name))) continue;
    // Past the browser's HTTP cache: what is kept must be this build's file.
    const response = await fetch(new URL(name, scope), { cache: "no-cache" });
    if (!response.ok) throw new Error(name + ": " + response.status);
    await cache.put(keyOf(name), response);
  }
}

self.addEventListener("install", (event) => {
  // The first version starts at once and leaves the line to the page's
  // downloads; a later one waits with all its files.
  if (self.registration.active) event.waitUntil(keepAll());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    // Earlier builds kept a cache per version.
    for (const name of await caches.keys()) if (name.startsWith("orchard-")) await caches.delete(name);
    const cache = await caches.open(cacheName);
    for (const request of await cache.keys()) if (!keys.has(request.url)) await cache.delete(request);
    await self.clients.claim();
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
  if (event.data === "keep all") event.waitUntil(keepAll().catch((error) => console.info("Orchard: offline copy incomplete (" + error + ")")));
});

async function fromNetworkFirst(request, key) {
  const cache = await caches.open(cacheName);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(key, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(key);
    if (kept) return kept;
    throw error;
  }
}

async function fromCacheFirst(request, key) {
  const cache = await caches.open(cacheName);
  const found = await cache.match(key);
  if (found) return found;
  const response = await fetch(request);
  if (response.ok) await cache.put(key, response.clone());
  return response;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const name = nameOf(event.request);
  if (name === null) return;
  const key = keyOf(name);
  event.respondWith(name === "settings.conf" ? fromNetworkFirst(event.request, key) : fromCacheFirst(event.request, key));
});
