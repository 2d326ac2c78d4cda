// The player's storage in the page, run inside the module before it starts (after page.js). The
// browser's database (IndexedDB) keeps, in one object store, one record for the settings and one
// for each of the log and events files, by name:
//
//   "settings"                     the settings, as the game writes them (values, when each key
//                                  changed, the resets): text
//   "sparkle-kitchen.log", ".1"    the capped files, whole: bytes
//   "analytics.jsonl", ".1"
//   "settings.corrupt-<time>"      a damaged settings record, set aside
//
// The game tells this side when to keep what: every save of the settings is one transaction,
// which reads what is kept, has the game merge it with its own (another tab may have written
// since) and writes the merge; the frames wait until it has ended, whether it was kept or failed.
// A capped file that changed is kept a little later, or at once when the page is hidden. Other
// tabs hear of a save and show it from their next scene on. Where the browser keeps nothing (no
// IndexedDB, a private mode that refuses it), or for a replay on fresh progress, everything lasts
// for the visit only.
(function () {
  'use strict';
  const kDatabase = 'sparkle-kitchen';
  const kVersion = 1;
  const kStore = 'kept';
  const kSettings = 'settings';
  const kFolder = '/save';         // where the game has its capped files
  const kAnswerMs = 3000;          // a database that has not answered by then has failed
  const kLazyMs = 2000;            // how long a log or events line may wait to be kept
  const kChannel = 'sparkle-kitchen-settings';
  // The folder of the game's earlier pages, which kept a copy of their files in the database of
  // the file system they mounted: read once, when nothing else is kept yet.
  const kEarlierDatabase = '/save';
  const kEarlierStore = 'FILE_DATA';

  const page = Module.skPage;

  // A small sign in a corner for a grown-up: the child needs none of it. Its words show for a
  // while when it comes or changes; the sign alone stays while the trouble lasts.
  // `words` words it in the page's language, again when the language changes.
  const kWordsMs = 10000;
  let quietTimer = null;
  let noticeWords = null;
  page.showWords(() => {
    const box = document.getElementById('storage-notice');
    if (box && noticeWords) box.querySelector('span').textContent = noticeWords();
  });
  function notice(kind, words) {
    const box = document.getElementById('storage-notice');
    if (!box) return;
    clearTimeout(quietTimer);
    if (kind === null) {
      box.hidden = true;
      delete box.dataset.kind;
      noticeWords = null;
      return;
    }
    if (box.dataset.kind === kind && !box.hidden) return;
    box.dataset.kind = kind;
    noticeWords = words;
    box.querySelector('span').textContent = words();
    box.classList.remove('quiet');
    box.hidden = false;
    quietTimer = setTimeout(() => box.classList.add('quiet'), kWordsMs);
  }

  const describe = (e) => page.fileError(e) ??
    (e && (e.name || e.message) ? [e.name, e.message].filter(Boolean).join(': ') : String(e));

  // A request that answers later, or not at all: the promise settles by the time given.
  function within(ms, promise, what) {
    let timer;
    return Promise.race([promise, new Promise((_, no) => {
      timer = setTimeout(() => no(new Error(what + ' did not answer within ' + ms / 1000 + ' s')), ms);
    })]).finally(() => clearTimeout(timer));
  }
  const done = (request) => new Promise((ok, no) => {
    request.onsuccess = () => ok(request.result);
    request.onerror = () => no(request.error);
  });
  const ended = (transaction) => new Promise((ok, no) => {
    transaction.oncomplete = () => ok();
    transaction.onabort = () => no(transaction.error || new Error('the transaction was aborted'));
  });

  const storage = {
    kept: false,          // false: progress lasts for the visit
    why: '',              // why not, when the browser keeps nothing
    db: null,
    settings: null,       // the kept settings record, read at the start
    chain: Promise.resolve(),  // the saves, one after another, in the order the game made them
    dirty: new Set(),     // capped files changed since they were last kept
    timer: null,
    channel: null,
    failing: false,       // the last save of the settings failed
    filesFailing: false,  // the last keeping of the capped files failed (told once)

    // Called before the game starts: opens the database (for live play and kept replays) and
    // reads what it keeps; the capped files go back into the game's folder.
    async start(keep) {
      FS.mkdirTree(kFolder);
      if (!keep) return;
      try {
        if (typeof indexedDB === 'undefined' || indexedDB === null)
          throw new Error('this browser has no IndexedDB');
        this.db = await within(kAnswerMs, this.open(), 'the browser\'s storage');
      } catch (e) {
        this.why = describe(e);
        notice('none', () => page.message('This browser keeps no progress here: it lasts for this visit.'));
        console.warn('storage: ' + this.why + '; progress lasts for this visit');
        return;
      }
      this.kept = true;
      try {
        await this.readAll();
      } catch (e) {
        console.warn('storage: cannot read what is kept: ' + describe(e));
      }
      this.listen();
    },

    open() {
      const request = indexedDB.open(kDatabase, kVersion);
      request.onupgradeneeded = () => request.result.createObjectStore(kStore);
      return done(request).then((db) => {
        // A newer page that changes the database's shape asks this one to let go.
        db.onversionchange = () => {
          db.close();
          this.db = null;
        };
        db.onclose = () => { if (this.db === db) this.db = null; };
        return db;
      });
    },

    async database() {
      if (this.db === null) this.db = await within(kAnswerMs, this.open(), 'the browser\'s storage');
      return this.db;
    },

    // A transaction on the kept records. A connection the browser closed under the page (its
    // storage cleared, say) is opened again, so that one closing does not fail every save after.
    async transaction(mode) {
      try {
        return (await this.database()).transaction(kStore, mode);
      } catch (e) {
        if (e.name !== 'InvalidStateError') throw e;
        this.db = null;
        return (await this.database()).transaction(kStore, mode);
      }
    },

    async readAll() {
      const transaction = this.db.transaction(kStore, 'readonly');
      const store = transaction.objectStore(kStore);
      const [keys, values] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
      keys.forEach((key, i) => {
        if (key === kSettings) this.settings = values[i];
        else if (isCappedFile(key)) FS.writeFile(kFolder + '/' + key, values[i]);
      });
      if (this.settings === null) await this.readEarlier();
    },

    // The earlier pages' files, when this page has kept nothing of its own yet. The earlier
    // database is only read, never made: a browser that has none keeps none.
    async readEarlier() {
      if (indexedDB.databases) {
        const all = await indexedDB.databases();
        if (!all.some((d) => d.name === kEarlierDatabase)) return;
      }
      const request = indexedDB.open(kEarlierDatabase);
      request.onupgradeneeded = () => request.transaction.abort();  // it was not there
      let db;
      try {
        db = await within(kAnswerMs, done(request), 'the earlier storage');
      } catch (e) {
        return;
      }
      try {
        if (!db.objectStoreNames.contains(kEarlierStore)) return;
        const store = db.transaction(kEarlierStore, 'readonly').objectStore(kEarlierStore);
        const entry = await done(store.get(kEarlierDatabase + '/settings.json'));
        if (entry && entry.contents) this.settings = new TextDecoder().decode(entry.contents);
        for (const name of ['sparkle-kitchen.log', 'sparkle-kitchen.log.1', 'analytics.jsonl', 'analytics.jsonl.1']) {
          const file = await done(store.get(kEarlierDatabase + '/' + name));
          if (file && file.contents) {
            FS.writeFile(kFolder + '/' + name, file.contents);
            this.dirty.add(name);
          }
        }
      } finally {
        db.close();
      }
    },

    // Another tab kept the settings: the game takes them up at its next scene.
    listen() {
      const heard = () => this.readSettings().then((text) => {
        if (typeof text === 'string') Module.ccall('skSettingsHeard', null, ['string'], [text]);
      }).catch((e) => console.warn('storage: cannot read what another tab kept: ' + describe(e)));
      if (typeof BroadcastChannel === 'function') {
        this.channel = new BroadcastChannel(kChannel);
        this.channel.onmessage = heard;
      } else {
        addEventListener('storage', (e) => { if (e.key === kChannel) heard(); });
      }
    },
    tellOtherTabs() {
      if (this.channel) return this.channel.postMessage('kept');
      try {
        localStorage.setItem(kChannel, String(Date.now()));
      } catch (e) {
        // no way to tell them: they see it at their next save
      }
    },

    async readSettings() {
      const store = (await this.transaction('readonly')).objectStore(kStore);
      return within(kAnswerMs, done(store.get(kSettings)), 'the browser\'s storage');
    },

    // Called by the game for every save of its settings: `mine` is its record. The answer goes
    // to the game as skSettingsKept(id, error, record) once the transaction has ended; true when
    // it is answered at once (nothing is kept beyond the visit).
    saveSettings(id, mine) {
      if (!this.kept) return true;
      this.chain = this.chain.then(() => this.keepSettings(mine)).then(
        (merged) => this.answer(id, null, merged),
        (e) => this.answer(id, describe(e), null));
      return false;
    },

    async keepSettings(mine) {
      const transaction = await this.transaction('readwrite');
      const store = transaction.objectStore(kStore);
      let merged = mine;
      const read = store.get(kSettings);
      read.onsuccess = () => {
        if (typeof read.result === 'string') {
          merged = Module.ccall('skSettingsMerge', 'string', ['string', 'string'], [read.result, mine]);
          // What is kept cannot be read: it is set aside, and this copy is kept in its place.
          if (merged === '') {
            store.put(read.result, kSettings + '.corrupt-' + new Date().toISOString());
            merged = mine;
          }
        }
        store.put(merged, kSettings);
      };
      await within(kAnswerMs, ended(transaction), 'the browser\'s storage');
      this.tellOtherTabs();
      return merged;
    },

    answer(id, error, merged) {
      if (error !== null) {
        notice('failing', () => page.message('Progress cannot be saved right now; it is kept while the game is open.'));
        this.failing = true;
      } else if (this.failing) {
        this.failing = false;
        notice(null);
      }
      Module.ccall('skSettingsKept', null, ['number', 'string', 'string'], [id, error, merged]);
    },

    // Called by the game when damaged settings were read: they are kept under a second name
    // before anything is written over them.
    keepAside(name, text) {
      if (!this.kept) return;
      this.chain = this.chain.then(async () => {
        const transaction = await this.transaction('readwrite');
        transaction.objectStore(kStore).put(text, name);
        await within(kAnswerMs, ended(transaction), 'the browser\'s storage');
      }).catch((e) => console.warn('storage: cannot keep ' + name + ' aside: ' + describe(e)));
    },

    // Called by the game when everything kept is forgotten: the damaged records set aside go too.
    forgetAside() {
      if (!this.kept) return;
      this.chain = this.chain.then(async () => {
        const transaction = await this.transaction('readwrite');
        const store = transaction.objectStore(kStore);
        for (const name of await done(store.getAllKeys()))
          if (String(name).startsWith(kSettings + '.corrupt-')) store.delete(name);
        await within(kAnswerMs, ended(transaction), 'the browser\'s storage');
      }).catch((e) => console.warn('storage: cannot forget the records set aside: ' + describe(e)));
    },

    // Called by the game after lines were added to a capped file or it was moved aside.
    fileChanged(path) {
      const name = path.startsWith(kFolder + '/') ? path.slice(kFolder.length + 1) : null;
      if (!this.kept || !isCappedFile(name)) return;
      this.dirty.add(name);
      if (this.timer === null) this.timer = setTimeout(() => this.keepFiles(), kLazyMs);
    },

    keepFiles() {
      clearTimeout(this.timer);
      this.timer = null;
      if (!this.kept || this.dirty.size === 0) return this.chain;
      const names = [...this.dirty];
      this.dirty.clear();
      this.chain = this.chain.then(async () => {
        const transaction = await this.transaction('readwrite');
        const store = transaction.objectStore(kStore);
        for (const name of names) {
          let bytes = null;
          try {
            bytes = FS.readFile(kFolder + '/' + name);
          } catch (e) {
            // gone: it is forgotten too
          }
          if (bytes === null) store.delete(name); else store.put(bytes, name);
        }
        await within(kAnswerMs, ended(transaction), 'the browser\'s storage');
        this.filesFailing = false;
      }).catch((e) => {
        if (!this.filesFailing) console.warn('storage: cannot keep the log and events: ' + describe(e));
        this.filesFailing = true;
        for (const name of names) this.dirty.add(name);  // tried again at their next change
      });
      return this.chain;
    },

    // Everything asked for so far has ended (a kept replay waits for it before its dump shows).
    idle() {
      return this.keepFiles().then(() => this.chain);
    },
  };

  function isCappedFile(name) {
    return ['sparkle-kitchen.log', 'sparkle-kitchen.log.1', 'analytics.jsonl', 'analytics.jsonl.1'].includes(name);
  }

  page.storage = storage;
  document.addEventListener('visibilitychange', () => { if (document.hidden) storage.keepFiles(); });
  addEventListener('pagehide', () => storage.keepFiles());

  // For tests: what the database keeps, read without changing it: the settings' values (null
  // when none are kept), the settings record as text, every record's name, and the capped
  // files' text.
  page.stored = async () => {
    const nothing = {values: null, record: null, names: [], files: {}};
    if (typeof indexedDB === 'undefined' || indexedDB === null) return nothing;
    if (indexedDB.databases && !(await indexedDB.databases()).some((d) => d.name === kDatabase))
      return nothing;
    // A connection of its own, whatever became of the game's.
    const request = indexedDB.open(kDatabase, kVersion);
    request.onupgradeneeded = () => request.result.createObjectStore(kStore);
    const db = await done(request);
    const store = db.transaction(kStore, 'readonly').objectStore(kStore);
    const [names, values] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
    db.close();
    const kept = {values: null, record: null, names, files: {}};
    names.forEach((name, i) => {
      if (name === kSettings) {
        kept.record = values[i];
        const parsed = JSON.parse(values[i]);
        kept.values = parsed.values ?? parsed;
      } else if (isCappedFile(name)) {
        kept.files[name] = new TextDecoder().decode(values[i]);
      }
    });
    return kept;
  };
})();
