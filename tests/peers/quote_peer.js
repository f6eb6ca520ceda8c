'use strict';
// A quote server stand-in on the npm "ws" and "protobufjs" packages; it reads proto/quote/ itself,
// so its decoding does not depend on the C++ code.
//   node quote_peer.js [--port N] [--fixtures DIR] [--token T] [--serve]
// One QuoteMsgCarrier per binary message; every request is answered with type + 1 and its id.
// Reports (one JSON object a line after "listening PORT"):
//   {"event":"connection","conn":N}  {"event":"closed","conn":N,"code":C}  (C: the close code, 1006 cut)
//   {"event":"carrier","conn":N,"id":ID,"type":T,"typeName":"SUBSCRIBE_REQ","body":{...}}
// Control: JSON lines on stdin, answered by {"event":"ok","cmd":...}:
//   {"cmd":"script","type":37,"mode":"answer|delay|none|wrongType|garbage|badData|cut|drop","delayMs":0,
//    "retCode":1,"retMsg":"","body":{...},"times":N}   (times absent: until replaced)
//    cut: the answer's data cut short so that it no longer decodes; drop: no answer, the link
//    ends without a close frame
//   {"cmd":"push","type":56,"body":{...}}  push to every link
//   {"cmd":"drop"} end links without a close frame; {"cmd":"close"} close them with a frame
//   {"cmd":"refuse","ms":N} stop listening for N ms; {"cmd":"acceptDrop","ms":N} accept and drop
//   {"cmd":"garbage"} send bytes that are no carrier
//   {"cmd":"huge"} start a frame that declares 100 MiB (above the client's cap)
//   {"cmd":"imageDelay","ms":N} --serve: a snapshot subscription made from now on gets its first
//    image no sooner than N ms after it, as a loaded server's comes (0: at the next round again)
//   {"cmd":"price","exchange":"HKFE","code":"HSI2701","last":280000} pushes that last price (scaled by
//    the instrument's precision) for the instrument from now on (0: not traded yet, its book then
//    around the previous close); "last" absent or null: moving again;
//    "spread" (points) holds a forex symbol's ask that far above the held last; "session" (0 the
//    regular, 1 the US pre-market, 2 the US post-market) holds that session's last only
// --serve: ports 18001 unless --port, accepts the fixture token only, answers from the fixtures
// and pushes snapshots and ticks of subscribed instruments every 500 ms (the snapshot's day figures
// the trades so far, the ticks each half second's trade), and a ten-level order book of each of
// them every 500 ms, at each instrument's precision around the world's price, its volumes its
// contract's own; while an instrument's market rests a subscription gets its image once and then
// only what changes, and no trade prints. Each quote level a link subscribed an instrument at
// (delayed, real-time) is a stream of its own, ended when each part (basic, snapshot, book)
// subscribed at that level is released.
// --serve answers the charts from the world's market (world_bars.js): QUERY_KLINE_MIN_REQ with the
// minute day of the asked session so far (the current trading day's minutes of the world's price),
// QUERY_KLINE_REQ by count with the newest bars of the period begun before the asked start (the
// current trading day's from the world's price, the newest closing at the quote's last, older
// ones a walk of the instrument's own that closes the day before at the previous close; keys in
// local yyyyMMddhhmmss); an instrument subscribed with SUBSCRIBE_KLINE_MIN_REQ gets its newest
// minute as one PUSH_KLINE_MIN a second, one subscribed with SUBSCRIBE_KLINE_REQ its newest bar
// of the period as one PUSH_KLINE every two seconds. QUERY_MARKET_RF_VOL_REQ is answered with
// eleven change buckets whose counts move (without --serve the replies are empty and no bar is
// pushed).
// --serve lists NYSE, NASDAQ and ASE stocks and FX symbols of the four product groups (46-49); the
// snapshots of FX symbols carry their bid, ask and spread. Each stock-like kind's snapshot carries
// its own part, as a server's does: a share its stock part, a fund its trust part, a warrant its
// warrant part, a CBBC its CBBC part, an index its index part. A pre-market or post-market snapshot
// subscription of a US stock with that session's change in fixtures/rankings.json gets one
// snapshot of the session, the world's at that moment (as the boards rank it), and no steady
// pushes.
// --serve also lists 31 calls and 31 puts "HSI<strike>C<yymm>"/"P<yymm>" per dated HSI contract
// around its fixture price, each at its value at the contract's price of the moment, and answers
// the chain query of series "HSI" and that contract's expiry month with them (other chains:
// "HSI25000C", "HSI25000P"); an option's snapshot and basic info carry its settlement and open
// interest.
// --instruments N --rate R (load runs): N generated SEHK stocks (10000, 10001, ...) join the
// instrument list, and each one a link subscribed is pushed R snapshots a second.
// The instrument list is the data center's fixture with the fixture world's instruments
// (fixture_world.js) over it; trade status queries are answered by the world's market clocks.
// --serve lists the futures contracts dated from the run's day in place of the fixture's dated
// ones (HKFE HSImain, MHImain, CUSmain; NYMEX CLmain, COMEX GCmain, CME ESmain; this month's while it
// trades, the next two and a spread each), and their snapshots carry the settlement price and
// (but a spread's) the open interest.
// --serve answers a tick-history query (QUERY_TRADE_TICK_REQ) with a page of the asked count (at
// most 40) before its start; pushed ticks carry their time in ns, as the wire does.
const fs = require('fs');
const path = require('path');
const http = require('http');
const { execFileSync } = require('child_process');
const protobuf = require('protobufjs');
const { WebSocketServer } = require('ws');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const serve = args.includes('--serve');
// --serve: a SUB_BASIC subscription is answered by one PUSH_BASIC per instrument, its fixture
// price as the previous close, a share's or fund's counts of shares, a warrant's and a CBBC's
// maturity and last trading day, its lot and currency, a future's previous settlement and open
// interest (--push-basic, once needed for it, is still taken and changes nothing).
const pushBasic = serve;
// --quiet (with --serve): a market at rest. Requests are answered, nothing is pushed on a timer.
const quiet = args.includes('--quiet');
const port = Number(option('--port', serve ? 18001 : 0));
const token = option('--token', 'fixture-token');
const loadCount = Math.max(0, Number(option('--instruments', 0)) || 0);
const loadRate = Math.max(0, Number(option('--rate', 1)) || 0);
const protoDir = path.resolve(__dirname, '../../proto/quote');

const root = new protobuf.Root();
root.resolvePath = (origin, target) => path.join(protoDir, path.basename(target));
root.loadSync(['base_msg_def.proto', 'common_msg_def.proto', 'quote_msg_def.proto'].map((f) => path.join(protoDir, f)));
const Carrier = root.lookupType('norva.quote.QuoteMsgCarrier');
const MsgType = root.lookupEnum('norva.quote.QuoteMsgType');
const typeName = (t) => MsgType.valuesById[t] || String(t);
const T = MsgType.values;

