'use strict';
// The order-management (OMS) trade gateway stand-in: the npm "ws" server, one futures
// TradeMsgCarrier per binary message, carriers decoded and built by npm "protobufjs" from the
// terminal's .proto files.
//   node oms_gateway.js [--port N] [--cert PEM --key PEM] [--fixtures] [--frames] [--serve]
// --serve: 127.0.0.1:18004 (the shipped future_oms_trade) with the fixture accounts.
// --fixtures: the futures accounts of fixtures/trade_accounts.json answer by themselves: logins
// (the fixture password), logouts, heartbeats, queries (history ones included), orders with their order, match and fund
// pushes (a limit filled at its price, a market order at its contract's best ask or bid of the
// moment it came, the quote stand-ins' market; an order whose new lots' margin passes the
// available refused: ret 9990, gts_errcode 1001), and password changes (MOD_PWD_REQ: ret 0 when old_pwd is the account's password, which
// then becomes new_pwd for its later logins; else ret 10001 in the reply). --frames: every client frame is reported (opcode, mask bit, length).
// The accounts' balances, positions, orders and matches are kept live (fixture_world.js
// accountBook): every push is filed in them, a match moves them, the queries are answered from them.
// Reports (one line each):
//   "connect JSON"   {url, headers} of the upgrade request
//   "close JSON"     {code} a link ended with this close code (1006: cut, no close frame); then
//   "closed N"       a link ended (N: the number of links still open)
//   "cmd JSON"       {carrier: {...fields, data as hex, or "sha256:" its digest above 64 KiB}, inner: the decoded request or null, at: ms,
//                     length: the message's bytes, binary: opcode 2}
//   "badcmd LEN"     a message that is not a carrier
//   "frame JSON"     {opcode, masked, length} (with --frames)
// Commands, one JSON array per line, answered by "done NAME":
//   ["reply", seriesId, ret, type, innerName, innerJSON, fragments]
//                    a carrier; ret {code, msg, gts_errcode}; fragments > 1 sends it in that many frames
//   ["raw", hex]     a binary message of exactly these bytes ("" for an empty one)
//   ["big", seriesId, type, bytes]  a carrier whose data is that many filler bytes
//   ["inner", type, name]           decode requests of this type as message name
//   ["answer", replyName, JSON]     later list queries answered with this (e.g. "QueryPositionSummaryRsp")
//   ["orders", "queued"|"filled"]  later orders stay working (QUEUED only) or fill as they come
//   ["fill", orderNo]              that working order filled whole at its price (one at market
//                    at the book of now): its FINISHED, match, position summary and fund pushes
//   ["price", {exchange, code, last, spread}]  a quote stand-in's "price" command (serve_all.js
//                    forwards it): the contract's last held, or moving again without "last"
//   ["fixtures", on] ["drop"] (links end without a close frame) ["close"] (close frame 1000)
//   ["stop"] (no longer listening, links dropped) ["restart"]
// Scripted faults:
//   ["sessions", on]  each fixture login gets a session of its own, which ends with its link; a
//                     request carrying another session is answered 9997 "session check failed"
//   ["withhold", type, when]  the next request of this type gets no reply; its fixture pushes follow
//                     the next login reply ("login") or never come ("never")
//   ["blast", count, type, innerName, innerJSON]  count such pushes ("#" in innerJSON is the
//                     push's index) written at once; then "blasted COUNT"
const fs = require('fs');
const path = require('path');
const protobuf = require('protobufjs');
const { WebSocketServer } = require('ws');
const { report } = require('./peer_common');
const { serveCommands } = require('./peer_commands');
const { decodeClientFrames } = require('./ws_wire');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const serve = args.includes('--serve');
let port = Number(option('--port', serve ? 18004 : 0));
const cert = option('--cert', '');
const key = option('--key', '');
const reportFrames = args.includes('--frames');

