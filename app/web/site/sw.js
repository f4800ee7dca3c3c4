// The page's service worker: the whole game kept in one cache named after this build, so
// after one visit it starts and plays with the network off. A new build's worker fills its
// own cache first and takes over once no page of the old one is open (a page never mixes the
// files of two builds), then deletes every older cache. The big part of the
// assets is not fetched at install (it would race the page's own download of it): it is kept
// as the page fetches it through this worker (the page waits for the worker to take over).
'use strict';
const kVersion = '@VERSION@';
const kCache = 'tutu-' + kVersion;
const kFiles = [@FILES@];
const kKeptOnTheWay = ['tutu-rest.data'];

const fileName = (url) => new URL(url).pathname.split('/').pop();

self.addEventListener('install', (event) => {
  const now = kFiles.filter((f) => !kKeptOnTheWay.includes(f));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(now)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tutu-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cache first (the files of one build never change under their names), the network for
// anything else; a whole answer for a file kept on the way goes into the cache as it passes.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request).then((response) => {
      if (response.status === 200 && kKeptOnTheWay.includes(fileName(event.request.url)))
        cache.put(event.request, response.clone()).catch((err) => console.warn('tutu: not kept offline: ' + err));
      return response;
    }))));
});
