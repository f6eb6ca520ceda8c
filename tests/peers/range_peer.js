'use strict';
// A file server with byte ranges for the downloader tests.
//   node range_peer.js [--cert C --key K] FILE MODE [DISPOSITION] [DELAY_MS]
//   node range_peer.js --serve-installer [--port N] [--mode MODE] [--cert C --key K] [FILE]
//       standalone on 18012 or N (0: a free one; the middle-office stand-in's version replies point here): FILE, or a
//       3 MB shell script that writes $HOME/norva-installer-ran when it runs, as /norva-installer,
//       answered as MODE says ("ranges" unless given)
// MODE: "ranges" (Content-Range, names as written), "lower" (lower-case header names),
// "norange" (ignores Range, 200 with the whole file), "status404", "empty" (206 without body),
// "short" (the second piece carries half its bytes, with that length), "wrongtotal" (pieces after
// the first announce a total one byte longer), "slow" (as "ranges", each piece 1.5 s late).
// DISPOSITION: the Content-Disposition value, if any ("-": none). Reports "get PATH" and
// "range R" per request.
// With --cert and --key it speaks HTTPS.
//   node range_peer.js --folder DIR [--serve]
// Serves the files of DIR under /files/NAME with ranges; the query may add "name=N" (answered
// with Content-Disposition filename N), "delay=MS" and "status=S" (that status, no body). A
// missing file is a 404. Reports "get NAME R" per request. --serve [--port N]: port 18030 (or N)
// and the fixture folder tests/peers/fixtures when no DIR is given; it also answers /NAME with
// fixtures/pages/NAME.html (the agreements the login dialog shows).
const fs = require('fs');
const http = require('http');
const https = require('https');
const path = require('path');
const { announce, report } = require('./peer_common');
const { folderHandler } = require('./file_routes');

if (process.argv[2] === '--folder' || process.argv[2] === '--serve') {
  serveFolder();
  return;
}

function serveFolder() {
  const serve = process.argv.includes('--serve');
  const given = process.argv[2] === '--folder' ? process.argv[3] : '';
  const dir = given && given !== '--serve' ? given : path.join(__dirname, 'fixtures');
  // The broker's web pages the configuration names under this server (the agreements).
  const server = http.createServer(folderHandler(dir, serve));
  if (serve) {
    const at = process.argv.indexOf('--port');
    const port = at > 0 && Number(process.argv[at + 1]) > 0 ? Number(process.argv[at + 1]) : 18030;
    server.listen(port, '127.0.0.1', () => report(`listening ${port}`));
  } else {
    announce(server, 0);
  }
}


const args = process.argv.slice(2);
function take(flag) {
  const at = args.indexOf(flag);
  if (at < 0) return '';
  const value = args[at + 1];
  args.splice(at, 2);
  return value;
}
const cert = take('--cert');
const key = take('--key');
const serve = args[0] === '--serve-installer';
if (serve) args.shift();
const installerPort = Number(take('--port') || 18012);
const installerMode = take('--mode') || 'ranges';

function installerStandIn() {
  const head = '#!/bin/sh\n# Norva installer stand-in: marks that it ran.\necho ran > "$HOME/norva-installer-ran"\nexit 0\n';
  const line = '#' + '-'.repeat(98) + '\n';
  let text = head;
  while (text.length + line.length < 3000000) text += line;
  return Buffer.from(text + '#'.repeat(3000000 - text.length - 1) + '\n');
}

const file = args[0];
const mode = serve ? installerMode : (args[1] || 'ranges');
const disposition = !serve && args[2] && args[2] !== '-' ? args[2] : '';
const delayMs = Number(serve ? 0 : (args[3] || 0));
const data = file ? fs.readFileSync(file) : installerStandIn();

function handler(req, res) {
  const range = req.headers['range'] || '';
  report(`get ${req.url}`);
  report(`range ${range}`);
  if (mode === 'status404' || (serve && req.url !== '/norva-installer')) {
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
  let piece = mode === 'empty' ? Buffer.alloc(0) : data.subarray(first, last + 1);
  if (mode === 'short' && first > 0) piece = piece.subarray(0, Math.floor(piece.length / 2));
  const total = mode === 'wrongtotal' && first > 0 ? data.length + 1 : data.length;
  add('Content-Range', `bytes ${first}-${last}/${total}`);
  add('Content-Length', String(piece.length));
  setTimeout(() => {
    res.writeHead(206, headers.flat());
    res.end(piece);
  }, mode === 'slow' ? 1500 : delayMs);
}

const server = cert
  ? https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) }, handler)
  : http.createServer(handler);
if (serve) {
  server.listen(installerPort, '127.0.0.1', () => report(`listening ${server.address().port}`));
} else {
  announce(server, 0);
}
