'use strict';
// A misbehaving server for the transport tests: raw TCP (or TLS), scripted per case.
//   node hostile_peer.js CASE [--tls CERT KEY] [--file FILE]
// The first connection gets the hostile behaviour; later ones (the client's reconnects) get a
// good WebSocket server that echoes every message, so a test can see the client recover.
// Reports "connection N", "closed N", "frame OPCODE HEX" (frames from the client, good links),
// "tls refused" (a TLS client that gave up in the handshake),
// "range R" (HTTP cases) and "sent BYTES" where a case counts what it wrote.
//
// WebSocket cases (after reading the upgrade request):
//   silent        never answers
//   headers       a 101 status line, then header lines without end
//   fragments     a good 101, then 1 MiB binary fragments without FIN, without end
//   opcode        a good 101, a frame with reserved opcode 3 whose header comes in one write and
//                 whose payload (a complete binary frame "inside") in a later one
//   rsv1          a good 101, a binary frame with RSV1 set
//   orphan        a good 101, a continuation frame with FIN and no message started
//   noread        a good 101, then the peer stops reading
//   mixedcase     a 101 whose header names and Upgrade/Connection values use other cases
// HTTP cases (every connection):
//   trickle       200 with Content-Length 10000, then 24 bytes every 500 ms
//   hugeheader    a status line, then one header line without end
//   bigbody       200 with Content-Length 200 MiB, then bytes as fast as the client takes them
//   truncated     200 with Content-Length 1000, 500 bytes, then the connection ends
//   short         206 answers whose Content-Range names the asked piece but carry 1000 bytes
//   repeat        206 answers that always carry bytes 0-1048576 of the file, whatever is asked
const net = require('net');
const tls = require('tls');
const fs = require('fs');
const { announce, report } = require('./peer_common');
const { acceptValue, serverFrame, decodeClientFrames, readHead } = require('./ws_wire');

const args = process.argv.slice(2);
const mode = args[0];
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.slice(at + 1) : null;
};
const tlsFiles = option('--tls');
const fileArg = option('--file');
const fileData = fileArg ? fs.readFileSync(fileArg[0]) : Buffer.alloc(0);
const MiB = 1024 * 1024;

const frame = serverFrame;
const goodAnswer = (key) =>
  `HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: ${acceptValue(key)}\r\n\r\n`;

// Writes chunks from next() while the socket drains, until next() gives null or the link ends.
function flood(socket, next) {
  let sent = 0;
  const pump = () => {
    for (;;) {
      const chunk = next();
      if (chunk === null || socket.destroyed) return;
      sent += chunk.length;
      if (!socket.write(chunk)) {
        socket.once('drain', pump);
        return;
      }
    }
  };
  socket.on('close', () => report(`sent ${sent}`));
  pump();
}

// A good link after the given upgrade answer: echo every masked client message back unmasked.
function goodWebSocket(socket, answer) {
  socket.write(answer);
  decodeClientFrames(socket, (opcode, masked, payload) => {
    report(`frame ${opcode} ${payload.subarray(0, 64).toString('hex')}`);
    if (opcode === 1 || opcode === 2) socket.write(frame(0x80 | opcode, payload));
  });
}

const wsCases = {
  silent() {},
  headers(socket) {
    socket.write('HTTP/1.1 101 Switching Protocols\r\n');
    const line = Buffer.from('X-Padding: ' + 'p'.repeat(1000) + '\r\n');
    flood(socket, () => line);
  },
  fragments(socket, key) {
    socket.write(goodAnswer(key));
    let first = true;
    const payload = Buffer.alloc(MiB, 0x66);
    flood(socket, () => {
      const f = frame(first ? 0x02 : 0x00, payload);
      first = false;
      return f;
    });
  },
  opcode(socket, key) {
    socket.write(goodAnswer(key));
    const inside = frame(0x82, 'inside');
    const refused = frame(0x83, inside);
    setTimeout(() => socket.write(refused.subarray(0, 2)), 50);
    setTimeout(() => socket.write(refused.subarray(2)), 150);
  },
  rsv1(socket, key) {
    socket.write(Buffer.concat([Buffer.from(goodAnswer(key)), frame(0xc2, 'rsv')]));
  },
  orphan(socket, key) {
    socket.write(Buffer.concat([Buffer.from(goodAnswer(key)), frame(0x80, 'orphan')]));
  },
  noread(socket, key) {
    socket.write(goodAnswer(key));
    socket.pause();
    report('paused');
  },
  mixedcase(socket, key) {
    goodWebSocket(socket, `HTTP/1.1 101 Switching Protocols\r\nupgrade: WebSocket\r\nCONNECTION: UPGRADE\r\nsec-websocket-accept: ${acceptValue(key)}\r\n\r\n`);
  },
};

