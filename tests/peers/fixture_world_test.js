'use strict';
// The fixture world and the stand-ins' parts of it that no C++ test reaches: a broken world is
// refused by name, times follow the run's date, market states follow the markets' clocks, the quote
// stand-in's load mode pushes at its rate and the file stand-in serves the agreement pages.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const { spawn } = require('child_process');
const WebSocket = require('ws');
const world = require('./fixture_world');

// The quote wire, as the terminal speaks it to the quote stand-in.
const { root, Carrier, T, E } = require('./quote_link');
const { freePort } = require('./served_peer');
const Product = root.lookupEnum('norva.common.ProductType').values;
const send = (socket, type, name, body) => {
  const inner = root.lookupType(name);
  socket.send(Carrier.encode({ id: type, type, data: inner.encode(inner.fromObject(body)).finish() }).finish());
};

function copyWorld(edit) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'world-'));
  for (const name of ['broker.json', 'trade_accounts.json']) {
    const value = JSON.parse(fs.readFileSync(path.join(__dirname, 'fixtures', name), 'utf8'));
    fs.writeFileSync(path.join(dir, name), JSON.stringify(edit(name, value) || value));
  }
  return dir;
}

test('the shipped world loads: listed accounts are the gateways\', held contracts are listed', () => {
  const loaded = world.load();
  const numbers = loaded.broker.accounts.map((a) => a.number);
  assert.deepStrictEqual(numbers, ['S2001', 'F1001', 'M3001']);
  const codes = new Set(loaded.instruments.flatMap((i) => [i.code, i.internal, i.counter]));
  const month = world.dated({ code: 'HSI@hkfe' }).code;
  for (const code of ['HSIC5', month, 'XYZ', '00700', 'EURUSD', 'USDJPY', 'XAUUSD']) assert.ok(codes.has(code), code);
  for (const item of loaded.instruments) {
    for (const field of ['precision', 'lotSize', 'multiplier', 'spread', 'price']) {
      assert.ok(field in item, `${item.code} ${field}`);
    }
  }
});

