// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the whole site on the first visit, so that it starts again without a network.
// The build writes the site's files and a hash of their content below: a changed site is
// a changed worker, which replaces the old copy. The program's module is kept apart, in
// a cache named after its own bytes, so that an update of the site that leaves the program
// as it is does not download it again (and leaves alone any compiled code a browser keeps
// with that cache).
'use strict';
const CACHE = 'kantenroller-@SITE_HASH@';
const FILES = [@SITE_FILES@];
const MODULE_CACHE = 'kantenroller-module-@MODULE_HASH@';
const MODULE = '@MODULE@';

self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all([
    caches.open(CACHE).then((cache) => cache.addAll(FILES)),
    caches.open(MODULE_CACHE).then((cache) => cache.match(MODULE)
      .then((kept) => kept || cache.add(MODULE))),
  ]));
  // Where the browser can route requests itself, the site's files come straight from
  // these caches: a later visit then does not wait for the worker to start.
  if (event.addRoutes) {
    const path = (file) => new URL(file, self.registration.scope).pathname.replace(/[:*?+(){}\\]/g, '\\$&');
    const at = (files) => ({ or: files.map((file) => ({
      urlPattern: new URLPattern({ pathname: path(file), search: '' }),
    })) });
    // A route the browser refuses leaves the worker to answer, as it does elsewhere.
    event.addRoutes([
      { condition: at([MODULE]), source: { cacheName: MODULE_CACHE } },
      { condition: at(FILES), source: { cacheName: CACHE } },
    ]).catch(() => {});
  }
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys
      .filter((key) => key.startsWith('kantenroller-') && key !== CACHE && key !== MODULE_CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const module = new URL(event.request.url).pathname.endsWith(`/${MODULE}`);
  event.respondWith(caches.open(module ? MODULE_CACHE : CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
