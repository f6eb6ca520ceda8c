'use strict';
// What the quote stand-in sends is the world's at that moment, on clocks pinned to the hours that
// matter: a US stock's extended session pushed and traded while it trades, nothing moving at the
// weekend, a main contract at its month's price, a forex book at its quote, and the rise/fall
// distribution standing while its market rests.
const test = require('node:test');
const assert = require('node:assert');
const { root, Carrier, T, E, served, send, subscribe, slot, pinnedClock } = require('./quote_link');
const world = require('./fixture_world');
const { worldBars } = require('./world_bars');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const loaded = world.load();
// The moment (ms) of a push: a snapshot's or book's update time, a trade's own.
const ms = (pushed) => Math.floor(Number(pushed.tradeTick ? pushed.tradeTick.time : pushed.sourceUpdateTime) / 1e6);
const code = (pushed) => pushed.commonInfo.instrCode;
// The world's market with the served futures of the day `at` lies in.
const marketAt = (at) => world.worldMarket(loaded, world.datedFutures(world.hkToday(new Date(at))));

// Answers by request id, decoded.
function answers(link) {
  const got = new Map();
  const names = { [T.QUERY_TRADE_TICK_RSP]: 'QueryTradeTickMsgRsp', [T.QUERY_MARKET_RF_VOL_RSP]: 'QueryRFCountRsp' };
  link.socket.on('message', (data) => {
    const carrier = Carrier.decode(data);
    if (names[carrier.type]) got.set(Number(carrier.id), root.lookupType(`norva.quote.${names[carrier.type]}`).decode(carrier.data));
  });
  return got;
}
async function answer(link, got, id, type, name, body) {
  send(link, id, type, name, body);
  for (let i = 0; i < 200 && !got.has(id); i += 1) await sleep(10);
  return got.get(id);
}
const session = (link, exchange, codes, sessionType) => {
  send(link, 1, T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq',
    { subType: 4, childType: 2, subQuoteType: 1, sessionType, baseInfo: codes.map((c) => ({ exchange, code: c })) });
  for (const c of codes) {
    send(link, 2, T.SUBSCRIBE_TRADE_TICK_REQ, 'norva.quote.SubscribeTradeTickReq', { exchange, code: c, subQuoteType: 1, sessionType });
  }
};

// The volume a quote gives grows by the trades printed between two of its snapshots: each half
// second's trade counted once, in the snapshot of its half second or after.
function volumeByTrades(snapshots, ticks, where) {
  const slotOf = (at) => Math.floor(at / 500);
  for (let i = 1; i < snapshots.length; i += 1) {
    const [a, b] = [snapshots[i - 1], snapshots[i]];
    const printed = ticks.filter((k) => slotOf(ms(k)) > slotOf(ms(a)) && slotOf(ms(k)) <= slotOf(ms(b)))
      .reduce((n, k) => n + Number(k.tradeTick.vol), 0);
    assert.strictEqual(Number(b.volume) - Number(a.volume), printed, `${where}: the volume from ${ms(a)} to ${ms(b)}`);
  }
}