// The inner message of each carrier type this stand-in reads or writes.
const bodies = {
  [T.HEARTBEAT_REQ]: 'norva.common.HeartReqMsg', [T.HEARTBEAT_REQ + 1]: 'norva.common.HeartRspMsg',
  [T.LOGIN_REQ]: 'norva.quote.LoginReq', [T.LOGIN_REQ + 1]: 'norva.quote.LoginRsp',
  [T.SYNC_INSTR_REQ]: 'norva.quote.SyncInstrReq', [T.SYNC_INSTR_RSP]: 'norva.quote.SyncInstrRsp',
  [T.SUBSCRIBE_REQ]: 'norva.quote.SubscribeQuoteMsgReq', [T.SUBSCRIBE_RSP]: 'norva.quote.SubscribeQuoteMsgRsp',
  [T.UNSUBSCRIBE_REQ]: 'norva.quote.UnsubscribeQuoteMsgReq', [T.UNSUBSCRIBE_RSP]: 'norva.quote.SubscribeQuoteMsgRsp',
  [T.SUBSCRIBE_KLINE_REQ]: 'norva.quote.SubscribeKLineMsgReq', [T.SUBSCRIBE_KLINE_RSP]: 'norva.quote.SubscribeKLineMsgRsp',
  [T.UNSUBSCRIBE_KLINE_REQ]: 'norva.quote.UnSubscribeKLineMsgReq',
  [T.SUBSCRIBE_KLINE_MIN_REQ]: 'norva.quote.SubscribeKlineMinReq', [T.SUBSCRIBE_KLINE_MIN_RSP]: 'norva.quote.SubscribeKlineMinRsp',
  [T.UNSUBSCRIBE_KLINE_MIN_REQ]: 'norva.quote.UnsubscribeKlineMinReq',
  [T.SUBSCRIBE_TRADE_TICK_REQ]: 'norva.quote.SubscribeTradeTickReq', [T.SUBSCRIBE_TRADE_TICK_RSP]: 'norva.quote.SubscribeTradeTickRsp',
  [T.UNSUBSCRIBE_TRADE_TICK_REQ]: 'norva.quote.UnsubscribeTradeTickReq',
  [T.SUBSCRIBE_BROKER_SNAPSHOT_REQ]: 'norva.quote.SubscribeBrokerSnapshotReq',
  [T.SUBSCRIBE_BROKER_SNAPSHOT_RSP]: 'norva.quote.SubscribeBrokerSnapshotRsp',
  [T.UNSUBSCRIBE_BROKER_SNAPSHOT_REQ]: 'norva.quote.UnSubscribeBrokerSnapshotReq',
  [T.QUERY_KLINE_REQ]: 'norva.quote.QueryKLineMsgReq', [T.QUERY_KLINE_RSP]: 'norva.quote.QueryKLineMsgRsp',
  [T.QUERY_PLATE_SHARED_LIST_REQ]: 'norva.quote.QueryPlateSharedListMsgReq',
  [T.QUERY_PLATE_SHARED_LIST_RSP]: 'norva.quote.QueryPlateSharedListMsgRsp',
  [T.QUERY_STOCK_SORT_REQ]: 'norva.quote.QueryStockSortMsgReq', [T.QUERY_STOCK_SORT_RSP]: 'norva.quote.QueryStockSortMsgRsp',
  [T.QUERY_PALTE_SORT_REQ]: 'norva.quote.QueryPlateSortMsgReq', [T.QUERY_PALTE_SORT_RSP]: 'norva.quote.QueryPlateSortMsgRsp',
  [T.QUERY_SHARE_WARRANT_SORT_REQ]: 'norva.quote.QueryShareWarrantSortMsgReq',
  [T.QUERY_SHARE_WARRANT_SORT_RSP]: 'norva.quote.QueryShareWarrantSortMsgRsp',
  [T.QUERY_TRADE_STATUS_REQ]: 'norva.quote.QueryTradeStatusMsgReq', [T.QUERY_TRADE_STATUS_RSP]: 'norva.quote.QueryTradeStatusMsgRsp',
  [T.QUERY_MARKET_RF_VOL_REQ]: 'norva.quote.QueryRFCountReq', [T.QUERY_MARKET_RF_VOL_RSP]: 'norva.quote.QueryRFCountRsp',
  [T.QUERY_KLINE_REQ]: 'norva.quote.QueryKLineMsgReq', [T.QUERY_TRADE_TICK_REQ]: 'norva.quote.QueryTradeTickMsgReq',
  [T.QUERY_TRADE_TICK_RSP]: 'norva.quote.QueryTradeTickMsgRsp',
  [T.QUERY_KLINE_MIN_REQ]: 'norva.quote.QueryKLineMinMsgReq', [T.QUERY_KLINE_MIN_RSP]: 'norva.quote.QueryKLineMinMsgRsp',
  [T.QUERY_OPTION_CHAIN_REQ]: 'norva.quote.QueryOptionsChainReq', [T.QUERY_OPTION_CHAIN_RSP]: 'norva.quote.QueryOptionsChainRsp',
  [T.PUSH_BASIC]: 'norva.quote.QuoteBasicInfo', [T.PUSH_SNAPSHOT]: 'norva.quote.QuoteSnapshot',
  [T.PUSH_ORDER_BOOK]: 'norva.quote.QuoteOrderBookData', [T.PUSH_TRADE_DATA]: 'norva.quote.QuoteTradeData',
  [T.PUSH_KLINE]: 'norva.quote.PushKLineData', [T.PUSH_KLINE_MIN]: 'norva.quote.PushKLineMinData',
  [T.PUSH_TRADE_STATUS]: 'norva.quote.TradeStatusData', [T.PUSH_BROKER_SNAPSHOT]: 'norva.quote.PushBrokerSnapshot',
};
const bodyType = (t) => (bodies[t] ? root.lookupType(bodies[t]) : null);
const toJson = (type, bytes) => {
  try {
    return type ? type.toObject(type.decode(bytes), { enums: String, longs: Number, defaults: false }) : null;
  } catch (e) {
    return { undecodable: e.message };
  }
};
const encode = (t, body) => {
  const type = bodyType(t);
  return type ? type.encode(type.fromObject(body || {})).finish() : Buffer.alloc(0);
};
// A moment (ms) as the wire's ns, exactly: ms * 1e6 as a number is past 2^53 and may fall a few
// hundred ns short, which reads as the millisecond before.
const nanos = (ms) => (BigInt(ms) * 1000000n).toString();

// Fixtures: the binary files the build made with protoc --encode, else protoc run here.
function fixture(name, messageType, textFile) {
  const dir = option('--fixtures', '');
  const bin = dir ? path.join(dir, name) : '';
  let bytes;
  if (bin && fs.existsSync(bin)) {
    bytes = fs.readFileSync(bin);
  } else {
    bytes = execFileSync('protoc', [`-I${protoDir}`, `--encode=${messageType}`, 'quote_msg_def.proto'],
      { input: fs.readFileSync(textFile) });
  }
  return root.lookupType(messageType).decode(bytes);
}
// A master's series: its code without "main" (HSImain and a bare HSI are one series).
const seriesOf = (code) => String(code || '').replace(/main$/, '');
const servesMaster = (exchange, code) => servedFutures.some((item) => item.master &&
  Exchange.values[item.exchange] === exchange && seriesOf(item.code) === seriesOf(code));
// A fixture future the served list replaces: every dated one, and the masters of the series it
// lists again, so that each series has one master.
function isPinnedFuture(info) {
  if (!info.proc || info.proc.categoryType !== 2) return false;
  if (!(info.future && info.future.isMasterInstr)) return true;
  return servesMaster(info.base.exchange, info.base.instrCode);
}
function withSpread(info, item) {
  if (item && item.isSpread && info.future) info.future.isSpread = true;
  return info;
}
// A futures snapshot carries the settlement (the fixture price: the repeating day settles where
// it closes, at the previous close), and the open interest and the day's change of it of its own
// contract (a main contract's month's), moved by the day's trades (world_quotes.js).
function futureSnapshotPart(key, base, ms) {
  if (!futureKeys.has(key)) return {};
  return quotes.futureFigures(market, bars, key, base, ms);
}
const Infos = 'norva.common.InstrumentInfos';
const world = require('./fixture_world');
const { worldBars } = require('./world_bars');
const quotes = require('./world_quotes');
const InstrumentInfo = root.lookupType('norva.common.InstrumentInfo');
const Exchange = root.lookupEnum('norva.common.ExchangeType');
const loadStocks = world.generatedStocks(loadCount);
const loaded = world.load();
// Dated from Hong Kong's day, as the fixture world is.
// A month the fixture lists itself (this month's HSI) stays the fixture's.
const fixtureListed = new Set(loaded.instruments.map((item) => `${item.exchange}:${item.code}`));
const servedFutures = serve ? world.datedFutures(world.hkToday()).filter((item) => item.master
  || !fixtureListed.has(`${item.exchange}:${item.code}`)) : [];
// The served futures first: the lists show their masters in this order, HSImain at the top.
const worldInstruments = servedFutures.concat(
  loaded.instruments.filter((item) => !(item.master && servesMaster(Exchange.values[item.exchange], item.code))), loadStocks);
// What the pushes of an instrument need, by "EXCHANGE_NUMBER:CODE": its precision, its fixture
// price, what its price grid is made of (a Hong Kong security's spread table, else its tick),
// whether its price may be 0 or below (a futures spread's, a difference of two legs), and its kind
// with the fixture's terms of a warrant or CBBC and figures of an index.
const pushInfo = new Map(worldInstruments.map((item) => [`${Exchange.values[item.exchange]}:${item.code}`,
  { precision: item.precision, price: item.price, priceTick: item.priceTick, product: item.product || '', etf: item.etf || '',
    category: item.category || '', terms: item.terms, index: item.index, fundamentals: item.fundamentals,
    lotSize: item.lotSize, currency: item.currency,
    spread: item.exchange === 'SEHK' ? item.spread || '' : '', signed: Boolean(item.isSpread),
    follows: item.master && item.related ? `${Exchange.values[item.exchange]}:${item.related}` : undefined,
    ...world.derivedPrice(item, (exchange, code) => `${Exchange.values[exchange]}:${code}`) }]));
