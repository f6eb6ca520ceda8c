'use strict';
// A socket.io 4 server on the npm "socket.io" package, scripted through standard input.
//   node sio_peer.js [--port N] [--cert c.pem --key k.pem] [--ping-interval MS --ping-timeout MS]
//                    [--path /socket.io] [--no-mt5] [--fake] [--serve] [--tcp-echo] [--deny]
// Serves "/", "/futures", "/stock" and "/mt5" (not with --no-mt5: its CONNECT is refused). Echoes a
// binary "trdCmd" as "trdRsp". --fake: a bare WebSocket server (npm "ws") that only does what it
// is told, for handshake and dead-peer cases. --serve: port 3000 unless given, "auth" on connect.
// --deny: every upgrade is refused with an HTTP error status. --tcp-echo: also a bare TCP echo server, reported as "echo PORT" after "listening PORT".
// Reports (one line each): "packet <Engine.IO packet>" for every packet the server receives
// (binary as "packet bin LEN SHA256"), "connect NSP JSON" with the handshake's url, query and
// headers, "disconnect NSP REASON", "event NSP NAME ARG..." (binary as "bin:LEN:SHA256:FIRSTBYTE").
// Commands, one JSON array per line:
//   ["emit", nsp, event, "text"|"bin"|"json", value]   value: text, hex bytes, or JSON text
//   ["emitack", nsp, event, kind, value]               reports "ack JSON" with the client's answer
//   ["push", nsp, count, size]                         count binary "trdNotice" of size bytes
//   ["blast", nsp, count, size]   the same frames, framed once and written to the socket in one go
//   ["disconnect", nsp]   ["close"]   ["stop"]   ["restart"]   ["quiet"]   ["loud"]
//   ["rawtext", text]   ["rawbin", hex]   ["wsclose", code]   ["fakeopen", text]
const crypto = require('crypto');
const fs = require('fs');
const { report } = require('./peer_common');
const { serveCommands } = require('./peer_commands');

const args = process.argv.slice(2);
function option(name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
}
const serve = args.includes('--serve');
const fake = args.includes('--fake');
let port = Number(option('--port', serve ? 3000 : 0));
const cert = option('--cert');
const key = option('--key');
const server = cert
  ? require('https').createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) })
  : require('http').createServer();
let quiet = false;
const say = (line) => { if (!quiet) report(line); };

function describe(arg) {
  if (Buffer.isBuffer(arg)) {
    const sha = crypto.createHash('sha256').update(arg).digest('hex');
    return `bin:${arg.length}:${sha}:${arg.length ? arg[0].toString(16).padStart(2, '0') : ''}`;
  }
  return JSON.stringify(arg);
}
function value(kind, text) {
  if (kind === 'bin') return Buffer.from(text, 'hex');
  if (kind === 'json') return JSON.parse(text);
  return text;
}
const ENGINE_TYPES = { open: 0, close: 1, ping: 2, pong: 3, message: 4, upgrade: 5, noop: 6 };
const connections = new Set();  // engine connections, or raw sockets with --fake

