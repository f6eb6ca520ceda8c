'use strict';
// A test's link to a --serve quote stand-in (quote_peer.js) of its own: the stand-in and the link
// end with the test; what the link is pushed is kept decoded (snapshots, order books, ticks, basic
// infos), and
// sort answers by request id.
const path = require('path');
const { spawn } = require('child_process');
const protobuf = require('protobufjs');
const WebSocket = require('ws');

const protoDir = path.resolve(__dirname, '../../proto/quote');
const root = new protobuf.Root();
root.resolvePath = (origin, target) => path.join(protoDir, path.basename(target));
root.loadSync(['base_msg_def.proto', 'common_msg_def.proto', 'quote_msg_def.proto'].map((f) => path.join(protoDir, f)));
const Carrier = root.lookupType('norva.quote.QuoteMsgCarrier');
const T = root.lookupEnum('norva.quote.QuoteMsgType').values;
const E = root.lookupEnum('norva.common.ExchangeType').values;
const Snapshot = root.lookupType('norva.quote.QuoteSnapshot');
const SortRsp = root.lookupType('norva.quote.QueryStockSortMsgRsp');
const Book = root.lookupType('norva.quote.QuoteOrderBookData');
const Trade = root.lookupType('norva.quote.QuoteTradeData');
const Basic = root.lookupType('norva.quote.QuoteBasicInfo');

// A clock for a stand-in (environment assignments, libfaketime as the real-terminal runs use):
// the next moment "DAY HH:MM" in Beijing (DAY Mon .. Sun), whole seconds from the true now; with
// it `at`, that moment (ms).
const FAKETIME_LIB = '/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1';
function pinnedClock(moment) {
  const [day, clock] = moment.split(' ');
  const [hour, minute] = clock.split(':').map(Number);
  // Under a faked clock already ("+N" seconds), offsets still count from the true one.
  const faked = /^\+(\d+)$/.exec(process.env.FAKETIME || '');
  const now = Date.now() - (faked && /faketime/.test(process.env.LD_PRELOAD || '') ? Number(faked[1]) * 1000 : 0);
  const wall = new Date(now + 8 * 3600 * 1000);
  const want = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'].indexOf(day);
  wall.setUTCDate(wall.getUTCDate() + ((want - wall.getUTCDay() + 7) % 7));
  wall.setUTCHours(hour, minute, 0, 0);
  if (wall.getTime() < now + 8 * 3600 * 1000) wall.setUTCDate(wall.getUTCDate() + 7);
  const offset = Math.ceil((wall.getTime() - 8 * 3600 * 1000 - now) / 1000);
  return { at: now + offset * 1000, env: { LD_PRELOAD: FAKETIME_LIB, FAKETIME: `+${offset}`, FAKETIME_DONT_FAKE_MONOTONIC: '1',
    FAKETIME_FORCE_MONOTONIC_FIX: '0' } };
}

// A stand-in of the test's own, on the machine's clock or on `clock` (pinnedClock's).
async function served(t, clock = null) {
  const peer = spawn(process.execPath, [path.join(__dirname, 'quote_peer.js'), '--serve', '--port', '0'],
    { stdio: ['pipe', 'pipe', 'inherit'], env: clock ? { ...process.env, ...clock.env } : process.env });
  t.after(() => peer.kill());
  const port = await new Promise((resolve) => {
    let text = '';
    peer.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /listening (\d+)/.exec(text);
      if (found) resolve(Number(found[1]));
    });
  });
  return linked(t, port, peer);
}

// A link to a quote stand-in already listening on that port (one of a stack's).
async function linked(t, port, peer = null) {
  const socket = new WebSocket(`ws://127.0.0.1:${port}/`);
  t.after(() => socket.terminate());
  await new Promise((resolve) => socket.once('open', resolve));
  const link = { peer, socket, sorts: new Map(), snapshots: [], books: [], ticks: [], basics: [] };
  socket.on('message', (data) => {
    const carrier = Carrier.decode(data);
    if (carrier.type === T.QUERY_STOCK_SORT_RSP) link.sorts.set(Number(carrier.id), SortRsp.decode(carrier.data));
    if (carrier.type === T.PUSH_SNAPSHOT) link.snapshots.push(Snapshot.decode(carrier.data));
    if (carrier.type === T.PUSH_ORDER_BOOK) link.books.push(Book.decode(carrier.data));
    if (carrier.type === T.PUSH_TRADE_DATA) link.ticks.push(Trade.decode(carrier.data));
    if (carrier.type === T.PUSH_BASIC) link.basics.push(Basic.decode(carrier.data));
  });
  return link;
}
const send = (link, id, type, name, body) => {
  const inner = root.lookupType(name);
  link.socket.send(Carrier.encode({ id, type, data: inner.encode(inner.fromObject(body)).finish() }).finish());
};
// Real-time snapshots, books and ticks of those codes of one exchange.
const subscribe = (link, exchange, codes) => send(link, 1, T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq',
  { subType: 4, childType: 2, subQuoteType: 1, baseInfo: codes.map((code) => ({ exchange, code })) });
// The market's half-second slot of a pushed snapshot or book (its time in ns).
const slot = (pushed) => Math.floor(Number(pushed.sourceUpdateTime) / 1e6 / 500);

module.exports = { root, Carrier, T, E, served, linked, send, subscribe, slot, pinnedClock };