const pushInfoOf = (key) => pushInfo.get(key) || { precision: 3, price: 300000 };

// The world's market (fixture_world.js): the price of each instrument at a moment, its grid and
// its book, the same the trade gateway fills at; an instrument by its "EXCHANGE_NUMBER:CODE" here,
// named "EXCHANGE:CODE" for the market's draws; a main contract priced as the month it follows.
const marketItems = new Map();
const market = world.priceMarket((key) => {
  if (!marketItems.has(key)) {
    const [exchange, code] = key.split(':');
    marketItems.set(key, Object.assign({}, pushInfoOf(key), { name: `${Exchange.valuesById[Number(exchange)] || exchange}:${code}`,
      figures: dayFigures(key) }));
  }
  return marketItems.get(key);
}, loaded.markets);
const tickAt = market.tickAt;
const onGrid = market.onGrid;
const loadKeys = new Set(loadStocks.map((item) => `${Exchange.values[item.exchange]}:${item.code}`));
const instruments = fixture('instruments.bin', Infos, path.resolve(__dirname, '../datacenter/fixtures/instruments.txtpb')).infos
  .filter((info) => !pushInfo.has(`${info.base.exchange}:${info.base.instrCode}`))
  .filter((info) => !serve || !isPinnedFuture(info))
  .concat(world.instrumentInfos(worldInstruments, loaded.markets).map((info, i) =>
    InstrumentInfo.fromObject(withSpread(info, worldInstruments[i]))));
const futureKeys = new Set(instruments.filter((info) => info.proc && info.proc.categoryType === 2)
  .map((info) => `${info.base.exchange}:${info.base.instrCode}`));
const plates = fixture('quote_plates.bin', 'norva.quote.QueryPlateSharedListMsgRsp',
  path.join(__dirname, 'fixtures/quote_plates.txtpb')).infos;

// --serve: the option T-board's series (fixture_world.js optionSeries): 31 calls and 31 puts
// "HSI<strike>C<yymm>" / "HSI<strike>P<yymm>" around each dated HSI contract listed, listed as
// instruments and answered as the chain of series "HSI" and the contract's expiry month; each
// option priced at its value at its contract's price of the moment.
const optionChains = new Map();
// The option part of an option's snapshot: the fixture price as the previous settlement, its open
// interest moved by the day's trades and the day's change of it (world_quotes.js optionFigures).
const optionKeys = new Set();
function optionSnapshotPart(key, base, ms) {
  if (!optionKeys.has(key)) return {};
  return quotes.optionFigures(market, bars, key, base, ms);
}
if (serve) {
  const { items: options, chains } = world.optionSeries(worldInstruments);
  for (const [chain, codes] of chains) optionChains.set(chain, codes);
  for (const item of options) {
    const key = `${Exchange.values[item.exchange]}:${item.code}`;
    optionKeys.add(key);
    pushInfo.set(key, { precision: item.precision, price: item.price, priceTick: item.priceTick, category: item.category, spread: '',
      ...world.derivedPrice(item, (exchange, code) => `${Exchange.values[exchange]}:${code}`) });
  }
  instruments.push(...world.instrumentInfos(options, loaded.markets).map((info) => InstrumentInfo.fromObject(info)));
}
function optionChainAnswer(r) {
  const listed = serve ? optionChains.get(`${r.series || ''}${r.month || ''}`) : undefined;
  const chains = { HSI: ['HSI25000C', 'HSI25000P'], MHI: ['MHI25000C'] };
  return { retResult: { retCode: 1 }, series: r.series, month: r.month, optionsChain: listed || chains[r.series] || [] };
}
// The "price" command: a pushed last price held fixed (a forex symbol's spread with it), by
// "EXCHANGE_NUMBER:CODE".
function setFixedLast(cmd) {
  const exchange = typeof cmd.exchange === 'number' ? cmd.exchange : Exchange.values[cmd.exchange || 'HKFE'];
  const key = `${exchange}:${cmd.code || ''}`;
  market.hold(key, cmd.last, cmd.spread, cmd.session);
  return key;
}

// The world's bars of the instruments (world_bars.js), by "EXCHANGE_NUMBER:CODE".
const bars = worldBars(market, loaded.markets);
// The rise/fall distribution of a market (1 Hong Kong, 2 the US, in the asked session): its
// stocks counted by their change at this moment in eleven buckets as the hot-spot boards show
// them (at or below -20 %, ..., flat, ..., at or above +20 %). The stocks are the world's shares
// and funds of the market and a crowd of its own, each crowd stock at a day's change of its own
// (a tenth of them not traded today, flat), moving on the world's path while the market trades;
// the counts stand while it rests and always add up to the same.
const RISE_FALL_BOUNDS = [[0, -2000], [-2000, -1500], [-1500, -1000], [-1000, -500], [-500, 0], [0, 0],
  [0, 500], [500, 1000], [1000, 1500], [1500, 2000], [2000, 0]];
const CROWD = { 1: { exchanges: ['SEHK'], count: 2400 }, 2: { exchanges: ['NYSE', 'NASDAQ'], count: 3600 } };
const crowdItems = new Map();
const crowd = world.priceMarket((key) => crowdItems.get(key), loaded.markets);
for (const [zone, { exchanges, count }] of Object.entries(CROWD)) {
  for (let i = 0; i < count; i += 1) {
    const exchange = exchanges[i % exchanges.length];
    const name = `${exchange}:crowd${zone}-${i}`;
    const draw = (what) => world.hashOf(`${name}:${what}`) / 4294967296;
    // A bell of changes around 0 (three draws' mean), one in twenty far out in the tails.
    const change = () => Math.round(draw('tail') < 0.05 ? (draw('far') * 2 - 1) * 3500
      : ((draw('a') + draw('b') + draw('c')) / 1.5 - 1) * 1800);
    const price = exchange === 'SEHK' ? 1000 + Math.floor(draw('p') * 200000) : 5000 + Math.floor(draw('p') * 400000);
    crowdItems.set(name, { name, zone: Number(zone), idle: draw('idle') < 0.1, precision: 3, priceTick: 10,
      spread: exchange === 'SEHK' ? '01' : '', price, figures: { rf: change(), preRf: Math.round(change() / 3),
        postRf: Math.round(change() / 3) } });
  }
}
function riseFallSections(querytype, session = 0) {
  const zone = Number(querytype) === 2 ? 2 : 1;
  const zoneExchanges = CROWD[zone].exchanges.map((name) => Exchange.values[name]);
  const ms = Date.now();
  const counts = RISE_FALL_BOUNDS.map(() => 0);
  const count = (ratio) => {
    if (ratio === 0) counts[5] += 1;
    else if (ratio < 0) counts[Math.max(0, 4 - Math.floor((-ratio - 1) / 500))] += 1;
    else counts[Math.min(10, 6 + Math.floor((ratio - 1) / 500))] += 1;
  };
  const ratioOf = (last, base) => (last > 0 && base > 0 ? Math.round(((last - base) / base) * 10000) : 0);
  for (const item of worldInstruments) {
    const key = `${Exchange.values[item.exchange]}:${item.code}`;
    if (item.category !== 'STOCKS' || !zoneExchanges.includes(Exchange.values[item.exchange]) || loadKeys.has(key)) continue;
    count(ratioOf(worldLast(key, zone === 2 ? session : 0, ms), item.price));
  }
  for (const [name, item] of crowdItems) {
    if (item.zone !== zone) continue;
    count(item.idle ? 0 : ratioOf(crowd.last(name, zone === 2 ? session : 0, ms), item.price));
  }
  return RISE_FALL_BOUNDS.map(([minRfRatio, maxRfRatio], i) => ({ minRfRatio, maxRfRatio, vol: counts[i] }));
}

