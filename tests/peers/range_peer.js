'use strict';
// A file server with byte ranges for the downloader tests.
//   node range_peer.js FILE MODE [DISPOSITION] [DELAY_MS]
// MODE: "ranges" (Content-Range, names as written), "lower" (lower-case header names),
// "norange" (ignores Range, 200 with the whole file), "status404", "empty" (206 without body).
// DISPOSITION: the Content-Disposition value, if any. Reports "range R" per request.
const fs = require('fs');
const http = require('http');
const { announce, report } = require('./peer_common');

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