test('a broken world is refused, naming what is wrong', () => {
  const rows = [
    { name: 'an account no gateway knows', edit: (file, v) => { if (file === 'trade_accounts.json') delete v.futures.F1001; },
      error: /F1001 \(FUTURES\)/ },
    { name: 'a held contract no instrument lists', edit: (file, v) => {
      if (file === 'broker.json') v.instruments = v.instruments.filter((i) => i.code !== 'XYZ');
    }, error: /HKFE:XYZ/ },
    { name: 'an MT5 symbol no instrument lists', edit: (file, v) => {
      if (file === 'broker.json') v.instruments = v.instruments.filter((i) => i.code !== 'XAUUSD');
    }, error: /FX:XAUUSD/ },
  ];
  for (const row of rows) {
    const dir = copyWorld(row.edit);
    try {
      assert.throws(() => world.load({ dir }), row.error, row.name);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
});

test('trade records and this month\'s contract are dated from the run\'s date in Hong Kong', () => {
  const now = new Date('2031-05-06T15:00:00+08:00');
  const trade = world.load({ now }).trade;
  const order = trade.futuresReplies.QueryOrderRsp.orders[0];
  assert.strictEqual(order.insert_time, '2031-05-06 09:31:05');
  assert.strictEqual(order.state, 'QUEUED');
  const match = trade.futuresReplies.QueryMatchRsp.matchs[0];
  assert.strictEqual(match.date, '20310506');
  const future = world.load({ now }).instruments.find((i) => i.counter === 'HSIC5');
  assert.strictEqual(future.code, 'HSI3105');
  // HKFE's code carries the month's own year; its last trading day is the business day before
  // the month's last (Friday 30 May 2031), not a weekend.
  assert.strictEqual(future.internal, 'HSIK1');
  assert.strictEqual(future.expire, '20310529', 'this month\'s contract has not expired');
  assert.ok(trade.futuresReplies.QueryPositionSummaryRsp.positions.some((p) => p.instr_code === 'HSIK1'));
  assert.strictEqual(world.dated({ mail: 'demo@norva.test' }, now).mail, 'demo@norva.test');
  const deal = trade.mt5Replies.QryClientTradeRsp.trades[0];
  assert.strictEqual(Number(deal.time), Date.parse('2031-05-06T09:21:30+08:00') / 1000);
  assert.strictEqual(Number(world.dated({ t: '@epoch-6 10:00:00' }, now).t), Date.parse('2031-04-30T10:00:00+08:00') / 1000);
  const closing = trade.mt5History.QryClientTradeRsp.trades.filter((d) => d.volume_closed && d.volume_closed !== '0');
  assert.ok(closing.length >= 2, 'the history deals close positions');
  assert.strictEqual(world.dated({ text: '@unknown' }, now).text, '@unknown');
  assert.strictEqual(world.dated({ expiry: '@day+1' }, now).expiry, '2031-05-07');
  assert.strictEqual(world.dated({ expiry: '@day-6' }, now).expiry, '2031-04-30');
  // A listed warrant's own dates: a day of the next year, a weekend's the Friday before, and its
  // last trading day business days before that.
  assert.deepStrictEqual(world.dated({ a: '@year+1 06-29 00:00:00', b: '@year+1 06-29 -1 00:00:00', c: '@year+1 05-01',
    d: '@year+1 05-01 -1', e: '@year+2 01-03 -2' }, now),
  { a: '2032-06-29 00:00:00', b: '2032-06-28 00:00:00', c: '2032-04-30', d: '2032-04-29', e: '2032-12-30' });
  assert.strictEqual(trade.stock.SEXPIRED.pwd_expiry_date, '2031-05-05');
});

test('the world\'s times are Hong Kong\'s whatever the machine\'s zone, on its own day', () => {
  const zone = process.env.TZ;
  const fields = { today: '@today 10:01:00', date: '@date', epoch: '@epoch 10:01:00', back: '@epoch-1 23:30:00',
    end: '@monthEnd', contract: 'HSI@yymm', code: 'HSI@hkfe', expiry: '@day+1', history: '@day-2 09:00:00' };
  // 2031-05-31 20:00 UTC is already 1 June in Hong Kong: its day, its month and its month's end.
  const rows = [
    { now: '2031-05-31T20:00:00Z', today: '2031-06-01 10:01:00', date: '20310601', epoch: '2031-06-01T02:01:00Z',
      back: '2031-05-31T15:30:00Z', end: '20310627', contract: 'HSI3106', code: 'HSIM1', expiry: '2031-06-02', history: '2031-05-30 09:00:00',
      clock: '2031-06-01 04:00:00' },
    { now: '2031-05-06T01:59:59Z', today: '2031-05-06 10:01:00', date: '20310506', epoch: '2031-05-06T02:01:00Z',
      back: '2031-05-05T15:30:00Z', end: '20310529', contract: 'HSI3105', code: 'HSIK1', expiry: '2031-05-07', history: '2031-05-04 09:00:00',
      clock: '2031-05-06 09:59:59' },
  ];
  try {
    for (const tz of ['UTC', 'America/New_York', 'Asia/Hong_Kong', 'Pacific/Kiritimati']) {
      process.env.TZ = tz;
      for (const row of rows) {
        const got = world.dated(fields, new Date(row.now));
        const seconds = (at) => String(Date.parse(at) / 1000);
        assert.deepStrictEqual(got, { today: row.today, date: row.date, epoch: seconds(row.epoch), back: seconds(row.back),
          end: row.end, contract: row.contract, code: row.code, expiry: row.expiry, history: row.history }, `${tz} ${row.now}`);
        assert.strictEqual(world.hkClock(new Date(row.now)), row.clock, `${tz} ${row.now} clock`);
      }
    }
  } finally {
    if (zone === undefined) delete process.env.TZ; else process.env.TZ = zone;
  }
});

test('market states follow each market\'s own clock', () => {
  const markets = world.load().markets;
  const rows = [
    ['SEHK', '2026-12-28T00:30:00Z', 'TRADE_BEFORE_OPEN'],  // Monday 08:30 in Hong Kong
    ['SEHK', '2026-12-28T02:00:00Z', 'TRADE_TRADING'],      // 10:00
    ['SEHK', '2026-12-28T04:30:00Z', 'TRADE_CLOSED'],       // the lunch break
    ['SEHK', '2026-12-28T09:00:00Z', 'TRADE_DAY_CLOSED'],   // 17:00
    ['SEHK', '2026-12-27T02:00:00Z', 'TRADE_SUSPEND'],      // Sunday
    ['NYSE', '2026-12-28T15:00:00Z', 'TRADE_TRADING'],      // 10:00 in New York
    ['NYSE', '2026-12-29T02:00:00Z', 'TRADE_DAY_CLOSED'],   // Monday 21:00 in New York
    ['NYSE', '2026-12-28T02:00:00Z', 'TRADE_SUSPEND'],      // Sunday 21:00
    // Forex trades round the clock from Monday 00:00 to Saturday 00:00 at UTC+2 (UTC+3 in summer),
    // the week that runs from Sunday 17:00 to Friday 17:00 in New York.
    ['FX', '2026-12-30T12:00:00Z', 'TRADE_TRADING'],        // Wednesday 20:00 in Hong Kong
    ['FX', '2026-12-27T21:30:00Z', 'TRADE_SUSPEND'],        // Sunday 16:30 in New York
    ['FX', '2026-12-27T22:30:00Z', 'TRADE_TRADING'],        // Monday 06:30 in Hong Kong
    ['FX', '2027-01-01T21:59:00Z', 'TRADE_TRADING'],        // Friday 16:59 in New York
    ['FX', '2027-01-01T22:01:00Z', 'TRADE_SUSPEND'],        // Saturday 06:01 in Hong Kong
    // The week of NYMEX, COMEX and CME runs from Sunday 18:00 to Friday 17:00 in New York, an
    // hour's rest at 17:00 each day.
    ['CME', '2026-12-27T23:30:00Z', 'TRADE_TRADING'],       // Sunday 18:30 in New York
    ['NYMEX', '2026-12-27T22:30:00Z', 'TRADE_SUSPEND'],     // Sunday 17:30
    ['COMEX', '2026-12-29T22:30:00Z', 'TRADE_BEFORE_OPEN'], // Tuesday 17:30, the day's rest
    ['CME', '2027-01-01T21:59:00Z', 'TRADE_TRADING'],       // Friday 16:59
    ['NYMEX', '2027-01-01T22:01:00Z', 'TRADE_DAY_CLOSED'],  // Friday 17:01
    ['COMEX', '2027-01-02T04:00:00Z', 'TRADE_DAY_CLOSED'],  // Saturday 12:00 in Hong Kong
    ['CME', '2027-01-02T16:00:00Z', 'TRADE_SUSPEND'],       // Saturday 11:00 in New York
    ['LME', '2026-12-28T02:00:00Z', 'TRADE_NONE'],          // no such market in the world
  ];
  for (const [exchange, at, status] of rows) {
    assert.strictEqual(world.marketStatus(markets, exchange, new Date(at)), status, `${exchange} ${at}`);
  }
});


// Each market's day in the words the terminal reads: a Wednesday in Hong Kong (the auctions, the
// two sessions and the lunch, the evening), HKFE's night past midnight, the US pre-market, regular
// and post-market sessions, and the weekend; prices move while their market trades (a US session's
// own price in its session) and stand where they stood while it rests.
test('each market answers its session\'s status, and its prices move and its trades print only while it trades', () => {
  const loaded = world.load();
  const market = world.worldMarket(loaded, world.datedFutures(world.hkToday()));
  const hk = (clock) => Date.parse(`${clock}+08:00`);
  const rows = [
    ['SEHK', '2027-01-06T09:10', 'TRADE_BIDDING_BEFORE_OPEN', 'SEHK:00700', 0, false],
    ['SEHK', '2027-01-06T10:30', 'TRADE_TRADING', 'SEHK:00700', 0, true],
    ['SEHK', '2027-01-06T12:30', 'TRADE_CLOSED', 'SEHK:00700', 0, false],
    ['SEHK', '2027-01-06T16:05', 'TRADE_BIDDING_CLOSING', 'SEHK:00700', 0, false],
    ['SEHK', '2027-01-06T17:00', 'TRADE_DAY_CLOSED', 'SEHK:02800', 0, false],
    ['SEHK', '2027-01-06T08:30', 'TRADE_BEFORE_OPEN', 'SEHK:HSI', 0, false],
    ['HKFE', '2027-01-07T02:00', 'TRADE_TRADING', 'HKFE:HSI@yymm', 0, true],   // Wednesday's night session
    ['HKFE', '2027-01-06T16:45', 'TRADE_DAY_CLOSED', 'HKFE:HSI@yymm', 0, false],
    ['HKFE', '2027-01-09T02:00', 'TRADE_TRADING', 'HKFE:CUSmain', 0, true],    // Friday's, into Saturday
    ['HKFE', '2027-01-11T02:00', 'TRADE_BEFORE_OPEN', 'HKFE:CUSmain', 0, false], // Monday: no Sunday night
    ['NASDAQ', '2027-01-06T18:00', 'US_PRE_MARKET', 'NASDAQ:AAPL', 1, true],   // 05:00 in New York
    ['NASDAQ', '2027-01-06T18:00', 'US_PRE_MARKET', 'NASDAQ:AAPL', 0, false],
    ['NYSE', '2027-01-06T23:00', 'TRADE_TRADING', 'NYSE:SPY', 0, true],        // 10:00
    ['NASDAQ', '2027-01-06T23:00', 'TRADE_TRADING', 'NASDAQ:AAPL', 2, false],
    ['NASDAQ', '2027-01-07T06:00', 'US_POST_MARKET', 'NASDAQ:AAPL', 2, true],  // 17:00
    ['NASDAQ', '2027-01-07T06:00', 'US_POST_MARKET', 'NASDAQ:AAPL', 0, false],
    ['ASE', '2027-01-06T23:00', 'TRADE_TRADING', 'ASE:UEC', 0, true],
    ['NYSE', '2027-01-07T10:00', 'TRADE_DAY_CLOSED', 'NYSE:DJI', 0, false],    // 21:00
    ['FX', '2027-01-06T10:30', 'TRADE_TRADING', 'FX:EURUSD', 0, true],
    ['FX', '2027-01-09T12:00', 'TRADE_SUSPEND', 'FX:EURUSD', 0, false],
    ['SEHK', '2027-01-09T12:00', 'TRADE_SUSPEND', 'SEHK:00700', 0, false],
    ['HKFE', '2027-01-09T12:00', 'TRADE_SUSPEND', 'HKFE:HSI@yymm', 0, false],
    ['NYSE', '2027-01-09T16:00', 'TRADE_SUSPEND', 'NYSE:SPY', 0, false],       // Saturday 03:00 in New York
    ['NYMEX', '2027-01-06T12:00', 'TRADE_TRADING', 'NYMEX:CLmain', 0, true],   // Tuesday 23:00 in New York
    ['COMEX', '2027-01-07T06:30', 'TRADE_BEFORE_OPEN', 'COMEX:GCmain', 0, false], // Wednesday 17:30, resting
    ['CME', '2027-01-09T12:00', 'TRADE_DAY_CLOSED', 'CME:ESmain', 0, false],   // Friday 23:00
    ['CME', '2027-01-11T07:30', 'TRADE_TRADING', 'CME:ESmain', 0, true],       // Sunday 18:30
    ['LME', '2027-01-06T10:30', 'TRADE_NONE', 'LME:CA3M', 0, false],           // a market the world lacks rests
  ];
  const contract = loaded.instruments.find((i) => i.exchange === 'HKFE' && i.master !== true && /^HSI\d{4}$/.test(i.code));
  for (const [exchange, clock, status, name, session, moves] of rows) {
    const key = name.replace('HSI@yymm', contract.code);
    const at = hk(clock);
    assert.strictEqual(world.marketStatus(loaded.markets, exchange, new Date(at)), status, `${exchange} ${clock}`);
    // A minute of half seconds: a market that trades moves; one at rest tells one price all along.
    const prices = new Set(Array.from({ length: 120 }, (_, i) => market.last(key, session, at + i * 500)));
    assert.strictEqual(prices.size > 1, moves, `${key} session ${session} at ${clock}: ${[...prices].join(' ')}`);
    assert.strictEqual(market.trading(key, session, at), moves, `${key} session ${session} trades at ${clock}`);
    // A trade prints only while the day's market trades; a held price prints at any hour.
    if (session === 0) assert.strictEqual(market.prints(key, at), moves, `${key} prints at ${clock}`);
  }
  market.hold('SEHK:00700', 380200);
  assert.ok(market.prints('SEHK:00700', hk('2027-01-09T12:00')), 'a held price prints at the weekend');
  market.hold('SEHK:00700', undefined);
  assert.ok(!market.prints('SEHK:00700', hk('2027-01-09T12:00')), 'released, the weekend prints none');
  // A hold of one US session leaves the others where the world has them.
  const preMarket = market.last('NYSE:SPY', 1, hk('2027-01-06T23:00'));
  market.hold('NYSE:SPY', 600000, undefined, 0);
  assert.strictEqual(market.last('NYSE:SPY', 0, hk('2027-01-06T23:00')), 600000);
  assert.strictEqual(market.last('NYSE:SPY', 1, hk('2027-01-06T23:00')), preMarket);
  market.hold('NYSE:SPY', undefined);
  // At rest the price is where the last trading moment left it: the lunch keeps 12:00's, the
  // weekend Friday's close, the book at it still answering an order (00700's last a buy, at the ask).
  const lunch = market.last('SEHK:00700', 0, hk('2027-01-06T12:30'));
  assert.strictEqual(lunch, market.last('SEHK:00700', 0, hk('2027-01-06T11:59:59.9')));
  assert.strictEqual(market.last('SEHK:00700', 0, hk('2027-01-09T12:00')), market.last('SEHK:00700', 0, hk('2027-01-08T15:59:59.9')));
  assert.deepStrictEqual([market.best('SEHK:00700', hk('2027-01-06T12:30')).ask, market.best('SEHK:00700', hk('2027-01-06T12:30')).bid],
    [lunch, lunch - market.tickAt('SEHK:00700', lunch) * 2]);
  // The products' trading times are the regular session's, the night past midnight included.
  const infos = world.instrumentInfos(loaded.instruments, loaded.markets);
  const future = infos.find((i) => i.base.instrCode === contract.code);
  assert.deepStrictEqual(future.proc.trade, [{ start: 91500, end: 120000 }, { start: 130000, end: 163000 },
    { start: 171500, end: 30000 }]);
});

// Saturday noon in Beijing every market rests: each instrument of the world (the served futures
// and each US stock's extended sessions too) tells one price at half seconds minutes apart.
test('at the weekend nothing moves: every instrument stands where its market left it', () => {
  const loaded = world.load();
  const served = world.datedFutures(world.hkToday(new Date('2027-01-09T04:00:00Z')));
  const market = world.worldMarket(loaded, served);
  const noon = Date.parse('2027-01-09T12:00:00+08:00');
  const moments = [0, 500, 60000, 180500, 600000, 1800000, 3600500].map((ms) => noon + ms);
  let asked = 0;
  for (const item of loaded.instruments.concat(served)) {
    const key = `${item.exchange}:${item.code}`;
    const us = ['NYSE', 'NASDAQ', 'ASE'].includes(item.exchange) && item.category === 'STOCKS';
    for (const session of us ? [0, 1, 2] : [0]) {
      const prices = new Set(moments.map((at) => market.last(key, session, at)));
      assert.strictEqual(prices.size, 1, `${key} session ${session} moves at the weekend: ${[...prices].join(' ')}`);
      assert.ok(moments.every((at) => !market.trading(key, session, at)), `${key} session ${session} trades`);
      asked += 1;
    }
    assert.ok(moments.every((at) => !market.prints(key, at)), `${key} prints at the weekend`);
  }
  assert.ok(asked > 60, `${asked} instruments and sessions`);
});

// A US stock's extended sessions are its own: in its session the price moves within minutes (a
// ranked stock's among its three prices, a fund's on its path), the day's regular price standing.
test('a US stock\'s pre-market and post-market prices move within minutes while their session trades', () => {
  const loaded = world.load();
  const market = world.worldMarket(loaded);
  const rows = [['NASDAQ:AAPL', 1, '2027-01-06T18:00'], ['NYSE:SPY', 1, '2027-01-06T18:00'], ['NASDAQ:QQQ', 1, '2027-01-06T20:30'],
    ['NASDAQ:AAPL', 2, '2027-01-07T06:00'], ['NYSE:SPY', 2, '2027-01-07T06:00'], ['NASDAQ:QQQ', 2, '2027-01-07T08:30']];
  for (const [key, session, clock] of rows) {
    const at = Date.parse(`${clock}+08:00`);
    const minutes = Array.from({ length: 6 }, (_, i) => at + i * 60000);
    assert.ok(minutes.every((ms) => market.trading(key, session, ms)), `${key} session ${session} trades at ${clock}`);
    const prices = new Set(minutes.map((ms) => market.last(key, session, ms)));
    assert.ok(prices.size >= 2, `${key} session ${session} at ${clock} stands at ${[...prices]}`);
    assert.strictEqual(new Set(minutes.map((ms) => market.last(key, 0, ms))).size, 1, `${key}'s regular price moves at ${clock}`);
  }
});

// HSImain is the month its listing names, and so every main contract of the futures lists: the
// same last, the same book, held together, at moments the markets trade and rest.
test('a main contract stands at its month\'s price, book and hold', () => {
  const loaded = world.load();
  const served = world.datedFutures(world.hkToday(new Date('2027-01-06T02:00:00Z')));
  const market = world.worldMarket(loaded, served);
  const mains = served.filter((item) => item.master && item.related);
  assert.deepStrictEqual(mains.map((item) => `${item.code}:${item.related}`),
    ['HSImain:HSI2701', 'MHImain:MHI2701', 'CLmain:CL2701', 'GCmain:GC2701', 'ESmain:ES2701']);
  const moments = ['2027-01-06T10:30', '2027-01-06T02:00', '2027-01-06T12:30', '2027-01-06T23:00', '2027-01-09T12:00']
    .map((clock) => Date.parse(`${clock}+08:00`));
  for (const item of mains) {
    const [main, month] = [`${item.exchange}:${item.code}`, `${item.exchange}:${item.related}`];
    const other = `${item.exchange}:${served.find((i) => i.code !== item.related && !i.master && !i.isSpread
      && i.code.startsWith(item.related.slice(0, -4))).code}`;
    let apart = 0;
    for (const at of moments) {
      for (const ms of [at, at + 500, at + 90000]) {
        assert.strictEqual(market.last(main, 0, ms), market.last(month, 0, ms), `${main} and ${month} at ${new Date(ms).toISOString()}`);
        assert.deepStrictEqual(market.levels(main, ms), market.levels(month, ms), `${main}'s book`);
        if (market.last(other, 0, ms) !== market.last(month, 0, ms)) apart += 1;
      }
    }
    assert.ok(apart > 0, `${other} walks a path of its own`);
    market.hold(month, item.price + 3);
    assert.strictEqual(market.last(main, 0, moments[0]), item.price + 3, `${main} held with its month`);
    market.hold(main, undefined);
    assert.strictEqual(market.last(month, 0, moments[0]), market.last(main, 0, moments[0]));
  }
});

// A forex symbol's book is its quote: the best bid the quote's bid, the best ask its ask (2 to 4
// points above), the levels behind them a point apart; held, at the held spread.
test('a forex symbol\'s best bid and ask are its quote\'s', () => {
  const loaded = world.load();
  const market = world.worldMarket(loaded);
  const moments = ['2027-01-06T10:30', '2027-01-06T10:30:00.5', '2027-01-06T23:00', '2027-01-09T12:00']
    .map((clock) => Date.parse(`${clock}+08:00`));
  for (const key of ['FX:EURUSD', 'FX:USDJPY', 'FX:XAUUSD', 'FX:USDHKD']) {
    for (const at of moments) {
      const { bid, ask } = market.forex(key, at);
      const { bids, asks } = market.levels(key, at);
      assert.deepStrictEqual([bids[0], asks[0]], [bid, ask], `${key} at ${new Date(at).toISOString()}`);
      assert.ok(ask - bid >= 2 && ask - bid <= 4, `${key} ${ask - bid} points wide`);
      assert.deepStrictEqual([bids[9], asks[9]], [bid - 9, ask + 9]);
      assert.deepStrictEqual(market.best(key, at), { last: bid, bid, ask });
    }
  }
  market.hold('FX:EURUSD', 108300, 3);
  assert.deepStrictEqual([market.levels('FX:EURUSD').bids[0], market.levels('FX:EURUSD').asks[0]], [108300, 108303]);
});

// Every instrument of the world walks through an hour of its market's trading day: each half
// second a step or two from where it stood (at most 0.25 % of its price or two ticks of its grid,
// whichever is more; a forex symbol at most 0.03 %), never 3 % from where it stands for the day
// (its previous close, a ranked stock's day's change from it; a CBBC and a warrant follow their
// underlying, as their own tests tell), and it moves.
test('every instrument\'s price is a path: a step or two each half second, near where it stands for the day', () => {
  const loaded = world.load();
  const market = world.worldMarket(loaded);
  const opens = { SEHK: '2027-01-06T10:00:00+08:00', HKFE: '2027-01-06T20:00:00+08:00', NYSE: '2027-01-06T10:00:00-05:00',
    NASDAQ: '2027-01-06T10:00:00-05:00', ASE: '2027-01-06T10:00:00-05:00', FX: '2027-01-06T15:00:00+08:00' };
  for (const item of loaded.instruments) {
    const key = `${item.exchange}:${item.code}`;
    const rf = (loaded.rankings[item.code] || {}).rf || 0;
    const day = item.price * (1 + (['FUTURE', 'OPT'].includes(item.category) ? 0 : rf / 10000));
    const start = Date.parse(opens[item.exchange]);
    assert.ok(market.trading(key, 0, start), `${key} trades at ${opens[item.exchange]}`);
    let before = market.last(key, 0, start);
    const seen = new Set([before]);
    // A warrant or CBBC steps as its underlying does, through its ratio (and a warrant's delta).
    const terms = item.terms;
    const under = terms && `SEHK:${terms.underlying}`;
    let underBefore = under && market.last(under, 0, start);
    const underSeen = new Set();
    for (let i = 1; i <= 7200; i += 1) {
      const now = market.last(key, 0, start + i * 500);
      let allowed = item.exchange === 'FX' ? now * 0.0003
        : Math.max(now * 0.0025, 2 * market.tickAt(key, Math.min(now, before)));
      if (under) {
        const underNow = market.last(under, 0, start + i * 500);
        allowed = Math.max(allowed, (Math.abs(underNow - underBefore) * (terms.delta || 1)) / terms.ratio + market.tickAt(key, now));
        underBefore = underNow;
      }
      assert.ok(Math.abs(now - before) <= allowed + 1e-9, `${key} ${before} -> ${now} in half a second`);
      if (!item.terms) {
        assert.ok(Math.abs(now - day) <= day * 0.03, `${key} at ${now}, ${day} for the day`);
      }
      seen.add(now);
      before = now;
      if (under) underSeen.add(underBefore);
    }
    // A warrant or CBBC moves once its underlying's moves are worth two of its ticks.
    const reach = under ? ((Math.max(...underSeen) - Math.min(...underSeen)) * (terms.delta || 1)) / terms.ratio : Infinity;
    if (reach >= 2 * market.tickAt(key, before)) assert.ok(seen.size >= 2, `${key} never moved`);
  }
});

// A stand-in started with args (on the clock `env` names); resolves with the child and its port
// once it listens.
function start(script, args, env = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(__dirname, script), ...args],
      { stdio: ['pipe', 'pipe', 'inherit'], env: { ...process.env, ...env } });
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /listening (\d+)/.exec(text);
      if (m) resolve({ child, port: Number(m[1]) });
    });
    child.on('exit', (code) => reject(new Error(`${script} ended ${code}`)));
  });
}

