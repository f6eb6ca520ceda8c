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
const ms = (pushed) => Number(BigInt(pushed.tradeTick ? pushed.tradeTick.time : pushed.sourceUpdateTime) / 1000000n);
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

// Whether a book stands at a price as a trade there leaves it: the price on top of one side (the
// ask where the tape calls the trade a buy, the bid a sell), the other side beyond it.
function bookAt(orderBook, price) {
  const [bid, ask] = [Number(orderBook.bidsData[0].price), Number(orderBook.asksData[0].price)];
  return bid <= price && price <= ask && bid < ask && (bid === price || ask === price);
}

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
      // Each book pushed stands at the session's price of its moment.
      const books = link.books.filter((b) => code(b) === c);
      for (const b of (c === 'SPY' ? books : [])) {
        const price = market.last(key, sessionType, ms(b));
        assert.ok(bookAt(b.orderBook, price), `${c}'s book ${b.orderBook.bidsData[0].price}/${b.orderBook.asksData[0].price} at ${price}`);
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

// The tick list pages back from its oldest trade: Thursday's tape of 00700 from 10:40:21 back past
// 10:37:04, page after page, is every half second's trade once, as the live tape printed it; and
// a page reaching the lunch goes on from the morning's last trade.
test('the tick pages back from a page\'s oldest trade hold every trade once', async (t) => {
  const link = await served(t);
  const got = answers(link);
  const market = world.worldMarket(loaded);
  const bars = worldBars(market, loaded.markets);
  const hk = (clock) => Date.parse(`${clock}+08:00`);
  const key = 'SEHK:00700';
  let id = 760;
  for (const [from, to] of [['2027-01-07T10:40:21', '2027-01-07T10:37:04'], ['2027-01-07T13:00:10', '2027-01-07T11:59:50']]) {
    const trades = [];
    for (let start = hk(from); !trades.length || trades[0][0] >= hk(to);) {
      const page = await answer(link, got, id++, T.QUERY_TRADE_TICK_REQ, 'norva.quote.QueryTradeTickMsgReq',
        { exchange: E.SEHK, code: '00700', type: 2, direct: 1, vol: 40, start });
      const ticks = page.tickData.map((k) => [Number(BigInt(k.time) / 1000000n), Number(k.price), Number(k.vol)]);
      assert.strictEqual(ticks.length, 40, `a page before ${new Date(start).toISOString()}`);
      trades.unshift(...ticks);
      start = ticks[0][0];
    }
    const slots = trades.map(([at]) => Math.floor(at / 500));
    assert.strictEqual(new Set(slots).size, slots.length, `${from} back: a trade twice`);
    for (let i = 1; i < trades.length; i += 1) {
      const [a, b] = [trades[i - 1][0], trades[i][0]];
      assert.ok(b > a, `${from} back: ${new Date(a).toISOString()} then ${new Date(b).toISOString()}`);
      // Each half second the market traded in between has its trade.
      for (let at = a + 500; at < b; at += 500) {
        assert.ok(!market.trading(key, 0, at), `${from} back: no trade of ${new Date(at).toISOString()}`);
      }
    }
    for (const [at, price, vol] of trades) {
      assert.deepStrictEqual([price, vol], [market.last(key, 0, at), bars.slotVolume(key, 0, Math.floor(at / 500))],
        `the trade of ${new Date(at).toISOString()}`);
    }
  }
});

// A trade is told at one moment to the nanosecond, pushed and paged alike: the terminal asks the
// newest page again from just after the first trade it was pushed and knows that trade in it by
// its millisecond. Asked from each of eight milliseconds in a row (as a number, a moment's ns past
// 2^53 falls a few hundred ns short of three in eight of them), a page's newest trade is at the
// millisecond before the start exactly and the others at their half seconds' ends; asked from
// just after each trade pushed, a page holds that trade as pushed (but for one pushed at the
// millisecond before a half second's end: a start there is the next page's oldest trade).
test('Wed 10:30: a trade pushed or paged is told at its very nanosecond', async (t) => {
  const clock = pinnedClock('Wed 10:30');
  const link = await served(t, clock);
  const got = answers(link);
  let id = 800;
  const ask = { exchange: E.SEHK, code: '00700', type: 2, direct: 1, vol: 3 };
  const page = async (start) => (await answer(link, got, id++, T.QUERY_TRADE_TICK_REQ,
    'norva.quote.QueryTradeTickMsgReq', { ...ask, start })).tickData;
  const from = clock.at - 30000 - (clock.at % 500) + 100;
  for (let start = from; start < from + 8; start += 1) {
    const times = (await page(start)).map((k) => BigInt(k.time));
    const want = [from - 601, from - 101, start - 1].map((at) => BigInt(at) * 1000000n);
    assert.deepStrictEqual(times, want, `a page asked from ${start}`);
  }
  subscribe(link, E.SEHK, ['00700']);
  await sleep(2600);
  const pushed = link.ticks.filter((k) => code(k) === '00700');
  assert.ok(pushed.length >= 4, `${pushed.length} trades pushed`);
  const told = (k) => [BigInt(k.time), Number(k.price), Number(k.vol), k.direct];
  for (const k of pushed) {
    assert.strictEqual(BigInt(k.tradeTick.time) % 1000000n, 0n, `a trade pushed at ${k.tradeTick.time} ns`);
    const at = ms(k);
    const same = (await page(at + 1)).filter((p) => Math.floor(ms({ tradeTick: p }) / 500) === Math.floor(at / 500));
    if (at % 500 === 498) {
      assert.strictEqual(same.length, 0, `the page from just after the trade of ${at}`);
    } else {
      assert.deepStrictEqual(same.map(told), [told(k.tradeTick)], `the page from just after the trade of ${at}`);
    }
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
// difference, its book at it; a CBBC never under its value at its underlying's price of the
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
    // A spread is its legs' difference, its book at it.
    const [nears, fars, spreadBooks] = [bySlot(near), bySlot(far.code), bySlot(spread.code, link.books)];
    let legs = 0;
    for (const [at, s] of bySlot(spread.code)) {
      if (spreadBooks.has(at)) assert.ok(bookAt(spreadBooks.get(at).orderBook, Number(s.last)), `${spread.code}'s book at ${s.last}`);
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

// ---- one underlying, one price ----
// The world's market of the day `at` lies in with the option series of its HSI contracts.
const marketWithOptions = (at) => {
  const futures = world.datedFutures(world.hkToday(new Date(at)));
  const options = world.optionSeries(loaded.instruments.concat(futures)).items;
  return { market: world.worldMarket(loaded, futures.concat(options)), futures, options };
};
// A snapshot's change from its previous close in 1/10000.
const change = (s) => ((Number(s.last) - Number(s.close)) / Number(s.close)) * 10000;

// Two contracts on one index and month stand their 昨收's gap apart, within a point or two, while
// HKFE trades (Wednesday's morning and its night); while the index trades too (10:30, 10:33) HSI's
// futures and the tracker fund 02800 stand at its change, and a warrant moves by its delta (对冲值)
// of its underlying's move, its change about its effective leverage (实际杠杆) times its
// underlying's. The rows: the moment, whether the index trades.
const ONE_INDEX = [['Wed 10:30', true], ['Wed 10:33', true], ['Wed 20:00', false]];
for (const [moment, indexTrades] of ONE_INDEX) {
  test(`${moment}: instruments on one index or underlying move with it, each its own price apart`, async (t) => {
    const clock = pinnedClock(moment);
    const { futures } = marketWithOptions(clock.at);
    const months = futures.filter((i) => /^HSI\d{4}$/.test(i.code) && !i.legs).map((i) => i.code.slice(3));
    const link = await served(t, clock);
    subscribe(link, E.HKFE, ['HSImain', 'MHImain', ...months.flatMap((m) => [`HSI${m}`, `MHI${m}`])]);
    subscribe(link, E.SEHK, ['HSI', '02800', '00700', '21358', '00005', '22415']);
    await sleep(2600);
    const bySlot = (c) => new Map(link.snapshots.filter((x) => code(x) === c).map((x) => [slot(x), x]));
    const pairs = (a, b, check) => {
      const [as, bs] = [bySlot(a), bySlot(b)];
      let met = 0;
      for (const [at, x] of as) if (bs.has(at)) { met += 1; check(x, bs.get(at)); }
      assert.ok(met >= 3, `${a} and ${b}: ${met} half seconds both pushed`);
    };
    for (const m of months) {
      const [hsi, mhi] = [`HSI${m}`, `MHI${m}`];
      const gap = futures.find((i) => i.code === mhi).price - futures.find((i) => i.code === hsi).price;
      pairs(hsi, mhi, (a, b) => assert.ok(Math.abs(Number(b.last) - Number(a.last) - gap) <= 2,
        `${moment}: ${hsi} at ${a.last}, ${mhi} at ${b.last}, their 昨收 ${gap} apart`));
      assert.ok(new Set([...bySlot(hsi).values()].map((x) => Number(x.volume))).size > 1, `${hsi} trades nothing at ${moment}`);
    }
    if (!indexTrades) return;
    pairs('HSI', 'HSImain', (a, b) => assert.ok(Math.abs(change(a) - change(b)) <= 2,
      `HSI at ${a.last} (${change(a).toFixed(1)}), HSImain at ${b.last} (${change(b).toFixed(1)})`));
    // 02800 on its coarser grid: within a tick of it.
    const tick = 10000 * (50 / 21460);
    pairs('HSI', '02800', (a, b) => assert.ok(Math.abs(change(a) - change(b)) <= tick,
      `HSI at ${a.last} (${change(a).toFixed(1)}), 02800 at ${b.last} (${change(b).toFixed(1)})`));
    for (const [warrant, underlying] of [['21358', '00700'], ['22415', '00005']]) {
      const { terms, price } = loaded.instruments.find((i) => i.code === warrant);
      const under = loaded.instruments.find((i) => i.code === underlying).price;
      pairs(warrant, underlying, (w, u) => {
        const where = `${warrant} at ${w.last} beside ${underlying} at ${u.last}`;
        const moved = price + (terms.delta * (Number(u.last) - under)) / terms.ratio;
        assert.ok(Math.abs(Number(w.last) - moved) <= 0.5 + 1e-9, `${where}: its delta's move gives ${moved}`);
        const leveraged = (Number(w.warrant.effectiveLeverage) / 10000) * change(u);
        assert.ok(Math.abs(change(w)) >= 0.8 * Math.abs(leveraged) && Math.abs(change(w)) <= 1.25 * Math.abs(leveraged),
          `${where}: ${change(w).toFixed(0)} for its leverage's ${leveraged.toFixed(0)}`);
      });
    }
  });
}

// Wednesday 10:30 in Beijing, HKFE trading: HSI's options around its contract's 19870 keep
// put-call parity against it in every half second (认购 less 认沽 the contract less the strike,
// within a point of rounding), and an option trades seldom: its day's volume a fraction of its
// open interest, which moves with its trades from the day before's, as a future's does; a spread
// has no interest of its own, in its snapshots and its basic info alike.
test('Wed 10:30: HSI options keep put-call parity against their contract, their volume a fraction of their interest', async (t) => {
  const clock = pinnedClock('Wed 10:30');
  const { futures } = marketWithOptions(clock.at);
  const contract = futures.find((i) => i.code === 'HSImain').related;
  const yymm = contract.slice(3);
  const strikes = [19750, 19800, 19850, 19900, 19950, 20000];
  const options = strikes.flatMap((k) => [`HSI${k}C${yymm}`, `HSI${k}P${yymm}`]);
  const spread = futures.find((i) => i.isSpread && i.code.startsWith('HSI')).code;
  const link = await served(t, clock);
  subscribe(link, E.HKFE, [contract, ...options, spread]);
  send(link, 5, T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', { subType: 4, childType: 1, subQuoteType: 1,
    baseInfo: [contract, options[6], spread].map((c) => ({ exchange: E.HKFE, code: c })) });
  await sleep(2600);
  const bySlot = (c) => new Map(link.snapshots.filter((x) => code(x) === c).map((x) => [slot(x), x]));
  const contracts = bySlot(contract);
  let met = 0;
  for (const k of strikes) {
    const [calls, puts] = [bySlot(`HSI${k}C${yymm}`), bySlot(`HSI${k}P${yymm}`)];
    for (const [at, call] of calls) {
      if (!puts.has(at) || !contracts.has(at)) continue;
      met += 1;
      const forward = Number(contracts.get(at).last);
      assert.ok(Math.abs(Number(call.last) - Number(puts.get(at).last) - (forward - k)) <= 1,
        `${k}: 认购 ${call.last} less 认沽 ${puts.get(at).last} beside ${contract} at ${forward}`);
    }
  }
  assert.ok(met >= 3 * strikes.length, `${met} half seconds of a strike's call, put and contract`);
  for (const c of options) {
    const pushed = link.snapshots.filter((x) => code(x) === c);
    const interest = pushed.map((x) => [Number(x.opt.openInterest), Number(x.dailyIncrease), Number(x.volume)]);
    const where = `${c}: ${interest.join(' ')}`;
    assert.ok(interest.length >= 3, where);
    assert.strictEqual(new Set(interest.map(([oi, up]) => oi - up)).size, 1, `${where}, the day before's interest`);
    for (const [oi, up, volume] of interest) {
      assert.ok(volume > 0 && volume < 0.2 * oi, `${where}: the day's volume against the interest`);
      assert.ok(Math.abs(up) >= 0.1 * volume - 1 && Math.abs(up) <= 0.3 * volume + 1, `${where}: the day's change of the interest`);
    }
  }
  const basic = (c) => link.basics.find((b) => code(b) === c);
  const option = link.snapshots.filter((x) => code(x) === options[6]).pop();
  assert.strictEqual(Number(basic(options[6]).opt.preOpenInterest), Number(option.opt.openInterest) - Number(option.dailyIncrease));
  for (const x of link.snapshots.filter((s) => code(s) === spread)) {
    assert.deepStrictEqual([Number(x.future.openInterrest || 0), Number(x.dailyIncrease || 0)], [0, 0], `${spread}'s interest`);
  }
  assert.strictEqual(Number(basic(spread).future.preOpenInterrest || 0), 0, `${spread}'s interest the day before`);
  assert.ok(Number(basic(contract).future.preOpenInterrest) > 0, `${contract}'s interest the day before`);
});

// Wednesday 10:30 in Beijing, Hong Kong trading: every trade prints at the best ask (a buy) or the
// best bid (a sell) of the book standing then, never between them where no order stands; HSI's
// 成交额 is its market's turnover so far, growing as the day trades; a share's 市盈率 (static and
// TTM) is its earnings' at its price of the moment, as its 市净率 and 股息率 are.
test('Wed 10:30: trades print at the book\'s bid or ask, HSI\'s turnover grows, a P/E follows its price', async (t) => {
  const clock = pinnedClock('Wed 10:30');
  const { market, futures } = marketWithOptions(clock.at);
  const bars = worldBars(market, loaded.markets);
  const contract = futures.find((i) => i.code === 'HSImain').related;
  const link = await served(t, clock);
  const stocks = ['00700', '00388', '02800', '21358', 'HSI'];
  subscribe(link, E.SEHK, stocks);
  subscribe(link, E.HKFE, [contract]);
  await sleep(3100);
  for (const [exchange, c] of [...stocks.map((s) => ['SEHK', s]), ['HKFE', contract]]) {
    const key = `${exchange}:${c}`;
    const ticks = link.ticks.filter((k) => code(k) === c);
    assert.ok(ticks.length >= 4, `${c}: ${ticks.length} trades`);
    const books = new Map(link.books.filter((b) => code(b) === c).map((b) => [slot(b), b.orderBook]));
    let beside = 0;
    for (const k of ticks) {
      const [price, at] = [Number(k.tradeTick.price), ms(k)];
      const { asks, bids } = market.levels(key, at);
      const side = k.tradeTick.direct === 1 ? asks[0] : bids[0];
      assert.strictEqual(price, side, `${c} traded at ${price}, its book ${bids[0]}/${asks[0]} (${k.tradeTick.direct})`);
      const pushed = books.get(Math.floor(at / 500));
      if (!pushed) continue;
      beside += 1;
      const top = k.tradeTick.direct === 1 ? pushed.asksData[0] : pushed.bidsData[0];
      assert.strictEqual(Number(top.price), price, `${c}'s book pushed beside its trade at ${price}`);
    }
    assert.ok(beside >= 2, `${c}: ${beside} trades beside a book`);
  }
  const hsi = link.snapshots.filter((x) => code(x) === 'HSI');
  for (const x of hsi) {
    const day = bars.dayTrades('SEHK:HSI', 0, ms(x));
    assert.deepStrictEqual([Number(x.turnover), Number(x.index.marketTrunover)], [Math.round(day.turnover), Math.round(day.turnover)],
      `HSI's turnover at ${new Date(ms(x)).toISOString()}`);
  }
  const turnovers = hsi.map((x) => Number(x.turnover));
  assert.ok(turnovers.every((v, i) => !i || v > turnovers[i - 1]), `HSI's turnover grows: ${turnovers}`);
  const { pe } = loaded.rankings['00388'];
  for (const x of link.snapshots.filter((s) => code(s) === '00388')) {
    const want = Math.round((pe * Number(x.last)) / Number(x.close));
    assert.deepStrictEqual([Number(x.stock.peRatio), Number(x.stock.peTtmRatio)], [want, want], `00388's P/E at ${x.last}`);
    assert.notStrictEqual(Number(x.stock.peTtmRatio), pe, '00388 stands at its 昨收\'s P/E');
  }
});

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