const protoRoot = path.join(__dirname, '..', '..', 'proto');
const folders = ['Trade/esunny', 'quote'].map((f) => path.join(protoRoot, f));
const root = new protobuf.Root();
root.resolvePath = (origin, target) => {
  for (const folder of folders) {
    const candidate = path.join(folder, path.basename(target));
    if (fs.existsSync(candidate)) return candidate;
  }
  return target;
};
root.loadSync(['trade_msg_def.proto'], { keepCase: true });
const pkg = 'norva.trade_gateway';
const Carrier = root.lookupType(`${pkg}.TradeMsgCarrier`);
const MsgType = root.lookupEnum(`${pkg}.TradeMsgType`).values;
// Requests this stand-in knows by type; tests add more with "inner".
const inner = {
  101: 'AccountHeartBeatReq', 103: 'UsrLoginReq', 105: 'UsrLogoutReq', 107: 'ModPassWordReq',
  124: 'QueryFutureBalanceReq', 126: 'QueryOrderReq', 128: 'QueryPositionSummaryReq', 130: 'QueryPositionReq',
  132: 'QueryMatchReq', 134: 'QueryHisOrderReq', 136: 'QueryHisMatchReq', 147: 'QueryFutureBalanceReq',
  157: 'QueryPositionSummaryReq',
  109: 'VertificateCodeReq', 111: 'SetVertificateCodeReq', 159: 'ResetPassWordReq',
  190: 'InsertOrderReq', 192: 'CancelOrderReq', 194: 'ModOrderReq',
};
for (const [type, name] of Object.entries(inner)) {
  if (!root.lookup(`${pkg}.${name}`)) delete inner[type];
}

const objectOptions = { longs: String, enums: String, bytes: String, defaults: false };
function decodeCommand(bytes) {
  const carrier = Carrier.decode(bytes);
  const shown = Carrier.toObject(carrier, objectOptions);
  const data = Buffer.from(carrier.data || []);
  // Long data as its digest: a report line stays short enough to read.
  shown.data = data.length <= 65536 ? data.toString('hex') : `sha256:${require('crypto').createHash('sha256').update(data).digest('hex')}`;
  let request = null;
  const name = inner[carrier.type];
  if (name) {
    const type = root.lookupType(`${pkg}.${name}`);
    try {
      request = type.toObject(type.decode(carrier.data || Buffer.alloc(0)), objectOptions);
    } catch (e) {
      request = { undecodable: e.message };
    }
  }
  return { carrier: shown, inner: request };
}

function carrierBytes(seriesId, ret, type, innerName, innerJson, data) {
  if (innerName) {
    const message = root.lookupType(`${pkg}.${innerName}`);
    data = Buffer.from(message.encode(message.fromObject(innerJson || {})).finish());
  }
  const carrier = Carrier.fromObject({ series_id: String(seriesId || 0), type: type || 0, ret: ret || {},
    data: data || Buffer.alloc(0) });
  return Buffer.from(Carrier.encode(carrier).finish());
}

// ---- the fixture accounts ----
const loaded = require('./fixture_world').load();
const fixture = loaded.trade;
// One market with the quote stand-ins (fixture_world.js worldMarket, the futures they serve too):
// an order at market fills at its contract's book of the moment it came, held where a quote
// stand-in's "price" command (forwarded by serve_all.js) holds it.
const { servedFutures, worldMarket, futuresAtMarket, futuresMarketPrice } = require('./fixture_world');
const served = servedFutures(loaded);
const market = worldMarket(loaded, served);
const contracts = loaded.instruments.concat(served);
// The quote wire's exchange numbers by name ("price" commands may carry either).
const quoteExchanges = new protobuf.Root().loadSync(path.join(protoRoot, 'quote', 'common_type_def.proto'))
  .lookupEnum('norva.common.ExchangeType').valuesById;
const futuresFillPrice = (order, ms) => (futuresAtMarket(order.order_type)
  ? futuresMarketPrice(market, contracts, order, ms) || order.price : order.price);
let fixturesOn = serve || args.includes('--fixtures');
// A request without an account (none logged in) gets the lists with an empty one.
const forAccount = (value, account) => JSON.parse(JSON.stringify(value).split('"ACCOUNT"').join(JSON.stringify(account || '')));
const sessions = new Map();  // session id -> account
let orderCounter = 0;
const placedOrders = new Map();  // order_no -> the order as placed here
const knownOrder = (account, no) => placedOrders.get(no)
  || (forAccount(listOf('QueryOrderRsp'), account).orders || []).find((o) => o.order_no === no) || {};
