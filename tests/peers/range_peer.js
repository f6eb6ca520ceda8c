'use strict';
// A file server with byte ranges for the downloader tests.
//   node range_peer.js FILE MODE [DISPOSITION] [DELAY_MS]
// MODE: "ranges" (Content-Range, names as written), "lower" (lower-case header names),
// "norange" (ignores Range, 200 with the whole file), "status404", "empty" (206 without body).
// DISPOSITION: the Content-Disposition value, if any. Reports "range R" per request.
//   node range_peer.js --folder DIR [--serve]
// Serves the files of DIR under /files/NAME with ranges; the query may add "name=N" (answered
// with Content-Disposition filename N), "delay=MS" and "status=S" (that status, no body). A
// missing file is a 404. Reports "get NAME R" per request. --serve [--port N]: port 18030 (or N)
// and the fixture folder tests/peers/fixtures when no DIR is given.
const fs = require('fs');
const http = require('http');
const path = require('path');
const { announce, report } = require('./peer_common');

if (process.argv[2] === '--folder' || process.argv[2] === '--serve') {
  serveFolder();
  return;
}

function serveFolder() {
  const serve = process.argv.includes('--serve');
  const given = process.argv[2] === '--folder' ? process.argv[3] : '';
  const dir = given && given !== '--serve' ? given : path.join(__dirname, 'fixtures');
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://peer');
    const name = decodeURIComponent(url.pathname.replace(/^\/files\//, ''));
    const range = req.headers['range'] || '';
    report(`get ${name} ${range}`);
    const send = () => {
      const status = Number(url.searchParams.get('status') || 0);
      const file = path.join(dir, path.basename(name));
      if (status || !url.pathname.startsWith('/files/') || !fs.existsSync(file)) {
        res.writeHead(status || 404, { 'Content-Type': 'text/html' });
        res.end(status ? '' : '<html>not found</html>');
        return;
      }
      const data = fs.readFileSync(file);
      const m = /bytes=(\d+)-(\d+)/.exec(range);
      const first = m ? Number(m[1]) : 0;
      const last = Math.min(m ? Number(m[2]) : data.length - 1, data.length - 1);
      const headers = {
        'Content-Range': `bytes ${first}-${last}/${data.length}`,
        'Content-Length': String(Math.max(0, last - first + 1)),
      };
      if (url.searchParams.get('name')) {
        headers['Content-Disposition'] = `attachment;filename="${url.searchParams.get('name')}"`;
      }
      res.writeHead(206, headers);
      res.end(data.subarray(first, last + 1));
    };
    setTimeout(send, Number(url.searchParams.get('delay') || 0));
  });
  if (serve) {
    const at = process.argv.indexOf('--port');
    const port = at > 0 && Number(process.argv[at + 1]) > 0 ? Number(process.argv[at + 1]) : 18030;
    server.listen(port, '127.0.0.1', () => report(`listening ${port}`));
  } else {
    announce(server, 0);
  }
}

const file = process.argv[2];
const mode = process.argv[3] || 'ranges';
const disposition = process.argv[4] && process.argv[4] !== '-' ? process.argv[4] : '';
const delayMs = Number(process.argv[5] || 0);
const data = fs.readFileSync(file);

const server = http.createServer((req, res) => {
  const range = req.headers['range'] || '';
  report(`range ${range}`);
  if (mode === 'status404') {
    res.writeHead(404, { 'Content-Type': 'text/html' });
    res.end('<html>not found</html>');
    return;
  }
  const headers = [];
  const add = (name, value) => headers.push([mode === 'lower' ? name.toLowerCase() : name, value]);
  if (disposition) add('Content-Disposition', disposition);
  if (mode === 'norange') {
    add('Content-Length', String(data.length));
    res.writeHead(200, headers.flat());
    res.end(data);
    return;
  }
  const m = /bytes=(\d+)-(\d+)/.exec(range);
  const first = m ? Number(m[1]) : 0;
  const last = Math.min(m ? Number(m[2]) : data.length - 1, data.length - 1);
  const piece = mode === 'empty' ? Buffer.alloc(0) : data.subarray(first, last + 1);
  add('Content-Range', `bytes ${first}-${last}/${data.length}`);
  add('Content-Length', String(piece.length));
  setTimeout(() => {
    res.writeHead(206, headers.flat());
    res.end(piece);
  }, delayMs);
});
announce(server, 0);
