// What the page test and the page benchmark share: the project's server on 127.0.0.1 for the
// page (and folders beside it), and headless Chromium to play it in.
import {spawnSync} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from '../../../tools/serve-page.mjs';

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

/// Serves the page as `make web` does (tools/serve-page.mjs): compressed where the browser
/// takes it.
export {serve};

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