test('quote stand-in --instruments N --rate R: N SEHK stocks listed, each subscribed one pushed R a second', async () => {
  const { child, port } = await start('quote_peer.js', ['--instruments', '40', '--rate', '20']);
  try {
    const socket = new WebSocket(`ws://127.0.0.1:${port}`);
    await new Promise((resolve) => socket.on('open', resolve));
    const counts = new Map();
    let list = null;
    socket.on('message', (data) => {
      const carrier = Carrier.decode(data);
      if (carrier.type === T.SYNC_INSTR_RSP) list = root.lookupType('norva.quote.SyncInstrRsp').decode(carrier.data);
      if (carrier.type === T.PUSH_SNAPSHOT) {
        const snapshot = root.lookupType('norva.quote.QuoteSnapshot').decode(carrier.data);
        const code = snapshot.commonInfo.instrCode;
        counts.set(code, (counts.get(code) || 0) + 1);
        assert.strictEqual(snapshot.commonInfo.precision, 3);
      }
    });
    let status = null;
    socket.on('message', (data) => {
      const carrier = Carrier.decode(data);
      if (carrier.type === T.QUERY_TRADE_STATUS_RSP) status = root.lookupType('norva.quote.QueryTradeStatusMsgRsp').decode(carrier.data);
    });
    send(socket, T.QUERY_TRADE_STATUS_REQ, 'norva.quote.QueryTradeStatusMsgReq', { exchange: 15, productList: ['0000100'] });
    send(socket, T.SYNC_INSTR_REQ, 'norva.quote.SyncInstrReq', {});
    send(socket, T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq',
      { baseInfo: [{ exchange: 15, code: '10000' }, { exchange: 15, code: '10039' }] });
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const generated = list.instruments.filter((i) => /^1\d{4}$/.test(i.base.instrCode));
    assert.strictEqual(generated.length, 40);
    assert.ok(generated.every((i) => i.base.exchange === 15 && i.lotSize === 100 && i.precision === 3));
    assert.ok(list.instruments.some((i) => i.base.counterCode === 'HSIC5' && i.future.contractMultiplier.toString() === '50'));
    assert.deepStrictEqual([...counts.keys()].sort(), ['10000', '10039']);
    assert.strictEqual(status.data.length, 1);
    assert.strictEqual(status.data[0].productCode, '0000100');
    assert.strictEqual(status.data[0].status, root.lookupEnum('norva.common.ProductTradeStatus')
      .values[world.marketStatus(world.load().markets, 'SEHK')]);
    for (const [code, count] of counts) assert.ok(count >= 30 && count <= 44, `${code}: ${count} pushes in 2 s`);
    socket.close();
  } finally {
    child.kill();
  }
});

