'use strict';
// The accounts the stand-in gateways keep: a fill moves positions, cash, buying power and margin
// by the plain arithmetic fixture_world.js states, the pushes carry the account's records whole,
// and the query answers after a fill are the moved account. The figures are worked out here from
// the fixture, never read back from the book.
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { spawn } = require('child_process');
const protobuf = require('protobufjs');
const WebSocket = require('ws');
const { io } = require('socket.io-client');
const world = require('./fixture_world');

const fixture = world.load();
// This month's contract by HKFE's own code, its year's digit its own (HSIF7 in January 2027).
const HSI_MONTH = world.dated({ code: 'HSI@hkfe' }).code;
const trade = fixture.trade;
const hsi = fixture.instruments.find((i) => i.internal === HSI_MONTH);
const eurusd = fixture.instruments.find((i) => i.code === 'EURUSD');
const hkdBalance = (reply) => reply.balances.find((b) => b.account === 'F1001' && b.currency === 'HKD');

test('a futures fill adds to the held side, closes the other side first and moves the balance', () => {
  const heldHsi = trade.futuresReplies.QueryPositionSummaryRsp.positions.find((p) => p.instr_code === HSI_MONTH);
  const rate = Number(trade.futures.F1001.margin_rate);
  const before = hkdBalance(world.forAccount(trade.futuresReplies.QueryFutureBalanceRsp, 'F1001'));
  const sum = trade.futuresReplies.QueryFutureBalanceRsp.sum_balance;
  const rows = [
    { name: 'a buy adds to the long: weighted average, margin held', direct: 'BUY', vol: 2, price: 19810,
      position: heldHsi.position + 2, average: (19800 * 2 + 19810 * 2) / 4, profit: 0, margin: 19810 * hsi.multiplier * 2 * rate },
    { name: 'a sell closes the long at a profit, the average stays', direct: 'SELL', vol: 1, price: 19900,
      position: heldHsi.position - 1, average: 19800, profit: (19900 - 19800) * 1 * hsi.multiplier, margin: 0 },
    { name: 'a sell past the long opens a short at its price', direct: 'SELL', vol: 3, price: 19700,
      position: 1, average: 19700, direct_left: 'SELL', profit: (19700 - 19800) * 2 * hsi.multiplier,
      margin: 19700 * hsi.multiplier * 1 * rate },
  ];
  for (const row of rows) {
    const book = world.accountBook(fixture);
    const pushes = book.observe('futures', 'F1001', [
      [261, 'MatchInfo', { account: 'F1001', exchange: 'HKFE', instr_code: HSI_MONTH, direct: row.direct, precision: 0,
        vol: row.vol, price: String(row.price), order_no: 'X-1', match_no: 'XM-1' }],
      [262, 'FutureBalance', { account: 'F1001', currency: 'HKD', precision: 2 }],
    ]);
    assert.deepStrictEqual(pushes.map(([type]) => type), [261, 266, 262], row.name);
    const position = pushes[1][2];
    assert.strictEqual(position.position, row.position, row.name);
    assert.strictEqual(Number(position.average), row.average, row.name);
    assert.strictEqual(position.direct, row.direct_left || 'BUY', row.name);
    const after = hkdBalance(book.futuresReply('F1001', 'QueryFutureBalanceRsp'));
    const cents = (v) => Math.round(v * 100);
    assert.strictEqual(Number(after.balance), Number(before.balance) + cents(row.profit), row.name);
    assert.strictEqual(Number(after.close_profit), cents(row.profit), row.name);
    assert.strictEqual(Number(after.initial_margin || 0), cents(row.margin), row.name);
    assert.strictEqual(Number(after.available), cents(row.profit - row.margin), row.name);
    assert.deepStrictEqual(pushes[2][2], after, `${row.name}: the fund push is the balance whole`);
    const total = book.futuresReply('F1001', 'QueryFutureBalanceRsp').sum_balance;
    assert.strictEqual(Number(total.balance), Number(sum.balance) + cents(row.profit), row.name);
    const listed = book.futuresReply('F1001', 'QueryPositionSummaryRsp').positions.filter((p) => p.instr_code === HSI_MONTH);
    assert.deepStrictEqual(listed.map((p) => [p.direct, p.position]), [[position.direct, row.position]], row.name);
  }
});

test('the free funds query values the positions at the world prices, as a server does for an account not logged in', () => {
  const book = world.accountBook(fixture);
  const reply = book.freeFuturesBalance('F1001');
  const positions = trade.futuresReplies.QueryPositionSummaryRsp.positions.filter((p) => p.position > 0);
  const hkd = hkdBalance(world.forAccount(trade.futuresReplies.QueryFutureBalanceRsp, 'F1001'));
  const profit = positions.reduce((sum, p) => {
    const i = fixture.instruments.find((x) => x.exchange === p.exchange && [x.code, x.internal].includes(p.instr_code));
    return sum + p.position * (i.price / 10 ** i.precision - Number(p.average) / 10 ** p.precision) * i.multiplier;
  }, 0);
  assert.ok(profit !== 0, 'the fixture positions stand off their averages');
  const shownHkd = hkdBalance(reply);
  assert.strictEqual(Number(shownHkd.position_profit), Math.round(profit * 100));
  assert.strictEqual(Number(shownHkd.equity), Number(hkd.balance) + Math.round(profit * 100));
  const sum = trade.futuresReplies.QueryFutureBalanceRsp.sum_balance;
  const rate = Number(hkd.exchange_rate) / 10 ** hkd.precision;
  assert.strictEqual(Number(reply.sum_balance.position_profit), Math.round(profit * rate * 100));
  assert.strictEqual(Number(reply.sum_balance.equity), Number(sum.balance) + Math.round(profit * rate * 100));
  // The logged-in query keeps the funds as booked.
  assert.strictEqual(book.futuresReply('F1001', 'QueryFutureBalanceRsp').sum_balance.equity, undefined);
});

