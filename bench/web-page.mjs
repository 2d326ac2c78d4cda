// The page against the desktop game, in headless Chromium:
//   size     every file of the page as sent, raw, gzip and brotli, and the totals of what the
//            first frame needs and of everything
//   start    navigation to the first frame drawn, against the desktop's first present on SDL's
//            dummy video driver (bench/compare-render's figure, run here)
//   level    the level walkthrough (Level1) played without drawing: ms per frame, page against
//            desktop headless; and one drawn frame of the level (the page's main-loop turn,
//            WebGL on Chromium's software renderer) against the desktop's --render run
//   touch    the first touch opens the sound, whose clips are synthesised between frames: the
//            longest frame (requestAnimationFrame to requestAnimationFrame) of the first seconds
//            after it, at the menu and at a level, and how soon the first voice sounds
//   shots    with SHOTS=DIR: a screenshot of every scene of the build list in the page and on
//            the desktop (1200 x 800), to look at side by side
// Usage: node bench/web-page.mjs [SITE [BUILD]] (defaults build/web, build/release); RUNS=N.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {holdSoundUntilTouched, launchBrowser, serve, sourceDir} from '../tests/platform/web/harness.mjs';

const site = path.resolve(process.argv[2] ?? path.join(sourceDir, 'build/web'));
const build = path.resolve(process.argv[3] ?? path.join(sourceDir, 'build/release'));
const game = path.join(build, 'sparkle-kitchen');
const runs = Number(process.env.RUNS ?? 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'sk-web-bench-'));
const replays = path.join(sourceDir, 'tests/replays');

// --- size ---
// What the browser downloads: each file as the server sends it (its brotli or gzip copy when
// the build wrote one, as tools/serve-page.mjs serves them), and the total of what the game
// needs before its first frame (the page, the script, the wasm and the data) apart from what
// comes beside or after it (icons, the manifest, the service worker).
console.log('== size of the page');
const kBeforeFirstFrame = new Set(['index.html', 'sparkle-kitchen.js', 'sparkle-kitchen.wasm', 'sparkle-kitchen.data']);
const sum = {raw: 0, gz: 0, br: 0}, first = {raw: 0, gz: 0, br: 0};
const kib = (n) => (n / 1024).toFixed(1).padStart(9);
// Files in folders (the faces of scripts fetched when first shown) count in the total only.
const files = fs.readdirSync(site, {recursive: true}).filter((f) => fs.statSync(path.join(site, f)).isFile());
for (const f of files.sort()) {
  if (/\.(br|gz)$/.test(f)) continue;
  const file = path.join(site, f);
  const bytes = fs.readFileSync(file);
  const packed = (suffix, make) => fs.existsSync(file + suffix) ? fs.statSync(file + suffix).size : make(bytes).length;
  const size = {raw: bytes.length, gz: packed('.gz', (b) => zlib.gzipSync(b, {level: 9})),
    br: packed('.br', (b) => zlib.brotliCompressSync(b))};
  if (!fs.existsSync(file + '.gz')) size.gz = size.br = size.raw;  // sent as it is (pictures)
  for (const k of Object.keys(sum)) {
    sum[k] += size[k];
    if (kBeforeFirstFrame.has(f)) first[k] += size[k];
  }
  console.log(`${f.padEnd(36)} ${kib(size.raw)} KiB   gzip ${kib(size.gz)} KiB   brotli ${kib(size.br)} KiB`);
}
const mib = (n) => (n / 1048576).toFixed(2).padStart(9);
console.log(`${'before the first frame'.padEnd(36)} ${mib(first.raw)} MiB   gzip ${mib(first.gz)} MiB   brotli ${mib(first.br)} MiB`);
console.log(`${'total'.padEnd(36)} ${mib(sum.raw)} MiB   gzip ${mib(sum.gz)} MiB   brotli ${mib(sum.br)} MiB`);

