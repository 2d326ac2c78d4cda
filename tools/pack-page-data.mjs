// Copies the game's data folder for the page with what nobody reads taken out of its text: JSON
// written without indentation (the same values: numbers read back to the same doubles), SVG
// without comments and without the blanks between its tags (the art has no text elements).
// Everything else is copied as it is. The page downloads this copy (some 10 KiB less gzipped);
// the desktop reads the original.
//   node tools/pack-page-data.mjs FROM TO     (TO is made afresh; TO/.packed says it is whole)
import fs from 'node:fs';
import path from 'node:path';

const [from, to] = process.argv.slice(2);
if (!from || !to) {
  console.error('usage: node tools/pack-page-data.mjs FROM TO');
  process.exit(2);
}
const kinds = {
  '.json': (text) => JSON.stringify(JSON.parse(text)),
  '.svg': (text) => text.replace(/<!--[\s\S]*?-->/g, '').replace(/>\s+</g, '><').trim(),
};
fs.rmSync(to, {recursive: true, force: true});
function copy(source, target) {
  fs.mkdirSync(target, {recursive: true});
  for (const name of fs.readdirSync(source)) {
    const s = path.join(source, name), t = path.join(target, name);
    if (fs.statSync(s).isDirectory()) {
      copy(s, t);
      continue;
    }
    const pack = kinds[path.extname(name)];
    if (!pack) {
      fs.copyFileSync(s, t);
      continue;
    }
    try {
      fs.writeFileSync(t, pack(fs.readFileSync(s, 'utf8')));
    } catch (e) {
      fs.copyFileSync(s, t);  // what cannot be read is the game's to report, as on the desktop
    }
  }
}
copy(from, to);
fs.writeFileSync(path.join(to, '.packed'), '');
