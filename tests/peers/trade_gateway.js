'use strict';
// The socket.io trade gateway stand-in: the npm "socket.io" server on "/", "/futures", "/stock" and
// "/mt5", carriers decoded and built by npm "protobufjs" from the terminal's .proto files.
//   node trade_gateway.js [--port N] [--auth JSON|none] [--serve]
// --serve: 127.0.0.1:18003 (the shipped trade_channel) and "auth" 200 on every connection.
// Reports (one line each):
//   "connect NSP JSON"      the handshake's url and headers
//   "disconnect NSP REASON"
//   "cmd NSP JSON"          a "trdCmd": {carrier: {...fields, data as hex}, inner: the decoded
//                           request or null when its type has no known message}
//   "badcmd NSP LEN"        a "trdCmd" that is not a carrier
// Commands, one JSON array per line:
//   ["auth", text]                    "auth" with this text argument on "/" now
//   ["setauth", text|null]            the "auth" text of later connections (null: none)
//   ["reply", nsp, seriesId, ret, type, innerName, innerJSON]
//                                     a "trdRsp" carrier; ret {code, msg, gts_errcode...}; the
//                                     inner message (optional) encoded from JSON as data
//   ["rawreply", nsp, kind, value]    a "trdRsp" whose argument is "bin" hex bytes or a "text"
//   ["push", nsp, hex]                a "trdNotice" of exactly these bytes
//   ["inner", nsp, type, name]        decode requests of this type as message name
//   ["close", nsp]  ["drop"]  ["stop"]  ["restart"]
const path = require('path');
const readline = require('readline');
const protobuf = require('protobufjs');
const { announce, report } = require('./peer_common');

const args = process.argv.slice(2);
function option(name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
}
const serve = args.includes('--serve');
let port = Number(option('--port', serve ? 18003 : 0));
const authOption = option('--auth', JSON.stringify({ code: 200, clientIp: '1.2.3.4' }));
let authText = authOption === 'none' ? null : authOption;

const protoRoot = path.join(__dirname, '..', '..', 'proto');
const folders = ['Trade/esunny', 'Trade/ayers', 'Trade/mt5', 'quote'].map((f) => path.join(protoRoot, f));
const root = new protobuf.Root();
root.resolvePath = (origin, target) => {
  for (const folder of folders) {
    const candidate = path.join(folder, path.basename(target));
    if (require('fs').existsSync(candidate)) return candidate;
  }
  return target;
};
root.loadSync(['trade_msg_def.proto', 'ayers_data.proto', 'mt5_msg.proto'], { keepCase: true });
const families = {
  '/futures': { pkg: 'norva.trade_gateway', code: 'gts_errcode' },
  '/stock': { pkg: 'norva.ayers_gateway', code: 'ayers_errcode' },
  '/mt5': { pkg: 'norva.mt5', code: 'other_errcode' },
};
for (const family of Object.values(families)) {
  family.carrier = root.lookupType(`${family.pkg}.TradeMsgCarrier`);
  family.inner = {};
}
// Requests this stand-in knows by type; tests add more with "inner".
Object.assign(families['/futures'].inner, { 101: 'AccountHeartBeatReq', 103: 'UsrLoginReq', 105: 'UsrLogoutReq' });

const objectOptions = { longs: String, enums: String, bytes: String, defaults: false };
function decodeCommand(nsp, bytes) {
  const family = families[nsp];
  const carrier = family.carrier.decode(bytes);
  const shown = family.carrier.toObject(carrier, objectOptions);
  shown.data = Buffer.from(carrier.data || []).toString('hex');
  let inner = null;
  const name = family.inner[carrier.type];
  if (name) {
    const type = root.lookupType(`${family.pkg}.${name}`);
    inner = type.toObject(type.decode(carrier.data || Buffer.alloc(0)), objectOptions);
  }
  return { carrier: shown, inner };
}

const server = require('http').createServer();
const { Server } = require('socket.io');
const io = new Server(server, { transports: ['websocket'], maxHttpBufferSize: 64 * 1024 * 1024 });
const connections = new Set();
io.engine.on('connection', (conn) => {
  connections.add(conn);
  conn.on('close', () => connections.delete(conn));
});
for (const nsp of ['/', '/futures', '/stock', '/mt5']) {
  io.of(nsp).on('connection', (socket) => {
    const h = socket.handshake;
    report(`connect ${nsp} ${JSON.stringify({ url: h.url, headers: h.headers })}`);
    socket.on('disconnect', (reason) => report(`disconnect ${nsp} ${reason}`));
    if (nsp === '/') {
      if (authText !== null) socket.emit('auth', authText);
      return;
    }
    socket.on('trdCmd', (arg) => {
      if (!Buffer.isBuffer(arg)) {
        report(`badcmd ${nsp} ${String(arg).length}`);
        return;
      }
      try {
        report(`cmd ${nsp} ${JSON.stringify(decodeCommand(nsp, arg))}`);
      } catch (e) {
        report(`badcmd ${nsp} ${arg.length}`);
      }
    });
  });
}

const sockets = (nsp) => [...io.of(nsp).sockets.values()];
function replyBytes(nsp, seriesId, ret, type, innerName, innerJson) {
  const family = families[nsp];
  let data = Buffer.alloc(0);
  if (innerName) {
    const inner = root.lookupType(`${family.pkg}.${innerName}`);
    data = Buffer.from(inner.encode(inner.fromObject(innerJson || {})).finish());
  }
  const carrier = family.carrier.fromObject({ series_id: String(seriesId), type: type || 0, ret: ret || {}, data });
  return Buffer.from(family.carrier.encode(carrier).finish());
}
const commands = {
  auth: (text) => sockets('/').forEach((s) => s.emit('auth', text)),
  setauth: (text) => { authText = text; },
  reply: (nsp, seriesId, ret, type, innerName, innerJson) => {
    const bytes = replyBytes(nsp, seriesId, ret, type, innerName, innerJson);
    sockets(nsp).forEach((s) => s.emit('trdRsp', bytes));
  },
  rawreply: (nsp, kind, value) => sockets(nsp).forEach((s) =>
    s.emit('trdRsp', kind === 'bin' ? Buffer.from(value, 'hex') : value)),
  push: (nsp, hex) => sockets(nsp).forEach((s) => s.emit('trdNotice', Buffer.from(hex, 'hex'))),
  inner: (nsp, type, name) => { families[nsp].inner[type] = name; },
  close: (nsp) => sockets(nsp).forEach((s) => s.disconnect()),
  // The TCP connection goes without a close frame: the client sees a dropped link.
  drop: () => connections.forEach((c) => c.transport.socket._socket.destroy()),
  stop: () => {
    server.close();
    connections.forEach((c) => c.close());
    report('stopped');
  },
  restart: () => server.listen(port, '127.0.0.1', () => report(`restarted ${port}`)),
};
readline.createInterface({ input: process.stdin }).on('line', (line) => {
  try {
    const command = JSON.parse(line);
    commands[command[0]](...command.slice(1));
    report(`done ${command[0]}`);
  } catch (e) {
    report(`bad command ${e.message}`);
  }
});
server.on('listening', () => { port = server.address().port; });
announce(server, port);
if (serve) {
  // The standalone gateway stays up until it is stopped.
  process.stdin.removeAllListeners('end');
}
