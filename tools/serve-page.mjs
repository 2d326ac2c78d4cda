// Serves the page on 127.0.0.1 as a well-set static host does: each file with its type, and, to
// a browser that accepts it, the brotli or gzip copy the build wrote beside it (FILE.br,
// FILE.gz) with its Content-Encoding, so the download is a fraction of the page's size.
//
//   node tools/serve-page.mjs SITE [PORT]    serves SITE (build/web) until interrupted
//
// The page's test and benchmark import serve() to play the page as it is served here.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.data': 'application/octet-stream',
  '.ttf': 'font/ttf', '.otf': 'font/otf'};
// Best first.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

/// The encoding to send `file` in for a request that says `accept` (its Accept-Encoding), and
/// the file to read for it: a copy beside the file when the browser takes it and it exists.
export function chooseEncoding(file, accept = '') {
  const taken = new Set(accept.split(',').map((e) => e.split(';')[0].trim().toLowerCase())
    .filter((e) => e));
  for (const [name, suffix] of kEncodings)
    if ((taken.has(name) || taken.has('*')) && fs.existsSync(file + suffix)) return {encoding: name, read: file + suffix};
  return {encoding: null, read: file};
}

/// Serves `site` at / and each folder of `beside` ({'/replays/': dir}) under its prefix, on a
/// free port unless `port` is given. The server's stop() also ends open connections; setting its
/// `site` serves another folder from then on (a newer build, say).
export function serve(site, beside = {}, port = 0) {
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    let p;
    try {
      p = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (p === '/') p = '/index.html';
    const prefix = Object.keys(beside).find((r) => p.startsWith(r));
    const root = path.resolve(prefix ? beside[prefix] : server.site ?? site);
    const file = path.resolve(root, '.' + (prefix ? p.slice(prefix.length - 1) : p));
    // Nothing outside the folder, and never a compressed copy by its own name.
    if (!file.startsWith(root + path.sep) || /\.(br|gz)$/.test(file)) {
      res.writeHead(404).end();
      return;
    }
    const {encoding, read} = chooseEncoding(file, req.headers['accept-encoding']);
    fs.readFile(read, (error, bytes) => {
      if (error) {
        res.writeHead(404).end();
        return;
      }
      const headers = {'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding'};
      if (encoding) headers['Content-Encoding'] = encoding;
      res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : bytes);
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

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port = '8080'] = process.argv.slice(2);
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: node tools/serve-page.mjs SITE [PORT]   (SITE holds the built page)');
    process.exit(2);
  }
  const server = await serve(site, {}, Number(port));
  console.log(`Sparkle Kitchen is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
}