// --serve's sort lists: the request's count (at most 10) of the world's instruments the list ranks,
// best first by the asked field and direction (ties by code): a zone's ordinary shares for a stock
// sort (HK: SEHK, US: NYSE and NASDAQ), the zone's ETFs or the plate's members for a plate sort,
// the SEHK warrants (no CBBC or inline warrant) for a warrant sort. Each is ranked by its snapshot
// at this moment (of the asked US session), the one its pushes carry, with its own kind's part, and
// the answer carries that snapshot.
const rankings = JSON.parse(fs.readFileSync(path.join(__dirname, 'fixtures/rankings.json'), 'utf8')).figures;
// A snapshot's own part: a share's stock part, a fund's trust part, a warrant's warrant part.
const partOf = (s) => s.stock || s.trst || s.warrant || s.cbbc || s.inner || s.index || {};
const rankValue = {
  1: (s) => partOf(s).peRatio, 2: (s) => partOf(s).peTtmRatio, 4: (s) => partOf(s).dividendRatioTtm, 6: (s) => s.rFRatio,
  8: (s) => s.turnover, 9: (s) => partOf(s).turnoverRate, 10: (s) => partOf(s).quantityRatio,
  11: (s) => partOf(s).amplitude, 12: (s) => partOf(s).committee,
};
function sortPool(reqType, r) {
  const inZone = (exchange) => (r.zone === 2 ? exchange === 35 || exchange === 36 : exchange === 15);
  const stocks = worldInstruments.filter((item) => item.category === 'STOCKS')
    .map((item) => ({ item, exchange: Exchange.values[item.exchange] }));
  if (reqType === T.QUERY_SHARE_WARRANT_SORT_REQ) {
    return stocks.filter(({ item, exchange }) => exchange === (r.exchange || 15) && isWarrantProduct(item.product));
  }
  if (reqType === T.QUERY_PALTE_SORT_REQ && r.plateType !== 5) {
    const members = new Set(plates.filter((p) => (p.zone || 0) === (r.zone || 0) && (p.plateType || 0) === (r.plateType || 0))
      .flatMap((p) => p.info.map((info) => `${info.exchange}:${info.instrCode}`)));
    return stocks.filter(({ item, exchange }) => members.has(`${exchange}:${item.code}`));
  }
  const product = reqType === T.QUERY_PALTE_SORT_REQ ? 'TRUST_EXCHANGE_TRADED_FUND' : 'EQUITY_ORDINARY_SHARES';
  return stocks.filter(({ item, exchange }) => inZone(exchange) && item.product === product);
}
// --serve: a US stock's pre-market (1) or post-market (2) snapshot, the world's of that session
// at this moment (as the boards rank it), pushed when a link subscribes that session's snapshots,
// as a feed sends a session's latest image, and every 500 ms after while that session trades.
// A held (or released) price is a session's latest image too: pushed again to the links that follow
// that session of the stock.
function pushHeldSessions(key) {
  if (!serve) return;
  for (const socket of links) {
    for (const session of [SessionType.PRE_MARKET, SessionType.POST_MARKET]) {
      const level = socket.extendedSessions && socket.extendedSessions.get(`${key}:${session}`);
      if (level === undefined || !isUsStock(key)) continue;
      pushChanged(socket, T.PUSH_SNAPSHOT, `${key}:${level}:${session}`, snapshotOf(key, level, session), true);
    }
  }
}
function pushSessionSnapshots(socket, request) {
  const session = request.sessionType || 0;
  if ((session !== SessionType.PRE_MARKET && session !== SessionType.POST_MARKET) || Number(request.childType) !== 2) return;
  for (const info of request.baseInfo) {
    const key = `${Number(info.exchange)}:${info.code}`;
    if (!isUsStock(key)) continue;
    const level = request.subQuoteType || 0;
    pushChanged(socket, T.PUSH_SNAPSHOT, `${key}:${level}:${session}`, snapshotOf(key, level, session), true);
  }
}
// A US stock's extended session subscribed by a link ("EXCHANGE_NUMBER:CODE:SESSION" -> quote
// level): its snapshot, and the session's trades where the link subscribed them, while it trades.
// Whether a new snapshot subscription of the key still waits for its first image (imageDelay).
function imageHeld(socket, key, ms = Date.now()) {
  return Boolean(socket.imageDue) && (socket.imageDue.get(key) || 0) > ms;
}
function pushExtendedSessions(socket) {
  for (const [entry, level] of socket.extendedSessions || []) {
    const [exchange, code, session] = entry.split(':');
    const key = `${exchange}:${code}`;
    if (isUsStock(key) && market.trading(key, Number(session)) && !imageHeld(socket, key)) {
      pushChanged(socket, T.PUSH_SNAPSHOT, `${key}:${level}:${session}`, snapshotOf(key, level, Number(session)), true);
    }
  }
  for (const [entry, level] of socket.sessionTicks || []) {
    const [exchange, code, session] = entry.split(':');
    const key = `${exchange}:${code}`;
    if (isUsStock(key) && printsIn(key, Number(session))) pushTick(socket, key, level, Number(session));
  }
}
function sortAnswer(reqType, r) {
  const session = r.sessionType || 0;
  const value = rankValue[r.sortFiled || 6] || rankValue[6];
  const sign = r.sortDirect === 1 ? 1 : -1;
  const now = Date.now();
  const ranked = sortPool(reqType, r).map((entry) => Object.assign(entry,
    { snapshot: snapshotOf(`${entry.exchange}:${entry.item.code}`, r.subQuoteType || 0, session, now) }))
    .sort((a, b) => sign * ((value(a.snapshot) || 0) - (value(b.snapshot) || 0)) || (a.item.code < b.item.code ? -1 : 1));
  const chosen = ranked.slice(0, Math.min(10, Number(r.count) || 5));
  const info = chosen.map(({ item, exchange }) => ({ exchange, instrCode: item.code,
    cnSimpleName: (item.names || [])[0] || item.code, tcSimpleName: (item.names || [])[1] || item.code,
    enSimpleName: (item.names || [])[2] || item.code }));
  // Each snapshot with its own kind's part, as its pushes carry it.
  const snapshotData = chosen.map(({ snapshot }) => snapshot);
  return { retResult: { retCode: 1 }, zone: r.zone, plateType: r.plateType, exchange: r.exchange,
    sortFiled: r.sortFiled, sortDirect: r.sortDirect, sessionType: r.sessionType, info, snapshotData };
}

function defaultBody(reqType, request) {
  switch (reqType) {
    case T.QUERY_KLINE_MIN_REQ: {
      const r = request || {};
      if (!serve) return { retResult: { retCode: 1 } };
      return klineMinAnswer(r);
    }
    case T.QUERY_MARKET_RF_VOL_REQ: {
      if (!serve) return { retResult: { retCode: 1 } };
      return { retResult: { retCode: 1 }, querytype: request && request.querytype, sectionInfo: riseFallSections(request && request.querytype, request && request.sessionType) };
    }
    case T.LOGIN_REQ: {
      const ok = !serve || (request && request.autoToken === token);
      return { retResult: { retCode: ok ? 1 : 27060027, retMsg: ok ? '' : 'token invalid' }, userName: request && request.userName };
    }
    case T.SYNC_INSTR_REQ:
      return { retResult: { retCode: 1 }, instruments };
    case T.QUERY_PLATE_SHARED_LIST_REQ:
      return { retResult: { retCode: 1 },
        infos: plates.filter((p) => !request || ((p.zone || 0) === (request.zone || 0) && (p.plateType || 0) === (request.plateType || 0))) };
    case T.SUBSCRIBE_REQ:
    case T.UNSUBSCRIBE_REQ:
      return { retResult: { retCode: 1 }, subType: request && request.subType, childType: request && request.childType };
    case T.HEARTBEAT_REQ:
      return { ip: '127.0.0.1' };
    // Each product asked for, in the state its market's clock gives now.
    case T.QUERY_TRADE_STATUS_REQ: {
      const r = request || {};
      const status = world.marketStatus(loaded.markets, Exchange.valuesById[r.exchange || 0], new Date());
      return { retResult: { retCode: 1 }, data: (r.productList || []).map((productCode) =>
        ({ exchange: r.exchange, productCode, status, timeStamp: Date.now() })) };
    }
    // Sort lists name what they sort as the request did; the board's stocks come with them.
    case T.QUERY_PALTE_SORT_REQ:
    case T.QUERY_STOCK_SORT_REQ:
    case T.QUERY_SHARE_WARRANT_SORT_REQ: {
      const r = request || {};
      if (serve) return sortAnswer(reqType, r);
      return { retResult: { retCode: 1 }, zone: r.zone, plateType: r.plateType, exchange: r.exchange,
        sortFiled: r.sortFiled, sortDirect: r.sortDirect, sessionType: r.sessionType,
        info: [{ exchange: 15, instrCode: '00700' }, { exchange: 15, instrCode: '00005' }] };
    }
    case T.QUERY_KLINE_REQ:
      if (serve) return klineAnswer(request || {});
      return { retResult: { retCode: 1 } };
    case T.QUERY_OPTION_CHAIN_REQ:
      return optionChainAnswer(request || {});
    case T.QUERY_TRADE_TICK_REQ:
      return tickHistoryAnswer(request || {});
    default:
      return { retResult: { retCode: 1 } };
  }
}