test('a stock fill moves the holding, the cash and the buying power; a sell gives them back', () => {
  const start = trade.stockReplies.PortfolioRsp;
  const usd = trade.stockReplies.CcyEnqRsp.ccy.find((c) => c.ccy === 'USD').rate;
  const rows = [
    { name: 'a buy of a held SEHK stock', code: '00700', exchange: 'SEHK', bs: 'BUY', qty: 100, price: 350.2, ccy: 'HKD', rate: 1 },
    { name: 'a buy of a US stock in USD', code: 'AAPL', exchange: 'NASDAQ', bs: 'BUY', qty: 5, price: 230.1, ccy: 'USD', rate: usd },
    { name: 'a sell of part of a holding', code: 'AAPL', exchange: 'NASDAQ', bs: 'SELL', qty: 5, price: 229.87, ccy: 'USD', rate: usd },
  ];
  for (const row of rows) {
    const book = world.accountBook(fixture);
    const order = { client_acc_code: 'S2001', order_no: 'N-1', product_code: row.code, exchange_code: row.exchange,
      bs_flag: row.bs, price: row.price, qty: row.qty };
    // The trade push carries the order's executed quantity so far: told twice, it fills once.
    const filled = { ...order, order_status: 'FEX', exec_qty: row.qty, exec_price: row.price };
    book.observe('stock', 'S2001', [[5, 'QryClientOrderSubRsp', { ...order, order_status: 'QUEUED' }],
      [6, 'QryClientOrderSubRsp', filled], [6, 'QryClientOrderSubRsp', filled]]);
    const portfolio = book.stockReply('S2001', 'PortfolioRsp');
    const held = start.product.find((p) => p.product_code === row.code);
    const product = portfolio.product.find((p) => p.product_code === row.code);
    const sign = row.bs === 'BUY' ? 1 : -1;
    assert.strictEqual(product.qty, held.qty + sign * row.qty, row.name);
    assert.strictEqual(product.avail_sell_qty, held.avail_sell_qty + sign * row.qty, row.name);
    const average = row.bs === 'BUY' ? (held.avg_cost * held.qty + row.price * row.qty) / (held.qty + row.qty) : held.avg_cost;
    assert.ok(Math.abs(product.avg_cost - average) < 1e-6, `${row.name}: ${product.avg_cost} ${average}`);
    const cash = (p) => p.cash.find((c) => c.ccy === row.ccy).amt;
    assert.ok(Math.abs(cash(portfolio) - (cash(start) - sign * row.price * row.qty)) < 0.005, row.name);
    assert.ok(Math.abs(portfolio.avail_pp - (start.avail_pp - sign * row.price * row.qty * row.rate)) < 0.005, row.name);
    const orders = book.stockReply('S2001', 'QryClientOrderRsp').orders.filter((o) => o.order_no === 'N-1');
    assert.deepStrictEqual(orders.map((o) => [o.order_status, o.exec_qty, o.product_code]), [['FEX', row.qty, row.code]], row.name);
    const trades = book.stockReply('S2001', 'QryClientTradeRsp').orders.filter((o) => o.order_no === 'N-1');
    assert.strictEqual(trades.length, 1, row.name);
  }
});

test('a working stock order holds its amount or quantity until it fills or ends; the fixture\'s own are held already', () => {
  const start = trade.stockReplies.PortfolioRsp;
  const usd = trade.stockReplies.CcyEnqRsp.ccy.find((c) => c.ccy === 'USD').rate;
  const fixtureBuy = trade.stockReplies.QryClientOrderRsp.orders.find((o) => o.order_status === 'QUEUED' && o.bs_flag === 'BUY'
    && o.exchange_code === 'SEHK');
  const order = (fields) => ({ client_acc_code: 'S2001', order_no: 'N-1', order_status: 'QUEUED', ...fields });
  const tencent = { product_code: '00700', exchange_code: 'SEHK' };
  const apple = { product_code: 'AAPL', exchange_code: 'NASDAQ' };
  const rows = [
    { name: 'a working buy holds its amount', push: order({ ...tencent, bs_flag: 'BUY', price: 350.2, qty: 200 }),
      pp: -350.2 * 200, sell: {} },
    { name: 'a working US buy holds its amount at the USD rate', push: order({ ...apple, bs_flag: 'BUY', price: 230, qty: 3 }),
      pp: -230 * 3 * usd, sell: {} },
    { name: 'a working sell holds its quantity', push: order({ ...tencent, bs_flag: 'SELL', price: 400, qty: 100 }),
      pp: 0, sell: { '00700': -100 } },
    { name: 'a part-filled sell holds what is outstanding', push: order({ ...apple, bs_flag: 'SELL', price: 250, qty: 20,
      exec_qty: 5, outstand_qty: 15, order_status: 'PEX' }), pp: 0, sell: { AAPL: -15 } },
    { name: 'a cancelled buy holds nothing', push: order({ ...tencent, bs_flag: 'BUY', price: 350.2, qty: 200, order_status: 'CAN' }),
      pp: 0, sell: {} },
    { name: 'the fixture\'s working buy cancelled frees its amount', push: { ...fixtureBuy, client_acc_code: 'S2001', order_status: 'CAN' },
      pp: fixtureBuy.price * fixtureBuy.qty, sell: {} },
  ];
  for (const row of rows) {
    const book = world.accountBook(fixture);
    book.observe('stock', 'S2001', [[5, 'QryClientOrderSubRsp', row.push]]);
    const portfolio = book.stockReply('S2001', 'PortfolioRsp');
    assert.ok(Math.abs(portfolio.avail_pp - (start.avail_pp + row.pp)) < 0.005, `${row.name}: ${portfolio.avail_pp}`);
    for (const held of start.product) {
      const product = portfolio.product.find((p) => p.product_code === held.product_code);
      assert.deepStrictEqual([product.qty, product.avail_sell_qty],
        [held.qty, held.avail_sell_qty + (row.sell[held.product_code] || 0)], `${row.name}: ${held.product_code}`);
    }
  }
  // Filled, a working buy's hold gives way to what it cost: at the market's price when it met one.
  const book = world.accountBook(fixture);
  book.observe('stock', 'S2001', [[5, 'QryClientOrderSubRsp', order({ ...tencent, bs_flag: 'BUY', price: 1000.5, qty: 100 })]]);
  book.observe('stock', 'S2001', book.fillPushes('stock', 'N-1', new Date(), 380.2).pushes);
  const portfolio = book.stockReply('S2001', 'PortfolioRsp');
  assert.ok(Math.abs(portfolio.avail_pp - (start.avail_pp - 380.2 * 100)) < 0.005, `${portfolio.avail_pp}`);
  const cash = (p) => p.cash.find((c) => c.ccy === 'HKD').amt;
  assert.ok(Math.abs(cash(portfolio) - (cash(start) - 380.2 * 100)) < 0.005, `${cash(portfolio)}`);
});