// Lists a test put in place of the fixture's (the "answer" command), by reply name.
const answerOverrides = new Map();
const listOf = (name) => (answerOverrides.has(name) ? answerOverrides.get(name) : fixture.futuresReplies[name]);
// The accounts' live state (fixture_world.js accountBook): lists it keeps are answered from it.
const book = require('./fixture_world').accountBook();
const live = new Set(['QueryFutureBalanceRsp', 'QueryPositionSummaryRsp', 'QueryOrderRsp', 'QueryMatchRsp']);
const listReply = (name) => (req) => ({ name, json: { account: req.account,
  ...(live.has(name) && !answerOverrides.has(name) ? book.futuresReply(req.account, name)
    : forAccount(listOf(name), req.account)) } });
const datedReply = (reply, req, fields) => ({ ...reply,
  json: require('./fixture_world').withinDates(reply.json, req.begin_date, req.end_date, fields) });
// Passwords changed through MOD_PWD_REQ; the others are the fixture's.
const changedPasswords = new Map();
const passwordOf = (account) => (changedPasswords.has(account) ? changedPasswords.get(account) : fixture.password);
function changePassword(req) {
  const known = fixture.futures[req.account];
  if (!known || req.old_pwd !== passwordOf(req.account)) {
    return { name: 'ModPassWordRsp', json: { ret: { code: 10001, msg: 'old password wrong' }, account: req.account } };
  }
  changedPasswords.set(req.account, req.new_pwd || '');
  return { name: 'ModPassWordRsp', json: { ret: {}, account: req.account } };
}
const answers = {
  103: (req) => {
    const known = fixture.futures[req.account];
    if (!known || req.pwd !== passwordOf(req.account)) return { ret: { code: 10001, msg: '账号或密码错误' } };
    sessions.set(String(known.session_id), req.account);
    return { name: 'UsrLoginRsp', json: { ret: known.ret || {}, session_id: known.session_id, account: req.account,
      is_oms_account: true } };
  },
  105: (req) => ({ name: 'UsrLogoutRsp', json: { account: req.account } }),
  101: (req) => ({ name: 'AccountHearBeatRsp', json: { account: req.account } }),
  124: listReply('QueryFutureBalanceRsp'),
  126: listReply('QueryOrderRsp'),
  128: listReply('QueryPositionSummaryRsp'),
  132: listReply('QueryMatchRsp'),
  // History: the fixture's rows of the dates asked.
  134: (req) => datedReply(listReply('QueryHisOrderRsp')(req), req, ['order_insert_time', 'order_update_time']),
  136: (req) => datedReply(listReply('QueryHisMatchRsp')(req), req, ['match_date_time']),
  // Orders: the reply, then what a gateway pushes after it: a limit filled at its price, one at
  // market at the book of the moment it came.
  // An order beyond the account's margin is refused before it is taken (the back end's 1001).
  190: (req, at) => {
    if (book.futuresRefusal(req.account, req)) return require('./fixture_world').refusals.noMargin;
    orderCounter += 1;
    const orderNo = `OMS-${orderCounter}`;
    // The order whole, as the gateway tells it: its terms and the T+1 flag as asked.
    const order = { account: req.account, exchange: req.exchange, instr_code: req.instr_code, direct: req.direct,
      precision: req.precision, order_type: req.order_type, price: req.price, vol: req.vol, order_no: orderNo,
      mode: req.mode, stop_price: req.stop_price, time_in_force: req.time_codition, expire_time: req.expire_datetime,
      is_add_one: req.is_add_one, toler: req.toler, price_step: req.price_step };
    placedOrders.set(orderNo, order);
    const price = futuresFillPrice(order, at);
    return {
      name: 'InsertOrderRsp', json: { ...order, order_no: undefined },
      pushes: [
        [MsgType.PUSH_ORDER, 'FutureOrderInfo', { ...order, state: 'QUEUED' }],
        [MsgType.PUSH_ORDER, 'FutureOrderInfo', { ...order, state: 'FINISHED', match_qty: req.vol, match_price: price }],
        [MsgType.PUSH_MATCH, 'MatchInfo', { account: req.account, exchange: req.exchange, instr_code: req.instr_code,
          direct: req.direct, precision: req.precision, vol: req.vol, price, order_no: orderNo,
          match_no: `M-${orderNo}` }],
        [MsgType.PUSH_FUND, 'FutureBalance', { account: req.account, precision: 2 }],
      ],
    };
  },
  // A gateway tells the whole order in its push; one it did not place here only by its number.
  192: (req) => ({ name: 'CancelOrderRsp', json: { account: req.account, order_no: req.order_no },
    pushes: [[MsgType.PUSH_ORDER, 'FutureOrderInfo', { ...knownOrder(req.account, req.order_no), account: req.account,
      order_no: req.order_no, state: 'CANCELED' }]] }),
  // The order as it stands now: a later cancel tells the modified terms, not the first ones.
  194: (req) => {
    const order = require('./fixture_world').modifiedFuture({ ...knownOrder(req.account, req.order_no),
      account: req.account, order_no: req.order_no }, req.orderReq);
    placedOrders.set(req.order_no, order);
    return { name: 'ModOrderRsp', json: { account: req.account, order_no: req.order_no },
      pushes: [[MsgType.PUSH_ORDER, 'FutureOrderInfo', { ...order, state: 'QUEUED' }]] };
  },
};
answers[107] = changePassword;
// ["orders", "queued"]: later orders stay working (their QUEUED push only, no fill); "filled" again
// gives the whole sequence.
let ordersStayQueued = false;
const fillingInsert = answers[190];
answers[190] = (req, at) => {
  const reply = fillingInsert(req, at);
  if (ordersStayQueued && reply.pushes) reply.pushes = reply.pushes.slice(0, 1);
  return reply;
};
// The free query values the funds itself, as a server does for an account not logged in.
answers[147] = (req) => (answerOverrides.has('QueryFutureBalanceRsp') ? answers[124](req)
  : { name: 'QueryFutureBalanceRsp', json: { account: req.account, ...book.freeFuturesBalance(req.account) } });