// K-lines of the fixture world's instruments.
const PeriodType = root.lookupEnum('norva.quote.KLinePeriodType').values;
const SessionType = root.lookupEnum('norva.quote.SessionType').values;
const periodSeconds = { [PeriodType.MINUTE]: 60, [PeriodType.FIVE_MIN]: 300, [PeriodType.FIFTEEN_MIN]: 900,
  [PeriodType.THIRTY_MIN]: 1800, [PeriodType.HOUR]: 3600, [PeriodType.DAY]: 86400, [PeriodType.WEEK]: 604800 };
// The newest bars of the period begun before the asked start (ms), at most 1000.
function klineAnswer(r, now = Date.now()) {
  const key = `${r.exchange || 0}:${r.code}`;
  const step = periodSeconds[r.peroidType || 0];
  const body = { retResult: { retCode: 1 }, exchange: r.exchange, code: r.code, peroidType: r.peroidType, kData: [] };
  if (!pushInfo.has(key) || !step) return body;
  body.kData = bars.klines(key, step, Number(r.vol || 0), Number(r.start || now), now)
    .map((bar) => Object.assign({ peroidType: r.peroidType }, bar));
  return body;
}
// The minute day of the asked session (the regular one, a US pre-market or post-market) so far.
function klineMinAnswer(r, now = Date.now()) {
  const key = `${r.exchange || 0}:${r.code || ''}`;
  const body = { retResult: { retCode: 1 }, exchange: r.exchange, code: r.code, sessionType: r.sessionType, data: [] };
  if (pushInfo.has(key)) body.data = bars.minuteDay(key, r.sessionType || 0, now);
  return body;
}

const scripts = new Map();
const links = new Set();
let connections = 0;
let acceptDropUntil = 0;
let imageDelayMs = 0;
const report = (o) => process.stdout.write(JSON.stringify(o) + '\n');

function answer(socket, carrier, request) {
  const script = scripts.get(carrier.type) || { mode: 'answer' };
  if (script.times !== undefined) {
    script.times -= 1;
    if (script.times <= 0) scripts.delete(carrier.type);
  }
  if (script.mode === 'none') return;
  if (script.mode === 'drop') { socket.terminate(); return; }
  const send = () => {
    if (socket.readyState !== socket.OPEN) return;
    if (script.mode === 'garbage') { socket.send(Buffer.from([0xff, 0xff, 0xff, 0x01]), { binary: true }); return; }
    const rspType = script.mode === 'wrongType' ? carrier.type + 7 : carrier.type + 1;
    if (script.mode === 'badData') {
      socket.send(Carrier.encode({ id: carrier.id, type: rspType, data: Buffer.from([0xff, 0xff, 0xff]) }).finish(), { binary: true });
      return;
    }
    let body = script.body || defaultBody(carrier.type, request);
    if (script.retCode !== undefined) {
      body = Object.assign({}, body, { retResult: { retCode: script.retCode, retMsg: script.retMsg || '' } });
    }
    let data = encode(carrier.type + 1, body);
    if (script.mode === 'cut') data = cutShort(carrier.type + 1, data);
    const out = Carrier.encode({ id: carrier.id, type: rspType, data }).finish();
    socket.send(out, { binary: true });
  };
  if (script.delayMs) setTimeout(send, script.delayMs); else send();
}

// The longest head of bytes that no longer decodes as the answer type: a record cut in transit.
function cutShort(t, bytes) {
  const type = bodyType(t);
  for (let n = bytes.length - 1; n > 0; --n) {
    try { type.decode(bytes.subarray(0, n)); } catch (e) { return Buffer.from(bytes.subarray(0, n)); }
  }
  return Buffer.from([0x0a]);
}

// --serve: a tick-history page (QUERY_TRADE_TICK_REQ by count, towards the past): the asked
// count (at most 40) of the world's trades of the asked session before the asked start (ms),
// oldest first, times in ns: the live tape's, one a half second at its end while the market
// trades that session, the rests skipped
// (at a market at rest the page ends at its last trading moment of the session), all of the
// trading day of its newest one (a page never runs into the session of the day before), each at
// the world's last of that session and moment, of the volume the day's bars count for it; a US
// stock's pre-market and post-market are sessions
// of their own, anything else trades in none but its day. The reply names the instrument and
// session asked. Without --serve the page is empty.
function tickHistoryAnswer(r) {
  const reply = { retResult: { retCode: 1 }, exchange: r.exchange, code: r.code, sessionType: r.sessionType };
  if (!serve) return reply;
  const key = `${r.exchange || 0}:${r.code || ''}`;
  const { price: base } = pushInfoOf(key);
  const session = Number(r.sessionType || 0);
  const extended = session === SessionType.PRE_MARKET || session === SessionType.POST_MARKET;
  if ((extended && !isUsStock(key)) || (!extended && session !== 0)) return reply;
  const count = Math.min(40, Number(r.vol || 0));
  const times = [];
  let begin = null;
  const SLOT = world.PRICE_SLOT_MS;
  // The trades the live tape printed: one a half second, at its half second's end (the one begun
  // before the start at the start, as the live tape prints the current one at once). A start at a
  // half second's end is a page's oldest trade (the terminal pages back from it): that trade is
  // the page before's, not this one's.
  const start = Number(r.start || Date.now());
  const newest = start % SLOT === SLOT - 1 ? Math.floor(start / SLOT) - 1 : Math.ceil(start / SLOT) - 1;
  for (let slot = newest; times.length < count; slot -= 1) {
    let at = Math.min((slot + 1) * SLOT, start) - 1;
    if (!market.trading(key, session, at)) {
      at = market.tradedAt(key, session, at);
      // A market the world lacks never traded.
      if (at <= 0) break;
      slot = Math.floor(at / SLOT);
      at = (slot + 1) * SLOT - 1;
    }
    if (begin === null) begin = bars.dayBegin(key, session, at);
    if (at < begin) break;
    if (bars.slotVolume(key, session, slot) > 0) times.unshift(at);
  }
  reply.tickData = times.map((at) => {
    const price = worldLast(key, session, at);
    return { price, vol: bars.slotVolume(key, session, Math.floor(at / world.PRICE_SLOT_MS)), time: nanos(at),
      direct: price >= base ? 1 : 2 };
  });
  return reply;
}

// The world's price of an instrument (scaled by its precision) at a moment, the same for every
// link and every answer and moving each half second (fixture_world.js priceMarket). A "price"
// command holds the intraday price fixed.
const stockExchanges = [Exchange.values.SEHK, Exchange.values.NYSE, Exchange.values.NASDAQ, Exchange.values.ASE];
const isStockKey = (key) => !futureKeys.has(key) && !optionKeys.has(key) && stockExchanges.includes(Number(key.split(':')[0]));
function dayFigures(key) {
  return isStockKey(key) ? rankings[key.slice(key.indexOf(':') + 1)] : undefined;
}
const worldLast = market.last;

