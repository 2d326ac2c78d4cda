// The game in a real browser: serves the page on 127.0.0.1, plays it in headless Chromium (one
// browser, one profile) and checks it against the desktop game.
//
//   node page.test.mjs <site folder> <desktop game binary>
//
// - every level walkthrough and the whole-game replay end in the same state as the desktop's
//   headless run (byte-identical dumps are reported; agreement to 1e-4 is required), and each
//   page's dump has the digest stored for that walkthrough (tests/replays/end-dumps.sha256);
// - bad input gets the desktop's messages, in the page;
// - the menu and a level are drawn, and the full-screen button covers nothing of the game;
// - every icon the manifest names is there at its size;
// - a hidden page holds its game time and its sound, and both go on when it is shown again;
// - a page opened upright holds the game from its start, the window's focus included, and it
//   plays once the device is turned;
// - an unlock won in live play is kept by a reload the moment the game goes on after it, and
//   two tabs that open different levels keep both;
// - progress survives a reload, the log and the events files keep their cap across it, and a
//   damaged settings record is set aside;
// - a database the browser closed under the page is opened again by the next save; full
//   storage (a quota of one byte) holds nothing up and a grown-up is told; the change is
//   kept once there is room; without IndexedDB the game plays on progress that lasts the visit;
// - a hostile address (a scheme, a host, "..", an absolute path, a backslash, a very long name,
//   a replay that writes outside its folder) is refused and leaves what is kept as it was;
// - a newer build is taken at the launch after the visit that found it;
// - with the browser's language set to Japanese and to Arabic, the game speaks it: the parents'
//   gate's words look as the desktop draws them in that language, and not as in English, and
//   the page's own words are in it too; a language chosen in the corner wins over the browser's;
// - with the server stopped, a second visit plays from the service worker's cache, in the
//   language of a first visit too;
// - the page's files are sent brotli- or gzip-compressed, as the browser takes them.
// Exit status 0 when every check passed, 1 otherwise; 77 (skipped) when there is no page built.
import {spawnSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {holdSoundUntilTouched, launchBrowser, serve, sourceDir as source} from './harness.mjs';

const [site, game] = process.argv.slice(2).map((p) => path.resolve(p));
if (!site || !game) {
  console.error('usage: node page.test.mjs <site folder> <desktop game binary>');
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.log(`skipped: no page in ${site} (make web-build builds it)`);
  process.exit(77);
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'sk-page-'));
const replays = path.join(source, 'tests/replays');
const sceneNames = JSON.parse(fs.readFileSync(path.join(source, 'data/scenes/build.json'))).scenes.map((s) => s.name);
// A walkthrough named after a scene starts there; the shell's and the whole game's at the menu.
const walkthroughs = fs.readdirSync(replays).map((f) => path.basename(f, '.replay'))
  .filter((name) => sceneNames.includes(name) || name === 'Shell' || name === 'WholeGame').sort();

// The stored digests of the walkthroughs' end dumps, by walkthrough ("<digest>  <name>.json").
const storedDigests = Object.fromEntries(
  fs.readFileSync(path.join(replays, 'end-dumps.sha256'), 'utf8').split('\n').filter((l) => l.trim())
    .map((l) => l.trim().split(/\s+/)).map(([digest, file]) => [file.replace(/\.json$/, ''), digest]));

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok' : 'FAILED'} - ${what}${!ok && detail ? '\n    ' + detail : ''}`);
  if (!ok) failures++;
}

// --- the server: the page's folder, the replays beside it, and files this test writes ---
const server = await serve(site, {'/replays/': replays, '/scratch/': scratch});
const origin = `http://127.0.0.1:${server.address().port}`;

// --- the desktop game, for the states and messages to agree with ---
function native(args) {
  const data = fs.mkdtempSync(path.join(scratch, 'data-'));
  const dump = path.join(data, 'dump.json');
  const run = spawnSync(game, ['--headless', '--data-dir', data, '--dump-state', dump, ...args],
    {encoding: 'utf8', cwd: source});
  return {status: run.status, stderr: run.stderr.trim(), dump: fs.existsSync(dump) ? fs.readFileSync(dump, 'utf8') : null};
}

// Where two dumps part, to 1e-4 for numbers; null when they agree.
function difference(a, b, at = '') {
  if (typeof a === 'number' && typeof b === 'number') return Math.abs(a - b) <= 1e-4 ? null : `${at}: ${a} vs ${b}`;
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return `${at}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
  if (typeof a !== 'object' || a === null) return a === b ? null : `${at}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
  const keys = Array.isArray(a) ? [...Array(Math.max(a.length, b.length)).keys()] : [...new Set([...Object.keys(a), ...Object.keys(b)])];
  for (const k of keys) {
    const d = difference(a[k], b[k], `${at}/${k}`);
    if (d) return d;
  }
  return null;
}

// --- the browser: one, with one profile, for every check ---
const browser = await launchBrowser(fs.mkdtempSync(path.join(scratch, 'profile-')));
const page = await browser.newPage();
await page.setViewport({width: 1200, height: 800});
await holdSoundUntilTouched(page);
const pageErrors = [];
page.on('pageerror', (e) => pageErrors.push(e.message));