answers[157] = answers[128];
// The scripted faults: sessions per link, withheld replies.
let ownSessions = false;
let sessionCounter = 0;
const liveSessions = new Map();  // session -> link
const withheld = [];  // {type, when}
const held = [];  // pushes owed after the next login
// `at`: when the request came (ms), the moment of the market it meets.
function answerFromFixture(socket, decoded, at) {
  const type = MsgType[decoded.carrier.type] !== undefined ? MsgType[decoded.carrier.type] : Number(decoded.carrier.type);
  const answer = answers[type];
  if (!fixturesOn || !answer || !decoded.inner) return;
  const replyType = type === 157 ? 168 : type + 1;
  if (ownSessions && type !== 103 && !liveSessions.has(String(decoded.inner.session_id || 0))) {
    socket.send(carrierBytes(decoded.carrier.series_id, { code: 9997, msg: 'session check failed' }, replyType),
      { binary: true });
    return;
  }
  const reply = answer(decoded.inner, at);
  const hold = withheld.findIndex((w) => w.type === type);
  if (hold >= 0) {
    if (withheld.splice(hold, 1)[0].when === 'login') held.push(...(reply.pushes || []));
    return;
  }
  if (ownSessions && type === 103 && reply.json) {
    sessionCounter += 1;
    reply.json.session_id = String(BigInt(reply.json.session_id) + BigInt(sessionCounter * 100));
    liveSessions.set(reply.json.session_id, socket);
  }
  socket.send(carrierBytes(decoded.carrier.series_id, reply.ret, replyType, reply.name, reply.json), { binary: true });
  const pushes = [...(reply.pushes || []), ...(type === 103 && reply.json ? held.splice(0) : [])];
  sendPushes([socket], pushes);
}
// Filed in the book once, then sent to each of the links.
function sendPushes(targets, pushes) {
  for (const [pushType, name, json] of book.observe('futures', null, pushes)) {
    const bytes = carrierBytes(0, {}, pushType, name, json);
    targets.forEach((socket) => socket.send(bytes, { binary: true }));
  }
}

// ---- the server ----
const server = cert
  ? require('https').createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) })
  : require('http').createServer();