test('file stand-in serves the agreement pages, and nothing outside its pages', async () => {
  const port = await freePort();
  const { child } = await start('range_peer.js', ['--serve', '--port', String(port)]);
  const get = (target) => new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: target }, (res) => {
      let body = '';
      res.setEncoding('utf8');
      res.on('data', (c) => { body += c; });
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    }).on('error', reject);
  });
  try {
    for (const [target, title] of [['/privacy_policy', '隐私政策'], ['/service_agreement', '服务协议'],
      ['/privacy_policy_hk', '私隱政策'], ['/service_agreement_hk', '服務協議']]) {
      const page = await get(`${target}?lang=zh`);
      assert.strictEqual(page.status, 200, target);
      assert.match(page.type, /text\/html; charset=utf-8/);
      assert.ok(page.body.includes(`<title>${title}</title>`), target);
    }
    for (const target of ['/broker', '/..%2fbroker', '/pages/privacy_policy', '/no_such_page']) {
      assert.strictEqual((await get(target)).status, 404, target);
    }
    assert.strictEqual((await get('/files/kline_fix.csv')).status, 206);
  } finally {
    child.kill();
  }
});

// On a Wednesday 23:00 in Beijing, the US regular session: the extended sessions rest.
test('quote stand-in --serve: US and FX lists, extended sessions apart from the steady intraday pushes, a held price in each', async () => {
  const port = await freePort();
  const { child } = await start('quote_peer.js', ['--serve', '--port', String(port), '--token', 'fixture-token'],
    require('./quote_link').pinnedClock('Wed 23:00').env);
  try {
    const socket = new WebSocket(`ws://127.0.0.1:${port}`);
    await new Promise((resolve) => socket.on('open', resolve));
    let list = null;
    const snapshots = [];
    socket.on('message', (data) => {
      const carrier = Carrier.decode(data);
      if (carrier.type === T.SYNC_INSTR_RSP) list = root.lookupType('norva.quote.SyncInstrRsp').decode(carrier.data);
      if (carrier.type === T.PUSH_SNAPSHOT) snapshots.push(root.lookupType('norva.quote.QuoteSnapshot').decode(carrier.data));
    });
    send(socket, T.SYNC_INSTR_REQ, 'norva.quote.SyncInstrReq', {});
    const sub = (type, code, exchange, sessionType) => send(socket, type,
      type === T.SUBSCRIBE_REQ ? 'norva.quote.SubscribeQuoteMsgReq' : 'norva.quote.UnsubscribeQuoteMsgReq',
      { subType: 4, childType: 2, subQuoteType: 1, sessionType, baseInfo: [{ exchange, code }] });
    // Pre-market only, while it rests: the session's one snapshot at the stock's ranked session
    // figures (the boards'), one at its own path for a stock without figures of that session, no
    // steady pushes.
    const rankings = JSON.parse(fs.readFileSync(path.join(__dirname, 'fixtures/rankings.json'), 'utf8')).figures;
    const msftItem = world.load().instruments.find((i) => i.code === 'MSFT');
    sub(T.SUBSCRIBE_REQ, 'MSFT', E.NASDAQ, 1);
    sub(T.SUBSCRIBE_REQ, 'QQQ', E.NASDAQ, 1);
    await new Promise((resolve) => setTimeout(resolve, 1200));
    assert.deepStrictEqual(snapshots.map((s) => s.commonInfo.instrCode), ['MSFT', 'QQQ'], `pushed ${snapshots.length}`);
    // The world's session price keeps to its band around the ranked change, on MSFT's cent away
    // from the regular close it follows, which the snapshot carries as its close.
    const sessions = world.worldMarket(world.load());
    const base = sessions.sessionBase('NASDAQ:MSFT', 1, sessions.tradedAt('NASDAQ:MSFT', 1, Math.floor(Number(snapshots[0].sourceUpdateTime) / 1e6)));
    assert.strictEqual(Number(snapshots[0].close), base, 'the pre-market counts from 昨收');
    const centre = base + Math.round(base * rankings.MSFT.preRf / 10000);
    const move = Math.max(1, Math.round(base / 2000));
    const onCent = (price) => (price >= base ? Math.ceil : Math.floor)(price / msftItem.priceTick) * msftItem.priceTick;
    const last = Number(snapshots[0].last);
    assert.deepStrictEqual([snapshots[0].commonInfo.instrCode, snapshots[0].sessionType], ['MSFT', 1]);
    assert.ok([centre - move, centre, centre + move].map(onCent).includes(last), `pre-market last ${last} off ${centre}`);
    assert.deepStrictEqual([Number(snapshots[0].riseFall), Number(snapshots[0].rFRatio)],
      [last - base, Math.round(((last - base) / base) * 10000)]);
    // Intraday, and the post-market one held and released beside it.
    snapshots.length = 0;
    sub(T.SUBSCRIBE_REQ, 'MSFT', E.NASDAQ, 0);
    sub(T.SUBSCRIBE_REQ, 'MSFT', E.NASDAQ, 2);
    sub(T.UNSUBSCRIBE_REQ, 'MSFT', E.NASDAQ, 2);
    sub(T.SUBSCRIBE_REQ, 'GBPUSD', E.FX, 0);
    await new Promise((resolve) => setTimeout(resolve, 1200));
    assert.strictEqual(snapshots.filter((s) => s.sessionType === 2).length, 1);
    const msft = snapshots.filter((s) => s.commonInfo.instrCode === 'MSFT' && (s.sessionType || 0) !== 2);
    const gbp = snapshots.filter((s) => s.commonInfo.instrCode === 'GBPUSD');
    assert.ok(msft.length >= 2, `MSFT pushed ${msft.length}`);
    assert.ok(msft.every((s) => (s.sessionType || 0) === 0 && !s.forexs));
    assert.ok(gbp.length >= 2 && gbp.every((s) => s.forexs && Number(s.forexs.ask) > Number(s.forexs.bid) &&
      Number(s.forexs.bid) === Number(s.last) && Number(s.sourceUpdateTime) > 0));
    // A held price is the pre-market's latest image too: pushed again to the session's follower at
    // that price, and at the world's once released; the post-market, no longer followed, gets none.
    const held = base + 7 * msftItem.priceTick;
    const sessionPushes = () => snapshots.filter((s) => s.commonInfo.instrCode === 'MSFT' && s.sessionType === 1);
    snapshots.length = 0;
    child.stdin.write(`${JSON.stringify({ cmd: 'price', exchange: 'NASDAQ', code: 'MSFT', last: held })}\n`);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.deepStrictEqual(sessionPushes().map((s) => Number(s.last)), [held]);
    assert.strictEqual(snapshots.filter((s) => s.sessionType === 2).length, 0);
    child.stdin.write(`${JSON.stringify({ cmd: 'price', exchange: 'NASDAQ', code: 'MSFT' })}\n`);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.strictEqual(sessionPushes().length, 2);
    assert.ok([centre - move, centre, centre + move].map(onCent).includes(Number(sessionPushes()[1].last)));
    const listed = (exchange) => list.instruments.filter((i) => i.base.exchange === exchange).map((i) => i.base.instrCode);
    for (const code of ['AAPL', 'TSLA', 'NVDA', 'MSFT', 'AMZN']) assert.ok(listed(E.NASDAQ).includes(code), code);
    for (const code of ['SPY', 'KO', 'BABA', 'JPM']) assert.ok(listed(E.NYSE).includes(code), code);
    for (const product of ['FX_MAJORS', 'FX_MINORS', 'FX_EXOTICS', 'FX_REF']) {
      assert.ok(list.instruments.some((i) => i.base.exchange === E.FX && i.proc.productType === Product[product]), product);
    }
    socket.close();
  } finally {
    child.kill();
  }
});