function httpHead(status, headers) {
  return `HTTP/1.1 ${status}\r\n` + Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join('') + '\r\n';
}
function askedRange(head) {
  const m = /\r\nrange: *bytes=(\d+)-(\d+)/i.exec(head);
  return m ? [Number(m[1]), Number(m[2])] : null;
}

const httpCases = {
  trickle(socket) {
    socket.write(httpHead('200 OK', { 'Content-Length': 10000 }));
    const timer = setInterval(() => socket.write('t'.repeat(24)), 500);
    socket.on('close', () => clearInterval(timer));
  },
  hugeheader(socket) {
    socket.write('HTTP/1.1 200 OK\r\nX-Huge: ');
    const chunk = Buffer.alloc(64 * 1024, 0x68);
    flood(socket, () => chunk);
  },
  bigbody(socket) {
    socket.write(httpHead('200 OK', { 'Content-Length': 200 * MiB }));
    const chunk = Buffer.alloc(64 * 1024, 0x62);
    let left = 200 * MiB;
    flood(socket, () => {
      if (left <= 0) return null;
      left -= chunk.length;
      return chunk;
    });
  },
  truncated(socket) {
    socket.write(httpHead('200 OK', { 'Content-Length': 1000, 'Content-Type': 'application/json' }));
    socket.write('x'.repeat(500));
    setTimeout(() => socket.destroy(), 100);
  },
  short(socket, head) {
    const [first, last] = askedRange(head) || [0, fileData.length - 1];
    const end = Math.min(last, fileData.length - 1);
    const body = fileData.subarray(first, Math.min(first + 1000, end + 1));
    socket.end(Buffer.concat([Buffer.from(httpHead('206 Partial Content', {
      'Content-Range': `bytes ${first}-${end}/${fileData.length}`, 'Content-Length': body.length })), body]));
  },
  repeat(socket) {
    const end = Math.min(MiB, fileData.length - 1);
    const body = fileData.subarray(0, end + 1);
    socket.end(Buffer.concat([Buffer.from(httpHead('206 Partial Content', {
      'Content-Range': `bytes 0-${end}/${fileData.length}`, 'Content-Length': body.length })), body]));
  },
};

let connections = 0;
function onConnection(socket) {
  connections += 1;
  const n = connections;
  report(`connection ${n}`);
  socket.on('error', () => {});
  socket.on('close', () => report(`closed ${n}`));
  readHead(socket, (head) => {
    if (httpCases[mode]) {
      const range = askedRange(head);
      report(`range ${range ? range.join('-') : ''}`);
      httpCases[mode](socket, head);
      return;
    }
    const m = /Sec-WebSocket-Key: *(\S+)/i.exec(head);
    const key = m ? m[1] : '';
    if (n === 1) wsCases[mode](socket, key);
    else goodWebSocket(socket, goodAnswer(key));
  });
}

if (!httpCases[mode] && !wsCases[mode]) {
  process.stderr.write(`unknown case ${mode}\n`);
  process.exit(2);
}
const server = tlsFiles
  ? tls.createServer({ cert: fs.readFileSync(tlsFiles[0]), key: fs.readFileSync(tlsFiles[1]) }, onConnection)
  : net.createServer(onConnection);
server.on('tlsClientError', () => report('tls refused'));
announce(server, 0);