const wss = new WebSocketServer({ noServer: true, maxPayload: 64 * 1024 * 1024 });
const links = new Set();
server.on('upgrade', (req, sock, head) => {
  report(`connect ${JSON.stringify({ url: req.url, headers: req.headers })}`);
  if (reportFrames) {
    decodeClientFrames(sock, (opcode, masked, payload) =>
      report(`frame ${JSON.stringify({ opcode, masked, length: payload.length })}`));
  }
  wss.handleUpgrade(req, sock, head, (socket) => wss.emit('connection', socket, req));
});
wss.on('connection', (socket) => {
  links.add(socket);
  socket.on('close', (code) => {
    links.delete(socket);
    report(`close ${JSON.stringify({ code })}`);
    for (const [session, owner] of liveSessions) {
      if (owner === socket) liveSessions.delete(session);
    }
    report(`closed ${links.size}`);
  });
  socket.on('error', () => {});
  socket.on('message', (data, isBinary) => {
    let decoded;
    try {
      decoded = decodeCommand(data);
    } catch (e) {
      report(`badcmd ${data.length}`);
      return;
    }
    const at = Date.now();
    report(`cmd ${JSON.stringify({ ...decoded, at, length: data.length, binary: isBinary })}`);
    answerFromFixture(socket, decoded, at);
  });
});

// A message cut into n frames of about equal size.
function sendFragmented(socket, bytes, n) {
  const size = Math.ceil(bytes.length / n);
  for (let i = 0; i < n; ++i) {
    socket.send(bytes.subarray(i * size, Math.min(bytes.length, (i + 1) * size)), { binary: true, fin: i === n - 1 });
  }
}
const toAll = (fn) => links.forEach((socket) => fn(socket));
const commands = {
  reply: (seriesId, ret, type, innerName, innerJson, fragments) => {
    const bytes = carrierBytes(seriesId, ret, type, innerName, innerJson);
    // A scripted order push is filed in the book too, so that later order lists tell what it
    // told; its bytes go out as scripted.
    if (type === MsgType.PUSH_ORDER && innerName === 'FutureOrderInfo' && innerJson) {
      book.observe('futures', null, [[type, innerName, innerJson]]);
    }
    toAll((s) => (fragments > 1 ? sendFragmented(s, bytes, fragments) : s.send(bytes, { binary: true })));
  },
  raw: (hex) => toAll((s) => s.send(Buffer.from(hex || '', 'hex'), { binary: true })),
  big: (seriesId, type, size) => {
    const bytes = carrierBytes(seriesId, {}, type, null, null, Buffer.alloc(size, 0x5a));
    toAll((s) => s.send(bytes, { binary: true }));
  },
  sessions: (on) => { ownSessions = !!on; },
  withhold: (type, when) => { withheld.push({ type, when }); },
  blast: (count, type, innerName, innerJson) => {
    const template = JSON.stringify(innerJson || {});
    for (let i = 0; i < count; i += 1) {
      const bytes = carrierBytes(0, {}, type, innerName, JSON.parse(template.split('#').join(String(i))));
      toAll((s) => s.send(bytes, { binary: true }));
    }
    report(`blasted ${count}`);
  },
  inner: (type, name) => { inner[type] = name; },
  // The later answers of a list query (e.g. "QueryPositionSummaryRsp") give this instead.
  answer: (name, json) => { answerOverrides.set(name, json || {}); },
  fixtures: (on) => { fixturesOn = !!on; },
  orders: (mode) => { ordersStayQueued = mode === 'queued'; },
  // A working order filled whole at its price (one at market at the book of now): its pushes,
  // the account moved by it.
  fill: (orderNo) => {
    const working = book.workingOrders('futures').find((o) => o.order_no === String(orderNo));
    const fill = book.fillPushes('futures', orderNo, new Date(), working ? futuresFillPrice(working, Date.now()) : undefined);
    if (!fill) throw new Error(`no working order ${orderNo}`);
    sendPushes([...links], fill.pushes);
  },
  // A quote stand-in's "price" command ({exchange, code, last, spread}, serve_all.js forwards it):
  // the contract's last held (scaled), or moving again without "last".
  price: (cmd) => {
    const exchange = typeof cmd.exchange === 'number' ? quoteExchanges[cmd.exchange] : cmd.exchange || 'HKFE';
    const contract = contracts.find((i) => String(i.exchange) === String(exchange)
      && [i.code, i.internal, i.counter].includes(cmd.code || ''));
    if (!contract) return;
    market.hold(`${contract.exchange}:${contract.code}`, cmd.last, cmd.spread, cmd.session);
  },
  drop: () => toAll((s) => s.terminate()),
  close: () => toAll((s) => s.close(1000, 'bye')),
  stop: () => {
    server.close();
    toAll((s) => s.terminate());
  },
  restart: () => server.listen(port, '127.0.0.1'),
};
// With --serve the gateway stays up until it is stopped.
serveCommands(server, port, commands, (p) => { port = p; }, serve);