test('an MT5 account floats by its positions: its profit is theirs and its figures follow from it', () => {
  const book = world.accountBook(fixture);
  const positions = book.mt5Reply('M3001', 'QueryPositionRsp').positions;
  const info = book.mt5Reply('M3001', 'ClientBalanceRsp').account_info;
  const profit = Math.round(positions.reduce((sum, p) => sum + Number(p.profit), 0) * 100) / 100;
  assert.strictEqual(info.profit, profit);
  assert.strictEqual(info.equity, Math.round((info.balance + profit) * 100) / 100);
  assert.strictEqual(info.margin_free, Math.round((info.equity - info.margin) * 100) / 100);
  assert.strictEqual(info.margin_level, Math.round(info.equity / info.margin * 100 * 100) / 100);
  assert.deepStrictEqual(info, trade.mt5Replies.ClientBalanceRsp.account_info, 'the fixture tells the same figures');
});

test('an MT5 deal opens a position with its margin, a deal of the other side closes it into the balance', () => {
  const info = trade.mt5Replies.ClientBalanceRsp.account_info;
  const leverage = Number(trade.mt5.M3001.leverage);
  const book = world.accountBook(fixture);
  const deal = (fields) => [602, 'PushClientTrade', { trade: { symbol: 'EURUSD', digits: 5, time: '1700000000', ...fields } }];
  const opened = book.observe('mt5', 'M3001', [deal({ deal: '1', order: '10', position_id: '77', volume: '1000', price: 1.1, action: 0 }),
    [603, 'PushClientPosition', { position: { position: '77', symbol: 'EURUSD' }, push_reason: 0 }]]);
  const margin = 0.1 * eurusd.multiplier * 1.1 / leverage;
  let balance = book.mt5Reply('M3001', 'ClientBalanceRsp').account_info;
  assert.ok(Math.abs(balance.margin - (info.margin + margin)) < 0.005, `${balance.margin}`);
  assert.strictEqual(balance.equity, info.equity);
  assert.ok(Math.abs(balance.margin_free - (info.equity - info.margin - margin)) < 0.005);
  assert.ok(Math.abs(balance.margin_level - info.equity / (info.margin + margin) * 100) < 0.005);
  const position = opened[1][2].position;
  assert.deepStrictEqual([position.position, position.volume, position.price_open, position.action, position.time_create],
    ['77', '1000', 1.1, 0, '1700000000'], 'the position push carries the position whole');
  const closed = book.observe('mt5', 'M3001', [deal({ deal: '2', order: '11', position_id: '77', volume: '1000', price: 1.1025, action: 1 }),
    [603, 'PushClientPosition', { position: { position: '77', symbol: 'EURUSD' }, push_reason: 2 }]]);
  balance = book.mt5Reply('M3001', 'ClientBalanceRsp').account_info;
  const profit = (1.1025 - 1.1) * 0.1 * eurusd.multiplier;
  assert.ok(Math.abs(balance.balance - (info.balance + profit)) < 0.005, `${balance.balance}`);
  assert.ok(Math.abs(balance.margin - info.margin) < 0.005);
  assert.ok(Math.abs(balance.equity - (info.balance + profit + info.profit)) < 0.005);
  assert.strictEqual(closed[1][2].push_reason, 2);
  assert.ok(!book.mt5Reply('M3001', 'QueryPositionRsp').positions.some((p) => p.position === '77'));
  assert.strictEqual(book.mt5Reply('M3001', 'QryClientTradeRsp').trades.length, trade.mt5Replies.QryClientTradeRsp.trades.length + 2);
});

