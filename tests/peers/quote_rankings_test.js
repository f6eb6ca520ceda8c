'use strict';
// The quote stand-in's sort lists rank the world its pushes come from: a ranked stock's snapshot
// in a sort answer is the one a subscription is pushed at the same moment, its change the one its
// price gives (a coarse-ticked stock's too), and a price moved by the "price" command moves the
// stock between the lists and its order book with it, a last of 0 leaving the book at the close.
const test = require('node:test');
const assert = require('node:assert');
const { root, Carrier, T, E, served, send, subscribe, slot, pinnedClock } = require('./quote_link');

let nextId = 100;
async function sort(link, body) {
  const id = nextId++;
  send(link, id, T.QUERY_STOCK_SORT_REQ, 'norva.quote.QueryStockSortMsgReq', { count: 10, sortDirect: 2, sortFiled: 6, ...body });
  for (let i = 0; i < 100 && !link.sorts.has(id); i += 1) await new Promise((resolve) => setTimeout(resolve, 10));
  return link.sorts.get(id);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const ratio = (s) => Math.round(((Number(s.last) - Number(s.close)) / Number(s.close)) * 10000);

// Wednesday 10:30 in Beijing: Hong Kong trades, its stocks pushed every half second.
test('a sort answer carries the snapshot the pushes carry at that moment, ranked by the change its price gives', async (t) => {
  const link = await served(t, pinnedClock('Wed 10:30'));
  subscribe(link, E.SEHK, ['08083', '01810', '00700']);
  const answers = [];
  for (let i = 0; i < 25; i += 1) {
    answers.push(await sort(link, { zone: 1 }));
    await sleep(80);
  }
  let matched = 0;
  for (const answer of answers) {
    const ratios = answer.snapshotData.map((s) => Number(s.rFRatio));
    assert.deepStrictEqual(ratios, [...ratios].sort((a, b) => b - a), 'best first by the change');
    for (const snapshot of answer.snapshotData) {
      assert.strictEqual(Number(snapshot.rFRatio), ratio(snapshot), `${snapshot.commonInfo.instrCode} change of its price`);
      for (const pushed of link.snapshots) {
        if (pushed.commonInfo.instrCode !== snapshot.commonInfo.instrCode || slot(pushed) !== slot(snapshot)) continue;
        matched += 1;
        assert.strictEqual(Number(pushed.last), Number(snapshot.last), `${snapshot.commonInfo.instrCode} pushed and ranked`);
        assert.strictEqual(Number(pushed.rFRatio), Number(snapshot.rFRatio));
        assert.strictEqual(Number(pushed.stock.turnoverRate), Number(snapshot.stock.turnoverRate));
      }
    }
    // 08083 stands at 0.105 with a tick of 0.001: its 12.50 % day is 13 ticks, 12.38 %, a tick either way.
    const coarse = answer.snapshotData.find((s) => s.commonInfo.instrCode === '08083');
    assert.strictEqual(answer.info[0].instrCode, '08083');
    assert.ok([1143, 1238, 1333].includes(Number(coarse.rFRatio)), `08083 at ${coarse.rFRatio}`);
  }
  assert.ok(matched >= 5, `${matched} ranked snapshots met a push of their moment`);
  // Every push of a ranked stock keeps to its day: 01810's +9.05 % from 27.45 stands at 29.934, a
  // move of 0.05 % either way lands on 29.95 of its 0.05 grid away from the close, so it walks a
  // tick either side of it.
  const pushed = link.snapshots.filter((s) => s.commonInfo.instrCode === '01810');
  assert.ok(pushed.length >= 4 && pushed.every((s) => [29900, 29950, 30000].includes(Number(s.last))),
    pushed.map((s) => s.last).join(' '));
});

// The steps the exchange allows at the prices these instruments walk around, scaled as their
// prices: Hong Kong's spread tables by band (00700 at 380.2 and 00005 at 78.35 on table "01",
// 02800 at 21.46 on "03", the 23786 warrant at 0.352 on "01"), AAPL's cent, EURUSD's point. The
// previous close is the fixture's own (02800's lies off its grid), and the day opened at it.
const GRID = [['SEHK', '00700', 200, 380200], ['SEHK', '00005', 50, 78350], ['SEHK', '02800', 50, 21460],
  ['SEHK', '23786', 5, 352], ['SEHK', '08083', 1, 105], ['NASDAQ', 'AAPL', 10, 229870], ['FX', 'EURUSD', 1, 108250]]
  .map(([exchange, code, tick, close]) => ({ exchange: E[exchange], code, tick, close }));
const offGrid = (code, prices) => {
  const { tick, close } = GRID.find((g) => g.code === code);
  return prices.map(Number).filter((p) => p % tick !== 0 && p !== close);
};

test('every price pushed, booked or answered lies on its instrument\'s price grid', async (t) => {
  const link = await served(t);
  const answers = [];
  link.socket.on('message', (data) => {
    const carrier = Carrier.decode(data);
    const name = { [T.QUERY_KLINE_RSP]: 'QueryKLineMsgRsp', [T.QUERY_KLINE_MIN_RSP]: 'QueryKLineMinMsgRsp',
      [T.QUERY_TRADE_TICK_RSP]: 'QueryTradeTickMsgRsp' }[carrier.type];
    if (name) answers.push(root.lookupType(`norva.quote.${name}`).decode(carrier.data));
  });
  for (const { exchange, code } of GRID) {
    subscribe(link, exchange, [code]);
    send(link, 2, T.QUERY_KLINE_REQ, 'norva.quote.QueryKLineMsgReq', { exchange, code, peroidType: 18, vol: 200, start: Date.now() });
    send(link, 3, T.QUERY_KLINE_MIN_REQ, 'norva.quote.QueryKLineMinMsgReq', { exchange, code });
    send(link, 4, T.QUERY_TRADE_TICK_REQ, 'norva.quote.QueryTradeTickMsgReq', { exchange, code, vol: 40, start: Date.now() });
  }
  await sleep(2600);
  for (const { code } of GRID) {
    const snapshots = link.snapshots.filter((s) => s.commonInfo.instrCode === code);
    const books = link.books.filter((b) => b.commonInfo.instrCode === code);
    const mine = answers.filter((a) => a.code === code);
    // At least the image a subscription starts with (a market at rest pushes no more).
    assert.ok(snapshots.length >= 1 && books.length >= 1 && mine.length === 3, `${code}: pushed and answered`);
    const prices = [].concat(
      ...snapshots.map((s) => [s.last, s.high, s.low]),
      ...books.map((b) => b.orderBook.asksData.concat(b.orderBook.bidsData).map((l) => l.price)),
      ...mine.map((a) => (a.kData || a.data || []).flatMap((k) => [k.open, k.high, k.low, k.close])),
      ...mine.map((a) => (a.tickData || []).map((k) => k.price)));
    assert.ok(prices.length > 500, `${code}: ${prices.length} prices`);
    assert.deepStrictEqual(offGrid(code, prices), [], `${code} off its grid`);
  }
});

test('a price moved by the "price" command moves the stock from the gainers to the top of the losers', async (t) => {
  const link = await served(t);
  assert.strictEqual((await sort(link, { zone: 1 })).info[0].instrCode, '08083');
  link.peer.stdin.write(`${JSON.stringify({ cmd: 'price', exchange: 'SEHK', code: '08083', last: 90 })}\n`);
  await sleep(200);
  const gainers = await sort(link, { zone: 1 });
  assert.ok(!gainers.info.slice(0, 5).some((i) => i.instrCode === '08083'), gainers.info.map((i) => i.instrCode).join(' '));
  const losers = await sort(link, { zone: 1, sortDirect: 1 });
  assert.strictEqual(losers.info[0].instrCode, '08083');
  assert.strictEqual(Number(losers.snapshotData[0].rFRatio), -1429);
  assert.ok(Number(losers.snapshotData[0].low) <= 90, 'the day\'s range holds the price');
  subscribe(link, E.SEHK, ['08083']);
  await sleep(1200);
  const pushed = link.snapshots.filter((s) => s.commonInfo.instrCode === '08083');
  assert.ok(pushed.length >= 1 && pushed.every((s) => Number(s.last) === 90 && Number(s.rFRatio) === -1429));
  // The book stands at the same price: a sale below the previous close took the best bid there,
  // the ask a tick above it.
  const books = link.books.filter((b) => b.commonInfo.instrCode === '08083');
  assert.ok(books.length >= 1 && books.every((b) => Number(b.orderBook.bidsData[0].price) === 90
    && Number(b.orderBook.asksData[0].price) === 91), JSON.stringify(books[0]));
});

// A last of 0 is no trade yet: a server books no level from it and pushes no trade at it. The book
// stands around the previous close, on the grid (00700 at 380.2, steps of 0.4 on its 0.2 tick); a
// held last a few ticks above 0 (08083 at 0.003, a sale, the best bid) gives no bid at or below 0,
// only the levels at a price. The day's shares of 00700's turnover are counted at its close, not at a price of 0.
test('a book of a stock held at no price stands around its previous close, and no level of a stock lies at or below 0', async (t) => {
  const link = await served(t);
  const cases = [
    { code: '00700', last: 0, bids: Array.from({ length: 10 }, (_, i) => 380200 - 400 * (i + 1)),
      asks: Array.from({ length: 10 }, (_, i) => 380200 + 400 * (i + 1)) },
    { code: '08083', last: 3, bids: [3, 2, 1], asks: Array.from({ length: 10 }, (_, i) => 3 + i + 1) },
  ];
  for (const c of cases) {
    link.peer.stdin.write(`${JSON.stringify({ cmd: 'price', exchange: 'SEHK', code: c.code, last: c.last })}\n`);
  }
  await sleep(200);
  subscribe(link, E.SEHK, cases.map((c) => c.code));
  await sleep(1200);
  for (const c of cases) {
    const books = link.books.filter((b) => b.commonInfo.instrCode === c.code);
    assert.ok(books.length >= 1, `${c.code} booked`);
    for (const b of books) {
      assert.deepStrictEqual(b.orderBook.bidsData.map((l) => Number(l.price)), c.bids, `${c.code} bids`);
      assert.deepStrictEqual(b.orderBook.asksData.map((l) => Number(l.price)), c.asks, `${c.code} asks`);
      assert.strictEqual(Number(b.orderBook.bidVol), b.orderBook.bidsData.reduce((n, l) => n + Number(l.volume), 0));
    }
    const ticks = link.ticks.filter((k) => k.commonInfo.instrCode === c.code).map((k) => Number(k.tradeTick.price));
    assert.ok(c.last === 0 || ticks.length >= 1, `${c.code} traded`);
    assert.deepStrictEqual(ticks, c.last > 0 ? ticks.map(() => c.last) : [], `${c.code} ticks`);
    assert.deepStrictEqual(offGrid(c.code, books.flatMap((b) => b.orderBook.bidsData.concat(b.orderBook.asksData)
      .map((l) => l.price))), [], `${c.code} off its grid`);
  }
  const untraded = link.snapshots.filter((s) => s.commonInfo.instrCode === '00700');
  assert.ok(untraded.length >= 1 && untraded.every((s) => Number(s.last) === 0
    && Number(s.volume) === Math.round(Number(s.turnover) / 380200)), JSON.stringify(untraded[0]));
});

test('a US session list ranks by the session\'s own change, an unranked stock by where it wanders', async (t) => {
  const link = await served(t);
  const pre = await sort(link, { zone: 2, sessionType: 1 });
  assert.deepStrictEqual(pre.info.slice(0, 3).map((i) => i.instrCode), ['NVDA', 'JPM', 'AMZN']);
  const nvda = pre.snapshotData[0];
  assert.strictEqual(Number(nvda.sessionType), 1);
  assert.ok(Math.abs(Number(nvda.rFRatio) - 312) <= 6, `NVDA pre-market ${nvda.rFRatio}`);
  // UEC (ASE) has no day of its own: it walks within 1 % of its previous close.
  subscribe(link, E.ASE, ['UEC']);
  await sleep(1200);
  const uec = link.snapshots.filter((s) => s.commonInfo.instrCode === 'UEC');
  assert.ok(uec.length >= 1 && uec.every((s) => Math.abs(Number(s.rFRatio)) <= 100 && Number(s.last) % 10 === 0),
    uec.map(ratio).join(' '));
});

test('a tick-history page is the world\'s trades: one a half second while its market trades, none while it rests', async (t) => {
  const link = await served(t);
  const pages = new Map();
  link.socket.on('message', (data) => {
    const carrier = Carrier.decode(data);
    if (carrier.type === T.QUERY_TRADE_TICK_RSP) {
      pages.set(Number(carrier.id), root.lookupType('norva.quote.QueryTradeTickMsgRsp').decode(carrier.data));
    }
  });
  const loaded = require('./fixture_world').load();
  const market = require('./fixture_world').worldMarket(loaded);
  const hk = (clock) => Date.parse(`${clock}+08:00`);
  // Asked at: Hong Kong's morning, just after the lunch, a Saturday, a Wednesday night.
  const cases = [['2027-01-06T10:30', hk('2027-01-06T10:30') - 1], ['2027-01-06T13:00:10', hk('2027-01-06T13:00:10') - 1],
    ['2027-01-09T12:00', hk('2027-01-08T16:00') - 1], ['2027-01-06T23:00', hk('2027-01-06T16:00') - 1]];
  cases.forEach(([clock], i) => send(link, 500 + i, T.QUERY_TRADE_TICK_REQ, 'norva.quote.QueryTradeTickMsgReq',
    { exchange: E.SEHK, code: '00700', vol: 40, start: hk(clock) }));
  for (let i = 0; i < 100 && pages.size < cases.length; i += 1) await sleep(20);
  cases.forEach(([clock, newest], i) => {
    const ticks = (pages.get(500 + i) || {}).tickData || [];
    const times = ticks.map((k) => Number(BigInt(k.time) / 1000000n));
    assert.strictEqual(ticks.length, 40, clock);
    assert.strictEqual(times[39], newest, `${clock}: the newest trade`);
    times.forEach((at, n) => {
      assert.ok(market.trading('SEHK:00700', 0, at), `${clock}: a trade at ${new Date(at).toISOString()} while the market rests`);
      assert.strictEqual(Number(ticks[n].price), market.last('SEHK:00700', 0, at), `${clock}: the world's price then`);
      if (n > 0) assert.ok(at - times[n - 1] === 500 || !market.trading('SEHK:00700', 0, times[n - 1] + 250), `${clock}: half a second apart`);
    });
  });
});

// The boards rank by the figures each stock's quote gives at that moment: 换手率, 量比, 委比 and
// 股息率, each its own (no two stocks alike), the answer's snapshot the one pushed in its half
// second. The rows: the sort field and the stock part's figure.
test('Wednesday 10:30: the ratio boards rank by the moment\'s own figures of each stock', async (t) => {
  const link = await served(t, pinnedClock('Wed 10:30'));
  const codes = ['00700', '00005', '08083', '02015', '00388', '00941', '01299', '03690', '00883', '01810'];
  subscribe(link, E.SEHK, codes);
  await sleep(1200);
  for (const [field, figure] of [[9, 'turnoverRate'], [10, 'quantityRatio'], [12, 'committee'], [4, 'dividendRatioTtm']]) {
    const answer = await sort(link, { zone: 1, sortFiled: field });
    const values = answer.snapshotData.map((s) => Number(s.stock[figure]));
    assert.deepStrictEqual(values, [...values].sort((a, b) => b - a), `${figure}: best first`);
    if (figure !== 'dividendRatioTtm') assert.ok(new Set(values).size >= 8, `${figure}: ${values}`);
    await sleep(600);
    let met = 0;
    for (const s of answer.snapshotData) {
      const pushed = link.snapshots.find((p) => p.commonInfo.instrCode === s.commonInfo.instrCode && slot(p) === slot(s));
      if (!pushed) continue;
      met += 1;
      assert.strictEqual(Number(pushed.stock[figure]), Number(s.stock[figure]), `${s.commonInfo.instrCode}'s ${figure} pushed and ranked`);
    }
    assert.ok(met >= 3, `${figure}: ${met} ranked snapshots met a push of their moment`);
  }
});