// Wednesday 18:00 and Thursday 06:00 in Beijing: the US pre-market and post-market.
for (const [moment, sessionType] of [['Wed 18:00', 1], ['Thu 06:00', 2]]) {
  test(`${moment}: each US stock's session ${sessionType} is pushed and traded on its own path while it trades`, async (t) => {
    const clock = pinnedClock(moment);
    const market = marketAt(clock.at);
    const bars = worldBars(market, loaded.markets);
    const link = await served(t, clock);
    const got = answers(link);
    const stocks = [['NASDAQ', 'AAPL'], ['NYSE', 'SPY'], ['NASDAQ', 'QQQ']];
    for (const [exchange, c] of stocks) session(link, E[exchange], [c], sessionType);
    subscribe(link, E.NYSE, ['SPY']);
    await sleep(3200);
    for (const [exchange, c] of stocks) {
      const key = `${exchange}:${c}`;
      const snapshots = link.snapshots.filter((s) => code(s) === c && s.sessionType === sessionType);
      assert.ok(snapshots.length >= 4, `${c}: ${snapshots.length} snapshots`);
      for (const s of snapshots) {
        assert.ok(market.trading(key, sessionType, ms(s)), `${c} pushed at ${new Date(ms(s)).toISOString()}`);
        assert.strictEqual(Number(s.last), market.last(key, sessionType, ms(s)), `${c}'s session price then`);
        // The session counts from one base, opened there: the pre-market from the 昨收 of the
        // day it comes before (the fixture's), the post-market from the regular close it follows
        // (the regular price standing now); its day's figures are its own trades'.
        const base = sessionType === 1 ? market.item(key).price : market.last(key, 0, ms(s));
        assert.strictEqual(Math.round((Number(s.riseFall) / base) * 10000), Number(s.rFRatio), `${c}'s ratio from ${base}`);
        assert.deepStrictEqual([Number(s.close), Number(s.riseFall)], [base, Number(s.last) - base], `${c}'s change from ${base}`);
        assert.strictEqual(Number(s.open), base, `${c}'s session opens at the close it follows`);
        const day = bars.dayTrades(key, sessionType, ms(s));
        assert.deepStrictEqual([s.high, s.low, s.volume, s.average].map(Number),
          [day.high, day.low, day.vol, Math.round(day.turnover / day.vol)], `${c}'s session figures`);
      }
      // Each book pushed brackets the session's price of its moment.
      const books = link.books.filter((b) => code(b) === c);
      for (const b of (c === 'SPY' ? books : [])) {
        const price = market.last(key, sessionType, ms(b));
        assert.ok(Number(b.orderBook.bidsData[0].price) < price && price < Number(b.orderBook.asksData[0].price),
          `${c}'s book ${b.orderBook.bidsData[0].price}/${b.orderBook.asksData[0].price} around ${price}`);
      }
      assert.ok(c !== 'SPY' || books.length >= 4, `${c}: ${books.length} books`);
      const ticks = link.ticks.filter((k) => code(k) === c);
      assert.ok(ticks.length >= 4, `${c}: ${ticks.length} trades of the session`);
      for (const k of ticks) {
        assert.strictEqual(k.sessionType, sessionType);
        const at = ms(k);
        assert.ok(market.trading(key, sessionType, at), `${c} traded at ${new Date(at).toISOString()}`);
        // Priced a moment before its time was read.
        assert.strictEqual(Number(k.tradeTick.price), market.last(key, sessionType, at), `${c} traded at ${k.tradeTick.price}`);
        assert.strictEqual(Number(k.tradeTick.vol), bars.slotVolume(key, sessionType, Math.floor(at / 500)), `${c}'s trade's volume`);
      }
      volumeByTrades(snapshots, ticks, c);
      // The page a chart fetches on opening is the tape as dense as the live one: every half
      // second's trade the link was pushed, at its price and volume, and none between.
      const newest = Math.max(...ticks.map(ms));
      const page = await answer(link, got, 900 + stocks.findIndex(([, s]) => s === c), T.QUERY_TRADE_TICK_REQ, 'norva.quote.QueryTradeTickMsgReq',
        { exchange: E[exchange], code: c, vol: 40, start: newest + 1, sessionType });
      const fetched = new Map(page.tickData.map((k) => [Math.floor(Number(BigInt(k.time) / 1000000n) / 500), k]));
      assert.strictEqual(fetched.size, 40, `${c}: a page of 40 trades`);
      const slots = ticks.map((k) => Math.floor(ms(k) / 500));
      for (let slot = Math.min(...slots); slot <= Math.max(...slots); slot += 1) {
        const live = ticks.find((k) => Math.floor(ms(k) / 500) === slot);
        const old = fetched.get(slot);
        assert.ok(live && old, `${c}: the half second ${slot} live ${Boolean(live)} and fetched ${Boolean(old)}`);
        assert.deepStrictEqual([old.price, old.vol].map(Number), [live.tradeTick.price, live.tradeTick.vol].map(Number),
          `${c}: the trade of ${slot} fetched as pushed`);
      }
      // The session's minute bars hold its trades' volumes.
      const minutes = bars.minuteDay(key, sessionType, ms(snapshots[snapshots.length - 1]));
      assert.strictEqual(minutes.reduce((n, m) => n + m.vol, 0), Number(snapshots[snapshots.length - 1].volume), `${c}'s minutes`);
    }
  });
}

