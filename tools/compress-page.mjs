// Writes a brotli (FILE.br) and a gzip (FILE.gz) copy beside each file of the laid-out page that
// compresses, for hosts that serve a file's compressed copy to browsers that accept it
// (tools/serve-page.mjs does; the README says how to set up others). Pictures that are already
// compressed (PNG) are left as they are. Run by the build: node tools/compress-page.mjs SITE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const kCompressed = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.svg', '.ttf', '.otf', '.mo']);

const site = process.argv[2];
if (!site) {
  console.error('usage: node tools/compress-page.mjs SITE');
  process.exit(2);
}
function compressIn(folder) {
  for (const name of fs.readdirSync(folder).sort()) {
    const file = path.join(folder, name);
    if (fs.statSync(file).isDirectory()) {
      compressIn(file);  // the faces and catalogues kept apart, fetched when first needed
      continue;
    }
    if (!kCompressed.has(path.extname(name))) continue;
    const bytes = fs.readFileSync(file);
    const brotli = zlib.brotliCompressSync(bytes, {params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}});
    const gzip = zlib.gzipSync(bytes, {level: zlib.constants.Z_BEST_COMPRESSION});
    // Written under a second name first, so a host never serves half a file.
    for (const [suffix, packed] of [['.br', brotli], ['.gz', gzip]]) {
      fs.writeFileSync(file + suffix + '.part', packed);
      fs.renameSync(file + suffix + '.part', file + suffix);
    }
  }
}
compressIn(site);