test('quote stand-in --serve: the futures lists\' contracts are dated from the run\'s day and their snapshots carry the settlement', async () => {
  const { child, port } = await start('quote_peer.js', ['--serve', '--port', '0']);
  try {
    const socket = new WebSocket(`ws://127.0.0.1:${port}`);
    await new Promise((resolve) => socket.on('open', resolve));
    let list = null;
    const snapshots = [];
    socket.on('message', (data) => {
      const carrier = Carrier.decode(data);
      if (carrier.type === T.SYNC_INSTR_RSP) list = root.lookupType('norva.quote.SyncInstrRsp').decode(carrier.data);
      if (carrier.type === T.PUSH_SNAPSHOT) snapshots.push(root.lookupType('norva.quote.QuoteSnapshot').decode(carrier.data));
    });
    send(socket, T.SYNC_INSTR_REQ, 'norva.quote.SyncInstrReq', {});
    send(socket, T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', { baseInfo: [{ exchange: E.HKFE, code: 'HSImain' }] });
    await new Promise((resolve) => setTimeout(resolve, 1200));
    const now = new Date();
    const today = `${now.getFullYear()}${String(now.getMonth() + 1).padStart(2, '0')}${String(now.getDate()).padStart(2, '0')}`;
    const futures = list.instruments.filter((i) => i.proc.categoryType === 2);
    const masters = futures.filter((i) => i.future.isMasterInstr).map((i) => `${i.base.exchange}:${i.base.instrCode}`);
    for (const [exchange, code] of [['HKFE', 'HSImain'], ['HKFE', 'MHImain'], ['HKFE', 'CUSmain'], ['NYMEX', 'CLmain'], ['COMEX', 'GCmain']]) {
      assert.strictEqual(masters.filter((m) => m === `${E[exchange]}:${code}`).length, 1, `${exchange} ${code}`);
    }
    // None has expired, and each product has its next two months and a spread.
    for (const future of futures) assert.ok(future.future.expireDate >= today, `${future.base.instrCode} ${future.future.expireDate}`);
    for (const root2 of ['HSI', 'MHI', 'CL', 'GC']) {
      const dated = futures.filter((i) => new RegExp(`^${root2}\\d{4}$`).test(i.base.instrCode));
      assert.ok(dated.length >= 2, root2);
      assert.ok(futures.some((i) => new RegExp(`^${root2}A\\d{4}$`).test(i.base.instrCode) && i.future.isSpread), `${root2} spread`);
    }
    // The fixture's contracts dated for a pinned day are not listed.
    assert.ok(!futures.some((i) => i.base.instrCode === 'HSIB2702'));
    // One master per HKFE series, as a real list has: the option board lists each series once.
    const hkfeSeries = masters.filter((m) => m.startsWith(`${E.HKFE}:`)).map((m) => m.split(':')[1].replace(/main$/, ''));
    assert.deepStrictEqual(hkfeSeries, [...new Set(hkfeSeries)]);
    // An option as a quote server lists it: its series, the exchange's own code, and its option
    // part naming the contract it is on, with that contract's last trading day.
    const dated = futures.find((i) => /^HSI\d{4}$/.test(i.base.instrCode));
    const yymm = dated.base.instrCode.slice(3);
    const month = dated.future.expireDate.slice(4, 6);
    for (const side of ['C', 'P']) {
      const option = list.instruments.find((i) => new RegExp(`^HSI\\d+${side}${yymm}$`).test(i.base.instrCode));
      assert.ok(option, `an HSI ${side} of ${yymm}`);
      const strike = Number(option.base.instrCode.slice(3, -5));
      const letter = String.fromCharCode((side === 'C' ? 65 : 77) + Number(month) - 1);
      assert.strictEqual(option.proc.categoryType, 4);
      assert.strictEqual(option.base.seriesId, 'HSI');
      assert.strictEqual(option.base.internalCode, `HSI${strike}${letter}${yymm.slice(1, 2)}`);
      assert.strictEqual(option.instrData, 'opt');
      assert.strictEqual(option.opt.underlyingCode, dated.base.instrCode);
      assert.strictEqual(option.opt.callput, side);
      assert.strictEqual(Number(option.opt.strikeprice), strike);
      assert.strictEqual(option.opt.lastTradeDate, dated.future.lastTradeDate);
      assert.match(option.opt.lastTradeDate, /^\d{8}$/);
      assert.strictEqual(option.opt.expireDate, dated.future.expireDate);
      assert.strictEqual(Number(option.opt.contractMultiplier), 50);
    }
    const hsi = snapshots.filter((s) => s.commonInfo.instrCode === 'HSImain');
    assert.ok(hsi.length >= 1);
    assert.strictEqual(Number(hsi[0].future.settlementPrice), 19870);
    // The day opened at its 昨结 and moved off it.
    assert.ok(Number(hsi[0].high) >= 19870 && Number(hsi[0].low) <= 19870 && Number(hsi[0].high) > Number(hsi[0].low));
    socket.close();
  } finally {
    child.kill();
  }
});

// A loaded server's first image comes late: a snapshot subscription made while imageDelay holds
// gets none before its delay and one after it; one made after the delay is lifted, at the next round.
test('quote stand-in --serve: imageDelay holds a new subscription\'s first image back for its delay', async () => {
  const { child, port } = await start('quote_peer.js', ['--serve', '--port', '0']);
  try {
    const socket = new WebSocket(`ws://127.0.0.1:${port}`);
    await new Promise((resolve) => socket.on('open', resolve));
    const seen = [];
    socket.on('message', (data) => {
      const carrier = Carrier.decode(data);
      if (carrier.type === T.PUSH_SNAPSHOT) {
        seen.push({ code: root.lookupType('norva.quote.QuoteSnapshot').decode(carrier.data).commonInfo.instrCode, at: Date.now() });
      }
    });
    const subscribe = (code) => send(socket, T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq',
      { subType: 4, childType: 2, baseInfo: [{ exchange: E.SEHK, code }] });
    child.stdin.write(`${JSON.stringify({ cmd: 'imageDelay', ms: 1500 })}\n`);
    await new Promise((resolve) => setTimeout(resolve, 200));
    const asked = Date.now();
    subscribe('00005');
    await new Promise((resolve) => setTimeout(resolve, 1300));
    assert.deepStrictEqual(seen.filter((s) => s.code === '00005'), [], 'an image before the delay');
    await new Promise((resolve) => setTimeout(resolve, 900));
    const first = seen.find((s) => s.code === '00005');
    assert.ok(first && first.at - asked >= 1500, `the first image ${first ? first.at - asked : 'none'} ms after`);
    child.stdin.write(`${JSON.stringify({ cmd: 'imageDelay', ms: 0 })}\n`);
    await new Promise((resolve) => setTimeout(resolve, 200));
    subscribe('00700');
    await new Promise((resolve) => setTimeout(resolve, 700));
    assert.ok(seen.some((s) => s.code === '00700'), 'no image at the next round');
    socket.close();
  } finally {
    child.kill();
  }
});

test('quote stand-in --serve: each sort list ranks its own instruments by the asked field, CME ESmain is listed with its name', async () => {
  const figures = JSON.parse(fs.readFileSync(path.join(__dirname, 'fixtures/rankings.json'), 'utf8')).figures;
  const { child, port } = await start('quote_peer.js', ['--serve', '--port', '0']);
  try {
    const socket = new WebSocket(`ws://127.0.0.1:${port}`);
    await new Promise((resolve) => socket.on('open', resolve));
    const replies = new Map();
    socket.on('message', (data) => {
      const carrier = Carrier.decode(data);
      replies.set(Number(carrier.id), carrier);
    });
    const ask = async (id, type, name, body, reply) => {
      const inner = root.lookupType(name);
      socket.send(Carrier.encode({ id, type, data: inner.encode(inner.fromObject(body)).finish() }).finish());
      for (let i = 0; i < 50 && !replies.has(id); i += 1) await new Promise((resolve) => setTimeout(resolve, 20));
      return root.lookupType(reply).decode(replies.get(id).data);
    };
    const stock = (id, zone, sortFiled, sessionType, sortDirect = 2) => ask(id, T.QUERY_STOCK_SORT_REQ, 'norva.quote.QueryStockSortMsgReq',
      { zone, sortFiled, sortDirect, count: 5, sessionType }, 'norva.quote.QueryStockSortMsgRsp');
    const codes = (reply) => reply.info.map((i) => i.instrCode);
    const cases = [
      { name: 'HK gainers', reply: await stock(1, 1, 6, 0), want: ['08083', '01810', '03690', '00388', '00700'] },
      { name: 'HK dividend', reply: await stock(2, 1, 4, 0), want: ['00883', '00005', '00941', '00388', '01299'] },
      { name: 'HK P/E', reply: await stock(3, 1, 2, 0), want: ['03690', '00388', '01810', '02015', '00700'] },
      { name: 'HK losers', reply: await stock(4, 1, 6, 0, 1), want: ['02015', '01299', '00005', '00941', '00883'] },
      { name: 'US gainers', reply: await stock(5, 2, 6, 0), want: ['BABA', 'TSLA', 'NVDA', 'AMZN', 'AAPL'] },
      { name: 'US pre-market', reply: await stock(6, 2, 6, 1), want: ['NVDA', 'JPM', 'AMZN', 'AAPL', 'MSFT'] },
      { name: 'US post-market', reply: await stock(7, 2, 6, 2), want: ['BABA', 'TSLA', 'MSFT', 'NVDA', 'KO'] },
      { name: 'HK ETF plate', reply: await ask(8, T.QUERY_PALTE_SORT_REQ, 'norva.quote.QueryPlateSortMsgReq',
        { zone: 1, plateType: 5, sortDirect: 2, count: 5 }, 'norva.quote.QueryPlateSortMsgRsp'),
      want: ['03033', '03067', '02800', '02823', '02828'] },
      { name: 'HK warrant turnover', reply: await ask(9, T.QUERY_SHARE_WARRANT_SORT_REQ, 'norva.quote.QueryShareWarrantSortMsgReq',
        { exchange: E.SEHK, sortFiled: 8, sortDirect: 2, count: 5 }, 'norva.quote.QueryShareWarrantSortMsgRsp'),
      want: ['24132', '22415', '21358', '25067', '23786'] },
    ];
    for (const { name, reply, want } of cases) {
      // The ETFs' coarse grid (03033's tick is 1 % of its price) lets neighbours pass each other
      // as they move: ranked by the change each shows at that moment.
      // A dividend yield is its stock's dividend over its price of the moment: 00388 and 01299
      // stand within a few hundredths of a percent and pass each other as the day goes.
      const byField = { 'HK ETF plate': (snapshot) => Number(snapshot.rFRatio),
        'HK dividend': (snapshot) => Number((snapshot.stock || snapshot.trst || {}).dividendRatioTtm) };
      if (byField[name]) {
        assert.deepStrictEqual([...codes(reply)].sort(), [...want].sort(), name);
        const values = reply.snapshotData.map(byField[name]);
        assert.ok(values.every(Number.isFinite), `${name} carries its field: ${values}`);
        assert.deepStrictEqual(values, [...values].sort((a, b) => b - a), `${name} by its field`);
      } else {
        assert.deepStrictEqual(codes(reply), want, name);
      }
      assert.ok(reply.info.every((i) => i.cnSimpleName && i.cnSimpleName !== i.instrCode), `${name} names`);
    }
    // The snapshot carries the ranked figures: the change of its session (its price a step of
    // 0.05 % either way), the ratios.
    const post = cases[6].reply.snapshotData[0];
    assert.ok(Math.abs(Number(post.rFRatio) - figures.BABA.postRf) <= 6, `BABA post-market ${post.rFRatio}`);
    assert.strictEqual(Number(post.sessionType), 2);
    // The warrants ranked with their warrant parts, no CBBC among them (65891's turnover would be second).
    assert.ok(cases[8].reply.snapshotData.every((s) => s.warrant && !s.stock && !s.cbbc), 'warrant parts');
    // A P/E is its stock's at its price of the moment, its earnings those of the 昨收's P/E.
    const pe = cases[2].reply.snapshotData[0];
    assert.strictEqual(Number(pe.stock.peTtmRatio), Math.round((figures['03690'].pe * Number(pe.last)) / Number(pe.close)));
    assert.ok(Number(cases[0].reply.snapshotData[0].riseFall) > 0 && Number(cases[3].reply.snapshotData[0].riseFall) < 0);
    const list = await ask(10, T.SYNC_INSTR_REQ, 'norva.quote.SyncInstrReq', {}, 'norva.quote.SyncInstrRsp');
    const cme = list.instruments.filter((i) => i.base.exchange === E.CME);
    const es = cme.find((i) => i.base.instrCode === 'ESmain');
    assert.ok(es && es.future.isMasterInstr && es.base.cnSimpleName === '标普500指数主连', 'ESmain named');
    assert.ok(cme.filter((i) => /^ES\d{4}$/.test(i.base.instrCode)).length >= 2, 'ES contracts');
    socket.close();
  } finally {
    child.kill();
  }
});

// What a server sends each kind: a share its stock part, a fund its trust part, a warrant its warrant
// part and a CBBC its CBBC part with the terms the fixture gives them at the previous closes, an index
// its index part with the fixture's constituent counts. The instrument list names each kind as the
// lists and pages read it: an index in category INDEX with its own part.
test('quote stand-in --serve: each kind is pushed its own snapshot part, the terms and counts of the fixture', async () => {
  const Snapshot = root.lookupType('norva.quote.QuoteSnapshot');
  const items = world.load().instruments;
  const item = (code) => items.find((i) => i.code === code);
  const port = await freePort();
  const { child } = await start('quote_peer.js', ['--serve', '--port', String(port), '--token', 'fixture-token']);
  try {
    const socket = new WebSocket(`ws://127.0.0.1:${port}`);
    await new Promise((resolve) => socket.on('open', resolve));
    let list = null;
    const snapshots = new Map();
    socket.on('message', (data) => {
      const carrier = Carrier.decode(data);
      if (carrier.type === T.SYNC_INSTR_RSP) list = root.lookupType('norva.quote.SyncInstrRsp').decode(carrier.data);
      if (carrier.type !== T.PUSH_SNAPSHOT) return;
      const snapshot = Snapshot.toObject(Snapshot.decode(carrier.data), { longs: Number, enums: String });
      snapshots.set(snapshot.commonInfo.instrCode, snapshot);
    });
    send(socket, T.SYNC_INSTR_REQ, 'norva.quote.SyncInstrReq', {});
    const codes = [['SEHK', '00700'], ['SEHK', '02800'], ['SEHK', '21358'], ['SEHK', '65891'], ['SEHK', 'HSI'], ['NYSE', 'DJI']];
    send(socket, T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', { subType: 4, childType: 2, subQuoteType: 1,
      baseInfo: codes.map(([exchange, code]) => ({ exchange: E[exchange], code })) });
    for (let i = 0; i < 50 && (snapshots.size < codes.length || !list); i += 1) await new Promise((resolve) => setTimeout(resolve, 50));
    const parts = ['stock', 'future', 'opt', 'forexs', 'warrant', 'cbbc', 'inner', 'trst', 'index'];
    const partsOf = (code) => parts.filter((name) => snapshots.get(code)[name]);
    assert.deepStrictEqual(codes.map(([, code]) => partsOf(code)),
      [['stock'], ['trst'], ['warrant'], ['cbbc'], ['index'], ['index']]);
    for (const [, code] of codes) {
      const own = snapshots.get(code)[partsOf(code)[0]];
      assert.strictEqual(own.preclose, item(code).price, `${code}: its fixture price is the previous close`);
    }
    // 21358: a call on 00700, the terms at its price and 00700's of the snapshot's moment, rounded
    // as Math.round.
    const terms = item('21358').terms;
    const market = world.worldMarket(world.load());
    const at = Math.floor(snapshots.get('21358').sourceUpdateTime / 1e6);
    const close = snapshots.get('21358').last / 1000;
    const underlying = market.last('SEHK:00700', 0, at) / 1000;
    const cost = close * terms.ratio;
    const warrant = snapshots.get('21358').warrant;
    assert.deepStrictEqual([warrant.strikeprice, warrant.conversionRatio, warrant.makePoint, warrant.conversionPrice],
      [terms.strike * 10000, terms.ratio * 10000, Math.round((terms.strike + cost) * 10000), Math.round(cost * 10000)]);
    assert.strictEqual(warrant.leverageRatio, Math.round((underlying / cost) * 10000));
    assert.strictEqual(warrant.premium, Math.round(((terms.strike + cost) / underlying - 1) * 10000));
    assert.deepStrictEqual([warrant.hedgeValue, warrant.impliedVolatility, warrant.outstandingRatio],
      [Math.round(terms.delta * 10000), Math.round(terms.volatility * 100), Math.round(terms.outstanding * 10000)]);
    assert.strictEqual(warrant.callputType, 'CALL');
    const cbbc = snapshots.get('65891').cbbc;
    assert.deepStrictEqual([cbbc.strikeprice, cbbc.conversionRatio], [item('65891').terms.strike * 10000, 1000000]);
    const counts = item('HSI').index;
    const hsi = snapshots.get('HSI').index;
    assert.deepStrictEqual([hsi.advance, hsi.decline, hsi.flatFlate], [counts.advance, counts.decline, counts.flat]);
    // The list: an index in its category with its own part, a CBBC a stock of its product.
    const listed = (exchange, code) => list.instruments.find((i) => i.base.exchange === E[exchange] && i.base.instrCode === code);
    const index = listed('SEHK', 'HSI');
    assert.strictEqual(index.proc.categoryType, 8);
    assert.ok(index.index && !index.stock, 'an index has an index part');
    assert.strictEqual(index.base.cnSimpleName, '恒生指数');
    assert.strictEqual(listed('NYSE', 'DJI').proc.categoryType, 8);
    assert.strictEqual(listed('SEHK', '65891').stock.lotsize.toString(), '10000');
    assert.strictEqual(list.instruments.filter((i) => i.base.instrCode === 'HSI' && i.base.exchange === E.SEHK).length, 1);
    socket.close();
  } finally {
    child.kill();
  }
});