// Wednesday 11:30 in Beijing, the US at rest after its day: each session's price, change and
// ratio come from one base the trader sees, the pre-market's the 昨收 (the fixture's), the
// post-market's the regular close standing (the regular snapshot's last).
test('Wed 11:30: a resting US stock\'s extended columns count from one base each', async (t) => {
  const clock = pinnedClock('Wed 11:30');
  const link = await served(t, clock);
  const stocks = [['NASDAQ', 'AAPL'], ['NASDAQ', 'MSFT'], ['NYSE', 'SPY']];
  subscribe(link, E.NASDAQ, ['AAPL', 'MSFT']);
  subscribe(link, E.NYSE, ['SPY']);
  for (const sessionType of [1, 2]) for (const [exchange, c] of stocks) session(link, E[exchange], [c], sessionType);
  await sleep(1500);
  for (const [, c] of stocks) {
    const regular = link.snapshots.find((s) => code(s) === c && !s.sessionType);
    assert.ok(regular, `${c}: a regular snapshot`);
    const fixturePrice = loaded.instruments.find((i) => i.code === c).price;
    assert.strictEqual(Number(regular.close), fixturePrice, `${c}: 昨收`);
    for (const [sessionType, base] of [[1, fixturePrice], [2, Number(regular.last)]]) {
      const s = link.snapshots.find((p) => code(p) === c && p.sessionType === sessionType);
      const where = `${c} session ${sessionType}`;
      assert.ok(s, `${where}: a snapshot`);
      assert.strictEqual(Number(s.close), base, `${where}: counts from ${base}`);
      assert.strictEqual(Number(s.riseFall), Number(s.last) - base, `${where}: its change`);
      assert.strictEqual(Number(s.rFRatio), Math.round(((Number(s.last) - base) / base) * 10000), `${where}: its ratio`);
    }
  }
});

// 盘前逐笔, 盘中逐笔 and 盘后逐笔 of a US stock are three sessions' trades: each page's trades lie in
// its session's hours, at its price then, the newest its session's last trading moment.
test('a tick-history page of a US stock is the asked session\'s trades', async (t) => {
  const link = await served(t);
  const got = answers(link);
  const market = world.worldMarket(loaded);
  const hk = (clock) => Date.parse(`${clock}+08:00`);
  const rows = [
    ['NYSE', 'SPY', 2, '2027-01-09T12:00', hk('2027-01-09T09:00') - 1],  // Saturday: Friday's post-market close
    ['NYSE', 'SPY', 0, '2027-01-09T12:00', hk('2027-01-09T05:00') - 1],
    ['NASDAQ', 'AAPL', 1, '2027-01-06T18:00', hk('2027-01-06T18:00') - 1],
    ['NASDAQ', 'QQQ', 1, '2027-01-06T23:00', hk('2027-01-06T22:30') - 1],  // the regular session: the pre-market's end
    ['NASDAQ', 'AAPL', 2, '2027-01-07T06:00:30', hk('2027-01-07T06:00:30') - 1],
    // Seconds into the post-market: its own trades from 05:00:00, two a second, none of the day before's.
    ['NYSE', 'SPY', 2, '2027-01-07T05:00:10', hk('2027-01-07T05:00:10') - 1, 20],
    ['NASDAQ', 'AAPL', 1, '2027-01-06T17:00:05', hk('2027-01-06T17:00:05') - 1, 10],
  ];
  let id = 700;
  for (const [exchange, c, sessionType, clock, newest, count = 40] of rows) {
    const key = `${exchange}:${c}`;
    const page = await answer(link, got, id++, T.QUERY_TRADE_TICK_REQ, 'norva.quote.QueryTradeTickMsgReq',
      { exchange: E[exchange], code: c, vol: 40, start: hk(clock), sessionType });
    const times = page.tickData.map((k) => Number(BigInt(k.time) / 1000000n));
    assert.strictEqual(times.length, count, `${c} ${sessionType} ${clock}`);
    assert.strictEqual(times[count - 1], newest, `${c} session ${sessionType} at ${clock}: the newest trade`);
    assert.deepStrictEqual(times, [...times].sort((a, b) => a - b), `${c} ${sessionType} ${clock}: in time order`);
    page.tickData.forEach((k, n) => {
      assert.ok(market.trading(key, sessionType, times[n]), `${c} session ${sessionType} traded at ${new Date(times[n]).toISOString()}`);
      assert.strictEqual(Number(k.price), market.last(key, sessionType, times[n]));
    });
  }
});

