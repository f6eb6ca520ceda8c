'use strict';
// The quote stand-in's pushes in --serve: a link subscribed to a period gets that period's newest
// bar every two seconds, and none once it has unsubscribed; an instrument subscribed at both quote
// levels is pushed at each, and the release of one level (or of one part of it) leaves the other's
// pushes going. Its charts end at its quote: every period's newest bar, the minute day and the
// pushes close at a held price, an instrument left moving at the world's price of the moment, and a
// future's 1分 ends at its last trade.
const test = require('node:test');
const assert = require('node:assert');
const world = require('./fixture_world');
const { root, Carrier, T, E, served, pinnedClock, send: sendTo } = require('./quote_link');

const Period = root.lookupEnum('norva.quote.KLinePeriodType').values;
const SEHK = E.SEHK;

// A --serve stand-in and an open link to it, both ended with the test.
const servedLink = async (t, clock = null) => (await served(t, clock)).socket;

test('a K-line subscription is pushed its newest bar until it is released', async (t) => {
  const socket = await servedLink(t);
  const pushes = [];
  socket.on('message', (data) => {
    const carrier = Carrier.decode(data);
    if (carrier.type === T.PUSH_KLINE) pushes.push(root.lookupType('norva.quote.PushKLineData').decode(carrier.data));
  });
  const send = (type, name, body) => {
    const inner = root.lookupType(name);
    socket.send(Carrier.encode({ id: type, type, data: inner.encode(inner.fromObject(body)).finish() }).finish());
  };
  const request = { peroidType: Period.DAY, baseInfo: [{ exchange: SEHK, code: '00700' }] };
  send(T.SUBSCRIBE_KLINE_REQ, 'norva.quote.SubscribeKLineMsgReq', request);
  const end = Date.now() + 10000;
  while (pushes.length === 0 && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
  assert.ok(pushes.length > 0, 'a push within ten seconds');
  const push = pushes[0];
  assert.strictEqual(push.code, '00700');
  assert.strictEqual(push.exchange, SEHK);
  assert.strictEqual(push.peroidType, Period.DAY);
  assert.match(String(push.kData.KLineKey), /^\d{8}000000$/);
  assert.ok(Number(push.kData.high) >= Number(push.kData.low));

  send(T.UNSUBSCRIBE_KLINE_REQ, 'norva.quote.UnSubscribeKLineMsgReq', request);
  await new Promise((r) => setTimeout(r, 500));
  const count = pushes.length;
  await new Promise((r) => setTimeout(r, 4500));
  assert.strictEqual(pushes.length, count, 'no push after the release');
});

// Wednesday 10:30 in Beijing: 00700 trades and is pushed every half second.
test('an instrument subscribed delayed and real time is pushed at both levels, each released alone', async (t) => {
  const socket = await servedLink(t, pinnedClock('Wed 10:30'));
  const Level = root.lookupEnum('norva.quote.SubQuoteMsgType').values;
  const Child = root.lookupEnum('norva.quote.SubChildMsgType').values;
  const levels = [];
  socket.on('message', (data) => {
    const carrier = Carrier.decode(data);
    if (carrier.type !== T.PUSH_SNAPSHOT) return;
    const snapshot = root.lookupType('norva.quote.QuoteSnapshot').decode(carrier.data);
    if (snapshot.commonInfo.instrCode === '00700') levels.push(snapshot.subQuoteType);
  });
  const send = (type, name, body) => {
    const inner = root.lookupType(name);
    socket.send(Carrier.encode({ id: type, type, data: inner.encode(inner.fromObject(body)).finish() }).finish());
  };
  const request = (level) => ({ childType: Child.SUB_SNAPSHOT, subQuoteType: level, baseInfo: [{ exchange: SEHK, code: '00700' }] });
  send(T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', request(Level.DELAY_QUOTE_MSG));
  send(T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', request(Level.REAL_QUOTE_MSG));
  await new Promise((r) => setTimeout(r, 1600));
  assert.deepStrictEqual([...new Set(levels)].sort(), [Level.DELAY_QUOTE_MSG, Level.REAL_QUOTE_MSG]);

  send(T.UNSUBSCRIBE_REQ, 'norva.quote.UnsubscribeQuoteMsgReq', request(Level.REAL_QUOTE_MSG));
  await new Promise((r) => setTimeout(r, 600));
  levels.length = 0;
  await new Promise((r) => setTimeout(r, 1600));
  assert.ok(levels.length >= 2, `${levels.length} pushes in 1.6 s`);
  assert.deepStrictEqual([...new Set(levels)], [Level.DELAY_QUOTE_MSG]);

  // Each part of a level is released on its own: a page's book going leaves the snapshots another
  // screen holds; the last part's release ends them.
  const part = (child) => Object.assign(request(Level.DELAY_QUOTE_MSG), { childType: child });
  send(T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', part(Child.SUB_ORDER_BOOK));
  send(T.UNSUBSCRIBE_REQ, 'norva.quote.UnsubscribeQuoteMsgReq', part(Child.SUB_ORDER_BOOK));
  await new Promise((r) => setTimeout(r, 600));
  levels.length = 0;
  await new Promise((r) => setTimeout(r, 1600));
  assert.ok(levels.length >= 2, `${levels.length} pushes in 1.6 s after the book's release`);
  send(T.UNSUBSCRIBE_REQ, 'norva.quote.UnsubscribeQuoteMsgReq', part(Child.SUB_SNAPSHOT));
  await new Promise((r) => setTimeout(r, 600));
  levels.length = 0;
  await new Promise((r) => setTimeout(r, 1600));
  assert.strictEqual(levels.length, 0, 'pushed after the last part\'s release');
});

test('every chart ends at the quote: a held price, the world\'s price of the moment, the last trade', async (t) => {
  const link = await served(t);
  const replies = new Map();
  const klinePushes = [];
  const minutePushes = [];
  const types = { [T.QUERY_KLINE_RSP]: 'QueryKLineMsgRsp', [T.QUERY_KLINE_MIN_RSP]: 'QueryKLineMinMsgRsp',
    [T.QUERY_TRADE_TICK_RSP]: 'QueryTradeTickMsgRsp' };
  link.socket.on('message', (data) => {
    const carrier = Carrier.decode(data);
    if (types[carrier.type]) {
      replies.set(Number(carrier.id), { at: Date.now(), body: root.lookupType(`norva.quote.${types[carrier.type]}`).decode(carrier.data) });
    }
    if (carrier.type === T.PUSH_KLINE) klinePushes.push(root.lookupType('norva.quote.PushKLineData').decode(carrier.data));
    if (carrier.type === T.PUSH_KLINE_MIN) minutePushes.push(root.lookupType('norva.quote.PushKLineMinData').decode(carrier.data));
  });
  let id = 100;
  const ask = async (type, name, body) => {
    id += 1;
    const mine = id;
    const sent = Date.now();
    sendTo(link, mine, type, name, body);
    const end = Date.now() + 10000;
    while (!replies.has(mine) && Date.now() < end) await new Promise((r) => setTimeout(r, 20));
    assert.ok(replies.has(mine), `an answer to ${name}`);
    return Object.assign({ sent }, replies.get(mine));
  };
  const klines = (exchange, code, period, vol = 3) => ask(T.QUERY_KLINE_REQ, 'norva.quote.QueryKLineMsgReq',
    { exchange, code, peroidType: period, type: 2, direct: 1, vol, start: Date.now() });
  const minuteDay = (exchange, code) => ask(T.QUERY_KLINE_MIN_REQ, 'norva.quote.QueryKLineMinMsgReq', { exchange, code });
  const newest = (list) => list[list.length - 1];
  const held = [[E.SEHK, '00700', 391000], [E.HKFE, 'HSImain', 19950], [E.NASDAQ, 'AAPL', 231000], [E.FX, 'EURUSD', 108300]];
  for (const [exchange, code, last] of held) {
    link.peer.stdin.write(`${JSON.stringify({ cmd: 'price', exchange, code, last })}\n`);
  }
  await new Promise((r) => setTimeout(r, 300));
  for (const [exchange, code, last] of held) {
    for (const period of [Period.MINUTE, Period.FIVE_MIN, Period.HOUR, Period.DAY, Period.WEEK]) {
      const bar = newest((await klines(exchange, code, period)).body.kData);
      assert.strictEqual(Number(bar.close), last, `${code} period ${period}: the newest bar closes at the held price`);
      assert.ok(Number(bar.high) >= last && Number(bar.low) <= last, `${code} period ${period}: its range holds it`);
    }
    const minute = newest((await minuteDay(exchange, code)).body.data);
    assert.strictEqual(Number(minute.close), last, `${code}: the minute day ends at the held price`);
  }
  // The pushes of a held price carry it too.
  const sub = (type, name, body) => sendTo(link, 1, type, name, body);
  sub(T.SUBSCRIBE_KLINE_REQ, 'norva.quote.SubscribeKLineMsgReq', { peroidType: Period.MINUTE, baseInfo: [{ exchange: E.SEHK, code: '00700' }] });
  sub(T.SUBSCRIBE_KLINE_MIN_REQ, 'norva.quote.SubscribeKlineMinReq', { exchange: E.SEHK, code: '00700' });
  const end = Date.now() + 10000;
  while ((klinePushes.length === 0 || minutePushes.length === 0) && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
  assert.strictEqual(Number(klinePushes[0].kData.close), 391000, 'the K-line push');
  assert.strictEqual(Number(minutePushes[0].data[0].close), 391000, 'the minute push');

  // An instrument left moving: the world's price of a half second between the question and the answer.
  const market = world.worldMarket(world.load());
  const lastsBetween = (key, from, to) => {
    const seen = new Set();
    for (let at = from - 500; at <= to + 500; at += 250) seen.add(market.last(key, 0, at));
    return seen;
  };
  for (const [exchange, code, key] of [[E.NYSE, 'DJI', 'NYSE:DJI'], [E.SEHK, '00005', 'SEHK:00005'], [E.FX, 'GBPUSD', 'FX:GBPUSD']]) {
    for (const period of [Period.MINUTE, Period.DAY]) {
      const reply = await klines(exchange, code, period);
      const close = Number(newest(reply.body.kData).close);
      assert.ok(lastsBetween(key, reply.sent, reply.at).has(close), `${code} period ${period}: ${close} is the world's price then`);
    }
    const reply = await minuteDay(exchange, code);
    const minute = newest(reply.body.data);
    assert.ok(lastsBetween(key, reply.sent, reply.at).has(Number(minute.close)), `${code}: the minute day's last`);
    assert.strictEqual(Number(minute.settlementPrice), market.item(key).price, `${code}: drawn against the previous close`);
  }

  // A future's 1分 history ends in the minute of its last trade.
  const ticks = await ask(T.QUERY_TRADE_TICK_REQ, 'norva.quote.QueryTradeTickMsgReq',
    { exchange: E.HKFE, code: 'HSImain', type: 2, direct: 1, vol: 5, start: Date.now() });
  const tickMs = Number(newest(ticks.body.tickData).time) / 1e6;
  const key = String(newest((await klines(E.HKFE, 'HSImain', Period.MINUTE)).body.kData).KLineKey);
  const barEnd = new Date(Number(key.slice(0, 4)), Number(key.slice(4, 6)) - 1, Number(key.slice(6, 8)), Number(key.slice(8, 10)),
    Number(key.slice(10, 12))).getTime();
  assert.ok(tickMs < barEnd && barEnd - tickMs <= 65000, `the last trade ${new Date(tickMs).toISOString()} in the bar to ${key}`);
});

// Wednesday 12:30 in Beijing: Hong Kong's morning done, HKFE at its lunch, New York's night: each
// day stands while its figures are read.
test('the day\'s bar is the quote\'s day: its open, high, low and volume are the snapshot\'s, at every period, its year the 52-week range', async (t) => {
  const clock = pinnedClock('Wed 12:30');
  const socket = (await served(t, clock)).socket;
  // Asked of the stand-in's present (a start after it is its now).
  const present = clock.at + 86400000;
  const Level = root.lookupEnum('norva.quote.SubQuoteMsgType').values;
  const Child = root.lookupEnum('norva.quote.SubChildMsgType').values;
  const cases = [[E.SEHK, '00700'], [E.SEHK, '00005'], [E.HKFE, 'HSImain'], [E.NASDAQ, 'AAPL'], [E.NYSE, 'DJI']];
  const snapshots = new Map();
  const replies = new Map();
  socket.on('message', (data) => {
    const carrier = Carrier.decode(data);
    if (carrier.type === T.PUSH_SNAPSHOT) {
      const s = root.lookupType('norva.quote.QuoteSnapshot').decode(carrier.data);
      snapshots.set(s.commonInfo.instrCode, s);
    }
    if (carrier.type === T.QUERY_KLINE_RSP) replies.set(Number(carrier.id), root.lookupType('norva.quote.QueryKLineMsgRsp').decode(carrier.data));
  });
  const send = (id, type, name, body) => {
    const inner = root.lookupType(name);
    socket.send(Carrier.encode({ id, type, data: inner.encode(inner.fromObject(body)).finish() }).finish());
  };
  send(1, T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', { childType: Child.SUB_SNAPSHOT, subQuoteType: Level.REAL_QUOTE_MSG,
    baseInfo: cases.map(([exchange, code]) => ({ exchange, code })) });
  const end = Date.now() + 10000;
  while (snapshots.size < cases.length && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
  let id = 10;
  for (const [exchange, code] of cases) {
    const snapshot = snapshots.get(code);
    assert.ok(snapshot, `a snapshot of ${code}`);
    // The day bar and the first minute of the day: the day's range is all in the day's bars.
    for (const [period, vol] of [[Period.DAY, 2], [Period.MINUTE, 1000]]) {
      id += 1;
      send(id, T.QUERY_KLINE_REQ, 'norva.quote.QueryKLineMsgReq', { exchange, code, peroidType: period, type: 2, direct: 1, vol, start: present });
      const until = Date.now() + 10000;
      while (!replies.has(id) && Date.now() < until) await new Promise((r) => setTimeout(r, 20));
      const bars = replies.get(id).kData;
      const day = String(bars[bars.length - 1].KLineKey).slice(0, 8);
      const today = period === Period.DAY ? bars.slice(-1) : bars.filter((b) => String(b.KLineKey).slice(0, 8) === day);
      const high = Math.max(...today.map((b) => Number(b.high)));
      const low = Math.min(...today.map((b) => Number(b.low)));
      const where = `${code} period ${period}`;
      if (period === Period.DAY) {
        assert.strictEqual(Number(today[0].open), Number(snapshot.open), `${where}: opens at 今开`);
        // The quote's volume is the day bar's, its 均价 the turnover over it.
        assert.strictEqual(Number(today[0].vol), Number(snapshot.volume), `${where}: 成交量 is the day's`);
        if (code !== 'DJI') assert.strictEqual(Number(snapshot.average), Math.round(Number(snapshot.turnover) / Number(snapshot.volume)), `${where}: 均价`);
      }
      assert.deepStrictEqual([low, high], [Number(snapshot.low), Number(snapshot.high)], `${where}: the day's range is 最低..最高`);
    }
    // A share's 52-week range is the year's daily bars' (the part's prices scaled by 10,000).
    const part = snapshot.stock;
    if (!part) continue;
    id += 1;
    send(id, T.QUERY_KLINE_REQ, 'norva.quote.QueryKLineMsgReq', { exchange, code, peroidType: Period.DAY, type: 2, direct: 1, vol: 400, start: present });
    const until = Date.now() + 10000;
    while (!replies.has(id) && Date.now() < until) await new Promise((r) => setTimeout(r, 20));
    const year = replies.get(id).kData.slice(-300);
    const scale = 10000 / 10 ** Number(snapshot.commonInfo.precision);
    const dayNumber = (k) => Date.UTC(Number(String(k).slice(0, 4)), Number(String(k).slice(4, 6)) - 1, Number(String(k).slice(6, 8))) / 86400000;
    // This week (of the market's date) and the 52 before it.
    const zone = exchange === E.SEHK ? 'Asia/Hong_Kong' : 'America/New_York';
    const date = Math.floor((clock.at + world.zoneOffset(zone, clock.at)) / 86400000);
    const week = date - ((new Date(date * 86400000).getUTCDay() + 6) % 7);
    const inYear = year.filter((b) => dayNumber(b.KLineKey) >= week - 364);
    assert.deepStrictEqual([Number(part.highest52weeksPrice), Number(part.lowest52weeksPrice)],
      [Math.round(Math.max(...inYear.map((b) => Number(b.high))) * scale), Math.round(Math.min(...inYear.map((b) => Number(b.low))) * scale)],
      `${code}: 52周最高 and 52周最低 reached by the year's bars`);
  }
});