test('a working order of each market is filled whole at its price by the fill pushes', () => {
  const book = world.accountBook(fixture);
  const futures = book.fillPushes('futures', 'O-B');
  assert.strictEqual(futures, null, 'no account is kept before one is asked for');
  book.futures('F1001');
  book.stock('S2001');
  book.mt5('M3001');
  const rows = [
    ['futures', 'O-B', [260, 261, 262]], ['futures', 'O-C', null], ['stock', 'SO-2', [5, 6]], ['stock', 'SO-3', null],
    ['mt5', '700', [601, 602, 603]],
  ];
  for (const [family, no, types] of rows) {
    const fill = book.fillPushes(family, no);
    assert.deepStrictEqual(fill && fill.pushes.map(([type]) => type), types, `${family} ${no}`);
  }
  const pushes = book.observe('futures', 'F1001', book.fillPushes('futures', 'O-B').pushes);
  const order = trade.futuresReplies.QueryOrderRsp.orders.find((o) => o.order_no === 'O-B');
  const short = pushes.find(([type]) => type === 266)[2];
  // O-B sells 2 against the long of 2: the long is closed.
  assert.deepStrictEqual([short.instr_code, short.position], [HSI_MONTH, 0]);
  const listed = book.futuresReply('F1001', 'QueryOrderRsp').orders.find((o) => o.order_no === 'O-B');
  assert.deepStrictEqual([listed.state, listed.match_qty, listed.price], ['FINISHED', order.vol, order.price]);
  assert.ok(book.futuresReply('F1001', 'QueryMatchRsp').matchs.some((m) => m.order_no === 'O-B' && m.match_data_time));
  book.observe('mt5', 'M3001', book.fillPushes('mt5', '700').pushes);
  assert.ok(!book.mt5Reply('M3001', 'QryClientOrderRsp').orders.some((o) => o.order === '700'), 'a filled order is no longer working');
});

test('an order push carries the order whole: what it changes over what the account holds', () => {
  const book = world.accountBook(fixture);
  const rows = [
    ['futures', 'F1001', [260, 'FutureOrderInfo', { account: 'F1001', order_no: 'O-A', price: '19790', vol: 1, state: 'QUEUED' }],
      (o) => [o.instr_code, o.direct, o.order_type, o.price, o.insert_time.endsWith('09:31:05')], ['HSIC5', 'BUY', 'LIMIT', '19790', true]],
    ['stock', 'S2001', [5, 'QryClientOrderSubRsp', { client_acc_code: 'S2001', order_no: 'SO-2', order_status: 'CAN' }],
      (o) => [o.product_code, o.bs_flag, o.price, o.qty, o.order_status], ['00700', 'BUY', 350.2, 200, 'CAN']],
    ['mt5', 'M3001', [601, 'PushClientOrder', { order: { order: '701', symbol: 'USDJPY', state: 2 } }],
      (o) => [o.order.type, o.order.volume_intial, o.order.state], [3, '10000', 2]],
  ];
  for (const [family, account, push, fields, want] of rows) {
    const [sent] = book.observe(family, account, [push]);
    assert.deepStrictEqual(fields(sent[2]), want, family);
  }
  assert.ok(!book.mt5Reply('M3001', 'QryClientOrderRsp').orders.some((o) => o.order === '701'), 'a cancelled order is no longer working');
  const [placed] = book.observe('futures', 'F1001', [[260, 'FutureOrderInfo', { account: 'F1001', order_no: 'N-1', state: 'QUEUED' }]]);
  assert.match(placed[2].insert_time, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/, 'a new order gets the time it came');
});

// ---- over the wire ----

function start(script, args) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(__dirname, script), ...args], { stdio: ['pipe', 'pipe', 'inherit'] });
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /listening (\d+)/.exec(text);
      if (m) resolve({ child, port: Number(m[1]) });
    });
    child.on('exit', (code) => reject(new Error(`${script} ended ${code}`)));
  });
}

const protoRoot = path.join(__dirname, '..', '..', 'proto');
const root = new protobuf.Root();
root.resolvePath = (origin, target) => {
  for (const folder of ['Trade/esunny', 'Trade/ayers', 'Trade/mt5', 'quote']) {
    const candidate = path.join(protoRoot, folder, path.basename(target));
    if (require('fs').existsSync(candidate)) return candidate;
  }
  return target;
};
root.loadSync(['trade_msg_def.proto', 'ayers_data.proto', 'mt5_msg.proto'], { keepCase: true });
const asObject = { longs: String, enums: String, defaults: false };
function carrierOf(pkg, type, name, json) {
  const Carrier = root.lookupType(`${pkg}.TradeMsgCarrier`);
  const inner = root.lookupType(`${pkg}.${name}`);
  return Buffer.from(Carrier.encode(Carrier.fromObject({ series_id: String(type), type,
    data: inner.encode(inner.fromObject(json)).finish() })).finish());
}
function decodeCarrier(pkg, bytes) {
  const carrier = root.lookupType(`${pkg}.TradeMsgCarrier`).decode(bytes);
  return { type: carrier.type, data: carrier.data, ret: carrier.ret };
}
const inner = (name, data) => root.lookupType(name).toObject(root.lookupType(name).decode(data), asObject);
// Collects what arrives; next(type) waits for the next message of that type.
function inbox() {
  const got = [];
  const waiters = [];
  return {
    put(message) {
      got.push(message);
      for (const w of waiters.splice(0)) w();
    },
    async next(type, timeoutMs = 5000) {
      const end = Date.now() + timeoutMs;
      for (;;) {
        const at = got.findIndex((m) => m.type === type);
        if (at >= 0) return got.splice(at, 1)[0];
        if (Date.now() > end) throw new Error(`no message of type ${type}`);
        await new Promise((resolve) => { waiters.push(resolve); setTimeout(resolve, 100); });
      }
    },
  };
}

