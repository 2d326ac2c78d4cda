// The game in a real browser: serves the page on 127.0.0.1, plays it in headless Chromium (one
// browser, one profile) and checks it against the desktop game.
//
//   node page.test.mjs <site folder> <desktop game binary>
//
// - every level walkthrough and the whole-game replay end in the same state as the desktop's
//   headless run (byte-identical dumps are reported; agreement to 1e-4 is required);
// - bad input gets the desktop's messages, in the page;
// - the menu and a level are drawn;
// - progress survives a reload, and a damaged stored file is set aside;
// - with the server stopped, a second visit plays from the service worker's cache.
// Exit status 0 when every check passed, 1 otherwise; 77 (skipped) when there is no page built.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {launchBrowser, serve, sourceDir as source} from './harness.mjs';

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

try {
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

  // Progress: the levels that play opened are in the browser's storage after a reload at once.
  const kept = await replayInPage('?scene=0&replay=replays/WholeGame.replay&keep=1');
  const opened = kept.dump === null ? {} : JSON.parse(kept.dump).settings;
  check(kept.exit === 0 && opened.Level2Lock === 1 && opened.Level3Lock === 1,
    'the whole game, played on the kept progress, opens levels 2 and 3', JSON.stringify(opened));
  await playing();
  const stored = await page.evaluate(() => JSON.parse(Module.FS.readFile('/save/settings.json', {encoding: 'utf8'})));
  check(difference(opened, stored) === null, 'after a reload the opened levels are still open',
    JSON.stringify(stored));
  // A damaged settings file is set aside and the game plays on.
  await page.evaluate(() => new Promise((done) => {
    Module.FS.writeFile('/save/settings.json', '{"Level2Lock": 1, oops');
    Module.skPage.storage.save(done);
  }));
  await playing();
  const files = await page.evaluate(() => Module.FS.readdir('/save'));
  check(files.some((f) => f.startsWith('settings.json.corrupt-')), 'a damaged settings file is kept aside',
    files.join(' '));

  // Offline: once the service worker holds the build, the page plays with the server gone.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await playing();
  const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  await server.stop();
  let offline = false;
  try {
    await playing();
    offline = true;
  } catch (e) {
    offline = false;
  }
  check(controlled && offline, 'with the server stopped the page still plays');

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