let io = null;
let fakeOpen = null;
if (fake) {
  const { WebSocketServer } = require('ws');
  const wss = new WebSocketServer({ server });
  wss.on('connection', (ws, request) => {
    connections.add(ws);
    report(`fake connection ${request.url}`);
    if (fakeOpen !== null) ws.send(fakeOpen);
    ws.on('message', (data, isBinary) => say(isBinary ? `fake bin ${data.length}` : `fake text ${data}`));
    ws.on('close', (code) => { connections.delete(ws); report(`fake closed ${code}`); });
  });
} else {
  const { Server } = require('socket.io');
  io = new Server(server, {
    path: option('--path', '/socket.io'),
    transports: ['websocket'],
    pingInterval: Number(option('--ping-interval', 25000)),
    pingTimeout: Number(option('--ping-timeout', 20000)),
    maxHttpBufferSize: 64 * 1024 * 1024,
    allowRequest: (request, callback) => {
      report(`request ${request.url}`);
      callback(args.includes('--deny') ? 'denied' : null, !args.includes('--deny'));
    },
  });
  io.engine.on('connection', (conn) => {
    connections.add(conn);
    conn.on('close', () => connections.delete(conn));
    conn.on('packet', (packet) => {
      if (quiet) return;
      const type = ENGINE_TYPES[packet.type];
      if (Buffer.isBuffer(packet.data)) {
        report(`packet bin ${packet.data.length} ${crypto.createHash('sha256').update(packet.data).digest('hex')}`);
      } else {
        report(`packet ${type}${packet.data === undefined ? '' : packet.data}`);
      }
    });
  });
  const names = ['/', '/futures', '/stock'];
  if (!args.includes('--no-mt5')) names.push('/mt5');
  for (const name of names) {
    io.of(name).on('connection', (socket) => {
      const h = socket.handshake;
      report(`connect ${name} ${JSON.stringify({ url: h.url, query: h.query, headers: h.headers })}`);
      if (serve && name === '/') socket.emit('auth', JSON.stringify({ code: 200, clientIp: h.address }));
      socket.on('disconnect', (reason) => report(`disconnect ${name} ${reason}`));
      socket.onAny((event, ...rest) => {
        say(`event ${name} ${event} ${rest.map(describe).join(' ')}`);
        if (event === 'trdCmd' && Buffer.isBuffer(rest[0])) socket.emit('trdRsp', rest[0]);
      });
    });
  }
}

function sockets(nsp) {
  return io ? [...io.of(nsp).sockets.values()] : [];
}
function rawSocket(conn) {
  return fake ? conn : conn.transport.socket;
}
const commands = {
  emit: (nsp, event, kind, text) => sockets(nsp).forEach((s) => s.emit(event, value(kind, text))),
  emitack: (nsp, event, kind, text) => sockets(nsp).forEach((s) =>
    s.emit(event, value(kind, text), (...answer) => report(`ack ${JSON.stringify(answer)}`))),
  push: (nsp, count, size) => {
    const payload = Buffer.alloc(size, 0x5a);
    for (const s of sockets(nsp)) {
      for (let i = 0; i < count; i += 1) {
        payload.writeUInt32BE(i, 0);
        s.emit('trdNotice', Buffer.from(payload));
      }
    }
    report(`pushed ${count}`);
  },
  blast: (nsp, count, size) => {
    // The frames the server's own emit writes, without its per-event cost, so that the reader is
    // what limits the rate.
    const text = Buffer.from(`451-${nsp === '/' ? '' : nsp + ','}["trdNotice",{"_placeholder":true,"num":0}]`);
    const header = (opcode, length) => (length < 126
      ? Buffer.from([0x80 | opcode, length])
      : Buffer.from([0x80 | opcode, 126, length >> 8, length & 255]));
    const one = Buffer.concat([header(1, text.length), text, header(2, size), Buffer.alloc(size, 0x5a)]);
    for (const s of sockets(nsp)) {
      s.conn.transport.socket._socket.write(Buffer.concat(new Array(count).fill(one)));
    }
    report(`pushed ${count}`);
  },
  disconnect: (nsp) => sockets(nsp).forEach((s) => s.disconnect()),
  close: () => connections.forEach((c) => c.close()),
  stop: () => {
    server.close();
    connections.forEach((c) => (fake ? c.terminate() : c.close()));
    report('stopped');
  },
  restart: () => server.listen(port, '127.0.0.1', () => report(`restarted ${port}`)),
  quiet: () => { quiet = true; },
  loud: () => { quiet = false; },
  rawtext: (text) => connections.forEach((c) => rawSocket(c).send(text)),
  rawbin: (hex) => connections.forEach((c) => rawSocket(c).send(Buffer.from(hex, 'hex'))),
  wsclose: (code) => connections.forEach((c) => rawSocket(c).close(code, 'bye')),
  fakeopen: (text) => { fakeOpen = text; },
};
serveCommands(server, port, commands, (p) => { port = p; });
if (args.includes('--tcp-echo')) {
  const echo = require('net').createServer((c) => {
    c.setNoDelay(true);
    c.on('data', (d) => c.write(d));
  });
  echo.listen(0, '127.0.0.1', () => report(`echo ${echo.address().port}`));
}