test('OMS stand-in: an order that fills moves the position and the margin the queries answer', async () => {
  const { child, port } = await start('oms_gateway.js', ['--fixtures']);
  const pkg = 'norva.trade_gateway';
  try {
    const socket = new WebSocket(`ws://127.0.0.1:${port}`);
    await new Promise((resolve) => socket.on('open', resolve));
    const box = inbox();
    socket.on('message', (data) => box.put(decodeCarrier(pkg, data)));
    const ask = async (type, name, json, replyName) => {
      socket.send(carrierOf(pkg, type, name, json));
      return inner(`${pkg}.${replyName}`, (await box.next(type === 157 ? 168 : type + 1)).data);
    };
    const session = (await ask(103, 'UsrLoginReq', { account: 'F1001', pwd: trade.password }, 'UsrLoginRsp')).session_id;
    const query = { account: 'F1001', session_id: session };
    const before = await ask(124, 'QueryFutureBalanceReq', query, 'QueryFutureBalanceRsp');
    // An order past the account's available margin is refused with the back end's 1001, taking nothing.
    const huge = { ...query, exchange: 'HKFE', instr_code: HSI_MONTH, direct: 'BUY', precision: 0, order_type: 'LIMIT',
      price: '19810', vol: 123456789 };
    socket.send(carrierOf(pkg, 190, 'InsertOrderReq', huge));
    const refused = (await box.next(191)).ret;
    assert.deepStrictEqual([refused.code, refused.gts_errcode, refused.msg], [9990, 1001, '保证金不足']);
    child.stdin.write('["orders", "queued"]\n');
    await new Promise((resolve) => setTimeout(resolve, 200));
    await ask(190, 'InsertOrderReq', { ...query, exchange: 'HKFE', instr_code: HSI_MONTH, direct: 'BUY', precision: 0,
      order_type: 'LIMIT', price: '19810', vol: 2 }, 'InsertOrderRsp');
    const queued = inner(`${pkg}.FutureOrderInfo`, (await box.next(260)).data);
    assert.strictEqual(queued.state, 'QUEUED');
    child.stdin.write(`["fill", "${queued.order_no}"]\n`);
    const finished = inner(`${pkg}.FutureOrderInfo`, (await box.next(260)).data);
    assert.deepStrictEqual([finished.order_no, finished.state, finished.instr_code, finished.direct], [queued.order_no, 'FINISHED', HSI_MONTH, 'BUY']);
    const match = inner(`${pkg}.MatchInfo`, (await box.next(261)).data);
    assert.deepStrictEqual([match.vol, match.price], ['2', '19810']);
    const pushed = inner(`${pkg}.PositionInfo`, (await box.next(266)).data);
    const fund = inner(`${pkg}.FutureBalance`, (await box.next(262)).data);
    const held = trade.futuresReplies.QueryPositionSummaryRsp.positions.find((p) => p.instr_code === HSI_MONTH);
    const margin = 19810 * hsi.multiplier * 2 * trade.futures.F1001.margin_rate * 100;
    assert.deepStrictEqual([pushed.position, pushed.average], [held.position + 2, String((19800 * held.position + 19810 * 2) / (held.position + 2))]);
    assert.strictEqual(fund.initial_margin, String(margin));
    assert.strictEqual(fund.balance, hkdBalance(before).balance);
    const positions = await ask(128, 'QueryPositionSummaryReq', query, 'QueryPositionSummaryRsp');
    assert.strictEqual(positions.positions.find((p) => p.instr_code === HSI_MONTH).position, held.position + 2);
    const after = await ask(124, 'QueryFutureBalanceReq', query, 'QueryFutureBalanceRsp');
    assert.strictEqual(hkdBalance(after).initial_margin, String(margin));
    assert.strictEqual(after.sum_balance.initial_margin, String(margin));
    const orders = await ask(126, 'QueryOrderReq', query, 'QueryOrderRsp');
    assert.strictEqual(orders.orders.find((o) => o.order_no === queued.order_no).state, 'FINISHED');
    assert.strictEqual(orders.orders.length, trade.futuresReplies.QueryOrderRsp.orders.length + 1);
    const matchs = await ask(132, 'QueryMatchReq', query, 'QueryMatchRsp');
    assert.strictEqual(matchs.matchs.length, trade.futuresReplies.QueryMatchRsp.matchs.length + 1);
    socket.close();
  } finally {
    child.kill();
  }
});