// While a market rests nothing it pushes moves, and nothing is pushed again that tells nothing
// new: each subscription gets its image (snapshot, book, newest bar and minute) once, then
// nothing more; no trade prints. Saturday noon in Beijing every market rests (the first row of
// the shipped watch-list, GCmain, the global and Hong Kong futures, a US stock's three sessions,
// a forex symbol, a Hong Kong stock), and the rise/fall distribution stands, its total unchanged;
// at Wednesday's lunch in Hong Kong its stocks and futures rest while New York is closed.
const RESTING = [
  ['Sat 12:00', [[E.COMEX, ['GCmain', 'GC2702']], [E.NYMEX, ['CLmain']], [E.CME, ['ESmain']], [E.HKFE, ['HSImain', 'MHImain']],
    [E.NASDAQ, ['AAPL']], [E.NYSE, ['SPY']], [E.FX, ['EURUSD']], [E.SEHK, ['00700', '65891']]]],
  ['Wed 12:30', [[E.HKFE, ['HSImain']], [E.SEHK, ['00700']], [E.NASDAQ, ['AAPL']]]],
];
for (const [moment, lists] of RESTING) {
  test(`${moment}: nothing pushed moves or is pushed again, nothing trades, the distribution stands`, async (t) => {
    const clock = pinnedClock(moment);
    const link = await served(t, clock);
    const got = answers(link);
    const bars = [];
    link.socket.on('message', (data) => {
      const carrier = Carrier.decode(data);
      if (carrier.type === T.PUSH_KLINE || carrier.type === T.PUSH_KLINE_MIN) bars.push(carrier.type);
    });
    for (const [exchange, codes] of lists) subscribe(link, exchange, codes);
    for (const s of [1, 2]) session(link, E.NASDAQ, ['AAPL'], s);
    send(link, 3, T.SUBSCRIBE_KLINE_REQ, 'norva.quote.SubscribeKLineMsgReq', { peroidType: 18, baseInfo: [{ exchange: E.SEHK, code: '00700' }] });
    send(link, 4, T.SUBSCRIBE_KLINE_MIN_REQ, 'norva.quote.SubscribeKlineMinReq', { exchange: E.SEHK, code: '00700' });
    const query = (id, querytype) => answer(link, got, id, T.QUERY_MARKET_RF_VOL_REQ, 'norva.quote.QueryRFCountReq', { querytype });
    const before = [await query(801, 1), await query(802, 2)];
    await sleep(4600);
    const after = [await query(803, 1), await query(804, 2)];
    for (const [exchange, codes] of lists) {
      for (const c of codes) {
        for (const s of exchange === E.NASDAQ ? [0, 1, 2] : [0]) {
          const pushed = link.snapshots.filter((x) => code(x) === c && (x.sessionType || 0) === s);
          assert.strictEqual(pushed.length, 1, `${c} session ${s}: ${pushed.map((x) => x.last)}`);
        }
        assert.strictEqual(link.books.filter((b) => code(b) === c).length, 1, `${c} booked once`);
      }
    }
    assert.deepStrictEqual(bars.sort(), [T.PUSH_KLINE, T.PUSH_KLINE_MIN], 'the newest bar and minute once each');
    assert.deepStrictEqual(link.ticks.map(code), [], 'trades while every market rests');
    for (const [i, querytype] of [1, 2].entries()) {
      const counts = (reply) => reply.sectionInfo.map((x) => Number(x.vol));
      assert.strictEqual(before[i].sectionInfo.length, 11);
      assert.deepStrictEqual(counts(after[i]), counts(before[i]), `market ${querytype}'s distribution moves`);
    }
  });
}