// The snapshot of an instrument at a moment, as its pushes and the sort answers carry it: the
// world's price as the last, the change and its ratio (in 1/10000) from the price the session
// counts from (the regular session's previous close, the fixture price; a US pre-market's the
// regular close before it, a post-market's that day's close), carried as its close; the session's
// day so far as its open, high, low, volume and turnover (world_bars dayTrades: the trades
// printed), its average the turnover over the volume. A held last of 0 has traded nothing.
function snapshotOf(key, subQuoteType, session = 0, ms = Date.now()) {
  const [exchange, code] = key.split(':');
  const { precision, price: fixed } = pushInfoOf(key);
  const base = session === 0 ? fixed : market.sessionBase(key, session, market.tradedAt(key, session, ms));
  const step = Math.max(1, Math.round(fixed / 1000));
  const last = worldLast(key, session, ms);
  const day = (last > 0 || pushInfoOf(key).signed) && bars.dayTrades(key, session, ms);
  const traded = day ? { open: day.open, high: day.high, low: day.low, volume: day.vol, turnover: Math.round(day.turnover),
    average: day.vol ? Math.round(day.turnover / day.vol) : last } : { open: base, high: 0, low: 0, volume: 0, turnover: 0, average: 0 };
  // A forex quote carries no volume, turnover or average; a future's and an option's no turnover
  // or average.
  const category = pushInfoOf(key).category;
  if (Number(exchange) === Exchange.values.FX) for (const name of ['volume', 'turnover', 'average']) delete traded[name];
  else if (futureKeys.has(key) || optionKeys.has(key) || category === 'FUTURE') for (const name of ['turnover', 'average']) delete traded[name];
  return Object.assign({ commonInfo: { exchange: Number(exchange), instrCode: code, precision }, sessionType: session,
    last, close: base, subQuoteType, riseFall: last - base,
    rFRatio: Math.round(((last - base) / base) * 10000), sourceUpdateTime: nanos(ms) }, traded,
  forexFields(Number(exchange), last, fixed, step, market.spreadAt(key, ms)),
  futureSnapshotPart(key, fixed, ms), optionSnapshotPart(key, fixed, ms),
  ownSnapshotPart(key, traded, fixed, precision, ms, { last, session }));
}

// One snapshot (when it tells something new; a load run's every time) and one trade tick of a
// subscribed instrument at the world's price.
function pushQuote(socket, key, subQuoteType, ms = Date.now()) {
  const snapshot = snapshotOf(key, subQuoteType, 0, ms);
  const { commonInfo, last, close: base } = snapshot;
  pushChanged(socket, T.PUSH_SNAPSHOT, `${key}:${subQuoteType}`, snapshot, loadKeys.has(key) || market.prints(key, ms));
  // No trade at no price: an instrument held at 0 (or below) that cannot be has none yet. None
  // while its market rests either (a load run's stocks go at their rate at any hour).
  if (last <= 0 && !pushInfoOf(key).signed) return;
  if (!loadKeys.has(key) && !market.prints(key)) return;
  pushTick(socket, key, subQuoteType, 0, { commonInfo, base });
}
// The trades of the session at the world's price, at the subscription's quote level (the client
// keeps only those the user's rights give), bought at or above the fixture price, sold below it:
// the world's trade of each half second since the link's last one (a few at most), each of the
// volume the day's bars count for it (world_bars slotVolume), so that the quote's volume grows by
// the trades printed. A held price's trade, and a load run's, go at the push's own moment.
function pushTick(socket, key, subQuoteType, session, known) {
  const { commonInfo, base } = known || (() => {
    const [exchange, code] = key.split(':');
    const { precision, price } = pushInfoOf(key);
    return { commonInfo: { exchange: Number(exchange), instrCode: code, precision }, base: price };
  })();
  const now = Date.now();
  const slotNow = Math.floor(now / world.PRICE_SLOT_MS);
  socket.printed = socket.printed || new Map();
  const printedKey = `${key}:${session}`;
  const after = socket.printed.has(printedKey) ? Math.max(socket.printed.get(printedKey), slotNow - 4) : slotNow - 1;
  socket.printed.set(printedKey, slotNow);
  const trades = [];
  if (loadKeys.has(key) || !market.trading(key, session, now)) {
    trades.push([now, 100 * (1 + Math.floor(Math.random() * 30))]);
  } else {
    for (let slot = after + 1; slot <= slotNow; slot += 1) {
      const at = slot === slotNow ? now : (slot + 1) * world.PRICE_SLOT_MS - 1;
      const vol = bars.slotVolume(key, session, slot);
      // A half second of no volume (an option's most) prints no trade.
      if (market.trading(key, session, at) && vol > 0) trades.push([at, vol]);
    }
  }
  for (const [at, vol] of trades) {
    const price = worldLast(key, session, at);
    push(socket, T.PUSH_TRADE_DATA, { commonInfo, subQuoteType, sessionType: session,
      tradeTick: { price, vol, time: nanos(at), direct: price >= base ? 1 : 2 } });
  }
}
// Whether a trade of that session prints now: while it trades, or at a held price.
const printsIn = (key, session) => market.prints(key) || market.trading(key, session);
// A share or fund of a US exchange: what trades in the extended sessions.
const isUsStock = (key) => isStockKey(key) && Number(key.split(':')[0]) !== Exchange.values.SEHK
  && pushInfoOf(key).category === 'STOCKS';

// The product types of warrants (equity, derivative, equity-linked), apart from CBBCs and inline
// warrants, each of which has a part of its own.
const WARRANT_PRODUCTS = new Set(['WARRANT_EQUITY_WARRANT', 'WARRANT_DERIVATIVE_WARRANT', 'WARRANT_EQUITY_LINKED_INSTRUMENT']);
const isWarrantProduct = (product) => WARRANT_PRODUCTS.has(product);
// The underlying's price (in units) of a warrant or CBBC by its terms at a moment, 0 when the
// world lacks it.
function underlyingPrice(terms, ms) {
  const item = loaded.instruments.find((i) => i.exchange === 'SEHK' && i.code === terms.underlying);
  if (!item) return 0;
  const last = worldLast(`${Exchange.values.SEHK}:${item.code}`, 0, ms);
  return (last > 0 ? last : item.price) / 10 ** item.precision;
}

// An instrument's own snapshot part for the lists and the detail grid, by its kind as a server sends
// it: the fixture price as the previous close, the amplitude of the day's range so far (`day`, the
// snapshot's traded figures).
// A share's stock part with its ratios and 52-week range (scaled by 10,000 like ratios, whatever the
// precision), the ratios of the moment (world_quotes.js stockFigures: its price `now.last`, the
// day's volume, the book beside it, its P/E from rankings.json's at the previous close); a fund's
// trust part (the fields a trust part has); a warrant's warrant part and a CBBC's CBBC part with
// the fixture's terms at its price and its underlying's of the moment; an index's index part with
// the day's turnover so far, its market's, and the fixture's counts of rising, falling and
// unchanged constituents (world_quotes.js indexFigures). Nothing for futures, options and forex
// symbols.
function ownSnapshotPart(key, day, base, precision, ms, now = { last: base, session: 0 }) {
  if (!isStockKey(key)) return {};
  const info = pushInfoOf(key);
  const product = info.product || '';
  const price = (now.last > 0 ? now.last : base) / Math.pow(10, precision);
  const f = Object.assign({ pe: quotes.USUAL_PE }, dayFigures(key));
  const amplitude = Math.round(((day.high - day.low) / base) * 10000);
  if (info.category === 'INDEX') return quotes.indexFigures(info, day, base, amplitude);
  if (isWarrantProduct(product) || product === 'WARRANT_CALLABLE_BULL_BEAR_CONTRACT') {
    const terms = info.terms || { strike: 0, ratio: 0 };
    const part = Object.assign(quotes.termsPart(price, terms, underlyingPrice(terms, ms)), { preclose: base });
    if (product === 'WARRANT_CALLABLE_BULL_BEAR_CONTRACT') {
      return { cbbc: part };
    }
    // The effective leverage is the leverage at the warrant's delta (its hedge value).
    Object.assign(part, { hedgeValue: Math.round((terms.delta || 0) * 10000),
      effectiveLeverage: Math.round(((part.leverageRatio || 0) / 10000) * (terms.delta || 0) * 10000),
      impliedVolatility: Math.round((terms.volatility || 0) * 100) });
    return { warrant: part };
  }
  // The 52-week range is the year's bars' (scaled by 10,000 like ratios).
  const year = bars.yearRange(key, ms) || { high: base, low: base };
  const scaled = (p) => Math.round((p / 10 ** precision) * 10000);
  const own = quotes.stockFigures(info, { last: now.last, close: base, precision, volume: day.volume || 0,
    usual: bars.usualVolume(key, now.session, ms), book: quotes.bookAt(market, key, ms), pe: f.pe });
  const part = Object.assign({ preclose: base, amplitude, highest52weeksPrice: scaled(year.high),
    lowest52weeksPrice: scaled(year.low) }, own);
  if (product === 'WARRANT_INLINE_WARRANT') return { inner: { preclose: base } };
  // A fund's figures come in its trust part, as a server sends them: the fields a trust part has.
  // A US fund is a US equity marked as an ETF.
  if (product.startsWith('TRUST_') || info.etf === 'Y') {
    const trst = {};
    for (const name of ['preclose', 'amplitude', 'committee', 'quantityRatio', 'turnoverRate', 'dividendTtm',
      'dividendRatioTtm', 'highest52weeksPrice', 'lowest52weeksPrice']) trst[name] = part[name];
    return { trst };
  }
  return { stock: part };
}