test('trade stand-in: a stock order fills into the portfolio, an MT5 market order into the margin', async () => {
  const { child, port } = await start('trade_gateway.js', ['--fixtures', '--auth', 'none']);
  const connect = (nsp) => io(`http://127.0.0.1:${port}${nsp}`, { transports: ['websocket'], forceNew: true });
  const stock = connect('/stock');
  const mt5 = connect('/mt5');
  try {
    const boxes = {};
    for (const [socket, pkg] of [[stock, 'norva.ayers_gateway'], [mt5, 'norva.mt5']]) {
      const box = inbox();
      boxes[pkg] = box;
      socket.on('trdRsp', (bytes) => box.put(decodeCarrier(pkg, Buffer.from(bytes))));
      socket.on('trdNotice', (bytes) => box.put({ ...decodeCarrier(pkg, Buffer.from(bytes)), push: true }));
      await new Promise((resolve) => socket.on('connect', resolve));
    }
    const ask = async (socket, pkg, type, name, json, replyName) => {
      socket.emit('trdCmd', carrierOf(pkg, type, name, json));
      return inner(`${pkg}.${replyName}`, (await boxes[pkg].next(type + 1)).data);
    };
    const ag = 'norva.ayers_gateway';
    const login = await ask(stock, ag, 104, 'ClientAuthReq', { client_acc_code: 'S2001', pwd: trade.password }, 'ClientAuthRsp');
    const who = { client_acc_code: 'S2001', session_no: login.session_no };
    // The markets held at the fixture's prices: a limit at 00700's best ask fills at once there, a
    // market buy of EURUSD opens at its price.
    const tencent = fixture.instruments.find((i) => i.code === '00700');
    const fxMarket = eurusd.price / 10 ** eurusd.precision;
    child.stdin.write(`${JSON.stringify(['market', '/stock', '00700', tencent.price / 10 ** tencent.precision])}\n`);
    child.stdin.write(`${JSON.stringify(['market', '/mt5', 'EURUSD', fxMarket])}\n`);
    await new Promise((resolve) => setTimeout(resolve, 200));
    const market = require('./fixture_world').worldMarket(fixture);
    market.hold('SEHK:00700', tencent.price);
    const price = market.best('SEHK:00700').ask / 10 ** tencent.precision;
    const amount = price * 100;
    await ask(stock, ag, 404, 'OrderActionAddReq', { ...who, product_code: '00700', exchange_code: 'SEHK', bs_flag: 'BUY',
      price, qty: 100 }, 'OrderActionRsp');
    await boxes[ag].next(6);
    const portfolio = await ask(stock, ag, 504, 'PortfolioReq', who, 'PortfolioRsp');
    const start0 = trade.stockReplies.PortfolioRsp;
    const held = start0.product.find((p) => p.product_code === '00700');
    assert.strictEqual(portfolio.product.find((p) => p.product_code === '00700').qty, held.qty + 100);
    assert.ok(Math.abs(portfolio.avail_pp - (start0.avail_pp - amount)) < 0.005, `${portfolio.avail_pp}`);
    assert.ok(Math.abs(portfolio.cash.find((c) => c.ccy === 'HKD').amt - (5000 - amount)) < 0.005);

    const m = 'norva.mt5';
    const session = (await ask(mt5, m, 100, 'ClientLoginReq', { client_acc_code: 'M3001', password: trade.password }, 'ClientLoginRsp')).session_no;
    const me = { client_acc_code: 'M3001', session_no: session };
    // A market buy opens at the market, whatever price it carries.
    await ask(mt5, m, 404, 'OrderAddReq', { ...me, symbol: 'EURUSD', type: 'OP_BUY', volume: '1000', price_order: 1.0826 }, 'DealResultRsp');
    const position = inner(`${m}.PushClientPosition`, (await boxes[m].next(603)).data).position;
    assert.deepStrictEqual([position.symbol, position.volume, position.price_open], ['EURUSD', '1000', fxMarket]);
    const balance = (await ask(mt5, m, 510, 'ClientBalanceReq', me, 'ClientBalanceRsp')).account_info;
    const info = trade.mt5Replies.ClientBalanceRsp.account_info;
    const margin = 0.1 * eurusd.multiplier * fxMarket / trade.mt5.M3001.leverage;
    assert.ok(Math.abs(balance.margin - (info.margin + margin)) < 0.005, `${balance.margin}`);
    const positions = (await ask(mt5, m, 504, 'QueryPositionReq', me, 'QueryPositionRsp')).positions;
    assert.strictEqual(positions.length, trade.mt5Replies.QueryPositionRsp.positions.length + 1);
  } finally {
    stock.close();
    mt5.close();
    child.kill();
  }
});

// A modify is kept by both futures gateways: a cancel after it tells the order as it stands (its
// new price and quantity), its contract and side as placed.
test('futures stand-ins: the cancel after a modify carries the modified order', async () => {
  const pkg = 'norva.trade_gateway';
  const overWebSocket = async (port, box) => {
    const socket = new WebSocket(`ws://127.0.0.1:${port}`);
    await new Promise((resolve) => socket.on('open', resolve));
    socket.on('message', (data) => box.put(decodeCarrier(pkg, data)));
    return { send: (bytes) => socket.send(bytes), close: () => socket.close() };
  };
  const overSocketIo = async (port, box) => {
    const socket = io(`http://127.0.0.1:${port}/futures`, { transports: ['websocket'], forceNew: true });
    socket.on('trdRsp', (bytes) => box.put(decodeCarrier(pkg, Buffer.from(bytes))));
    socket.on('trdNotice', (bytes) => box.put(decodeCarrier(pkg, Buffer.from(bytes))));
    await new Promise((resolve) => socket.on('connect', resolve));
    return { send: (bytes) => socket.emit('trdCmd', bytes), close: () => socket.close() };
  };
  const roads = [
    { name: 'OMS gateway', script: 'oms_gateway.js', args: ['--fixtures'], link: overWebSocket },
    { name: 'socket.io gateway', script: 'trade_gateway.js', args: ['--fixtures', '--auth', 'none'], link: overSocketIo },
  ];
  for (const road of roads) {
    const { child, port } = await start(road.script, road.args);
    const box = inbox();
    const link = await road.link(port, box);
    try {
      const ask = async (type, name, json, replyName) => {
        link.send(carrierOf(pkg, type, name, json));
        return inner(`${pkg}.${replyName}`, (await box.next(type + 1)).data);
      };
      const order = async () => inner(`${pkg}.FutureOrderInfo`, (await box.next(260)).data);
      const session = (await ask(103, 'UsrLoginReq', { account: 'F1001', pwd: trade.password }, 'UsrLoginRsp')).session_id;
      const who = { account: 'F1001', session_id: session };
      child.stdin.write('["orders", "queued"]\n');
      await new Promise((resolve) => setTimeout(resolve, 200));
      const terms = { ...who, exchange: 'HKFE', instr_code: HSI_MONTH, direct: 'BUY', precision: 0, order_type: 'LIMIT' };
      await ask(190, 'InsertOrderReq', { ...terms, price: '19810', vol: 1 }, 'InsertOrderRsp');
      const placed = await order();
      await ask(194, 'ModOrderReq', { account: 'F1001', order_no: placed.order_no,
        orderReq: { ...terms, price: '19790', vol: 2 } }, 'ModOrderRsp');
      const modified = await order();
      await ask(192, 'CancelOrderReq', { ...who, order_no: placed.order_no }, 'CancelOrderRsp');
      const cancelled = await order();
      for (const [what, got, state] of [['modify', modified, 'QUEUED'], ['cancel', cancelled, 'CANCELED']]) {
        assert.deepStrictEqual([got.order_no, got.state, got.instr_code, got.direct, String(got.price), String(got.vol)],
          [placed.order_no, state, HSI_MONTH, 'BUY', '19790', '2'], `${road.name}: ${what}`);
      }
    } finally {
      link.close();
      child.kill();
    }
  }
});