const server = await serve(site, {'/replays/': replays});
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchBrowser(fs.mkdtempSync(path.join(scratch, 'profile-')));
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1200, height: 800});

  // --- start ---
  console.log('== start: navigation to the first frame');
  const starts = [];
  for (let i = 0; i < runs; i++) {
    // A new page each time, so nothing of the game stays in memory; the files may come from
    // the service worker's cache, as on a second visit.
    const fresh = await browser.newPage();
    await fresh.setViewport({width: 1200, height: 800});
    await fresh.goto(`${origin}/index.html?scene=0`);
    await fresh.waitForSelector('html[data-frame]', {timeout: 120000});
    starts.push(await fresh.evaluate(() => Module.skPage.firstFrameMs));
    await fresh.close();
  }
  console.log(`page:    ${median(starts).toFixed(0)} ms (median of ${runs}: ${starts.map((s) => s.toFixed(0)).join(' ')})`);
  const compare = spawnSync(path.join(sourceDir, 'bench/compare-render'), [build],
    {encoding: 'utf8', env: {...process.env, SDL_VIDEODRIVER: 'dummy', RUNS: String(runs)}});
  const line = compare.stdout.split('\n').find((l) => l.startsWith('start-up to first present')) ?? compare.stderr.trim();
  console.log(`desktop (compare-render, dummy driver): ${line}`);

  // --- level ---
  console.log('== level: Level1 walkthrough');
  const replay = path.join(replays, 'Level1.replay');
  const pageRuns = [];
  let frames = 0;
  for (let i = 0; i < runs; i++) {
    await page.goto(`${origin}/index.html?scene=Level1&replay=replays/Level1.replay&seed=1`);
    await page.waitForSelector('#state-dump', {timeout: 120000});
    pageRuns.push(await page.evaluate(() => Module.skPage.replayMs));
    frames = JSON.parse(await page.$eval('#state-dump', (e) => e.textContent)).frame;
  }
  const timed = (args) => {
    const data = fs.mkdtempSync(path.join(scratch, 'data-'));
    const t0 = process.hrtime.bigint();
    spawnSync(game, ['--headless', '--data-dir', data, ...args]);
    return Number(process.hrtime.bigint() - t0) / 1e6;
  };
  const desktopRuns = [...Array(runs)].map(() => timed(['--scene', 'Level1', '--replay', replay]));
  const perFrame = (ms) => (ms / frames).toFixed(3);
  console.log(`not drawn, whole run (set-up included), ${frames} frames: page ${median(pageRuns).toFixed(0)} ms ` +
    `(${perFrame(median(pageRuns))} ms a frame), desktop ${median(desktopRuns).toFixed(0)} ms (${perFrame(median(desktopRuns))} ms a frame)`);
  await page.goto(`${origin}/index.html?scene=Level1`);
  await page.waitForSelector('html[data-frame]', {timeout: 120000});
  const turns = await page.evaluate(() => new Promise((done) => {
    const times = [];
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => {
      times.push(performance.now() - start);
      if (times.length === 300) done(times);
    };
  }));
  const rendered = median([...Array(runs)].map(() =>
    timed(['--scene', 'Level1', '--replay', replay, '--render']))) / frames;
  console.log(`drawn: page ${median(turns).toFixed(2)} ms a turn (median of 300, WebGL on software), ` +
    `desktop --render ${rendered.toFixed(2)} ms a frame (SDL software renderer, offscreen)`);

  // --- touch ---
  // Measured on the page's main thread, where the game, the synthesis between frames and the
  // sound device's callback all run: from frame to frame (requestAnimationFrame), the game's
  // own turns, and the device's callbacks (SDL's ScriptProcessorNode).
  console.log('== touch: the first seconds after the first touch opens the sound');
  const kTouchSeconds = 3;
  for (const scene of ['MainMenu', 'Level1']) {
    const rows = [];
    for (let i = 0; i < runs; i++) {
      const fresh = await browser.newPage();
      await fresh.setViewport({width: 1200, height: 800});
      await holdSoundUntilTouched(fresh);  // as a browser does, where headless Chromium does not
      await fresh.goto(`${origin}/index.html?scene=${scene}`);
      await fresh.waitForSelector('html[data-frame]', {timeout: 120000});
      await new Promise((r) => setTimeout(r, 3000));  // the scene in and settled, as a child looks
      await fresh.evaluate((seconds) => {
        const r = {frames: [], turns: [], callbacks: [], touched: null, sounding: null};
        let turnStart = 0;
        Module.preMainLoop = () => { turnStart = performance.now(); };
        Module.postMainLoop = () => { if (r.touched !== null) r.turns.push(performance.now() - turnStart); };
        const timeCallbacks = () => {
          const node = Module.SDL2?.audio?.scriptProcessorNode;
          if (!node || node.timed) return;
          const fill = node.onaudioprocess;
          node.onaudioprocess = (e) => {
            const t0 = performance.now();
            fill.call(node, e);
            r.callbacks.push(performance.now() - t0);
          };
          node.timed = true;
        };
        window.touchRecord = new Promise((done) => {
          addEventListener('keydown', () => { r.touched = performance.now(); }, {capture: true, once: true});
          const tick = (t) => {
            if (r.touched !== null) {
              r.frames.push(t);
              timeCallbacks();
              if (r.sounding === null && Module.skPage.status().voices.some((v) => v.sounding))
                r.sounding = performance.now();
            }
            if (r.touched === null || t - r.touched < seconds * 1000) requestAnimationFrame(tick);
            else done(r);
          };
          requestAnimationFrame(tick);
        });
      }, kTouchSeconds);
      await fresh.keyboard.press('Shift');  // a key opens the sound as a touch does
      const r = await fresh.evaluate(() => window.touchRecord);
      const sum = (xs) => xs.reduce((a, b) => a + b, 0);
      rows.push({
        frame: Math.max(...r.frames.slice(1).map((t, k) => t - r.frames[k])),
        turn: Math.max(...r.turns),
        turnShare: sum(r.turns) / (kTouchSeconds * 10),
        callback: r.callbacks.length ? Math.max(...r.callbacks) : 0,
        callbackShare: sum(r.callbacks) / (kTouchSeconds * 10),
        heard: r.sounding === null ? null : r.sounding - r.touched,
      });
      await fresh.close();
    }
    const of = (key) => median(rows.map((row) => row[key]));
    const heard = rows.filter((row) => row.heard !== null);
    console.log(`${scene}, the ${kTouchSeconds} s after the touch (medians of ${runs}): longest frame ${of('frame').toFixed(0)} ms ` +
      `(${rows.map((row) => row.frame.toFixed(0)).join(' ')}), longest turn ${of('turn').toFixed(1)} ms ` +
      `(${rows.map((row) => row.turn.toFixed(0)).join(' ')}), turns ${of('turnShare').toFixed(0)}% of the time, ` +
      `longest sound callback ${of('callback').toFixed(1)} ms, callbacks ${of('callbackShare').toFixed(0)}% of the time, ` +
      (heard.length ? `first voice sounds ${median(heard.map((row) => row.heard)).toFixed(0)} ms after the touch` : 'no voice sounds'));
  }

  // --- shots ---
  if (process.env.SHOTS) {
    const dir = path.resolve(process.env.SHOTS);
    fs.mkdirSync(dir, {recursive: true});
    const scenes = JSON.parse(fs.readFileSync(path.join(sourceDir, 'data/scenes/build.json'))).scenes;
    for (const {index, name} of scenes) {
      await page.goto(`${origin}/index.html?scene=${index}`);
      await page.waitForSelector('html[data-frame]', {timeout: 120000});
      await new Promise((r) => setTimeout(r, 2000));
      await page.screenshot({path: path.join(dir, `${name}-page.png`)});
      const data = fs.mkdtempSync(path.join(scratch, 'data-'));
      spawnSync(game, ['--headless', '--data-dir', data, '--scene', String(index), '--frames', '120',
        '--screenshot', path.join(dir, `${name}-desktop.png`)]);
    }
    console.log(`== shots of every scene in ${dir}`);
  }
} finally {
  await browser.close();
  await server.stop();
  fs.rmSync(scratch, {recursive: true, force: true});
}