// Wednesday 10:30 in Beijing, Hong Kong trading: HSImain and HSI2702 tell one price in each half
// second, their books and trades one; EURUSD's book is its quote; the Hong Kong distribution moves
// but always counts the same stocks.
test('Wednesday 10:30: a main contract is its month, a forex book its quote, the distribution keeps its total', async (t) => {
  const clock = pinnedClock('Wed 10:30');
  const market = marketAt(clock.at);
  const contracts = world.datedFutures(world.hkToday(new Date(clock.at)));
  const month = contracts.find((i) => i.code === 'HSImain').related;
  const far = contracts.find((i) => /^HSI\d{4}$/.test(i.code) && i.code !== month).code;
  const link = await served(t, clock);
  const got = answers(link);
  subscribe(link, E.HKFE, ['HSImain', month, far]);
  subscribe(link, E.FX, ['EURUSD']);
  subscribe(link, E.SEHK, ['00700']);
  const totals = [];
  for (let i = 0; i < 3; i += 1) {
    const reply = await answer(link, got, 900 + i, T.QUERY_MARKET_RF_VOL_REQ, 'norva.quote.QueryRFCountReq', { querytype: 1 });
    totals.push(reply.sectionInfo.reduce((n, x) => n + Number(x.vol), 0));
    await sleep(900);
  }
  assert.strictEqual(new Set(totals).size, 1, `totals ${totals}`);
  const bySlot = (list, c) => new Map(list.filter((x) => code(x) === c).map((x) => [slot(x), x]));
  const [mains, months] = [bySlot(link.snapshots, 'HSImain'), bySlot(link.snapshots, month)];
  let met = 0;
  for (const [at, s] of mains) {
    assert.strictEqual(Number(s.last), market.last(`HKFE:${month}`, 0, ms(s)), `HSImain at ${new Date(ms(s)).toISOString()}`);
    if (months.has(at)) { met += 1; assert.strictEqual(Number(s.last), Number(months.get(at).last)); }
  }
  assert.ok(met >= 3, `${met} half seconds both pushed`);
  // Its book, volumes and order counts too, and its open interest are the month's (the day
  // before's standing, the day's moving with its trades); the other month's are its own.
  const [mainBooks, farBooks] = [bySlot(link.books, 'HSImain'), bySlot(link.books, far)];
  let both = 0;
  for (const [at, b] of bySlot(link.books, month)) {
    if (mainBooks.has(at)) { both += 1; assert.deepStrictEqual(mainBooks.get(at).orderBook, b.orderBook); }
    if (farBooks.has(at)) {
      assert.notDeepStrictEqual(farBooks.get(at).orderBook.bidsData.map((l) => l.volume), b.orderBook.bidsData.map((l) => l.volume));
    }
  }
  assert.ok(both >= 3, `${both} books of both`);
  const interest = (c) => [...new Set(link.snapshots.filter((x) => code(x) === c)
    .map((x) => `${x.future.openInterrest}/${x.dailyIncrease}`))];
  assert.deepStrictEqual(interest('HSImain'), interest(month));
  const before = new Set(link.snapshots.filter((x) => code(x) === month).map((x) => Number(x.future.openInterrest) - Number(x.dailyIncrease)));
  assert.strictEqual(before.size, 1, 'the day before\'s open interest stands');
  assert.notDeepStrictEqual(interest(far), interest(month));
  const start = clock.at;
  const pages = [];
  for (const [i, c] of ['HSImain', month].entries()) {
    pages.push((await answer(link, got, 950 + i, T.QUERY_TRADE_TICK_REQ, 'norva.quote.QueryTradeTickMsgReq',
      { exchange: E.HKFE, code: c, vol: 40, start })).tickData.map((k) => `${k.time}@${k.price}`));
  }
  assert.deepStrictEqual(pages[0], pages[1], 'HSImain\'s trades are its month\'s');
  const quotes = bySlot(link.snapshots, 'EURUSD');
  let booked = 0;
  for (const [at, b] of bySlot(link.books, 'EURUSD')) {
    if (!quotes.has(at)) continue;
    booked += 1;
    const { forexs } = quotes.get(at);
    assert.deepStrictEqual([Number(b.orderBook.bidsData[0].price), Number(b.orderBook.asksData[0].price)],
      [Number(forexs.bid), Number(forexs.ask)], `EURUSD's book at ${new Date(at * 500).toISOString()}`);
  }
  assert.ok(booked >= 3, `${booked} books beside their quote`);
  // The day's figures each snapshot gives are the day's trades so far: its range reached as the
  // day went, its volume the trades printed, 均价 their turnover over their volume.
  const bars = worldBars(market, loaded.markets);
  for (const [c, key] of [['00700', 'SEHK:00700'], [month, `HKFE:${month}`]]) {
    const snapshots = link.snapshots.filter((x) => code(x) === c);
    assert.ok(snapshots.length >= 4, `${c}: ${snapshots.length} snapshots`);
    for (const x of snapshots) {
      const day = bars.dayTrades(key, 0, ms(x));
      assert.deepStrictEqual([x.open, x.high, x.low, x.volume].map(Number), [day.open, day.high, day.low, day.vol], `${c}'s day`);
      // A share's turnover and average; a future carries neither.
      const share = c === '00700';
      assert.deepStrictEqual([x.turnover, x.average].map(Number),
        share ? [Math.round(day.turnover), Math.round(day.turnover / day.vol)] : [0, 0], `${c}'s turnover and 均价`);
    }
    const first = bars.minuteDay(key, 0, ms(snapshots[0]))[0];
    assert.ok(first.high < Number(snapshots[0].high) || first.low > Number(snapshots[0].low), `${c}: the day's range is not its first minute's`);
    volumeByTrades(snapshots, link.ticks.filter((k) => code(k) === c), c);
  }
});