// ---- MT5: one rate, one margin, the deals told as booked ----

const mt5Positions = trade.mt5Replies.QueryPositionRsp.positions;
const fxItem = (symbol) => fixture.instruments.find((i) => i.exchange === 'FX' && i.code === symbol);
const lotsOf = (volume) => Number(volume) / 10000;
const toCents = (v) => Math.round(v * 100) / 100;
// A position's profit as its row reckons it: the move to the price it closes at x lots x contract
// size x its rate_profit.
const rowProfit = (p, bid, ask, volume = p.volume) => toCents((p.action === 0 ? bid - p.price_open : p.price_open - ask)
  * lotsOf(volume) * p.contract_size * p.rate_profit);
const closingDeal = (p, volume, price, fields = {}) => [602, 'PushClientTrade', { trade: { deal: `C-${p.position}`, order: '1',
  symbol: p.symbol, position_id: p.position, volume: String(volume), price, action: p.action === 0 ? 1 : 0, entry: 1,
  digits: p.digits, time: '1700000000', ...fields } }];

test('the fixture\'s MT5 margin is its positions\' at the account\'s leverage, and a close frees its share', () => {
  const leverage = trade.mt5.M3001.leverage;
  // 0.57 EURUSD at 1.0812 (quoted in USD: x its price) and 1.20 USDJPY (based on USD): 616.28 + 1,200.00.
  const margin = (p) => lotsOf(p.volume) * fxItem(p.symbol).multiplier * (fxItem(p.symbol).currency === 'USD' ? p.price_open : 1) / leverage;
  const [eur, jpy] = ['600', '601'].map((no) => mt5Positions.find((p) => p.position === no));
  assert.deepStrictEqual([toCents(margin(eur)), toCents(margin(jpy))], [616.28, 1200]);
  assert.strictEqual(trade.mt5Replies.ClientBalanceRsp.account_info.margin, toCents(margin(eur) + margin(jpy)));
  const rows = [
    { name: 'USDJPY closed whole frees its 1,200.00', p: jpy, volume: jpy.volume, price: 150.003, left: margin(eur) },
    { name: '0.20 of the EURUSD freed in proportion', p: eur, volume: 2000, price: 1.09, left: margin(eur) * 0.37 / 0.57 + margin(jpy) },
  ];
  for (const row of rows) {
    const book = world.accountBook(fixture);
    assert.strictEqual(book.mt5Reply('M3001', 'ClientBalanceRsp').account_info.margin, toCents(margin(eur) + margin(jpy)), row.name);
    book.observe('mt5', 'M3001', [closingDeal(row.p, row.volume, row.price)]);
    const info = book.mt5Reply('M3001', 'ClientBalanceRsp').account_info;
    assert.ok(Math.abs(info.margin - row.left) < 0.006, `${row.name}: ${info.margin} for ${row.left}`);
    assert.strictEqual(info.margin_free, toCents(info.equity - info.margin), row.name);
  }
});

// M3001's USDJPY short 601, 1.20 lots opened at 151.250, held at 150.000 / 150.003: the row and the
// close dialog say (151.250 - 150.003) x 1.20 x 100,000 x its rate_profit = 989.36.
test('an MT5 close books what its row and dialog show, at the position\'s rate_profit: the equity stands', () => {
  const jpy = mt5Positions.find((p) => p.position === '601');
  const eur = mt5Positions.find((p) => p.position === '600');
  const quotes = { USDJPY: { bid: 150, ask: 150.003 }, EURUSD: { bid: 1.09, ask: 1.09002 } };
  const quoteOf = (symbol) => quotes[symbol];
  const shown = rowProfit(jpy, 150, 150.003);
  assert.strictEqual(shown, 989.36);
  const book = world.accountBook(fixture);
  const before = book.mt5Reply('M3001', 'ClientBalanceRsp', quoteOf).account_info;
  const floating = toCents(shown + rowProfit(eur, 1.09, 1.09002));
  assert.strictEqual(before.profit, floating, 'the account floats by its rows at these prices');
  const [told] = book.observe('mt5', 'M3001', [closingDeal(jpy, jpy.volume, 150.003)]);
  assert.strictEqual(told[2].trade.profit, shown, 'the deal tells the profit it booked');
  const after = book.mt5Reply('M3001', 'ClientBalanceRsp', quoteOf).account_info;
  assert.strictEqual(after.balance, toCents(trade.mt5Replies.ClientBalanceRsp.account_info.balance + shown));
  assert.strictEqual(after.equity, before.equity, 'no jump of the equity without a price move');
  assert.strictEqual(book.mt5Reply('M3001', 'QryClientTradeRsp').trades.slice(-1)[0].profit, shown, '当日成交 lists it so');
});