// HKFE's code of a month carries that month's own year, and a contract's last trading day is a
// business day: on HKFE the one before the month's last, elsewhere the month's last. The rows: the
// run's Hong Kong day, this month's code, and HSImain's month's code and last trading day (the
// front month's until its roll).
test('HKFE month codes carry their own year and last trading days fall on business days', () => {
  const rows = [
    ['2027-01-06T10:00:00+08:00', 'HSIF7', 'HSIF7', '20270128'],
    ['2026-12-15T10:00:00+08:00', 'HSIZ6', 'HSIZ6', '20261230'],
    ['2027-01-31T23:30:00+08:00', 'HSIF7', 'HSIG7', '20270225'],
    ['2031-05-06T10:00:00+08:00', 'HSIK1', 'HSIK1', '20310529'],
  ];
  const weekday = (text) => new Date(Date.UTC(Number(text.slice(0, 4)), Number(text.slice(4, 6)) - 1, Number(text.slice(6, 8)))).getUTCDay();
  const nextBusiness = (text) => {
    const d = new Date(Date.UTC(Number(text.slice(0, 4)), Number(text.slice(4, 6)) - 1, Number(text.slice(6, 8))));
    do d.setUTCDate(d.getUTCDate() + 1); while (d.getUTCDay() === 0 || d.getUTCDay() === 6);
    return d;
  };
  for (const [at, month, next, lastTrade] of rows) {
    const now = new Date(at);
    const loaded = world.load({ now });
    const own = loaded.instruments.find((i) => i.exchange === 'HKFE' && /^HSI\d{4}$/.test(i.code));
    assert.strictEqual(own.internal, month, `${at}: this month's code`);
    assert.ok(loaded.trade.futuresReplies.QueryPositionSummaryRsp.positions.some((p) => p.instr_code === month), `${at}: held as ${month}`);
    const served = world.datedFutures(world.hkToday(now));
    const main = served.find((i) => i.code === 'HSImain');
    const followed = served.find((i) => i.code === main.related);
    assert.deepStrictEqual([followed.internal, followed.expire], [next, lastTrade], `${at}: HSImain's month`);
    for (const item of served.concat([own]).filter((i) => !i.master)) {
      const where = `${at}: ${item.code} ends ${item.expire}`;
      assert.ok(weekday(item.expire) >= 1 && weekday(item.expire) <= 5, `${where}, a business day`);
      // The next business day after it: the month's last on HKFE, the next month elsewhere.
      const after = nextBusiness(item.expire);
      const sameMonth = after.getUTCMonth() + 1 === Number(item.expire.slice(4, 6));
      assert.strictEqual(sameMonth, item.exchange === 'HKFE', where);
      if (item.exchange === 'HKFE') assert.ok(nextBusiness(after.toISOString().slice(0, 10).split('-').join('')).getUTCDate() < after.getUTCDate(), where);
    }
  }
});