// What a quote tells of its own parts at pinned moments: a share's ratios are its own
// fundamentals at its price of the moment and 委比 the book beside it; a spread is its legs'
// difference, its book around it; a CBBC never under its value at its underlying's price of the
// moment, its terms from both; a future's open interest moves with its trades from the day
// before's; a US book moves as its pre-market trades; nothing moves at rest. The rows: the moment,
// whether Hong Kong's stocks and HKFE trade, whether AAPL's book moves.
const OWN_PARTS = [
  ['Wed 10:30', true, true, false],
  ['Wed 18:00', false, true, true],
  ['Sat 12:00', false, false, false],
];
const STOCKS = ['00700', '08083', '01810'];
for (const [moment, hkTrades, hkfeTrades, usBookMoves] of OWN_PARTS) {
  test(`${moment}: each quote's figures are its own parts' at the moment`, async (t) => {
    const clock = pinnedClock(moment);
    const fixture = world.load({ now: new Date(clock.at) });
    const item = (c) => fixture.instruments.find((i) => i.code === c);
    const contracts = world.datedFutures(world.hkToday(new Date(clock.at)));
    const spread = contracts.find((i) => i.isSpread && i.code.startsWith('HSI'));
    const far = contracts.find((i) => i.legs && i.legs.spread === spread.code);
    const near = far.legs.near;
    const link = await served(t, clock);
    subscribe(link, E.SEHK, [...STOCKS, '65891']);
    subscribe(link, E.NASDAQ, ['AAPL']);
    subscribe(link, E.HKFE, [near, far.code, spread.code]);
    send(link, 5, T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', { subType: 4, childType: 1, subQuoteType: 1,
      baseInfo: [{ exchange: E.SEHK, code: '00700' }, { exchange: E.SEHK, code: '65891' }, { exchange: E.HKFE, code: near }] });
    await sleep(3200);
    const bySlot = (c, list = link.snapshots) => new Map(list.filter((x) => code(x) === c).map((x) => [slot(x), x]));
    const price = (s, close) => (Number(s.last) > 0 ? Number(s.last) : close) / 1000;
    // Each share's figures its own, at its price and volume of the moment.
    const values = new Set();
    for (const c of [...STOCKS, 'AAPL']) {
      const f = item(c).fundamentals;
      // The book of the snapshot's half second; at rest the one book, standing.
      const books = bySlot(c, link.books);
      const standing = new Set([...books.values()].map((b) => JSON.stringify(b.orderBook))).size === 1;
      const bookOf = (at) => books.get(at) || (standing ? [...books.values()][0] : undefined);
      let booked = 0;
      for (const [at, s] of bySlot(c)) {
        const p = price(s, item(c).price);
        const where = `${c} at ${s.last}, ${new Date(ms(s)).toISOString()}`;
        assert.deepStrictEqual([s.stock.totalMarketVal, s.stock.circularMarketVal, s.stock.pbRatio, s.stock.dividendTtm,
          s.stock.dividendRatioTtm, s.stock.turnoverRate].map(Number),
        [Math.round(p * f.issued), Math.round(p * f.outstanding), Math.round((p / f.book) * 10000), Math.round(f.dividend * 10000),
          Math.round((f.dividend / p) * 10000), Math.round((Number(s.volume) / f.outstanding) * 10000)], where);
        values.add(Number(s.stock.totalMarketVal));
        if (!bookOf(at)) continue;
        booked += 1;
        const sum = (levels) => levels.reduce((n, l) => n + Number(l.volume), 0);
        const [bids, asks] = [sum(bookOf(at).orderBook.bidsData), sum(bookOf(at).orderBook.asksData)];
        assert.strictEqual(Number(s.stock.committee), Math.round(((bids - asks) / (bids + asks)) * 10000), `${where}: 委比 of its book`);
      }
      assert.ok(booked >= 1, `${c}: no book beside a snapshot`);
    }
    assert.strictEqual(values.size >= 4, true, `market values ${[...values]}`);
    assert.ok(Math.max(...[...bySlot('08083').values()].map((s) => Number(s.stock.totalMarketVal))) < 1e10, '08083 is worth billions, not trillions');
    // A spread is its legs' difference, its book around it.
    const [nears, fars, spreadBooks] = [bySlot(near), bySlot(far.code), bySlot(spread.code, link.books)];
    let legs = 0;
    for (const [at, s] of bySlot(spread.code)) {
      if (spreadBooks.has(at)) {
        const { bidsData, asksData } = spreadBooks.get(at).orderBook;
        assert.ok(Number(bidsData[0].price) < Number(s.last) && Number(s.last) < Number(asksData[0].price), `${spread.code}'s book around ${s.last}`);
      }
      if (!nears.has(at) || !fars.has(at)) continue;
      legs += 1;
      assert.strictEqual(Number(s.last), Number(fars.get(at).last) - Number(nears.get(at).last), `${spread.code} at ${new Date(ms(s)).toISOString()}`);
    }
    assert.ok(legs >= 1, 'no spread beside its legs');
    // A CBBC at its underlying's price of the moment: never under its value, its terms from both.
    const { strike, ratio } = item('65891').terms;
    const underlying = bySlot('00700');
    let tracked = 0;
    for (const [at, s] of bySlot('65891')) {
      if (!underlying.has(at)) continue;
      tracked += 1;
      const [p, u] = [price(s, item('65891').price), price(underlying.get(at), item('00700').price)];
      const where = `65891 at ${p} beside 00700 at ${u}`;
      assert.ok(p >= (u - strike) / ratio - 1e-9, `${where}: under its value`);
      assert.deepStrictEqual([s.cbbc.makePoint, s.cbbc.leverageRatio, s.cbbc.premium].map(Number),
        [Math.round((strike + p * ratio) * 10000), Math.round((u / (p * ratio)) * 10000), Math.round(((strike + p * ratio) / u - 1) * 10000)], where);
    }
    assert.ok(tracked >= 1, 'no CBBC beside its underlying');
    // The open interest moves with the day's trades from the day before's, which stands: the day's
    // change a steady share of the day's volume so far, one way.
    const interest = [...bySlot(near).values()].map((s) => [Number(s.future.openInterrest), Number(s.dailyIncrease), Number(s.volume)]);
    const where = `${near}: ${interest.join(' ')}`;
    assert.strictEqual(new Set(interest.map(([oi, up]) => oi - up)).size, 1, `${where}, the day before's interest`);
    assert.strictEqual(new Set(interest.map(([, up]) => Math.sign(up))).size, 1, `${where}, one way`);
    for (const [, up, volume] of interest) assert.ok(Math.abs(up) >= 0.1 * volume - 1 && Math.abs(up) <= 0.3 * volume + 1, where);
    assert.strictEqual(new Set(interest.map(([, , volume]) => volume)).size > 1, hkfeTrades, `${where}, traded`);
    // AAPL's book sizes move while its market trades the session it is in, and stand at rest.
    const sizes = new Set(link.books.filter((b) => code(b) === 'AAPL').map((b) => b.orderBook.bidsData.map((l) => l.volume).join()));
    assert.strictEqual(sizes.size > 1, usBookMoves, `AAPL's book sizes: ${sizes.size}`);
    assert.strictEqual(new Set(link.snapshots.filter((x) => code(x) === '00700').map((x) => x.last)).size > 1, hkTrades, '00700 moving');
    // The basic infos carry the shares, the dates and the day before's interest.
    const basic = (c) => link.basics.find((b) => b.commonInfo.instrCode === c);
    assert.deepStrictEqual([basic('00700').stock.issuedShares, basic('00700').stock.outstandingShares].map(Number),
      [item('00700').fundamentals.issued, item('00700').fundamentals.outstanding]);
    assert.deepStrictEqual([basic('65891').stock.maturityDate, basic('65891').stock.lasttradeday],
      [item('65891').terms.maturity, item('65891').terms.lastTrade]);
    assert.match(basic('65891').stock.maturityDate, /^\d{4}-\d\d-\d\d 00:00:00$/);
    assert.strictEqual(Number(basic(near).future.preOpenInterrest), interest[0][0] - interest[0][1]);
  });
}