// A forex symbol's snapshot part: bid at the last, ask the world's spread (2 to 4 points, or the
// held one) above, and the day's bid and ask range around the fixture price. Nothing for others.
function forexFields(exchange, last, base, step, spread) {
  if (exchange !== Exchange.values.FX) return {};
  return {
    forexs: { bid: last, ask: last + spread, spread, bidhigh: base + step * 10, bidlow: base - step * 10,
      askhigh: base + step * 10 + spread, asklow: base - step * 10 + spread } };
}

// A link's tick subscriptions of a US extended session ("EXCHANGE_NUMBER:CODE:SESSION" -> quote
// level); intraday trades come with the snapshots.
function trackSessionTicks(socket, type, request) {
  const session = request.sessionType || 0;
  if (session !== SessionType.PRE_MARKET && session !== SessionType.POST_MARKET) return;
  socket.sessionTicks = socket.sessionTicks || new Map();
  const key = `${Number(request.exchange || 0)}:${request.code || ''}:${session}`;
  if (type === T.SUBSCRIBE_TRADE_TICK_REQ) socket.sessionTicks.set(key, request.subQuoteType || 0);
  else socket.sessionTicks.delete(key);
}

// US extended sessions: a subscription of the pre-market (1) or post-market (2) session is held
// apart from the intraday one, whose steady pushes it neither starts nor ends. True when the
// request was one.
function trackExtendedSession(socket, type, request) {
  const session = request.sessionType || 0;
  if (session !== SessionType.PRE_MARKET && session !== SessionType.POST_MARKET) return false;
  socket.extendedSessions = socket.extendedSessions || new Map();
  // Its basic and book parts carry no snapshots.
  if ([1, 3].includes(Number(request.childType))) return true;
  for (const info of request.baseInfo) {
    const key = `${info.exchange}:${info.code}:${session}`;
    if (type === T.SUBSCRIBE_REQ) socket.extendedSessions.set(key, request.subQuoteType || 0);
    else socket.extendedSessions.delete(key);
  }
  return true;
}

// A link's subscriptions as [exchange:code, quote level] pairs, one per level.
function* subscriptions(socket) {
  for (const [key, levels] of socket.subscribed || []) {
    for (const level of levels.keys()) yield [key, level];
  }
}

// --serve: what each link subscribed, pushed steadily; snapshots at the quote level subscribed.
// The generated stocks of a load run go at their own rate.
function servePushes(socket) {
  const timers = [];
  if (serve && !quiet) {
    timers.push(setInterval(() => {
      // One moment for the round: what is pushed together tells the same half second.
      const ms = Date.now();
      for (const [key, subQuoteType] of subscriptions(socket)) {
        if (!loadKeys.has(key) && !imageHeld(socket, key, ms)) pushQuote(socket, key, subQuoteType, ms);
      }
      pushExtendedSessions(socket);
    }, 500));
  }
  if (loadKeys.size > 0 && loadRate > 0) {
    // Ticks of at least 10 ms, each carrying the pushes due by then.
    const interval = Math.max(10, Math.floor(1000 / loadRate));
    let due = 0;
    timers.push(setInterval(() => {
      due += (loadRate * interval) / 1000;
      const count = Math.floor(due);
      due -= count;
      for (let i = 0; i < count; i += 1) {
        for (const [key, subQuoteType] of subscriptions(socket)) {
          if (loadKeys.has(key)) pushQuote(socket, key, subQuoteType);
        }
      }
    }, interval));
  }
  socket.on('close', () => timers.forEach(clearInterval));
}

function push(socket, type, body) {
  if (socket.readyState === socket.OPEN) {
    socket.send(Carrier.encode({ id: 0, type, data: encode(type, body) }).finish(), { binary: true });
  }
}
// A steady push of a stream ("KEY:LEVEL", "KEY:PERIOD" or "KEY"). While its market trades (or
// `force`: a session's image, a load run) it is sent every time; while the market rests only when
// it tells the link something its last one of that stream did not (its send time aside), so
// nothing is pushed as if it had moved.
function pushChanged(socket, type, stream, body, force = false) {
  socket.lastTold = socket.lastTold || new Map();
  const id = `${type}|${stream}`;
  if (force) {
    // A steady stream: the first push of a rest after it is sent whole.
    socket.lastTold.delete(id);
  } else {
    const told = JSON.stringify(body, (name, value) => (name === 'sourceUpdateTime' ? undefined : value));
    if (socket.lastTold.get(id) === told) return;
    socket.lastTold.set(id, told);
  }
  push(socket, type, body);
}
// A new subscription of an instrument starts its streams afresh: its first push is an image.
function forgetStreams(socket, key) {
  for (const id of [...(socket.lastTold || new Map()).keys()]) {
    const stream = id.slice(id.indexOf('|') + 1);
    if (stream === key || stream.startsWith(`${key}:`)) socket.lastTold.delete(id);
  }
}

const server = http.createServer();
const wss = new WebSocketServer({ noServer: true, maxPayload: 64 * 1024 * 1024 });
server.on('upgrade', (req, sock, head) => {
  wss.handleUpgrade(req, sock, head, (socket) => wss.emit('connection', socket, req));
});
wss.on('connection', (socket) => {
  connections += 1;
  const conn = connections;
  if (Date.now() < acceptDropUntil) { socket.terminate(); report({ event: 'dropped', conn }); return; }
  links.add(socket);
  report({ event: 'connection', conn });
  servePushes(socket);
  socket.on('close', (code) => { links.delete(socket); report({ event: 'closed', conn, code }); });
  socket.on('error', () => {});
  socket.on('message', (data, isBinary) => {
    let carrier;
    try {
      carrier = Carrier.decode(data);
    } catch (e) {
      report({ event: 'bad', conn, length: data.length, binary: isBinary });
      return;
    }
    const type = carrier.type;
    const reqType = bodyType(type);
    const body = toJson(reqType, carrier.data);
    let request = null;
    try { request = reqType ? reqType.decode(carrier.data) : null; } catch (e) { request = null; }
    report({ event: 'carrier', conn, id: Number(carrier.id), type, typeName: typeName(type), body });
    if ((type === T.SUBSCRIBE_KLINE_MIN_REQ || type === T.UNSUBSCRIBE_KLINE_MIN_REQ) && request) {
      socket.minuteBars = socket.minuteBars || new Set();
      const key = `${request.exchange || 0}:${request.code || ''}`;
      forgetStreams(socket, key);
      if (type === T.SUBSCRIBE_KLINE_MIN_REQ) socket.minuteBars.add(key); else socket.minuteBars.delete(key);
    }
    if ((type === T.SUBSCRIBE_KLINE_REQ || type === T.UNSUBSCRIBE_KLINE_REQ) && request) trackKlines(socket, type, request);
    if ((type === T.SUBSCRIBE_TRADE_TICK_REQ || type === T.UNSUBSCRIBE_TRADE_TICK_REQ) && request) trackSessionTicks(socket, type, request);
    if ((type === T.SUBSCRIBE_REQ || type === T.UNSUBSCRIBE_REQ) && request && !trackExtendedSession(socket, type, request)) {
      // Each part (basic, snapshot, book) is subscribed on its own: the level's stream ends with
      // the release of its last part, as a server's snapshots outlive a page's book.
      socket.subscribed = socket.subscribed || new Map();
      const level = request.subQuoteType || 0;
      const part = Number(request.childType) || 0;
      for (const info of request.baseInfo) {
        const key = `${info.exchange}:${info.code}`;
        if (type === T.SUBSCRIBE_REQ) forgetStreams(socket, key);
        if (type === T.SUBSCRIBE_REQ && part === 2) {
          socket.imageDue = socket.imageDue || new Map();
          if (imageDelayMs > 0) socket.imageDue.set(key, Date.now() + imageDelayMs); else socket.imageDue.delete(key);
        }
        const levels = socket.subscribed.get(key) || new Map();
        const parts = levels.get(level) || new Set();
        if (type === T.SUBSCRIBE_REQ) parts.add(part); else parts.delete(part);
        if (parts.size > 0) levels.set(level, parts); else levels.delete(level);
        if (levels.size > 0) socket.subscribed.set(key, levels); else socket.subscribed.delete(key);
      }
    }
    answer(socket, carrier, request);
    if (serve && pushBasic && type === T.SUBSCRIBE_REQ && request && Number(request.childType) === 1) {
      pushBasicInfos(socket, request);
    }
    if (serve && type === T.SUBSCRIBE_REQ && request) {
      if (imageDelayMs > 0) {
        setTimeout(() => { if (links.has(socket)) pushSessionSnapshots(socket, request); }, imageDelayMs);
      } else {
        pushSessionSnapshots(socket, request);
      }
    }
  });
});

