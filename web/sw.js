// The page's service worker: keeps this build's files so that the page
// starts offline after one visit. The page itself is asked of the network
// first (a new build arrives at the next load) and comes from the cache only
// when the network fails; every other file carries the build's version in
// its address and comes from the cache (or the network, for a newer build's
// page that an older worker still serves). The build writes its version and
// file list here.
'use strict';
var kVersion = '@VERSION@';
var kCache = 'morvane-' + kVersion;
var kFiles = [@FILES@];

// A new build's worker waits until no page of the old build is open (the
// old pages keep their files), then drops the old cache.
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(kFiles);
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('morvane-') === 0 && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // The page's address may carry a test run's arguments: the page is one.
    event.respondWith(fetch(request).catch(function () {
      return caches.match('./', { cacheName: kCache });
    }));
    return;
  }
  // A file of this build asked for the first time (the music, fetched when a
  // track is first needed) is kept too, so that it plays offline later.
  var ours = new URL(request.url).searchParams.get('v') === kVersion;
  event.respondWith(caches.match(request, { cacheName: kCache }).then(function (kept) {
    if (kept) return kept;
    return fetch(request).then(function (answer) {
      if (ours && answer.ok) {
        var copy = answer.clone();
        caches.open(kCache).then(function (cache) { return cache.put(request, copy); });
      }
      return answer;
    });
  }));
});