// A listed warrant's 到期日 and 最后交易日 are its own dates, the same whichever day of the week it
// is read (Wednesday 10:30, Thursday 05:00), each a business day, its last trading day before its
// maturity: in the basic infos and in the world the oracles read.
test('a warrant\'s and a CBBC\'s dates stand through the week, on business days', async (t) => {
  const dates = [];
  for (const moment of ['Wed 10:30', 'Thu 05:00']) {
    const link = await served(t, pinnedClock(moment));
    const codes = ['65891', '21358', '22415'];
    send(link, 5, T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', { subType: 4, childType: 1, subQuoteType: 1,
      baseInfo: codes.map((c) => ({ exchange: E.SEHK, code: c })) });
    for (let i = 0; i < 100 && link.basics.length < codes.length; i += 1) await sleep(20);
    const told = codes.map((c) => {
      const { maturityDate, lasttradeday } = link.basics.find((b) => code(b) === c).stock;
      const [maturity, last] = [maturityDate, lasttradeday].map((d) => Date.parse(`${d.slice(0, 10)}T00:00:00Z`));
      assert.ok([maturity, last].every((d) => ![0, 6].includes(new Date(d).getUTCDay())), `${c} at ${moment}: ${maturityDate} ${lasttradeday}`);
      assert.ok(last < maturity, `${c} at ${moment}: its last trading day ${lasttradeday} before ${maturityDate}`);
      const item = world.load({ now: new Date(pinnedClock(moment).at) }).instruments.find((i) => i.code === c);
      assert.deepStrictEqual([maturityDate, lasttradeday], [item.terms.maturity, item.terms.lastTrade], `${c}: the world's dates`);
      return `${c} ${maturityDate} ${lasttradeday}`;
    });
    dates.push(told.join('; '));
  }
  assert.strictEqual(dates[0], dates[1], 'the dates moved with the day');
});