test('an MT5 deal is told with its position\'s stops; an opening deal books nothing', () => {
  const book = world.accountBook(fixture);
  const opening = [602, 'PushClientTrade', { trade: { deal: '1', order: '10', symbol: 'EURUSD', position_id: '77', volume: '1000',
    price: 1.09, action: 0, entry: 0, digits: 5, time: '1700000000', price_sl: 1.085, price_tp: 1.095 } }];
  const [opened] = book.observe('mt5', 'M3001', [opening]);
  assert.deepStrictEqual([opened[2].trade.profit, opened[2].trade.price_sl, opened[2].trade.price_tp], [0, 1.085, 1.095]);
  const position = book.mt5Reply('M3001', 'QueryPositionRsp').positions.find((p) => p.position === '77');
  assert.deepStrictEqual([position.price_sl, position.price_tp], [1.085, 1.095], 'the position holds the deal\'s stops');
  const [closed] = book.observe('mt5', 'M3001', [closingDeal(position, 1000, 1.0925)]);
  assert.deepStrictEqual([closed[2].trade.price_sl, closed[2].trade.price_tp], [1.085, 1.095], 'the close tells the position\'s');
  assert.strictEqual(closed[2].trade.profit, toCents((1.0925 - 1.09) * 0.1 * fxItem('EURUSD').multiplier));
  // A working order filled by the fill pushes: its deal and position carry the order's stops.
  book.observe('mt5', 'M3001', [[601, 'PushClientOrder', { order: { order: '88', symbol: 'EURUSD', type: 2, state: 1, digits: 5,
    volume_intial: '1000', price_order: 1.08, price_sl: 1.07, price_tp: 1.1 } }]]);
  const filled = book.observe('mt5', 'M3001', book.fillPushes('mt5', '88').pushes);
  const deal = filled.find(([type]) => type === 602)[2].trade;
  assert.deepStrictEqual([deal.price_sl, deal.price_tp], [1.07, 1.1]);
  const held = filled.find(([type]) => type === 603)[2].position;
  assert.deepStrictEqual([held.price_sl, held.price_tp], [1.07, 1.1]);
});

test('the MT5 account query tells its positions at the prices of its moment, never the fixture\'s pared by closes', () => {
  const eur = mt5Positions.find((p) => p.position === '600');
  const jpy = mt5Positions.find((p) => p.position === '601');
  const rows = [{ EURUSD: [1.0871, 1.0873], USDJPY: [150.5, 150.503] }, { EURUSD: [1.0801, 1.0804], USDJPY: [151.9, 151.903] }];
  const book = world.accountBook(fixture);
  // 0.20 of the EURUSD closed first: the account's profit is the rest's at each moment's prices.
  book.observe('mt5', 'M3001', [closingDeal(eur, 2000, 1.09)]);
  const left = { ...eur, volume: String(Number(eur.volume) - 2000) };
  for (const row of rows) {
    const quoteOf = (symbol) => ({ bid: row[symbol][0], ask: row[symbol][1] });
    const info = book.mt5Reply('M3001', 'ClientBalanceRsp', quoteOf).account_info;
    const profit = toCents(rowProfit(left, ...row.EURUSD) + rowProfit(jpy, ...row.USDJPY));
    assert.strictEqual(info.profit, profit, JSON.stringify(row));
    assert.strictEqual(info.equity, toCents(info.balance + profit));
    const listed = book.mt5Reply('M3001', 'QueryPositionRsp', quoteOf).positions;
    assert.deepStrictEqual(listed.map((p) => [p.position, p.price_current, p.profit]),
      [['600', row.EURUSD[0], rowProfit(left, ...row.EURUSD)], ['601', row.USDJPY[1], rowProfit(jpy, ...row.USDJPY)]]);
  }
});

// The closed positions of 历史订单: EURUSD 1.00 lot 1.08500 -> 1.09050 = 550.00; USDJPY short 0.50
// 151.900 -> 151.400, 25,000 yen at 151.400 = 165.13.
test('the MT5 history deals book their own arithmetic', () => {
  const deals = trade.mt5History.QryClientTradeRsp.trades.filter((d) => d.symbol);
  for (const close of deals.filter((d) => Number(d.volume_closed || 0) > 0)) {
    const open = deals.find((d) => d.position_id === close.position_id && String(d.entry || 0) === '0');
    const item = fxItem(close.symbol);
    const move = (close.price - open.price) * (open.action === 0 ? 1 : -1);
    const inUsd = item.currency === 'USD' ? 1 : 1 / close.price;
    assert.strictEqual(close.profit, toCents(move * lotsOf(close.volume_closed) * item.multiplier * inUsd), close.deal);
  }
  assert.deepStrictEqual(deals.filter((d) => d.profit).map((d) => d.profit), [550, 165.13]);
});

test('the fixture\'s working MT5 orders stand against the world\'s market at every moment of a week', () => {
  const market = world.worldMarket(fixture);
  const types = { 2: 'buy limit', 3: 'sell limit', 4: 'buy stop', 5: 'sell stop' };
  const start = Date.parse('2027-01-04T00:00:00+08:00');
  for (const order of trade.mt5Replies.QryClientOrderRsp.orders) {
    const key = `FX:${order.symbol}`;
    const unit = 10 ** fxItem(order.symbol).precision;
    let [low, high] = [Infinity, -Infinity];
    for (let ms = start; ms < start + 7 * 86400000; ms += 10000) {
      const { bid, ask } = market.forex(key, ms);
      const side = [2, 4].includes(order.type) ? ask : bid;
      [low, high] = [Math.min(low, side), Math.max(high, side)];
    }
    // A limit waits beyond the market (a buy under it, a sell over it), a stop short of it (a buy over).
    const stands = { 2: low / unit > order.price_order, 3: high / unit < order.price_order, 4: high / unit < order.price_order,
      5: low / unit > order.price_order }[order.type];
    assert.ok(stands, `${order.order}, a ${types[order.type]} at ${order.price_order}, meets ${order.symbol} at ${low / unit}-${high / unit}`);
  }
});
