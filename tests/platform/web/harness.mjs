// What the page test and the page benchmark share: a static server on 127.0.0.1 for the page
// (and folders beside it), and headless Chromium to play it in.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png'};

/// Serves `site` at / and each folder of `beside` ({'/replays/': dir}) under its prefix, on a
/// free port unless `port` is given. The server's stop() also ends open connections; setting its
/// `site` serves another folder from then on (a newer build, say).
export function serve(site, beside = {}, port = 0) {
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    site = server.site ?? site;
    let p = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (p === '/') p = '/index.html';
    const prefix = Object.keys(beside).find((r) => p.startsWith(r));
    const file = prefix ? path.join(beside[prefix], p.slice(prefix.length)) : path.join(site, p);
    fs.readFile(file, (error, bytes) => {
      if (error) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache'}).end(bytes);
    });
  });
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  server.stop = () => new Promise((done) => {
    server.close(() => done());
    sockets.forEach((s) => s.destroy());
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

/// Headless Chromium (CHROMIUM, else chromium on PATH) with a fresh profile in `profileDir`.
export async function launchBrowser(profileDir) {
  const {default: puppeteer} = await import(
    path.join(sourceDir, 'node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'));
  const chromium = process.env.CHROMIUM ?? ['chromium', 'chromium-browser'].map((c) =>
    spawnSync('sh', ['-c', `command -v ${c}`], {encoding: 'utf8'}).stdout.trim()).find((c) => c);
  if (!chromium) throw new Error('no chromium found on PATH (set CHROMIUM to its path)');
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to sandbox as root
  return puppeteer.launch({executablePath: chromium, headless: true, args, userDataDir: profileDir});
}

/// Headless Chromium lets a page's sound play at once, where a browser holds it until the first
/// touch, click or key: this makes `page` hold it as a browser does, its sound made before the
/// player's first input waiting until the page lets it go.
export function holdSoundUntilTouched(page) {
  return page.evaluateOnNewDocument(() => {
    // (Headless Chromium counts the page as touched from the start, so the touch is watched here.)
    let touched = false;
    for (const type of ['pointerdown', 'touchstart', 'keydown'])
      addEventListener(type, () => { touched = true; }, {capture: true, once: true});
    const Browsers = window.AudioContext;
    window.AudioContext = class extends Browsers {
      constructor(...args) {
        super(...args);
        if (!touched) this.suspend();
      }
    };
  });
}