// A main contract follows the front month until its roll, the business day before the month's
// last trading day, then the next month, on every exchange; the front month is listed while it
// trades. The rows: Hong Kong's day, and the months HSImain, MHImain, CLmain, GCmain, ESmain follow.
test('a main contract follows the front month until its roll, then the next', () => {
  const rows = [
    ['2027-01-06', ['HSI2701', 'MHI2701', 'CL2701', 'GC2701', 'ES2701']],
    ['2027-01-26', ['HSI2701', 'MHI2701', 'CL2701', 'GC2701', 'ES2701']],
    ['2027-01-27', ['HSI2702', 'MHI2702', 'CL2701', 'GC2701', 'ES2701']],
    ['2027-01-28', ['HSI2702', 'MHI2702', 'CL2702', 'GC2702', 'ES2702']],
    ['2027-01-30', ['HSI2702', 'MHI2702', 'CL2702', 'GC2702', 'ES2702']],
    ['2027-02-01', ['HSI2702', 'MHI2702', 'CL2702', 'GC2702', 'ES2702']],
  ];
  for (const [date, months] of rows) {
    const [y, m, d] = date.split('-').map(Number);
    const served = world.datedFutures(new Date(y, m - 1, d));
    const mains = ['HSImain', 'MHImain', 'CLmain', 'GCmain', 'ESmain'].map((code) => served.find((i) => i.code === code));
    assert.deepStrictEqual(mains.map((i) => i.related), months, date);
    for (const main of mains) {
      const month = served.find((i) => i.exchange === main.exchange && i.code === main.related);
      assert.ok(month && month.expire >= date.split('-').join(''), `${date}: ${main.code}'s ${main.related} listed and trading`);
      // It settles where its month does: the month's 昨结 is its own.
      assert.strictEqual(main.price, month.price, `${date}: ${main.code} at ${main.related}'s 昨结`);
    }
    const today = date.split('-').join('');
    assert.ok(served.every((i) => i.expire >= today), `${date}: no month listed after its last trading day`);
  }
});

