// The page against the desktop game, in headless Chromium:
//   size     every file of the page and the gzip-compressed total (aim: under 4 MB)
//   start    navigation to the first frame drawn, against the desktop's first present on SDL's
//            dummy video driver (bench/compare-render's figure, run here)
//   level    the level walkthrough (Level1) played without drawing: ms per frame, page against
//            desktop headless; and one drawn frame of the level (the page's main-loop turn,
//            WebGL on Chromium's software renderer) against the desktop's --render run
//   shots    with SHOTS=DIR: a screenshot of every scene of the build list in the page and on
//            the desktop (1200 x 800), to look at side by side
// Usage: node bench/web-page.mjs [SITE [BUILD]] (defaults build/web, build/release); RUNS=N.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {launchBrowser, serve, sourceDir} from '../tests/platform/web/harness.mjs';

const site = path.resolve(process.argv[2] ?? path.join(sourceDir, 'build/web'));
const build = path.resolve(process.argv[3] ?? path.join(sourceDir, 'build/release'));
const game = path.join(build, 'sparkle-kitchen');
const runs = Number(process.env.RUNS ?? 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'sk-web-bench-'));
const replays = path.join(sourceDir, 'tests/replays');

// --- size ---
console.log('== size of the page');
let total = 0;
let packed = 0;
for (const f of fs.readdirSync(site).sort()) {
  const bytes = fs.readFileSync(path.join(site, f));
  const gz = zlib.gzipSync(bytes, {level: 9}).length;
  total += bytes.length;
  packed += gz;
  console.log(`${f.padEnd(24)} ${(bytes.length / 1024).toFixed(1).padStart(9)} KiB   gzip ${(gz / 1024).toFixed(1).padStart(8)} KiB`);
}
console.log(`${'total'.padEnd(24)} ${(total / 1048576).toFixed(2).padStart(9)} MiB   gzip ${(packed / 1048576).toFixed(2).padStart(8)} MiB`);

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
