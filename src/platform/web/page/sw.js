// Keeps every file of one build in a cache of its own, so that a second visit plays with the
// network off. A new build brings a new version: it caches its files and waits, so that a page
// playing goes on with the files it started with (a face or a catalogue it has yet to fetch
// included), until the page's next launch asks it to take over (page.js); it then drops the
// older caches. The faces of the languages written in other letters and the languages'
// catalogues are not fetched with the rest: each is kept once the page first asks for it. The
// build fills in the lines below.
const kVersion = '@VERSION@';
const kFiles = [@FILES@];
const kApart = [@APART_FILES@];
const kCache = 'sparkle-kitchen-' + kVersion;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((f) => new Request(f, {cache: 'reload'})))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('sparkle-kitchen-') && n !== kCache)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's files come from the cache (the page's address without its query is index.html);
// anything else (a test's replay) goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  let path = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (path === '') path = 'index.html';
  if (path !== null && kApart.includes(path)) {
    event.respondWith(caches.open(kCache).then((cache) => cache.match(path).then((hit) => hit ||
      fetch(event.request).then((answer) => {
        if (answer.ok) cache.put(path, answer.clone());
        return answer;
      }))));
    return;
  }
  if (path === null || !kFiles.includes(path)) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(path))
    .then((hit) => hit || fetch(event.request)));
});