// A main contract's names are each language's own: 主连, 主連 and an English word; no English
// name of a served future carries Chinese.
test('a main contract is named in each language\'s own words', () => {
  const served = world.datedFutures(new Date(2027, 0, 6)).concat(world.load().instruments.filter((i) => i.category === 'FUTURE'));
  const mains = served.filter((i) => i.master);
  assert.ok(mains.length >= 6);
  for (const { code, names: [cn, tc, en] } of mains) {
    assert.match(cn, /主连$/, code);
    assert.match(tc, /主連$/, code);
    assert.match(en, / main$/, code);
  }
  for (const { code, names } of served) assert.doesNotMatch(names[2], /[\u3400-\u9fff]/, `${code}: ${names[2]}`);
});

// A book whose side crosses a band of the spread table keeps ten distinct prices a side, each on
// the grid of its own band: 65891, a CBBC, around 0.25 and 0.50; 00700 around 500. The last
// stands on top of one side, the side its trade met.
test('a book across a spread-table band keeps ten distinct levels, each on its band\'s grid', () => {
  const market = world.worldMarket(world.load());
  const rows = [['SEHK:65891', [470, 495, 500, 505, 250, 245, 255]], ['SEHK:00700', [499000, 500000, 500500, 497800]]];
  for (const [key, lasts] of rows) {
    for (const last of lasts) {
      market.hold(key, last);
      const { asks, bids } = market.levels(key);
      market.hold(key);
      const where = `${key} at ${last}: ${bids.slice().reverse()} | ${asks}`;
      assert.deepStrictEqual([asks.length, bids.length], [10, 10], where);
      assert.strictEqual([asks[0], bids[0]].filter((p) => p === last).length, 1, `${where}: the last on top of one side`);
      asks.forEach((p, i) => assert.ok(i ? p > asks[i - 1] : p >= last, where));
      bids.forEach((p, i) => assert.ok(i ? p < bids[i - 1] : p <= last, where));
      for (const p of asks.concat(bids).filter((price) => price !== last)) {
        assert.strictEqual(p % market.tickAt(key, p), 0, `${where}: ${p} off its band's grid`);
      }
    }
  }
});

// A price made of others' is theirs at every moment of a day: a spread its legs' difference, a
// CBBC never under its value at its underlying's price and moving with it, each opening at its
// 昨收. The rows: the instrument, its market's open (Hong Kong's clock), what it is made of.
test('a spread is its legs\' difference and a CBBC follows its underlying, all day', () => {
  const loaded = world.load();
  const served = world.datedFutures(new Date(2027, 0, 6));
  const market = world.worldMarket(loaded, served);
  const far = served.find((i) => i.legs && i.code.startsWith('HSI'));
  const cbbc = loaded.instruments.find((i) => i.code === '65891');
  const rows = [
    [`HKFE:${far.legs.spread}`, '2027-01-06T09:15:00+08:00', (ms) => market.last(`HKFE:${far.code}`, 0, ms) - market.last(`HKFE:${far.legs.near}`, 0, ms)],
    ['SEHK:65891', '2027-01-06T09:30:00+08:00', null],
  ];
  for (const [key, open, legs] of rows) {
    const start = Date.parse(open);
    const base = market.item(key).price;
    assert.strictEqual(market.last(key, 0, start), base, `${key} opens at its 昨收`);
    const seen = new Set();
    for (let ms = start; ms < start + 7 * 3600000; ms += 30000) {
      const last = market.last(key, 0, ms);
      seen.add(last);
      if (legs) {
        assert.strictEqual(last, legs(ms), `${key} at ${new Date(ms).toISOString()}`);
        continue;
      }
      const { strike, ratio } = cbbc.terms;
      const underlying = market.last('SEHK:00700', 0, ms) / 1000;
      assert.ok(last / 1000 >= (underlying - strike) / ratio - 1e-9, `${key} at ${last} under its value at 00700's ${underlying}`);
      // Its value and the premium it closed at, on its grid: within a tick of it.
      const close = loaded.instruments.find((i) => i.code === '00700').price / 1000;
      const value = (underlying - strike) / ratio + (base / 1000 - (close - strike) / ratio);
      assert.ok(Math.abs(last / 1000 - value) < market.tickAt(key, last) / 1000 + 1e-9, `${key} at ${last}, worth ${value}`);
    }
    assert.ok(seen.size > 2, `${key} never moved`);
  }
});

// A spread is its legs' difference under a hold too: a far month held leaves the spread the held
// price less the near month, a near month held moves the far month with it, a spread held moves
// the far month.
test('a spread stays its legs\' difference whichever of them is held', () => {
  const loaded = world.load();
  const served = world.datedFutures(new Date(2027, 0, 6));
  const market = world.worldMarket(loaded, served);
  const far = served.find((i) => i.legs && i.code.startsWith('HSI'));
  const [farKey, nearKey, spreadKey] = [`HKFE:${far.code}`, `HKFE:${far.legs.near}`, `HKFE:${far.legs.spread}`];
  const moments = ['2027-01-06T10:33:00+08:00', '2027-01-06T20:00:00+08:00', '2027-01-07T05:00:00+08:00'].map(Date.parse);
  for (const [held, price] of [[farKey, far.price + 40], [nearKey, far.price - 60], [spreadKey, 85]]) {
    market.hold(held, price);
    for (const at of moments) {
      const [f, n, sp] = [farKey, nearKey, spreadKey].map((key) => market.last(key, 0, at));
      assert.strictEqual(sp, f - n, `${held} held at ${price}, ${new Date(at).toISOString()}: ${f} - ${n} against ${sp}`);
      assert.strictEqual(market.last(held, 0, at), price);
    }
    market.hold(held, undefined);
  }
});

// HSI's 成交额 is its market's turnover so far: it grows through Hong Kong's day, stands over the
// lunch and after the close, and comes to about the fixture's turnover of a day.
test('the index\'s turnover is the day\'s so far, growing as its market trades', () => {
  const loaded = world.load();
  const market = world.worldMarket(loaded);
  const bars = require('./world_bars').worldBars(market, loaded.markets);
  const quotes = require('./world_quotes');
  const item = loaded.instruments.find((i) => i.code === 'HSI');
  const at = (clock) => quotes.indexFigures(item, bars.dayTrades('SEHK:HSI', 0, Date.parse(`2027-01-06T${clock}+08:00`)),
    item.price, 0).turnover;
  const [open, morning, lunch, afternoon, closed, evening] = ['09:45', '10:30', '12:30', '14:00', '16:10', '20:00'].map(at);
  assert.ok(open > 0 && open < morning && morning < lunch && lunch < afternoon && afternoon < closed, `${[open, morning, lunch, afternoon, closed]}`);
  assert.strictEqual(at('12:00'), lunch, 'the lunch trades nothing');
  assert.strictEqual(evening, closed, 'nothing after the close');
  const day = loaded.rankings.HSI.turnover * 10 ** item.precision;
  assert.ok(Math.abs(closed - day) <= day * 0.1, `a day's ${closed} against the fixture's ${day}`);
});