const kWait = {timeout: 120000};
async function open(query) {
  await page.goto(`${origin}/index.html${query}`);
}
async function replayInPage(query) {
  await open(query);
  await page.waitForSelector('html[data-exit]', kWait);
  return page.evaluate(() => ({
    exit: Number(document.documentElement.dataset.exit),
    dump: document.getElementById('state-dump')?.textContent ?? null,
    message: document.getElementById('message').textContent,
  }));
}
async function playing(query = '') {
  await open(query);
  await page.waitForSelector('html[data-frame]', kWait);
}
const status = (p = page) => p.evaluate(() => Module.skPage.status());
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Polls the game until `done(status)` holds; the game's own clock paces the live checks, so a
// slow machine only makes them slower.
async function until(done, what, ms = 30000, p = page) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(4)) {
    const s = await status(p);
    if (await done(s)) return s;
  }
  throw new Error(`timed out waiting until ${what}`);
}
const nextFrame = async (p = page) => {
  const frame = (await status(p)).frames;
  await until((s) => s.frames > frame, 'the next frame', 30000, p);
};

// What the browser's storage keeps (the page's read-only view), and records put there as a
// player's earlier visits would have left them (null removes one).
const stored = (p = page) => p.evaluate(() => Module.skPage.stored());
const putRecords = (records) => page.evaluate((records) => new Promise((done, fail) => {
  const open = indexedDB.open('sparkle-kitchen', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('kept');
  open.onerror = () => fail(open.error);
  open.onsuccess = () => {
    const transaction = open.result.transaction('kept', 'readwrite');
    for (const [name, value] of Object.entries(records)) {
      const store = transaction.objectStore('kept');
      if (value === null) store.delete(name);
      else store.put(name === 'settings' ? value : new TextEncoder().encode(value), name);
    }
    transaction.oncomplete = () => { open.result.close(); done(); };
    transaction.onabort = () => fail(transaction.error);
  };
}), records);
// Taps the named object with the mouse, at the page's own pace, once it shows.
async function tapLive(name, p = page) {
  let at = null;
  for (const end = Date.now() + 10000; at === null && Date.now() < end; await sleep(20))
    at = await p.evaluate((n) => Module.skPage.pointOf(n), name);
  if (at === null) throw new Error(`no object ${name} to tap`);
  await p.mouse.move(...at);
  await p.mouse.down();
  await nextFrame(p);
  await p.mouse.up();
  await nextFrame(p);
}

// Plays a walkthrough live, with the mouse, at the page's own pace: waits in game time, drags
// one step a frame, taps on the named object where the page shows it.
async function playLive(name, p = page) {
  const lines = fs.readFileSync(path.join(replays, `${name}.replay`), 'utf8').split('\n')
    .map((l) => l.trim()).filter((l) => l && !l.startsWith('#')).map((l) => l.split(/\s+/));
  const pointAt = (x, y) => p.evaluate((x, y) => Module.skPage.pointAt(x, y), x, y);
  const commands = {
    async wait(seconds) {
      const end = (await status(p)).time + Number(seconds);
      await until((s) => s.time >= end, `${seconds} s of game time`, 30000, p);
    },
    tap: (name) => tapLive(name, p),
    async drag(...numbers) {
      const [x1, y1, x2, y2, seconds] = numbers.map(Number);
      await p.mouse.move(...await pointAt(x1, y1));
      await p.mouse.down();
      await nextFrame(p);
      const steps = Math.max(1, Math.round(seconds * 60));
      for (let i = 1; i <= steps; i++) {
        await p.mouse.move(...await pointAt(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps));
        await nextFrame(p);
      }
    },
    async up() {
      await p.mouse.up();
      await nextFrame(p);
    },
  };
  for (const [command, ...args] of lines) {
    if (!commands[command]) throw new Error(`${name}: "${command}" is not played live`);
    await commands[command](...args);
  }
}

// Headless Chromium never hides a tab: the page is told it is hidden as a browser tells it.
const setHidden = (hidden) => page.evaluate((hidden) => {
  if (hidden) {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
  } else {
    delete document.visibilityState;
    delete document.hidden;
  }
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// One file as the server sends it to a browser that says `accept`: its encoding and raw bytes.
const fetchRaw = (name, accept) => new Promise((done, fail) => {
  http.get(`${origin}/${name}`, {headers: accept ? {'Accept-Encoding': accept} : {}}, (res) => {
    const parts = [];
    res.on('data', (c) => parts.push(c));
    res.on('end', () => done({encoding: res.headers['content-encoding'] ?? null, type: res.headers['content-type'],
      bytes: Buffer.concat(parts)}));
  }).on('error', fail);
});

try {
  // The page's files go compressed to a browser that takes brotli or gzip, as they are to one
  // that takes neither, and each decodes to the file itself.
  const decoders = {br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync};
  for (const name of ['index.html', 'sparkle-kitchen.js', 'sparkle-kitchen.wasm', 'sparkle-kitchen.data']) {
    const original = fs.readFileSync(path.join(site, name));
    for (const [accept, expected] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['', null]]) {
      const sent = await fetchRaw(name, accept);
      const decoded = sent.encoding ? decoders[sent.encoding](sent.bytes) : sent.bytes;
      check(sent.encoding === expected && decoded.equals(original) &&
        (expected === null || sent.bytes.length < original.length / 2),
      `${name} is sent ${expected ?? 'as it is'} to a browser that takes "${accept}"`,
      `${sent.encoding}, ${sent.bytes.length} bytes for ${original.length}`);
    }
  }
  check((await fetchRaw('sparkle-kitchen.wasm', 'br')).type === 'application/wasm', 'the wasm is sent as wasm');
  // Home screens: every icon the manifest names is on the site, at the size it states.
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  for (const icon of manifest.icons) {
    const file = path.join(site, icon.src);
    const bytes = fs.existsSync(file) ? fs.readFileSync(file) : null;
    const size = bytes === null ? 'missing'
      : icon.type === 'image/png' ? `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}` : 'any';
    check(size === icon.sizes, `the manifest's ${icon.purpose ?? 'any'} icon ${icon.src} is there at ${icon.sizes}`, size);
  }

  // Walkthroughs: the page's end state against the desktop's.
  let identical = 0;
  for (const name of walkthroughs) {
    const scene = sceneNames.includes(name) ? name : '0';
    const desktop = native(['--scene', scene, '--replay', path.join(replays, `${name}.replay`), '--seed', '1']);
    const web = await replayInPage(`?scene=${scene}&replay=replays/${name}.replay&seed=1`);
    const d = web.dump === null || desktop.dump === null ? 'no dump'
      : difference(JSON.parse(desktop.dump), JSON.parse(web.dump));
    check(desktop.status === 0 && web.exit === 0 && d === null, `walkthrough ${name} ends as on the desktop`,
      d ?? `exit ${web.exit} (desktop ${desktop.status}) ${web.message}`);
    if (web.dump === desktop.dump) identical++;
    const digest = web.dump === null ? 'no dump' : crypto.createHash('sha256').update(web.dump).digest('hex');
    check(digest === storedDigests[name], `walkthrough ${name} ends with its stored digest`,
      `${digest}  ${name}.json (stored ${storedDigests[name]})`);
  }
  console.log(`# ${identical} of ${walkthroughs.length} walkthrough dumps are byte-identical`);

  // Bad input: the desktop's own message, shown in the page.
  fs.writeFileSync(path.join(scratch, 'bad.replay'), 'wait 1\njump 2 3\n');
  const bad = [
    {what: 'a replay that cannot be fetched', query: '?scene=4&replay=replays/Nowhere.replay',
      expect: 'replays/Nowhere.replay: cannot fetch the replay (HTTP 404)'},
    {what: 'a replay line the game cannot read', query: '?scene=4&replay=scratch/bad.replay',
      nativeArgs: ['--scene', '4', '--replay', 'scratch/bad.replay']},
    {what: 'a scene that is not in the build list', query: '?scene=77&replay=replays/Level1.replay',
      nativeArgs: ['--scene', '77', '--replay', 'tests/replays/Level1.replay']},
    {what: 'a seed that is not a number', query: '?scene=4&replay=replays/Level1.replay&seed=x',
      nativeArgs: ['--scene', '4', '--replay', 'tests/replays/Level1.replay', '--seed', 'x']},
  ];
  for (const c of bad) {
    let expect = c.expect;
    if (c.nativeArgs) {
      // The desktop reads the same relative path from the source folder; give it the file there.
      const args = c.nativeArgs.map((a) => a === 'scratch/bad.replay' ? path.relative(source, path.join(scratch, 'bad.replay')) : a);
      expect = native(args).stderr.replace(/^sparkle-kitchen: /, '').replaceAll(path.relative(source, scratch), 'scratch');
    }
    const web = await replayInPage(c.query);
    check(web.exit !== 0 && web.message === expect, `${c.what}: the page says so`,
      `page: "${web.message}" (exit ${web.exit}), expected "${expect}"`);
  }

  // Drawing: the menu and a level fill the page with the game's art.
  for (const [what, query] of [['the menu', '?scene=0'], ['a level', '?scene=4']]) {
    await playing(query);
    await new Promise((r) => setTimeout(r, 1500));  // the scene's art in and its first tweens run
    const shot = await page.screenshot({encoding: 'base64'});
    fs.writeFileSync(path.join(scratch, `${what.replace(/ /g, '-')}.png`), Buffer.from(shot, 'base64'));
    const stats = await page.evaluate(async (png) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const counts = new Map();
      for (let i = 0; i < pixels.length; i += 4) {
        const key = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3;
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
      return {colours: counts.size, commonest: Math.max(...counts.values()) / (pixels.length / 4)};
    }, shot);
    check(stats.colours > 200 && stats.commonest < 0.5, `${what} is drawn`,
      `${stats.colours} colours, the commonest covers ${(stats.commonest * 100).toFixed(1)}%`);
  }

  // The browser's language is the game's: the gate's title and question in Japanese and in
  // Arabic, their face fetched when first needed, as the desktop draws them.
  const gateOnTheDesktop = (lang) => {
    const shot = path.join(scratch, `gate-${lang}.png`);
    fs.writeFileSync(path.join(scratch, 'gate.replay'), 'wait 1\ntap ParentsButton\nwait 1\n');
    const data = fs.mkdtempSync(path.join(scratch, 'data-'));
    spawnSync(game, ['--headless', '--lang', lang, '--data-dir', data, '--replay',
      path.join(scratch, 'gate.replay'), '--screenshot', shot]);
    return fs.readFileSync(shot).toString('base64');
  };
  // How far two screenshots differ where the gate's words are (its title and question): the
  // mean difference of 8-pixel squares' brightness, 0 to 255.
  const wordsApart = (a, b) => page.evaluate(async (a, b) => {
    const squares = async (png) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
      const canvas = new OffscreenCanvas(1200, 800);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0, 1200, 800);
      const pixels = context.getImageData(200, 168, 800, 176).data;
      const out = new Float32Array(100 * 22);
      for (let i = 0; i < pixels.length; i += 4) {
        const x = (i / 4) % 800, y = Math.floor(i / 4 / 800);
        out[Math.floor(y / 8) * 100 + Math.floor(x / 8)] +=
          (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3 / 64;
      }
      return out;
    };
    const [p, q] = [await squares(a), await squares(b)];
    return p.reduce((sum, v, i) => sum + Math.abs(v - q[i]), 0) / p.length;
  }, a, b);
  // The page's own words (its buttons' labels) as the language's catalogue has them.
  const translated = (lang, english) => {
    const po = fs.readFileSync(path.join(source, 'po', `${lang.replace('-', '_')}.po`), 'utf8');
    const at = po.indexOf(`msgid ${JSON.stringify(english)}\nmsgstr "`);
    return at < 0 ? null : JSON.parse(po.slice(at).split('\n')[1].slice('msgstr '.length));
  };
  const pageWords = (tab) => tab.evaluate(() => ({
    language: Module.skPage.status().language, lang: document.documentElement.lang,
    fullScreen: document.getElementById('fullscreen').getAttribute('aria-label'),
    turn: document.getElementById('turn').getAttribute('aria-label')}));
  const speaksAll = (words, lang) => words.language === lang && words.lang === lang &&
    words.fullScreen === translated(lang, 'Full screen') && words.turn === translated(lang, 'Turn your device');
  const english = gateOnTheDesktop('en');
  for (const lang of ['ja', 'ar']) {
    const speaker = await browser.newPage();
    await speaker.setViewport({width: 1200, height: 800});
    await holdSoundUntilTouched(speaker);
    await speaker.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, 'languages', {get: () => [l, 'en']});
      Object.defineProperty(navigator, 'language', {get: () => l});
    }, lang);
    await speaker.goto(`${origin}/index.html?scene=0`);
    await speaker.waitForSelector('html[data-frame]', kWait);
    const said = await speaker.evaluate(() => Module.skPage.status().language);
    const words = await pageWords(speaker);
    check(speaksAll(words, lang), `with the browser in ${lang} the page's own words are in ${lang}`,
      JSON.stringify(words));
    const button = await speaker.evaluate(() => Module.skPage.pointOf('ParentsButton'));
    await speaker.mouse.click(...button);
    await sleep(1500);  // the gate in, and its face fetched
    const shot = await speaker.screenshot({encoding: 'base64'});
    fs.writeFileSync(path.join(scratch, `page-gate-${lang}.png`), Buffer.from(shot, 'base64'));
    await speaker.close();
    const desktop = gateOnTheDesktop(lang);
    const same = await wordsApart(shot, desktop), unlike = await wordsApart(shot, english);
    check(said === lang && same < 4 && unlike > 2 * same,
      `with the browser in ${lang} the gate speaks ${lang} as on the desktop (its words ` +
      `${same.toFixed(2)} apart from the desktop's, ${unlike.toFixed(2)} from English)`, `language ${said}`);
  }

  // The corner's choice wins in the page as in the game: a grown-up picks German (the gate's
  // first question with seed 1 is 8 × 3) in a browser that prefers Japanese, and from then on
  // the game and the page's own words speak German.
  {
    const context = await browser.createBrowserContext();
    const chooser = await context.newPage();
    await chooser.setViewport({width: 1200, height: 800});
    await chooser.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', {get: () => ['ja']});
      Object.defineProperty(navigator, 'language', {get: () => 'ja'});
    });
    fs.writeFileSync(path.join(scratch, 'corner.replay'), 'wait 1\ntap ParentsButton\nwait 1\n' +
      'tap GateDigit2\ntap GateDigit4\nwait 1\ntap CornerLanguage\nwait 0.5\ntap Language4\nwait 0.5\n');
    await chooser.goto(`${origin}/index.html?scene=0&seed=1&replay=scratch/corner.replay&keep=1`);
    await chooser.waitForSelector('html[data-exit]', kWait);
    await chooser.goto(`${origin}/index.html?scene=0`);
    await chooser.waitForSelector('html[data-frame]', kWait);
    const words = await pageWords(chooser);
    check(speaksAll(words, 'de'), "the corner's German wins over the browser's Japanese, in the page's own words too",
      JSON.stringify(words));
    await context.close();
  }

  // The full-screen button covers nothing of the game: in a letterbox bar where there is one
  // wide enough, else inside the game's top left half unit, where nothing lies.
  await playing('?scene=0');
  for (const [width, height] of [[1200, 800], [600, 400], [844, 390], [1024, 768]]) {
    await page.setViewport({width, height});
    await nextFrame();
    await nextFrame();  // the game has seen the new size
    const at = await page.evaluate(() => {
      const r = document.getElementById('fullscreen').getBoundingClientRect();
      return {button: [r.left, r.top, r.right, r.bottom], corner: Module.skPage.pointAt(-4.5, 3),
              free: Module.skPage.pointAt(-4.0, 2.5), far: Module.skPage.pointAt(4.5, -3)};
    });
    const [l, t, r, b] = at.button;
    const outside = r <= at.corner[0] || b <= at.corner[1] || l >= at.far[0] || t >= at.far[1];
    const inFreeCorner = l >= at.corner[0] && t >= at.corner[1] && r <= at.free[0] && b <= at.free[1];
    check((outside || inFreeCorner) && r - l >= 28, `the full-screen button covers nothing at ${width}x${height}`,
      JSON.stringify(at));
  }
  await page.setViewport({width: 1200, height: 800});

  // The music waits for the first touch and starts from its beginning then.
  await playing('?scene=0');
  const music = (s) => s.voices.find((v) => v.sounding && v.position > 0)?.position ?? null;
  const ready = await until((s) => s.voices.some((v) => v.sounding), 'the music is made');
  await until((s) => s.time > ready.time + 0.5, 'the menu has played on a while');
  const waited = await status();
  await page.keyboard.press('Shift');
  const heard = await until((s) => music(s) !== null, 'the music sounds');
  check(waited.voices[0].position < 0.1 * waited.rate && music(heard) - waited.voices[0].position < 1.0 * heard.rate,
    'the music waits for the first touch and starts from its beginning', JSON.stringify([waited, heard]));

  // A hidden page: game time and the music stand still, and go on when the page is shown.
  // (How far time ran before the hide took hold depends on how busy the machine is: the bound
  // only says that it held at once, not after seconds.)
  const hiddenAt = Date.now();
  await setHidden(true);
  await sleep(100);
  const held = await status();
  const ranOn = (Date.now() - hiddenAt) / 1000 + 0.2;
  await sleep(500);
  const stillHeld = await status();
  await setHidden(false);
  check(held.paused && held.time === stillHeld.time && held.frames === stillHeld.frames &&
    held.time - heard.time < ranOn, 'a hidden page holds its game time', JSON.stringify([held, stillHeld, ranOn]));
  check(music(held) !== null && music(held) === music(stillHeld), 'a hidden page holds its sound',
    JSON.stringify([held.voices, stillHeld.voices]));
  const shown = await until((s) => !s.paused && s.time > stillHeld.time + 0.2 &&
    music(s) > music(stillHeld), 'shown again', 20000).catch(() => null);
  check(shown !== null, 'shown again, its time and sound go on', JSON.stringify(await status()));

  // Opened upright, the page shows its picture asking to turn the device and the game waits, even
  // when the window gains the focus (as at a first touch); turned, it plays.
  await page.setViewport({width: 390, height: 844});
  await open('?scene=0');
  await page.waitForFunction(() => Module.skPage.status && Module.skPage.status() !== null, kWait);
  await sleep(500);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  await sleep(500);
  const upright = await status();
  check(upright.paused && upright.time === 0 && upright.frames === 0 &&
    upright.voices.every((v) => v.position === 0), 'a page opened upright holds the game from its start',
  JSON.stringify(upright));
  await page.setViewport({width: 1200, height: 800});
  const turned = await until((s) => !s.paused && s.time > 0.2, 'turned to landscape', 20000).catch(() => null);
  check(turned !== null, 'turned, the game plays', JSON.stringify(await status()));

  // Played without a finger: Space presses the intro's "Next", and so does a gamepad's A (a
  // virtual pad, as the browser's Gamepad API shows one once a button is pressed); the keys never
  // scroll the page.
  const virtualPad = () => page.evaluate(() => {
    const pad = {id: 'Virtual pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
      axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
    navigator.getGamepads = () => [pad, null, null, null];
    const connected = new Event('gamepadconnected');
    connected.gamepad = pad;
    window.dispatchEvent(connected);
    window.skVirtualPad = (button, down) => {
      pad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
      pad.timestamp++;
    };
  });
  for (const [what, press] of [
    ['Space', async () => page.keyboard.press('Space')],
    ["a gamepad's A", async () => {
      await virtualPad();
      await nextFrame();
      await page.evaluate(() => window.skVirtualPad(0, true));
      await nextFrame();
      await nextFrame();
      await page.evaluate(() => window.skVirtualPad(0, false));
    }],
  ]) {
    await playing('?scene=1');
    await until((s) => s.time > 1.7, 'the intro plays and its "Next" has come in');
    await page.keyboard.press('ArrowDown');  // no button to move to, and nothing scrolls
    await press();
    const left = await until((s) => s.scene === 'LoadingS', `the intro left with ${what}`, 10000).catch(() => null);
    const scrolled = await page.evaluate(() => window.scrollX !== 0 || window.scrollY !== 0);
    check(left !== null && !scrolled, `${what} presses the intro's "Next" in the page`, JSON.stringify(await status()));
  }

  // The browser's wish for less motion is the game's, until a grown-up chooses.
  for (const value of ['reduce', 'no-preference']) {
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value}]);
    await playing('?scene=12');
    const s = await status();
    check(s.calmMotion === (value === 'reduce'), `prefers-reduced-motion: ${value} sets Less motion so`,
      JSON.stringify(s));
  }
  await page.emulateMediaFeatures([]);

  // An unlock won in live play is stored before the game goes on: the page reloads itself at
  // the first frame after the one that wrote it, and the unlock is still there. Meanwhile a
  // second tab opened level 3: both are kept, and this tab shows the other's from its next scene.
  await playing('?scene=LevelDrying');
  check((await stored()).values?.Level2Lock === undefined, 'live play starts with level 2 closed');
  const other = await browser.newPage();
  await other.goto(`${origin}/index.html?scene=DishesRack&replay=replays/DishesRack.replay&keep=1`);
  await other.waitForSelector('html[data-exit]', kWait);
  await other.close();
  // Polled every animation frame, in the page, so that the reload comes within a frame.
  await page.evaluate(() => {
    let writtenIn = null;
    const poll = () => {
      const s = Module.skPage.status();
      if (writtenIn === null && s.settings.Level2Lock === 1) writtenIn = s.frames;
      if (writtenIn !== null && s.frames > writtenIn) {
        sessionStorage.setItem('reloadedAfter', String(s.frames - writtenIn));
        sessionStorage.setItem('settingsThen', JSON.stringify(s.settings));
        return location.reload();
      }
      requestAnimationFrame(poll);
    };
    requestAnimationFrame(poll);
  });
  let navigated = false;
  const reloaded = page.waitForNavigation(kWait).then(() => { navigated = true; });
  // The reload ends the walkthrough wherever it is; anything else that stops it is a failure.
  await playLive('LevelDrying').catch(async (e) => {
    await Promise.race([reloaded, sleep(10000)]);
    if (!navigated) throw e;
  });
  await reloaded;
  await page.waitForSelector('html[data-frame]', kWait);
  const after = await page.evaluate(() => ({reloadedAfter: sessionStorage.getItem('reloadedAfter'),
    settingsThen: JSON.parse(sessionStorage.getItem('settingsThen'))}));
  const bothTabs = (await stored()).values ?? {};
  check(after.reloadedAfter === '1' && bothTabs.Level2Lock === 1,
    'an unlock won live is kept by a reload at the first frame after it', JSON.stringify(after));
  check(bothTabs.Level2Lock === 1 && bothTabs.Level3Lock === 1,
    'two tabs opening different levels keep both', JSON.stringify(bothTabs));
  check(after.settingsThen.Level3Lock === 1, 'the other tab\'s level shows from the next scene on',
    JSON.stringify(after.settingsThen));

  // The log and the events file, filled to just under their cap, go on in a new file at the next
  // lines; after a reload the storage holds the older file whole and the new one.
  const kCap = 1024 * 1024;
  const capped = ['sparkle-kitchen.log', 'analytics.jsonl'];
  const filler = (() => {
    // One byte short of the cap, so that the next line of any length starts the new file.
    const line = JSON.stringify({event: 'filler', params: {}}) + '\n';
    const lines = line.repeat(Math.floor((kCap - 1) / line.length) - 2);
    const padded = (n) => JSON.stringify({event: 'filler', params: {pad: 'x'.repeat(n)}});
    return lines + padded(kCap - 2 - lines.length - padded(0).length) + '\n';
  })();
  await putRecords(Object.fromEntries(capped.map((f) => [f, filler])));

  // Progress: the levels that play opened are in the browser's storage after a reload at once.
  const kept = await replayInPage('?scene=0&replay=replays/WholeGame.replay&keep=1');
  const opened = kept.dump === null ? {} : JSON.parse(kept.dump).settings;
  check(kept.exit === 0 && opened.Level2Lock === 1 && opened.Level3Lock === 1,
    'the whole game, played on the kept progress, opens levels 2 and 3', JSON.stringify(opened));
  await playing();
  const keptNow = await stored();
  check(difference(opened, keptNow.values) === null, 'after a reload the opened levels are still open',
    JSON.stringify(keptNow.values));
  for (const f of capped) {
    const older = keptNow.files[f + '.1'], newer = keptNow.files[f];
    check(older === filler && newer?.length > 0 && newer.length <= kCap && !newer.includes('"filler"'),
      `${f} at its cap goes on in a new file, both kept by a reload`,
      `older ${older?.length}, newer ${newer?.length}`);
  }
  // A damaged settings record is set aside, what can be read of it is kept, and the game plays.
  await putRecords({settings: '{"Level2Lock": 1, oops'});
  await playing();
  await until((s) => s.frames > 2, 'the game plays');
  const aside = await stored();
  check(aside.names.some((n) => n.startsWith('settings.corrupt-')) && aside.values?.Level2Lock === 1,
    'a damaged settings record is kept aside and what it held is kept', JSON.stringify(aside.names));

  // The browser closes the database under the page (its storage cleared, say): the next save
  // opens it again and is kept, with no sign.
  await playing('?scene=0&seed=1');
  await page.evaluate(() => Module.skPage.storage.db.close());
  await tapLive('ParentsButton');
  for (const d of [2, 4]) await tapLive('GateDigit' + d);  // the first question of seed 1: 8 × 3
  await tapLive('CornerOpenAll');
  await nextFrame();
  const reopened = await stored();
  check(reopened.values?.Level5Lock === 1 &&
    await page.evaluate(() => document.getElementById('storage-notice').hidden),
  'a save after the browser closed the database opens it again and is kept', JSON.stringify(reopened.values));

  // Full storage (a quota of one byte): a level's end opening the next one, and "Open every
  // level" in the parents' corner, are kept in memory, the game goes on and a grown-up is told;
  // once there is room the change is kept, and the sign goes. (Each in a context of its own: the
  // browser lets an origin that has kept records before grow past the quota.)
  const fullStorage = [
    ['a level\'s end', '?scene=LevelDrying&seed=1', 'Level2Lock', (p) => playLive('LevelDrying', p)],
    ['"Open every level"', '?scene=0&seed=1', 'Level5Lock', async (p) => {
      await tapLive('ParentsButton', p);
      for (const d of [2, 4]) await tapLive('GateDigit' + d, p);  // the first question of seed 1: 8 × 3
      await tapLive('CornerOpenAll', p);
    }],
  ];
  for (const [what, query, key, play] of fullStorage) {
    const fresh = await browser.createBrowserContext();
    const full = await fresh.newPage();
    await full.setViewport({width: 1200, height: 800});
    await full.goto(`${origin}/index.html${query}`);
    await full.waitForSelector('html[data-frame]', kWait);
    const cdp = await full.target().createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
    // (A game that waits for its storage for ever stops the play here.)
    const played = await play(full).then(() => true, (e) => e.message);
    const goesOn = await status(full);
    // (A level's end goes through the loading screen to the level selection.)
    const later = await until((s) => s.time >= goesOn.time + 1 && s.scene !== 'LoadingS',
      'a second more of play, past the loading screen', 15000, full).catch(() => status(full));
    const sign = () => full.evaluate(() => {
      const box = document.getElementById('storage-notice');
      return box.hidden ? null : box.textContent.trim();
    });
    check(played === true && later.time >= goesOn.time + 1 && later.scene !== 'LoadingS' && later.settings[key] === 1 &&
      (await sign()) !== null && (await stored(full)).values?.[key] === undefined,
    `with the storage full ${what} goes on, keeps ${key} in memory and tells a grown-up`,
    JSON.stringify({played, later, sign: await sign()}));
    await cdp.send('Storage.overrideQuotaForOrigin', {origin});
    for (const end = Date.now() + 20000; Date.now() < end && (await stored(full)).values?.[key] !== 1;)
      await sleep(100);
    check((await stored(full)).values?.[key] === 1 && (await sign()) === null,
      `once there is room ${key} is kept and the sign goes`, JSON.stringify((await stored(full)).values));
    await fresh.close();
  }

  // No storage at all (some private modes): the menu draws, a grown-up is told (in the browser's
  // Arabic), a level plays.
  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {value: undefined});
    Object.defineProperty(navigator, 'languages', {get: () => ['ar']});
  });
  await bare.goto(`${origin}/index.html?scene=0`);
  const bareFrame = await bare.waitForSelector('html[data-frame]', {timeout: 30000}).then(() => true, () => false);
  const bareWords = await bare.evaluate(() => {
    const box = document.getElementById('storage-notice');
    return box.hidden ? null : box.textContent.trim();
  });
  const bareSign = bareWords === translated('ar', 'This browser keeps no progress here: it lasts for this visit.');
  await bare.goto(`${origin}/index.html?scene=LevelDrying&replay=replays/LevelDrying.replay&keep=1`);
  await bare.waitForSelector('html[data-exit]', kWait);
  const bareRun = await bare.evaluate(() => ({exit: document.documentElement.dataset.exit,
    dump: document.getElementById('state-dump')?.textContent ?? ''}));
  await bare.close();
  check(bareFrame && bareSign && bareRun.exit === '0' && JSON.parse(bareRun.dump).settings.Level2Lock === 1,
    'without IndexedDB the menu draws, a grown-up is told and a level plays',
    JSON.stringify({bareFrame, bareWords, exit: bareRun.exit}));

  // Links cannot touch progress: a replay named in the address is a file beside the page, and a
  // replay writes only into its own folder. Each is refused with its message, and what is kept
  // stays byte for byte as it was.
  fs.writeFileSync(path.join(scratch, 'escape.replay'), 'frames 1\ndump /save/settings.json\n');
  fs.writeFileSync(path.join(scratch, 'climb.replay'), 'frames 1\nscreenshot ../save/settings.json\n');
  const why = (value, text) => `replay: ${JSON.stringify(value)} ${text}; a replay is a file beside the page, named by a relative path`;
  const secret = `${origin}/scratch/bad.replay`;
  const long = 'replays/' + 'a/'.repeat(150) + 'x.replay';
  // (The kept progress is asked for too where a replay could reach it: a data: replay that passes
  // the gate and taps "Start again", a replay whose own lines aim at the save folder.)
  const startAgain = 'data:,wait 0.5\ntap ParentsButton\nwait 0.3\ntap GateDigit2\ntap GateDigit4\n' +
    'wait 0.3\ntap CornerStartAgain\nwait 0.3\ntap CornerSureYes\n';
  const hostile = [
    ['a data: replay that dumps over the settings', 'data:,wait 0.1\ndump /save/settings.json', why('data:,wait 0.1\ndump /save/settings.json', 'names a scheme')],
    ['a data: replay that taps "Start again"', startAgain, why(startAgain.slice(0, 80) + '…', 'names a scheme'), true],
    ['a replay at an address of its own', secret, why(secret, 'names a scheme')],
    ['a replay on another host', '//127.0.0.2/x.replay', why('//127.0.0.2/x.replay', 'names a host')],
    ['a replay outside the page\'s folder', '../private/x', why('../private/x', 'leaves its folder ("..")')],
    ['an absolute path', '/replays/Level1.replay', why('/replays/Level1.replay', 'is an absolute path')],
    ['no file at all', '', 'replay: no file is named'],
    ['a backslash', 'replays\\Level1.replay', why('replays\\Level1.replay', 'has a backslash')],
    ['a very long name', long, why(long.slice(0, 80) + '…', 'is longer than 200 characters')],
    ['a replay whose dump names the save folder', 'scratch/escape.replay',
      'scratch/escape.replay:2: dump: /save/settings.json is outside the run\'s own folder; name a file in it (a relative path without "..")', true],
    ['a replay whose screenshot climbs out', 'scratch/climb.replay',
      'scratch/climb.replay:2: screenshot: ../save/settings.json is outside the run\'s own folder; name a file in it (a relative path without "..")'],
  ];
  const before = (await stored()).record;
  for (const [what, value, message, alsoKept] of hostile) {
    for (const keep of alsoKept ? ['', '&keep=1'] : ['']) {
      const run = await replayInPage(`?scene=0${keep}&replay=${encodeURIComponent(value)}`);
      check(run.exit === 2 && run.message === message && (await stored()).record === before,
        `${what}${keep ? ', on the kept progress,' : ''} is refused and touches nothing`,
        `exit ${run.exit}: "${run.message}"`);
    }
  }

  // A newer build, published while a visit is open: the visit hears of it when it is left and
  // plays on with the files it started with, and the next launch takes it.
  const newer = path.join(scratch, 'newer');
  fs.cpSync(site, newer, {recursive: true});
  const edit = (file, from, to) => {
    fs.writeFileSync(path.join(newer, file), fs.readFileSync(path.join(newer, file), 'utf8').replace(from, to));
    for (const copy of ['.br', '.gz']) fs.rmSync(path.join(newer, file + copy), {force: true});  // the old build's
  };
  edit('sw.js', /const kVersion = '([^']*)'/, "const kVersion = '$1-newer'");
  edit('index.html', '<title>', '<meta name="build" content="newer"><title>');
  const build = () => page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? 'first');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await playing();
  // Left once before the newer build is out: its start's question is answered with nothing new.
  await setHidden(true);
  await until(() => page.evaluate(() => Module.skPage.versionChecks > 0), 'the first question is answered', 20000)
    .catch(() => null);
  await setHidden(false);
  server.site = newer;
  await setHidden(true);
  const found = await until(() => page.evaluate(async () =>
    (await navigator.serviceWorker.getRegistration())?.waiting != null), 'the newer build is found', 20000).catch(() => false);
  const during = await build();
  await setHidden(false);
  await playing();
  await page.waitForFunction(() => document.querySelector('meta[name=build]') !== null, kWait).catch(() => {});
  check(found && during === 'first' && await build() === 'newer',
    'a newer build found at a visit is taken at the next launch', JSON.stringify({found, during, then: await build()}));

  // Offline: once the service worker holds the build, the page plays with the server gone; and a
  // first visit in Arabic keeps the Arabic catalogue it fetched before the worker took over.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await playing();
  const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  const arabicContext = await browser.createBrowserContext();
  const arabic = await arabicContext.newPage();
  await arabic.setViewport({width: 1200, height: 800});
  await arabic.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'languages', {get: () => ['ar']}));
  await arabic.goto(`${origin}/index.html?scene=0`);
  await arabic.waitForSelector('html[data-frame]', kWait);
  await arabic.waitForFunction(() => navigator.serviceWorker.controller !== null, kWait);
  await sleep(500);  // the catalogue fetched once more, through the worker
  await server.stop();
  let offline = false;
  try {
    await playing();
    offline = true;
  } catch (e) {
    offline = false;
  }
  check(controlled && offline, 'with the server stopped the page still plays');
  let arabicOffline = null;
  try {
    await arabic.reload();
    await arabic.waitForSelector('html[data-frame]', kWait);
    arabicOffline = await pageWords(arabic);
  } catch (e) {
    arabicOffline = String(e);
  }
  check(speaksAll(arabicOffline, 'ar'), 'with the server stopped a first visit in Arabic plays in Arabic',
    JSON.stringify(arabicOffline));
  await arabicContext.close();

  check(pageErrors.length === 0, 'no script errors in the page', pageErrors.join('\n    '));
} catch (e) {
  check(false, 'the page test ran to its end', e.stack);
} finally {
  await browser.close();
  await server.stop?.();
  fs.rmSync(scratch, {recursive: true, force: true});
}
console.log(failures === 0 ? 'page test: every check passed' : `page test: ${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
