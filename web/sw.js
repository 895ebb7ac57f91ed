// The page's service worker: keeps one build of the game for offline play. web/publish.py
// writes the build's key in; a newly published build changes this file, so the browser installs
// the new worker, which takes over at once and drops the older builds' caches.
//
// The page asks for its files by key (index.wasm?v=KEY): those come from this build's cache
// when they are in it (the page puts in what it downloaded, so installing costs no second
// download). The page itself comes from the network when there is one, so a new build is
// played as soon as it is published, and from the cache offline.
'use strict';
const build = /*CELLBLOCK_BUILD*/null;
const cacheName = 'cellblock-' + build.key;
const page = 'index.html';
const files = [page, 'manifest.webmanifest', 'icon-192.png', 'icon-512.png']
  .concat(Object.keys(build.sizes).map((name) => name + '?v=' + build.key));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => Promise.all(files.map((file) =>
    cache.match(file).then((have) => have || cache.add(new Request(file, { cache: 'reload' })))))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('cellblock-') && name !== cacheName)
    .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() => caches.open(cacheName).then((cache) => cache.match(page))
      .then((cached) => cached || Response.error())));
    return;
  }
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(request).then((cached) =>
    cached || fetch(request))));
});
