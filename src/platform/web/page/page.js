// The page's side of the game, run inside the module before it starts: it reads the address,
// opens the player's storage (storage.js), starts the game and shows in the page what the game
// has to say.
//
//   index.html                      the game, with progress kept in the browser's storage
//   index.html?scene=N&seed=S       the same, starting at scene N (build index or name), and
//                                   with seed S (the parents' gate asks its questions in order)
//   index.html?scene=N&replay=FILE&seed=S
//                                   plays FILE, a file beside the page, as the headless game
//                                   does, as fast as it can, on fresh progress that lasts for the
//                                   visit, and writes the state dump into <pre id="state-dump">;
//                                   with &keep=1 it plays on the kept progress instead, as a
//                                   player would, and keeps what it changes.
//
// FILE is a relative path inside the page's folder (subfolders allowed), fetched from the page's
// own address: a scheme, a host, "..", an absolute path or a backslash is refused, naming the
// parameter. A replay's `dump` and `screenshot` lines write into its own scratch folder only.
(function () {
  'use strict';
  const kSaveDir = '/save';        // the player's folder: the capped log and events files
  const kReplayDir = '/replay';    // a replay's script and its outputs (memory only)
  const kFreshDir = '/fresh';      // the player's folder of a replay on fresh progress
  const kGameMessage = 'sparkle-kitchen: ';
  const kMaxReplayName = 200;

  const params = new URLSearchParams(location.search);
  const page = {firstFrameMs: null};
  Module.skPage = page;

  // The page's own words for a grown-up (its labels, its messages) are the game's messages,
  // each written as message() around one literal (however long) so that the build finds it:
  // Module.skPageLanguages holds every language's translations, from the game's catalogues.
  // The page speaks the game's language: the game says which when it starts and when a grown-up
  // changes it; until then the page takes the first of the browser's languages that the game
  // has, by the game's own rule (engine/text/Languages.cpp).
  const languages = Module.skPageLanguages;
  function browserLanguage() {
    
    for (const wanted of navigator.languages || [navigator.language || '']) {
      const tag = wanted.toLowerCase().replace(/_/g, '-');
      const exact = languages.find((l) => l.code.toLowerCase() === tag);
      if (exact) return exact;
      if (/^zh-(hant|tw|hk|mo)/.test(tag)) continue;  // not the simplified characters
      const alone = languages.find((l) => l.code.toLowerCase().split('-')[0] === tag.split('-')[0]);
      if (alone) return alone;
    }
    return languages[0];
  }
  let language = browserLanguage();
  // Everything that shows words, each said again when the language changes.
  const wordings = [];
  function showWords(show) {
    wordings.push(show);
    show();
  }
  function speak(code) {
    const chosen = languages.find((l) => l.code === code) || languages[0];
    if (chosen === language && document.documentElement.lang === chosen.code) return;
    language = chosen;
    document.documentElement.lang = chosen.code;
    wordings.forEach((show) => show());
  }
  page.speak = speak;
  page.showWords = showWords;
  page.language = () => language.code;

  // An English message in the page's language, its placeholders ("%s", or "%2$s" for the
  // second) filled in from `args` as the game fills them.
  function message(english, ...args) {
    let next = 0;
    return (language.texts[english] || english).replace(/%(%|([1-9])\$s|s)/g, (all, what, n) => {
      if (what === '%') return '%';
      const index = n ? Number(n) - 1 : next;
      next = index + 1;
      return index < args.length ? String(args[index]) : '';
    });
  }
  page.message = message;

  // The message box: the game's own lines as it writes them, the page's in its language.
  const said = [];
  const showSaid = () => {
    const box = document.getElementById('message');
    box.textContent = said.map((line) => (typeof line === 'function' ? line() : line)).join('\n');
    box.hidden = said.length === 0;
  };
  wordings.push(showSaid);
  // `line` is a text as it stands, or a function that words it in the page's language.
  function say(line) {
    said.push(line);
    showSaid();
  }
  page.say = say;

  // The game's file system in the page says only "FS error" and a number: a reader gets words.
  const kFileErrors = {2: 'not allowed', 20: 'something is there already', 28: 'not a valid name',
    31: 'it is a folder', 37: 'the name is too long', 44: 'no such file or folder',
    51: 'no room left', 54: 'part of the path is not a folder', 55: 'the folder is not empty',
    63: 'not allowed', 69: 'the folder is read-only'};
  page.fileError = (e) => e && typeof e.errno === 'number' && e.message === 'FS error'
    ? 'the page\'s files: ' + (kFileErrors[e.errno] ?? 'error ' + e.errno) : null;

  Module.canvas = document.getElementById('canvas');
  Module.noInitialRun = true;
  Module.print = (text) => console.log(text);
  // The game's own messages are single lines that start with its name: those are for the reader.
  Module.printErr = (text) => {
    console.error(text);
    if (text.startsWith(kGameMessage)) say(text.slice(kGameMessage.length));
  };
  Module.onAbort = (what) => say(() => message('The game stopped: %s', what));

  // Browsers hold a page's sound until the player has touched, clicked or pressed a key, and
  // some let it go only in the handler of such an event: the game's sound, open from the start,
  // is let go at the first one (the music then starts from its beginning).
  const letSoundGo = () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;  // (the optimiser knows no ?.)
    if (context && context.state === 'suspended') context.resume().catch(() => {});
  };
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown'])
    addEventListener(type, letSoundGo, {capture: true});

  // What the game is doing (time, frames, pause, scene, voices, settings) and where in the canvas it
  // shows a world point or an object, for tests and benchmarks.
  const ask = (name, types = [], args = []) => JSON.parse(Module.ccall(name, 'string', types, args));
  page.status = () => ask('skPageStatus');
  page.pointAt = (x, y) => ask('skPagePointAt', ['number', 'number'], [x, y]);
  page.pointOf = (name) => ask('skPagePointOf', ['string'], [name]);

  // What the first download leaves out, fetched into the game's folder when the game first
  // needs it: the faces of the languages written in other letters (Greek, Arabic, Hindi,
  // Chinese, Japanese), drawn once there, and every language's catalogue, spoken once there.
  // The service worker keeps each for offline play.
  const kGameData = '/data';  // where the page packs the game's data (cmake/Web.cmake)
  const wait = (ms) => new Promise((done) => setTimeout(done, ms));
  function fetchBytes(path, tries = 3) {
    return fetch(path)
      .then((answer) => answer.ok ? answer.arrayBuffer() : Promise.reject(new Error(answer.status)))
      .catch((error) => tries > 1 ? wait(2000).then(() => fetchBytes(path, tries - 1)) : Promise.reject(error));
  }
  function putInGameData(path, bytes) {
    FS.mkdirTree(kGameData + '/' + path.replace(/\/[^/]*$/, ''));
    FS.writeFile(kGameData + '/' + path, new Uint8Array(bytes));
  }
  const coming = new Map();  // what is on its way, by path
  const fetched = new Set();
  function fetchApart(path) {
    if (!coming.has(path)) {
      coming.set(path, fetchBytes(path).then((bytes) => {
        putInGameData(path, bytes);
        fetched.add(path);
      }).finally(() => coming.delete(path)));
    }
    return coming.get(path);
  }
  // What came before the service worker took the page over (a first visit, a new build) is
  // fetched once more through it, so that it is kept for offline play too.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.addEventListener('controllerchange',
      () => fetched.forEach((path) => fetch(path).catch(() => {})));
  }
  const complain = (path) => (error) =>
    console.error(path + ' cannot be fetched: ' + (page.fileError(error) ?? error));
  page.fetchFont = (name) => fetchApart('fonts/' + name).catch(complain('fonts/' + name));
  page.fetchCatalogue = (name) => fetchApart('locale/' + name)
    .then(() => Module._skPageCatalogueArrived(), complain('locale/' + name));
  const catalogues = () => languages.filter((l) => l.catalogue).map((l) => 'locale/' + l.catalogue);
  // The browser's language comes beside the game's own download, so that the game speaks it
  // from its first frame; a language chosen in the corner comes when the game asks for it.
  const firstCatalogue = language.catalogue ? 'locale/' + language.catalogue : null;
  const firstCatalogueBytes = firstCatalogue && fetchBytes(firstCatalogue);

  // Called by the game after its first frame.
  page.frameShown = () => {
    page.firstFrameMs = performance.now();
    document.documentElement.dataset.frame = 'shown';
  };

  // The full-screen button never covers the game: it sits in a letterbox bar when one is wide
  // enough, and otherwise in the game's top left corner, where no button, pop-up or ad's close
  // lies (the corner's first half unit across and down).
  const kAspect = 1.5;  // the game's own shape, which it letterboxes itself to
  function placeFullscreen() {
    const button = document.getElementById('fullscreen');
    const w = innerWidth, h = innerHeight;
    const gameW = Math.min(w, h * kAspect), gameH = gameW / kAspect;
    const barX = (w - gameW) / 2, barY = (h - gameH) / 2;
    const unit = gameH / 6;  // pixels per world unit
    let size = 44, left, top;
    if (barX >= size + 16) {
      left = (barX - size) / 2;
      top = 8;
    } else if (barY >= size + 16) {
      left = barX + 8;
      top = (barY - size) / 2;
    } else {
      size = Math.max(28, Math.min(44, 0.4 * unit));
      left = barX + 0.04 * unit;
      top = barY + 0.04 * unit;
    }
    Object.assign(button.style, {left: `${left}px`, top: `${top}px`, width: `${size}px`,
                                 height: `${size}px`, padding: `${size * 0.18}px`});
  }
  page.placeFullscreen = placeFullscreen;
  showWords(() => {
    document.getElementById('fullscreen').setAttribute('aria-label', message('Full screen'));
    document.getElementById('turn').setAttribute('aria-label', message('Turn your device'));
  });
  speak(language.code);
  for (const type of ['resize', 'orientationchange', 'fullscreenchange'])
    addEventListener(type, placeFullscreen);
  placeFullscreen();

  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());  // pinch zoom on iOS
  document.getElementById('fullscreen').addEventListener('click', (e) => {
    e.currentTarget.blur();
    const root = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (root.requestFullscreen) root.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
  });

  function showDump(path) {
    const pre = document.createElement('pre');
    pre.id = 'state-dump';
    try {
      pre.textContent = FS.readFile(path, {encoding: 'utf8'});
    } catch (e) {
      pre.dataset.missing = 'true';  // the run ended before it could write one; the message says why
    }
    document.body.appendChild(pre);
  }

  // Why the address's replay cannot be one, or null. A replay is a file of the page's own folder
  // (subfolders allowed): whatever could lead elsewhere is refused before anything is fetched.
  function refusedReplay(name) {
    const shown = JSON.stringify(name.length > 80 ? name.slice(0, 80) + '…' : name);  // one line
    const why = (text) => 'replay: ' + shown + ' ' + text +
      '; a replay is a file beside the page, named by a relative path';
    if (name === '') return 'replay: no file is named';
    if (name.length > kMaxReplayName) return why('is longer than ' + kMaxReplayName + ' characters');
    if (name.includes('\\')) return why('has a backslash');
    if (/^[A-Za-z][A-Za-z0-9+.-]*:/.test(name)) return why('names a scheme');
    if (name.startsWith('//')) return why('names a host');
    if (name.startsWith('/')) return why('is an absolute path');
    if (name.split('/').some((part) => part === '..' || part === '.')) return why('leaves its folder ("..")');
    if (!/^[A-Za-z0-9_.\-/]+$/.test(name) || name.endsWith('/') || name.includes('//'))
      return why('is not a file name of letters, digits, "_", "-", "." and "/"');
    return null;
  }

  async function fetchReplay(file) {
    const url = new URL(file, location.href);
    const folder = new URL('.', location.href);
    if (url.origin !== location.origin || !url.pathname.startsWith(folder.pathname))
      throw new Error('replay: "' + file + '" is not beside the page');
    let response;
    try {
      response = await fetch(url, {cache: 'no-store', credentials: 'same-origin', redirect: 'error'});
    } catch (e) {
      throw new Error(file + ': cannot fetch the replay (' + e.message + ')');
    }
    if (!response.ok) throw new Error(file + ': cannot fetch the replay (HTTP ' + response.status + ')');
    return new Uint8Array(await response.arrayBuffer());
  }

  // A replay runs as the headless game does, in one go, then the dump goes into the page. Its
  // outputs go into its scratch folder (the game refuses any other); a kept replay's saves end
  // after it has run, and the dump waits for them.
  async function playReplay(file, keep) {
    const bytes = await fetchReplay(file);
    // A replay plays in one go, as on the desktop: every language's catalogue and face is there
    // before it starts (data/fonts.json lists the faces).
    const faces = JSON.parse(FS.readFile(kGameData + '/fonts.json', {encoding: 'utf8'})).faces
      .filter((face) => !face.withThePage).map((face) => 'fonts/' + face.file);
    await Promise.all([...catalogues(), ...faces].map(fetchApart));
    try {
      FS.mkdirTree(kReplayDir + '/' + file.replace(/[^/]*$/, ''));
      FS.writeFile(kReplayDir + '/' + file, bytes);
    } catch (e) {
      throw new Error(file + ': cannot keep the replay to play it (' + (page.fileError(e) ?? e.message) + ')');
    }
    FS.chdir(kReplayDir);  // so that the game's messages name the file as the address does
    const args = ['--headless', '--replay', file, '--dump-state', 'state-dump.json',
                  '--data-dir', keep ? kSaveDir : kFreshDir];
    for (const name of ['scene', 'seed'])
      if (params.has(name)) args.push('--' + name, params.get(name));
    const started = performance.now();
    const status = Module.callMain(args);
    page.replayMs = performance.now() - started;  // for the benchmarks
    await page.storage.idle();
    showDump(kReplayDir + '/state-dump.json');
    document.documentElement.dataset.exit = String(status);
  }

  function play() {
    const args = ['--data-dir', kSaveDir];
    // The system's wish for less motion sets "Less motion" until a grown-up chooses.
    if (matchMedia('(prefers-reduced-motion: reduce)').matches) args.push('--reduced-motion');
    for (const name of ['scene', 'seed'])
      if (params.has(name)) args.push('--' + name, params.get(name));
    const status = Module.callMain(args);
    if (status !== 0) document.documentElement.dataset.exit = String(status);
  }

  // What the address asks for, checked before anything is opened or fetched.
  const replay = params.get('replay');
  const keep = params.get('keep');
  const refused = keep !== null && keep !== '1' ? 'keep: "' + keep + '" is not 1'
    : replay !== null ? refusedReplay(replay) : null;
  if (refused !== null) {
    say(refused);
    document.documentElement.dataset.exit = '2';
  }
  // Live play keeps its progress; a replay keeps it only when asked to.
  const kept = refused === null && (replay === null || keep === '1');

  // Beside the data package's own step, which is queued here too.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency('player storage');
    page.storage.start(kept).finally(() => removeRunDependency('player storage'));
    if (firstCatalogueBytes) {
      addRunDependency('catalogue');
      firstCatalogueBytes.then((bytes) => {
        putInGameData(firstCatalogue, bytes);
        fetched.add(firstCatalogue);
      }, complain(firstCatalogue)).finally(() => removeRunDependency('catalogue'));
    }
  });
  Module.onRuntimeInitialized = () => {
    if (refused !== null) return;
    if (replay === null) return play();
    playReplay(replay, kept).catch((e) => {
      say(e.message);
      document.documentElement.dataset.exit = '2';
    });
  };

  // A new version of the page: the service worker keeps every file of one version. The page asks
  // for a newer one at its start and whenever it is left (hidden), so a visit left open for days
  // hears of it too; a newer one waits, installed, until the next launch takes it (the game plays
  // on meanwhile on the files it started with), and that launch loads the page again from it
  // before the game starts.
  function takeNewerVersion() {
    const workers = navigator.serviceWorker;
    if (!workers) return;
    addRunDependency('newer version');
    let going = false;
    const warn = (e) => console.warn('offline play: ' + e);
    const go = (registration) => {
      if (going) return;
      going = true;
      removeRunDependency('newer version');
      if (!registration) return workers.register('sw.js', {updateViaCache: 'none'}).catch(warn);
      // (How many questions were answered, for the page test.)
      page.versionChecks = 0;
      const ask = () => registration.update().then(() => page.versionChecks++, warn);
      ask();
      document.addEventListener('visibilitychange', () => { if (document.hidden) ask(); });
    };
    workers.getRegistration().then((registration) => {
      if (!registration || !registration.waiting || !workers.controller) return go(registration);
      workers.addEventListener('controllerchange', () => location.reload());
      registration.waiting.postMessage('take over');
      setTimeout(() => go(registration), 3000);  // a version that does not take over: this one plays
    }, () => go(null));
  }
  Module.preRun.push(takeNewerVersion);
})();