function pushBasicInfos(socket, request) {
  for (const info of request.baseInfo) {
    const key = `${info.exchange}:${info.code}`;
    const { precision, price } = pushInfoOf(key);
    push(socket, T.PUSH_BASIC, Object.assign({ commonInfo: { exchange: Number(info.exchange), instrCode: info.code, precision },
      preClose: price, subQuoteType: request.subQuoteType || 0 }, basicPart(key, price)));
  }
}
// The part of a basic info by the instrument's kind: a stock-like one's stock part, a future's
// future part (its previous day's settlement and open interest, world_quotes.js).
function basicPart(key, price) {
  const item = pushInfoOf(key);
  if (futureKeys.has(key)) {
    // A spread has no open interest of its own: its trades are its legs'.
    const { dailyIncrease, future } = quotes.futureFigures(market, bars, key, price, Date.now());
    return { dataType: 'EX_BASEINFO_FUTURE', future: Object.assign({ preSettlementPrice: price, isSpread: item.signed },
      future.openInterrest === undefined ? {} : { preOpenInterrest: future.openInterrest - dailyIncrease }) };
  }
  if (optionKeys.has(key)) {
    const { dailyIncrease, opt } = quotes.optionFigures(market, bars, key, price, Date.now());
    return { dataType: 'EX_BASEINFO_OPT', opt: { preSettlementPrice: price, preOpenInterest: opt.openInterest - dailyIncrease } };
  }
  if (!isStockKey(key) || item.category !== 'STOCKS') return {};
  const f = item.fundamentals || {};
  const terms = item.terms || {};
  return { dataType: 'EX_BASEINFO_STOCK', stock: { lotSize: item.lotSize || 0, issuedShares: f.issued || 0,
    outstandingShares: f.outstanding || 0, maturityDate: terms.maturity || '', lasttradeday: terms.lastTrade || '',
    tradeCurrency: item.currency || 'CurrencyNA' } };
}

// --serve: every 500 ms a ten-level order book of each instrument a link subscribed, its levels a
// step apart around the world's price, volumes and order counts its contract's own (a main
// contract's month's), moving while its market trades (a US share's in its pre-market and
// post-market too) and standing while it rests.
function orderBookOf(key, subQuoteType, ms = Date.now()) {
  const [exchange, code] = key.split(':');
  const { precision } = pushInfoOf(key);
  return {
    commonInfo: { exchange: Number(exchange), instrCode: code, precision },
    // The world's book at this moment (world_quotes.js).
    orderBook: quotes.bookAt(market, key, ms),
    sourceUpdateTime: nanos(ms),
    subQuoteType,
  };
}
// K-line subscriptions per link: exchange:code:period; --serve pushes the newest bar of each (the
// one a K-line query at this moment would end with) every two seconds.
function trackKlines(socket, type, request) {
  socket.klines = socket.klines || new Set();
  for (const info of request.baseInfo || []) {
    const key = `${info.exchange || 0}:${info.code || ''}:${request.peroidType || 0}`;
    forgetStreams(socket, key);
    if (type === T.SUBSCRIBE_KLINE_REQ) socket.klines.add(key); else socket.klines.delete(key);
  }
}
wss.on('connection', (socket) => {
  if (!serve || quiet) return;
  const timer = setInterval(() => {
    for (const key of socket.klines || []) {
      const [exchange, code, period] = key.split(':');
      const newest = klineAnswer({ exchange: Number(exchange), code, peroidType: Number(period), vol: 1, start: Date.now() });
      if (newest.kData.length === 0) continue;
      pushChanged(socket, T.PUSH_KLINE, key, { exchange: Number(exchange), code, peroidType: Number(period), kData: newest.kData[0] },
        market.trading(`${exchange}:${code}`));
    }
  }, 2000);
  socket.on('close', () => clearInterval(timer));
});
// --serve: the newest minute of each minute-bar subscription once a second.
wss.on('connection', (socket) => {
  if (!serve || quiet) return;
  const timer = setInterval(() => {
    for (const key of socket.minuteBars || []) {
      const [exchange, code] = key.split(':');
      const newest = klineMinAnswer({ exchange: Number(exchange), code }).data.slice(-1);
      if (newest.length) {
        pushChanged(socket, T.PUSH_KLINE_MIN, key, { exchange: Number(exchange), code, data: newest, sessionType: 0 }, market.trading(key));
      }
    }
  }, 1000);
  socket.on('close', () => clearInterval(timer));
});
wss.on('connection', (socket) => {
  if (!serve || quiet) return;
  const timer = setInterval(() => {
    const ms = Date.now();
    for (const [key, subQuoteType] of subscriptions(socket)) {
      if (!loadKeys.has(key)) {
        // A US stock's book stands around the session trading now, an extended one too.
        const moving = market.prints(key, ms) || market.trading(key, market.sessionNow(key, ms), ms);
        pushChanged(socket, T.PUSH_ORDER_BOOK, `${key}:${subQuoteType}`, orderBookOf(key, subQuoteType, ms), moving);
      }
    }
  }, 500);
  socket.on('close', () => clearInterval(timer));
});

let boundPort = port;
server.listen(port, '127.0.0.1', () => {
  boundPort = server.address().port;
  process.stdout.write(`listening ${boundPort}\n`);
});

let input = '';
process.stdin.on('data', (chunk) => {
  input += chunk;
  let end;
  while ((end = input.indexOf('\n')) >= 0) {
    const line = input.slice(0, end);
    input = input.slice(end + 1);
    if (!line.trim()) continue;
    let cmd;
    try { cmd = JSON.parse(line); } catch (e) { report({ event: 'error', text: 'bad control line' }); continue; }
    control(cmd);
    report({ event: 'ok', cmd: cmd.cmd });
  }
});
process.stdin.on('end', () => process.exit(0));
process.stdin.on('error', () => process.exit(0));
if (!serve) setTimeout(() => process.exit(0), 300000).unref();

function control(cmd) {
  switch (cmd.cmd) {
    case 'script':
      scripts.set(cmd.type, cmd);
      break;
    case 'push':
      for (const socket of links) push(socket, cmd.type, cmd.body);
      break;
    case 'drop':
      for (const socket of links) socket.terminate();
      break;
    case 'close':
      for (const socket of links) socket.close(1000, 'bye');
      break;
    case 'refuse':
      // Not listening at all for a while: connection attempts are refused by the system.
      server.close();
      setTimeout(() => server.listen(boundPort, '127.0.0.1'), cmd.ms || 0);
      break;
    case 'price':
      pushHeldSessions(setFixedLast(cmd));
      break;
    case 'acceptDrop':
      acceptDropUntil = Date.now() + (cmd.ms || 0);
      break;
    case 'imageDelay':
      imageDelayMs = Math.max(0, Number(cmd.ms) || 0);
      break;
    case 'garbage':
      for (const socket of links) socket.send(Buffer.from('not a carrier'), { binary: true });
      break;
    case 'huge': {
      const head = Buffer.alloc(10);
      head[0] = 0x82; head[1] = 127; head.writeBigUInt64BE(BigInt(100 * 1024 * 1024), 2);
      for (const socket of links) socket._socket.write(head);
      break;
    }
    default:
      report({ event: 'error', text: `unknown command ${cmd.cmd}` });
  }
}
