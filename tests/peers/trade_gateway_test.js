'use strict';
// What the socket.io trade stand-in answers for the fixture accounts, as the broker's gateways
// would: refusals in the broker's own (Chinese) words, pushes that tell the whole order, numbers
// of new orders that no fixture order has, and no fill of an order without volume.
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { spawn } = require('child_process');
const protobuf = require('protobufjs');
const { io } = require('socket.io-client');
const world = require('./fixture_world').load();
// This month's contract by HKFE's own code, its year's digit its own (HSIF7 in January 2027).
const HSI_MONTH = require('./fixture_world').dated({ code: 'HSI@hkfe' }).code;
const { E, served, subscribe, slot, pinnedClock } = require('./quote_link');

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
const pkg = { '/futures': 'norva.trade_gateway', '/stock': 'norva.ayers_gateway', '/mt5': 'norva.mt5' };
const asObject = { longs: String, enums: Number, defaults: false };

function startGateway(env = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(__dirname, 'trade_gateway.js'), '--fixtures'],
      { stdio: ['pipe', 'pipe', 'inherit'], env: { ...process.env, ...env } });
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /listening (\d+)/.exec(text);
      if (m) resolve({ child, port: Number(m[1]), reports: () => text });
    });
    child.on('exit', (code) => reject(new Error(`trade_gateway.js ended ${code}`)));
  });
}

// One namespace of the gateway: requests out, replies and pushes decoded as they come.
async function connect(port, nsp) {
  const socket = io(`http://127.0.0.1:${port}${nsp}`, { transports: ['websocket'], forceNew: true });
  const carrierType = root.lookupType(`${pkg[nsp]}.TradeMsgCarrier`);
  const seen = [];
  const decode = (kind) => (bytes) => seen.push({ kind, carrier: carrierType.decode(Buffer.from(bytes)) });
  socket.on('trdRsp', decode('reply'));
  socket.on('trdNotice', decode('push'));
  await new Promise((resolve) => socket.on('connect', resolve));
  let series = 0;
  const inner = (carrier, name) => {
    const type = root.lookupType(`${pkg[nsp]}.${name}`);
    return type.toObject(type.decode(carrier.data || Buffer.alloc(0)), asObject);
  };
  return {
    // Sends the request; resolves with the reply carrier and the pushes that came with it.
    async send(type, name, json, pushCount = 0) {
      const message = root.lookupType(`${pkg[nsp]}.${name}`);
      series += 1;
      const from = seen.length;
      const carrier = carrierType.fromObject({ series_id: String(series), type,
        data: Buffer.from(message.encode(message.fromObject(json)).finish()) });
      socket.emit('trdCmd', Buffer.from(carrierType.encode(carrier).finish()));
      const deadline = Date.now() + 5000;
      for (;;) {
        const got = seen.slice(from);
        const reply = got.find((m) => m.kind === 'reply');
        const pushes = got.filter((m) => m.kind === 'push').map((m) => m.carrier);
        if (reply && pushes.length >= pushCount) {
          await new Promise((resolve) => setTimeout(resolve, 100));
          return { reply: reply.carrier, pushes: seen.slice(from).filter((m) => m.kind === 'push').map((m) => m.carrier) };
        }
        if (Date.now() > deadline) throw new Error(`no answer to ${name} on ${nsp}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
    },
    inner,
    // The pushes that came after mark(), once there are count of them.
    mark: () => seen.length,
    async pushesSince(from, count) {
      const deadline = Date.now() + 5000;
      for (;;) {
        const pushes = seen.slice(from).filter((m) => m.kind === 'push').map((m) => m.carrier);
        if (pushes.length >= count) return pushes;
        if (Date.now() > deadline) throw new Error(`${pushes.length} of ${count} pushes on ${nsp}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
    },
    close: () => socket.close(),
  };
}

// A control line to the gateway, answered by "done NAME".
function control(child, command) {
  return new Promise((resolve, reject) => {
    setTimeout(() => reject(new Error(`no done ${command[0]}`)), 5000);
    const seen = (chunk) => {
      if (String(chunk).includes(`done ${command[0]}`)) {
        child.stdout.off('data', seen);
        resolve();
      }
    };
    child.stdout.on('data', seen);
    child.stdin.write(`${JSON.stringify(command)}\n`);
  });
}

const password = world.trade.password;
const fixtureStockOrders = world.trade.stockReplies.QryClientOrderRsp.orders;
const fixtureMt5Orders = world.trade.mt5Replies.QryClientOrderRsp.orders;

// The world's market as the stand-ins share it, and 00700's book (its best ask and bid, HKD) with
// its last held at a price.
const worldMarket = require('./fixture_world').worldMarket(world);
const tencent = world.instruments.find((i) => i.code === '00700');
function tencentBook(price) {
  const unit = 10 ** tencent.precision;
  worldMarket.hold('SEHK:00700', Math.round(price * unit));
  const { ask, bid } = worldMarket.best('SEHK:00700');
  worldMarket.hold('SEHK:00700');
  return { ask: ask / unit, bid: bid / unit };
}

// A gateway and its stock namespace, trading 00700 for S2001, its last held at the fixture's price
// (the market control) unless `moving`.
async function tencentSession(t, moving = false, clock = null) {
  const { child, port, reports } = await startGateway(clock ? clock.env : {});
  t.after(() => child.kill());
  const stock = await connect(port, '/stock');
  t.after(() => stock.close());
  const market = tencent.price / 10 ** tencent.precision;
  if (!moving) await control(child, ['market', '/stock', '00700', market]);
  return {
    child, port, stock, reports, market, ...tencentBook(market),
    order: (carrier) => stock.inner(carrier, 'QryClientOrderSubRsp'),
    add: (bs_flag, price, qty, pushes) => stock.send(404, 'OrderActionAddReq', { client_acc_code: 'S2001',
      product_code: '00700', exchange_code: 'SEHK', bs_flag, price, qty, order_type: 'ENHANCED_PRICE_LMT_ODR',
      order_validity: 'GFD' }, pushes),
    portfolio: async () => stock.inner((await stock.send(504, 'PortfolioReq', { client_acc_code: 'S2001' })).reply,
      'PortfolioRsp'),
  };
}

test('a wrong trade password is refused in the broker\'s words, on every market', async (t) => {
  const { child, port } = await startGateway();
  t.after(() => child.kill());
  const cases = [
    ['/futures', 103, 'UsrLoginReq', { account: 'F1001', pwd: 'wrong' }],
    ['/stock', 104, 'ClientAuthReq', { client_acc_code: 'S2001', pwd: 'wrong' }],
    ['/mt5', 100, 'ClientLoginReq', { client_acc_code: 'M3001', password: 'wrong' }],
  ];
  for (const [nsp, type, name, json] of cases) {
    const link = await connect(port, nsp);
    const { reply } = await link.send(type, name, json);
    link.close();
    assert.notStrictEqual(reply.ret.code, 0, nsp);
    assert.match(reply.ret.msg, /密码/, `${nsp}: ${reply.ret.msg}`);
    assert.doesNotMatch(reply.ret.msg, /[A-Za-z]/, `${nsp}: ${reply.ret.msg}`);
  }
  // MT5 tells a wrong password by its own code (PASSWORD_ERROR).
  const mt5 = await connect(port, '/mt5');
  const { reply } = await mt5.send(100, 'ClientLoginReq', { client_acc_code: 'M3001', password: 'wrong' });
  mt5.close();
  assert.strictEqual(reply.ret.code, 9995);
});

// A trade-password change is answered as the futures OMS answers it, on the stock and the futures
// namespaces: a wrong old password refused (the securities gateway's error 3), the right one
// taken, the new password the later login's and the old one refused.
test('a trade-password change is answered: a wrong old password refused, the right one taken for the later logins', async (t) => {
  const { child, port } = await startGateway();
  t.after(() => child.kill());
  const cases = [
    { nsp: '/stock', change: [200, 'ChangePasswordReq', 'ChangePasswordRsp', (old, now) => ({ client_acc_code: 'S2001', old_pwd: old, new_pwd: now })],
      login: [104, 'ClientAuthReq', (pwd) => ({ client_acc_code: 'S2001', pwd })], account: 'client_acc_code' },
    { nsp: '/futures', change: [107, 'ModPassWordReq', 'ModPassWordRsp', (old, now) => ({ account: 'F1001', old_pwd: old, new_pwd: now })],
      login: [103, 'UsrLoginReq', (pwd) => ({ account: 'F1001', pwd })], account: 'account' },
  ];
  for (const { nsp, change: [type, name, reply, body], login: [loginType, loginName, loginBody], account } of cases) {
    const link = await connect(port, nsp);
    t.after(() => link.close());
    // The refusal's code: the carrier's (the securities gateway's error 3) or the reply's own ret.
    const changed = async (old, now) => {
      const { reply: carrier } = await link.send(type, name, body(old, now));
      if ((carrier.ret || {}).code) return carrier.ret.code;
      const inner = link.inner(carrier, reply);
      assert.strictEqual(inner[account], body(old, now)[account], `${nsp}: the reply names the account`);
      return (inner.ret || {}).code || 0;
    };
    const logsIn = async (pwd) => ((await link.send(loginType, loginName, loginBody(pwd))).reply.ret || {}).code || 0;
    assert.notStrictEqual(await changed('wrong', 'New#1234'), 0, `${nsp}: a wrong old password refused`);
    assert.strictEqual(await logsIn(password), 0, `${nsp}: the password unchanged by a refusal`);
    assert.strictEqual(await changed(password, 'New#1234'), 0, `${nsp}: the right old password taken`);
    assert.strictEqual(await logsIn('New#1234'), 0, `${nsp}: the new password logs in`);
    assert.notStrictEqual(await logsIn(password), 0, `${nsp}: the old one no more`);
  }
});

// A history query is answered with the fixture's rows of the dates asked, as a server leaves the
// others out: the stock, futures and MT5 orders and deals, each asked of days that hold some rows,
// none, and all.
test('a history query is answered with the rows of the dates asked', async (t) => {
  const { child, port } = await startGateway();
  t.after(() => child.kill());
  const hkDay = (back) => {
    const w = new Date(Date.now() + 8 * 3600000 - back * 86400000);
    return w.toISOString().slice(0, 10);
  };
  const [stock, futures, mt5] = await Promise.all(['/stock', '/futures', '/mt5'].map((nsp) => connect(port, nsp)));
  t.after(() => [stock, futures, mt5].forEach((l) => l.close()));
  const asks = {
    stock: (type, req, rsp) => async (from, to) => stock.inner((await stock.send(type, req,
      { client_acc_code: 'S2001', from_trade_date: from, to_trade_date: to })).reply, rsp).orders || [],
    futures: (type, req, rsp, list) => async (from, to) => futures.inner((await futures.send(type, req,
      { account: 'F1001', begin_date: from, end_date: to })).reply, rsp)[list] || [],
    mt5: (type, req, rsp, list) => async (from, to) => mt5.inner((await mt5.send(type, req,
      { client_acc_code: 'M3001', from_trade_date: from, to_trade_date: to })).reply, rsp)[list] || [],
  };
  // [what, its query, the days asked (days back from today), its rows in all, those of the days,
  // a row's day]
  const text = (field) => (r) => r[field].slice(0, 10);
  const epoch = (field) => (r) => new Date(Number(r[field]) * 1000 + 8 * 3600000).toISOString().slice(0, 10);
  const rows = [
    ['stock orders', asks.stock(506, 'MultiOrderReq', 'MultiOrderRsp'), [2, 1], 3, 2, text('create_time')],
    ['stock orders', asks.stock(506, 'MultiOrderReq', 'MultiOrderRsp'), [7, 0], 3, 3, text('create_time')],
    ['stock deals', asks.stock(508, 'MultiTradeReq', 'MultiTradeRsp'), [2, 2], 2, 0, text('create_time')],
    ['futures orders', asks.futures(134, 'QueryHisOrderReq', 'QueryHisOrderRsp', 'orders'), [7, 1], 2, 0, text('order_insert_time')],
    ['futures deals', asks.futures(136, 'QueryHisMatchReq', 'QueryHisMatchRsp', 'matchs'), [0, 0], 2, 2, text('match_date_time')],
    ['MT5 orders', asks.mt5(506, 'MultiOrderReq', 'QryClientOrderRsp', 'orders'), [2, 1], 3, 2, epoch('time_setup')],
    ['MT5 deals', asks.mt5(508, 'MultiTradeReq', 'QryClientTradeRsp', 'trades'), [2, 2], 4, 2, epoch('time')],
  ];
  for (const [what, ask, [back, upTo], all, kept, dayOf] of rows) {
    const [from, to] = [hkDay(back), hkDay(upTo)];
    const answered = await ask(from, to);
    const everything = await ask('', '');
    assert.strictEqual(everything.length, all, `${what}: every row when no dates are asked`);
    assert.strictEqual(answered.length, kept, `${what} of ${from}..${to}: ${answered.map(dayOf)}`);
    assert.deepStrictEqual(answered, everything.filter((r) => dayOf(r) >= from && dayOf(r) <= to), `${what} of ${from}..${to}`);
  }
});

test('a namespace told to refuse logins refuses the right password as a wrong one, the others log in', async (t) => {
  const { child, port } = await startGateway();
  t.after(() => child.kill());
  await control(child, ['refuse', '/mt5', true]);
  const login = async (nsp, type, name, json) => {
    const link = await connect(port, nsp);
    const { reply } = await link.send(type, name, json);
    link.close();
    return reply.ret.code || 0;
  };
  const mt5 = () => login('/mt5', 100, 'ClientLoginReq', { client_acc_code: 'M3001', password });
  assert.strictEqual(await mt5(), 9995);
  assert.strictEqual(await login('/stock', 104, 'ClientAuthReq', { client_acc_code: 'S2001', pwd: password }), 0);
  await control(child, ['refuse', '/mt5', false]);
  assert.strictEqual(await mt5(), 0);
});

test('stock pushes tell the whole order: a new one numbered apart from the fixture\'s, a cancel and a modify of a fixture order', async (t) => {
  const { stock, ask, order, add } = await tencentSession(t);

  // At the book's ask: filled as it comes.
  const placed = await add('BUY', ask, 100, 2);
  const [queued, filled] = placed.pushes.map(order);
  assert.ok(queued.order_no && !fixtureStockOrders.some((o) => o.order_no === queued.order_no), queued.order_no);
  const today = /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/;
  for (const push of [queued, filled]) {
    assert.strictEqual(push.order_no, queued.order_no);
    assert.match(push.create_time, today);
    assert.strictEqual(push.order_type, 4, 'ENHANCED_PRICE_LMT_ODR');
    assert.strictEqual(push.product_code, '00700');
    assert.strictEqual(push.qty, 100);
  }
  assert.strictEqual(filled.exec_qty, 100);
  assert.strictEqual(filled.exec_price, ask);

  const working = fixtureStockOrders.find((o) => o.order_status === 'QUEUED' && o.exchange_code === 'SEHK');
  const modified = order((await stock.send(408, 'OrderActionUpdateReq', { client_acc_code: 'S2001',
    order_no: working.order_no, price: 349.8, qty: working.qty }, 1)).pushes[0]);
  assert.deepStrictEqual([modified.order_no, modified.product_code, modified.bs_flag, modified.price, modified.qty,
    modified.create_time, modified.order_type],
  [working.order_no, working.product_code, 1, 349.8, working.qty, working.create_time, 4]);

  const cancelled = order((await stock.send(406, 'OrderActionCancelReq', { client_acc_code: 'S2001',
    order_no: working.order_no }, 1)).pushes[0]);
  assert.deepStrictEqual([cancelled.order_no, cancelled.product_code, cancelled.bs_flag, cancelled.price,
    cancelled.qty, cancelled.order_status],
  [working.order_no, working.product_code, 1, 349.8, working.qty, 8]);

  // A US order's modify (its request has no pre-market field) leaves the order's own flag.
  const us = fixtureStockOrders.find((o) => o.order_status === 'QUEUED' && o.exchange_code === 'NASDAQ');
  const kept = order((await stock.send(408, 'OrderActionUpdateReq', { client_acc_code: 'S2001',
    order_no: us.order_no, price: us.price, qty: us.qty }, 1)).pushes[0]).extended_trading;
  assert.strictEqual(kept, us.extended_trading === 'EXTENDED_TRADING_Y' ? 1 : 2);
});

test('a stock limit the market has not reached stays working, is modified and cancelled; the market or the fill control fills it at its price', async (t) => {
  const session = await tencentSession(t);
  const { child, stock, market, ask, order } = session;
  const working = async () => stock.inner((await stock.send(500, 'ClientOrderReq', { client_acc_code: 'S2001' })).reply,
    'QryClientOrderRsp').orders.filter((o) => [1, 4, 6].includes(o.order_status)).map((o) => o.order_no);
  const power = async () => (await session.portfolio()).avail_pp;
  const add = (bs_flag, price, qty = 100) => session.add(bs_flag, price, qty, 1);
  const before = await power();

  // Far from the market either way: told queued alone, listed working, nothing bought.
  const rows = [
    { name: 'a buy at 0.001 under the market', side: 'BUY', price: 0.001 },
    { name: 'a buy a tick under the market', side: 'BUY', price: market - 0.2 },
    { name: 'a sell a tick over the market', side: 'SELL', price: market + 0.2 },
  ];
  const placed = {};
  for (const { name, side, price } of rows) {
    const { pushes } = await add(side, price);
    assert.strictEqual(pushes.length, 1, `${name}: ${pushes.length} pushes`);
    const queued = order(pushes[0]);
    assert.deepStrictEqual([queued.order_status, queued.exec_qty || 0, queued.outstand_qty], [4, 0, 100], name);
    assert.ok((await working()).includes(queued.order_no), `${name}: listed working`);
    placed[name] = queued.order_no;
  }
  // Nothing bought, but the working buys hold their amounts out of the buying power.
  const held = rows.filter((r) => r.side === 'BUY').reduce((sum, r) => sum + r.price * 100, 0);
  assert.strictEqual(await power(), Math.round((before - held) * 100) / 100, 'the working buys held');

  // Modified still under the market: still working at its new price; cancelled: gone.
  const far = placed['a buy at 0.001 under the market'];
  const modified = await stock.send(408, 'OrderActionUpdateReq', { client_acc_code: 'S2001', order_no: far,
    price: 300, qty: 100 }, 1);
  assert.strictEqual(modified.pushes.length, 1);
  assert.deepStrictEqual([order(modified.pushes[0]).price, order(modified.pushes[0]).order_status], [300, 4]);
  const cancelled = await stock.send(406, 'OrderActionCancelReq', { client_acc_code: 'S2001', order_no: far }, 1);
  assert.strictEqual(order(cancelled.pushes[0]).order_status, 8);
  assert.ok(!(await working()).includes(far));

  // Modified onto the book's ask: the change, then the fill there.
  const tick = placed['a buy a tick under the market'];
  const reached = await stock.send(408, 'OrderActionUpdateReq', { client_acc_code: 'S2001', order_no: tick,
    price: ask, qty: 100 }, 3);
  const [change, ...fill] = reached.pushes.map(order);
  assert.strictEqual(change.order_status, 4);
  assert.deepStrictEqual([fill[1].order_no, fill[1].order_status, fill[1].exec_qty, fill[1].exec_price],
    [tick, 7, 100, ask]);
  assert.strictEqual(await power(), Math.round((before - ask * 100) * 100) / 100);

  // The market up to the sell: filled at its price; the fill control fills a working order too.
  const sell = placed['a sell a tick over the market'];
  let from = stock.mark();
  await control(child, ['market', '/stock', '00700', market + 0.4]);
  const sold = (await stock.pushesSince(from, 2)).map(order);
  assert.deepStrictEqual([sold[1].order_no, sold[1].exec_price], [sell, market + 0.2]);
  const { pushes } = await add('BUY', 1);
  from = stock.mark();
  await control(child, ['fill', '/stock', order(pushes[0]).order_no]);
  assert.strictEqual(order((await stock.pushesSince(from, 2))[1]).exec_price, 1);
  assert.deepStrictEqual(await working(), fixtureStockOrders.filter((o) => o.order_status === 'QUEUED').map((o) => o.order_no));
});

test('a stock limit past the book fills at once at its best ask or bid, a modify onto it too; the last moving onto a working one fills it at its own', async (t) => {
  const session = await tencentSession(t);
  const { child, stock, order, portfolio, market: fixtureMarket } = session;
  const add = (bs_flag, price, qty = 100, pushes = 2) => session.add(bs_flag, price, qty, pushes);
  const cents = (v) => Math.round(v * 100) / 100;
  const start = await portfolio();

  // The last at the fixture's price, then moved by the market control: the trade is at the book's
  // best ask for a buy, its best bid for a sell.
  const moved = fixtureMarket + 1.4;
  const rows = [
    { name: 'a buy at 1000.5, the last at its fixture price', side: 'BUY', price: 1000.5, market: tencentBook(fixtureMarket).ask },
    { name: 'a sell at 0.001, the last at its fixture price', side: 'SELL', price: 0.001, market: tencentBook(fixtureMarket).bid },
    { name: 'a buy at 1000.5, the last moved by the control', side: 'BUY', price: 1000.5, market: tencentBook(moved).ask, control: moved },
    { name: 'a buy at the moved ask itself', side: 'BUY', price: tencentBook(moved).ask, market: tencentBook(moved).ask },
  ];
  let pp = start.avail_pp;
  for (const row of rows) {
    if (row.control) await control(child, ['market', '/stock', '00700', row.control]);
    const { pushes } = await add(row.side, row.price);
    const filled = order(pushes[1]);
    assert.deepStrictEqual([filled.order_status, filled.exec_qty, filled.exec_price, filled.price],
      [7, 100, row.market, row.price], row.name);
    pp = cents(pp - (row.side === 'BUY' ? 1 : -1) * row.market * 100);
    assert.strictEqual((await portfolio()).avail_pp, pp, `${row.name}: the buying power moved by the market's amount`);
  }

  // A working buy modified past the book: told changed, then filled at the ask, not at 390.
  const { pushes: [queued] } = await add('BUY', moved - 10, 100, 1);
  const no = order(queued).order_no;
  assert.strictEqual((await portfolio()).avail_pp, cents(pp - (moved - 10) * 100), 'the working buy held');
  const modified = await stock.send(408, 'OrderActionUpdateReq', { client_acc_code: 'S2001', order_no: no,
    price: 390, qty: 100 }, 3);
  const [change, , fill] = modified.pushes.map(order);
  assert.deepStrictEqual([change.order_status, change.price], [4, 390]);
  assert.deepStrictEqual([fill.order_no, fill.order_status, fill.exec_price, fill.price], [no, 7, tencentBook(moved).ask, 390]);
  pp = cents(pp - tencentBook(moved).ask * 100);
  assert.strictEqual((await portfolio()).avail_pp, pp, 'the hold gone, the fill at the market taken');

  // A working sell the market moves onto is the one waiting there: it fills at its own price.
  const { pushes: [resting] } = await add('SELL', moved + 2, 100, 1);
  const from = stock.mark();
  await control(child, ['market', '/stock', '00700', moved + 5]);
  const sold = order((await stock.pushesSince(from, 2))[1]);
  assert.deepStrictEqual([sold.order_no, sold.exec_price], [order(resting).order_no, moved + 2]);
});

test('a working stock order holds: a sell its quantity out of what can be sold, a buy its amount out of the buying power; past them an order or a modify is refused', async (t) => {
  const { stock, market, ask, order, portfolio, add: send } = await tencentSession(t);
  const tencentOf = (p) => p.product.find((x) => x.product_code === '00700');
  const cents = (v) => Math.round(v * 100) / 100;
  const start = world.trade.stockReplies.PortfolioRsp;
  const held = start.product.find((p) => p.product_code === '00700');
  // The fixture's figures are the back office's as they stand: its own working orders already held.
  assert.deepStrictEqual([(await portfolio()).avail_pp, tencentOf(await portfolio()).avail_sell_qty],
    [start.avail_pp, held.avail_sell_qty]);

  // Bought to 1100 shares at the ask, then a sell of 100 over the market works.
  await send('BUY', ask, 1000, 2);
  const sellable = held.avail_sell_qty + 1000;
  const { pushes: [sell] } = await send('SELL', market + 20, 100, 1);
  const working = order(sell).order_no;
  let now = await portfolio();
  assert.deepStrictEqual([tencentOf(now).qty, tencentOf(now).avail_sell_qty], [held.qty + 1000, sellable - 100]);

  const rows = [
    { name: 'a sell of all 1100 while 100 are held', side: 'SELL', price: market + 20, qty: sellable, refused: '可卖数量不足' },
    { name: 'a sell of one lot past the rest', side: 'SELL', price: market + 20, qty: sellable, refused: '可卖数量不足' },
    { name: 'a buy of a hundred shares more than the held power buys', side: 'BUY', price: market - 20,
      qty: (Math.floor(now.avail_pp / (market - 20) / 100) + 1) * 100, refused: '购买力不足' },
    { name: 'a sell of the rest', side: 'SELL', price: market + 20, qty: sellable - 100 },
  ];
  for (const row of rows) {
    const { reply, pushes } = await send(row.side, row.price, row.qty, row.refused ? 0 : 1);
    if (row.refused) {
      assert.deepStrictEqual([reply.ret.code, reply.ret.msg, pushes.length], [9990, row.refused, 0], row.name);
    } else {
      assert.ok(!reply.ret || !reply.ret.code, `${row.name}: ${reply.ret && reply.ret.msg}`);
      assert.strictEqual(order(pushes[0]).order_status, 4, row.name);
    }
  }
  now = await portfolio();
  assert.strictEqual(tencentOf(now).avail_sell_qty, 0, 'every share held by the working sells');

  // A working buy holds its amount; a modify past the power is refused and leaves it as it was;
  // cancelled, its amount and the sell's shares are free again.
  const before = now.avail_pp;
  const { pushes: [buy] } = await send('BUY', market - 20, 100, 1);
  const buyNo = order(buy).order_no;
  assert.strictEqual((await portfolio()).avail_pp, cents(before - (market - 20) * 100));
  const tooMuch = (Math.floor(before / (market - 20) / 100) + 1) * 100;
  const refused = await stock.send(408, 'OrderActionUpdateReq', { client_acc_code: 'S2001', order_no: buyNo,
    price: market - 20, qty: tooMuch });
  assert.deepStrictEqual([refused.reply.ret.msg, refused.pushes.length], ['购买力不足', 0]);
  const within = await stock.send(408, 'OrderActionUpdateReq', { client_acc_code: 'S2001', order_no: buyNo,
    price: market - 20, qty: tooMuch - 100 }, 1);
  assert.strictEqual(order(within.pushes[0]).qty, tooMuch - 100, 'a modify within the power, its own hold counted');
  for (const no of [buyNo, working]) {
    await stock.send(406, 'OrderActionCancelReq', { client_acc_code: 'S2001', order_no: no }, 1);
  }
  now = await portfolio();
  assert.deepStrictEqual([now.avail_pp, tencentOf(now).avail_sell_qty], [before, 100]);
});

// The moment (ms) the gateway took the last request of that namespace, as it reported it.
function takenAt(reports, nsp) {
  const lines = reports().split('\n').filter((line) => line.startsWith(`cmd ${nsp} `));
  return JSON.parse(lines[lines.length - 1].slice(`cmd ${nsp} `.length)).at;
}

// Wednesday 10:30 in Beijing: Hong Kong and forex trade, and their books and quotes are pushed
// every half second.
test('one market: an order meets the book and the quote the quote stand-in pushes at the moment it came', async (t) => {
  const clock = pinnedClock('Wed 10:30');
  const quote = await served(t, clock);
  subscribe(quote, E.SEHK, ['00700']);
  subscribe(quote, E.FX, ['EURUSD']);
  const session = await tencentSession(t, true, clock);
  const { stock, reports, order } = session;
  const mt5 = await connect(session.port, '/mt5');
  t.after(() => mt5.close());
  const unit = 10 ** tencent.precision;
  const eurusd = world.instruments.find((i) => i.code === 'EURUSD');
  const rows = [];
  for (let i = 0; i < 8; i += 1) {
    const side = i % 2 ? 'SELL' : 'BUY';
    const filled = order((await session.add(side, side === 'BUY' ? 1000.5 : 0.001, 100, 2)).pushes[1]);
    const at = takenAt(reports, '/stock');
    const { ask, bid } = worldMarket.best('SEHK:00700', at);
    rows.push({ what: `00700 ${side}`, at, got: filled.exec_price, want: (side === 'BUY' ? ask : bid) / unit,
      pushed: (b) => Number((side === 'BUY' ? b.orderBook.asksData : b.orderBook.bidsData)[0].price) / unit, of: quote.books.filter((b) => b.commonInfo.instrCode === '00700') });
    const deal = mt5.inner((await mt5.send(404, 'OrderAddReq', { client_acc_code: 'M3001', symbol: 'EURUSD', action: 200,
      type: 0, volume: 1000, price_order: 1 }, 3)).pushes[1], 'PushClientTrade').trade;
    const dealt = takenAt(reports, '/mt5');
    rows.push({ what: 'EURUSD market buy', at: dealt, got: deal.price, want: worldMarket.forex('FX:EURUSD', dealt).ask / 10 ** eurusd.precision,
      pushed: (s) => Number(s.forexs.ask) / 10 ** eurusd.precision, of: quote.snapshots.filter((s) => s.commonInfo.instrCode === 'EURUSD') });
    await new Promise((resolve) => setTimeout(resolve, 150));
  }
  await new Promise((resolve) => setTimeout(resolve, 600));
  let met = 0;
  for (const row of rows) {
    assert.strictEqual(row.got, row.want, `${row.what}: at the world's price of its moment`);
    for (const pushed of row.of.filter((p) => slot(p) === Math.floor(row.at / 500))) {
      met += 1;
      assert.strictEqual(row.got, row.pushed(pushed), `${row.what}: at the price the quote stand-in pushed then`);
    }
  }
  assert.ok(met >= 4, `${met} fills met a push of their moment`);
  // The book stands above the fixture's price: a buy there works.
  const { pushes } = await session.add('BUY', tencent.price / unit, 100, 1);
  assert.strictEqual(pushes.length, 1, 'a buy at the fixture price under the ask works');
  assert.strictEqual(order(pushes[0]).order_status, 4);
});

test('a quote stand-in\'s price command holds the gateway\'s market too: by exchange name or number, released by none', async (t) => {
  const session = await tencentSession(t, true);
  const { child, port, reports, order } = session;
  const mt5 = await connect(port, '/mt5');
  t.after(() => mt5.close());
  const unit = 10 ** tencent.precision;
  const moving = () => worldMarket.best('SEHK:00700', takenAt(reports, '/stock')).ask / unit;
  const rows = [
    { name: 'held by name', cmd: { cmd: 'price', exchange: 'SEHK', code: '00700', last: 380200 }, ask: () => tencentBook(380.2).ask },
    { name: 'held by number', cmd: { cmd: 'price', exchange: E.SEHK, code: '00700', last: 390000 }, ask: () => tencentBook(390).ask },
    { name: 'released', cmd: { cmd: 'price', exchange: 'SEHK', code: '00700' }, ask: moving },
  ];
  for (const row of rows) {
    await control(child, ['price', row.cmd]);
    const filled = order((await session.add('BUY', 1000.5, 100, 2)).pushes[1]);
    assert.strictEqual(filled.exec_price, row.ask(), row.name);
  }
  await control(child, ['price', { cmd: 'price', exchange: 'FX', code: 'EURUSD', last: 110500, spread: 2 }]);
  const deal = mt5.inner((await mt5.send(404, 'OrderAddReq', { client_acc_code: 'M3001', symbol: 'EURUSD', action: 200,
    type: 0, volume: 1000, price_order: 1 }, 3)).pushes[1], 'PushClientTrade').trade;
  assert.strictEqual(deal.price, 1.10502, 'a forex symbol held with its spread: bought at that ask');
});

test('MT5: a market order, a close too, deals at the market\'s side whatever price it carries', async (t) => {
  const { child, mt5 } = await mt5Gateway(t);
  const bid = 1.09;
  const ask = 1.0902;
  await control(child, ['market', '/mt5', 'EURUSD', bid, ask]);
  const balance = async () => mt5.inner((await mt5.send(510, 'ClientBalanceReq', { client_acc_code: 'M3001' })).reply,
    'ClientBalanceRsp').account_info.balance;
  const held = world.trade.mt5Replies.QueryPositionRsp.positions.find((p) => p.symbol === 'EURUSD');
  const size = world.instruments.find((i) => i.code === 'EURUSD').multiplier;
  const before = await balance();

  // A buy at the ask, its position opened there, whatever the order carried.
  const bought = await mt5.send(404, 'OrderAddReq', { client_acc_code: 'M3001', symbol: 'EURUSD', action: 200, type: 0,
    volume: 1000, price_order: 1.2 }, 3);
  assert.strictEqual(mt5.inner(bought.pushes[1], 'PushClientTrade').trade.price, ask);
  assert.strictEqual(mt5.inner(bought.pushes[2], 'PushClientPosition').position.price_open, ask);

  // Part of the fixture's buy closed by a sell carrying the open price: dealt at the bid, the
  // balance moved by the profit at the bid.
  const part = 2000;
  const closed = await mt5.send(404, 'OrderAddReq', { client_acc_code: 'M3001', symbol: 'EURUSD', action: 200, type: 1,
    volume: part, position: held.position, price_order: held.price_open }, 3);
  const deal = mt5.inner(closed.pushes[1], 'PushClientTrade').trade;
  assert.deepStrictEqual([deal.price, deal.entry, deal.action], [bid, 1, 1]);
  const profit = Math.round((bid - held.price_open) * part / 10000 * size * 100) / 100;
  assert.ok(profit > 0);
  assert.strictEqual(await balance(), Math.round((before + profit) * 100) / 100);
});

test('MT5: an order without volume is refused and tells nothing; a modify pushes the whole order, a fill its entry', async (t) => {
  const { child, port } = await startGateway();
  t.after(() => child.kill());
  const mt5 = await connect(port, '/mt5');
  t.after(() => mt5.close());
  await control(child, ['market', '/mt5', 'EURUSD', 1.0825]);
  const base = { client_acc_code: 'M3001', symbol: 'EURUSD', action: 200, type: 0, price_order: 1.0825 };

  const empty = await mt5.send(404, 'OrderAddReq', base);
  assert.strictEqual(mt5.inner(empty.reply, 'DealResultRsp').result.result_ret_code, 10014);
  assert.strictEqual(empty.pushes.length, 0);

  const placed = await mt5.send(404, 'OrderAddReq', { ...base, volume: 1000 }, 3);
  const deal = mt5.inner(placed.pushes[1], 'PushClientTrade').trade;
  const position = mt5.inner(placed.pushes[2], 'PushClientPosition').position;
  assert.ok(!deal.entry, 'an opening deal is IN');
  assert.strictEqual(position.price_open, 1.0825);
  assert.ok(Number(position.time_create) > 0);

  const closed = await mt5.send(404, 'OrderAddReq', { ...base, type: 1, volume: 1000, position: position.position,
    price_order: 1.0830 }, 3);
  assert.strictEqual(mt5.inner(closed.pushes[1], 'PushClientTrade').trade.entry, 1, 'a closing deal is OUT');
  assert.strictEqual(mt5.inner(closed.pushes[2], 'PushClientPosition').position.price_open, 1.0825);

  const limit = fixtureMt5Orders.find((o) => o.type === 2);
  const modified = await mt5.send(408, 'OrderModifyReq', { client_acc_code: 'M3001', order: limit.order,
    symbol: limit.symbol, price_order: 1.07 }, 1);
  const pushed = mt5.inner(modified.pushes[0], 'PushClientOrder').order;
  assert.deepStrictEqual([pushed.order, pushed.type, pushed.volume_intial, pushed.digits, pushed.price_order,
    pushed.time_setup],
  [limit.order, limit.type, limit.volume_intial, limit.digits, 1.07, limit.time_setup]);
});

// A gateway of its own with its /mt5 link, both gone at the test's end, and the EURUSD market it
// starts from (the fixture's price on both sides, held by the market control).
async function mt5Gateway(t) {
  const { child, port } = await startGateway();
  t.after(() => child.kill());
  const mt5 = await connect(port, '/mt5');
  t.after(() => mt5.close());
  const eurusd = world.instruments.find((i) => i.code === 'EURUSD');
  const market = eurusd.price / 10 ** eurusd.precision;
  await control(child, ['market', '/mt5', 'EURUSD', market]);
  return { child, mt5, market };
}

test('MT5: a buy limit below the market stays working as a buy until the market reaches it; a sell stop fills on the fill control', async (t) => {
  const { child, mt5, market } = await mt5Gateway(t);
  const pending = { client_acc_code: 'M3001', symbol: 'EURUSD', action: 201, volume: 2000, type_fill: 2 };
  const working = (list) => mt5.inner(list.reply, 'QryClientOrderRsp').orders.map((o) => o.order);
  const positions = async () => mt5.inner((await mt5.send(504, 'QueryPositionReq', { client_acc_code: 'M3001' })).reply,
    'QueryPositionRsp').positions;

  // Below the market: done, one order push, placed and working; no deal, no position.
  const placed = await mt5.send(404, 'OrderAddReq', { ...pending, type: 2, price_order: 1.05 }, 1);
  const result = mt5.inner(placed.reply, 'DealResultRsp').result;
  assert.strictEqual(result.result_ret_code, 10009);
  assert.strictEqual(placed.pushes.length, 1, 'no deal, no position');
  const order = mt5.inner(placed.pushes[0], 'PushClientOrder').order;
  assert.deepStrictEqual([order.type, order.state, order.price_order, order.volume_current], [2, 1, 1.05, '2000']);
  const before = (await positions()).length;
  const list = await mt5.send(500, 'ClientOrderReq', { client_acc_code: 'M3001' });
  assert.ok(working(list).includes(order.order), 'listed as working');

  // Modified, still below: still working at its new price.
  const modified = await mt5.send(408, 'OrderModifyReq', { client_acc_code: 'M3001', order: order.order, symbol: 'EURUSD',
    type: 2, price_order: 1.06 }, 1);
  assert.strictEqual(mt5.inner(modified.pushes[0], 'PushClientOrder').order.price_order, 1.06);

  // The market falls to it: filled as a buy at its price, a buy position opened; the fixture's
  // buy limit above it fills too.
  const fixtureLimits = fixtureMt5Orders.filter((o) => o.symbol === 'EURUSD' && o.type === 2 && o.price_order >= 1.059);
  const from = mt5.mark();
  await control(child, ['market', '/mt5', 'EURUSD', 1.059]);
  const fill = await mt5.pushesSince(from, 3 * (1 + fixtureLimits.length));
  const own = (type, name, field) => fill.filter((c) => c.type === type).map((c) => mt5.inner(c, name)[field])
    .find((r) => String(r.order) === String(order.order));
  assert.strictEqual(own(601, 'PushClientOrder', 'order').state, 4);
  const deal = own(602, 'PushClientTrade', 'trade');
  assert.deepStrictEqual([deal.action || 0, deal.price, deal.volume], [0, 1.06, '2000']);
  const opened = (await positions()).find((p) => p.position === deal.position_id);
  assert.ok(opened, 'the fill opened a position');
  assert.strictEqual(opened.action || 0, 0, 'a buy position');
  assert.strictEqual((await positions()).length, before + 1 + fixtureLimits.length);
  assert.ok(!working(await mt5.send(500, 'ClientOrderReq', { client_acc_code: 'M3001' })).includes(order.order));

  // A sell stop below the market stays; the fill control fills it as a sell. A buy stop above
  // stays and is cancelled.
  const stop = mt5.inner((await mt5.send(404, 'OrderAddReq', { ...pending, type: 5, price_order: 1.0 }, 1)).pushes[0],
    'PushClientOrder').order;
  assert.strictEqual(stop.state, 1);
  const at = mt5.mark();
  await control(child, ['fill', '/mt5', stop.order]);
  const sold = mt5.inner((await mt5.pushesSince(at, 3))[1], 'PushClientTrade').trade;
  assert.strictEqual(sold.action, 1, 'a sell stop sells');
  const above = mt5.inner((await mt5.send(404, 'OrderAddReq', { ...pending, type: 4, price_order: market + 0.1 }, 1))
    .pushes[0], 'PushClientOrder').order;
  assert.strictEqual(above.state, 1);
  const cancelled = await mt5.send(406, 'OrderCancelReq', { client_acc_code: 'M3001', order: above.order, symbol: 'EURUSD',
    type: 4 }, 1);
  assert.strictEqual(mt5.inner(cancelled.pushes[0], 'PushClientOrder').order.state, 2);
  assert.ok(!working(await mt5.send(500, 'ClientOrderReq', { client_acc_code: 'M3001' })).includes(above.order));

  // A buy limit at or above the market fills at once, as a buy.
  const now = await mt5.send(404, 'OrderAddReq', { ...pending, type: 2, price_order: market + 0.01 }, 3);
  assert.strictEqual(mt5.inner(now.pushes[1], 'PushClientTrade').trade.action || 0, 0);
});

test('MT5: a working order modified onto a price the market has reached fills; a fixture sell limit fills only above its price', async (t) => {
  const { child, mt5, market } = await mt5Gateway(t);
  const working = async () => mt5.inner((await mt5.send(500, 'ClientOrderReq', { client_acc_code: 'M3001' })).reply,
    'QryClientOrderRsp').orders.map((o) => o.order);

  const placed = await mt5.send(404, 'OrderAddReq', { client_acc_code: 'M3001', symbol: 'EURUSD', action: 201,
    volume: 2000, type: 2, type_fill: 2, price_order: 1.05 }, 1);
  const order = mt5.inner(placed.pushes[0], 'PushClientOrder').order;
  // Up to above the market: the change is told, then the fill at the new price, as a buy.
  const price = Number((market + 0.01).toFixed(5));
  const modified = await mt5.send(408, 'OrderModifyReq', { client_acc_code: 'M3001', order: order.order,
    symbol: 'EURUSD', type: 2, price_order: price }, 4);
  const told = modified.pushes.map((c) => [c.type, c]);
  assert.deepStrictEqual(told.map(([type]) => type), [601, 601, 602, 603]);
  assert.deepStrictEqual([1, 4], told.slice(0, 2).map(([, c]) => mt5.inner(c, 'PushClientOrder').order.state));
  const deal = mt5.inner(told[2][1], 'PushClientTrade').trade;
  assert.deepStrictEqual([String(deal.order), deal.action || 0, deal.price], [String(order.order), 0, price]);
  assert.ok(!(await working()).includes(order.order), 'filled, no longer working');

  // The fixture's sell limit USDJPY @152.5: a market under it leaves it working, one over it sells.
  const sellLimit = fixtureMt5Orders.find((o) => o.symbol === 'USDJPY' && o.type === 3);
  assert.ok((await working()).includes(sellLimit.order));
  await control(child, ['market', '/mt5', 'USDJPY', sellLimit.price_order - 0.5]);
  assert.ok((await working()).includes(sellLimit.order), 'a sell limit over the market stays');
  const from = mt5.mark();
  await control(child, ['market', '/mt5', 'USDJPY', sellLimit.price_order + 0.1]);
  const sold = (await mt5.pushesSince(from, 3)).filter((c) => c.type === 602).map((c) => mt5.inner(c, 'PushClientTrade').trade)
    .find((d) => String(d.order) === sellLimit.order);
  assert.ok(sold, 'the market over the sell limit filled it');
  assert.deepStrictEqual([sold.action, sold.price], [1, sellLimit.price_order]);
});

test('MT5: a pending order without a price or with its expiry gone is refused with the server\'s code, placed or modified, and stays as it was', async (t) => {
  const { mt5 } = await mt5Gateway(t);
  const working = async () => mt5.inner((await mt5.send(500, 'ClientOrderReq', { client_acc_code: 'M3001' })).reply,
    'QryClientOrderRsp').orders;
  const code = (answer) => mt5.inner(answer.reply, 'DealResultRsp').result.result_ret_code;
  const now = Math.floor(Date.now() / 1000);
  const limit = fixtureMt5Orders.find((o) => o.type === 2);
  const pending = { client_acc_code: 'M3001', symbol: 'EURUSD', action: 201, volume: 2000, type: 2, type_fill: 2 };
  const cases = [
    ['placed without a price', 404, 'OrderAddReq', { ...pending }, 10015],
    ['placed to expire an hour ago', 404, 'OrderAddReq', { ...pending, price_order: 1.05, type_time: 2,
      time_expiration: now - 3600 }, 10022],
    ['placed for a day gone', 404, 'OrderAddReq', { ...pending, price_order: 1.05, type_time: 3,
      time_expiration: now - 60 }, 10022],
    ['modified to no price', 408, 'OrderModifyReq', { client_acc_code: 'M3001', order: limit.order, symbol: limit.symbol,
      type: 2 }, 10015],
    ['modified to expire 22 hours ago', 408, 'OrderModifyReq', { client_acc_code: 'M3001', order: limit.order,
      symbol: limit.symbol, type: 2, price_order: 1.07, type_time: 2, time_expiration: now - 22 * 3600 }, 10022],
  ];
  const before = await working();
  for (const [name, type, message, json, expected] of cases) {
    const answer = await mt5.send(type, message, json);
    assert.strictEqual(code(answer), expected, name);
    assert.strictEqual(answer.pushes.length, 0, `${name}: nothing pushed`);
  }
  const after = await working();
  assert.deepStrictEqual(after.map((o) => o.order), before.map((o) => o.order), 'no order placed');
  const kept = after.find((o) => o.order === limit.order);
  assert.deepStrictEqual([kept.price_order, kept.type_time || 0], [limit.price_order, limit.type_time || 0]);
  // An expiry still ahead is taken.
  const ahead = await mt5.send(408, 'OrderModifyReq', { client_acc_code: 'M3001', order: limit.order, symbol: limit.symbol,
    type: 2, price_order: 1.07, type_time: 2, time_expiration: now + 3600 }, 1);
  assert.strictEqual(code(ahead), 10009);
  assert.strictEqual(mt5.inner(ahead.pushes[0], 'PushClientOrder').order.price_order, 1.07);
});

test('an order beyond the account\'s money is refused in the back end\'s words and moves nothing; one within it is taken', async (t) => {
  const { child, port } = await startGateway();
  t.after(() => child.kill());
  const links = {};
  for (const nsp of ['/futures', '/stock', '/mt5']) {
    links[nsp] = await connect(port, nsp);
    t.after(() => links[nsp].close());
  }
  // The MT5 positions at the fixture's prices: the free margin the fixture's.
  for (const p of world.trade.mt5Replies.QueryPositionRsp.positions) await control(child, ['market', '/mt5', p.symbol, p.price_current]);
  // The limits, worked out from the fixture: the futures sum balance's available against the
  // margin of the lots an order opens, the stock buying power against a buy's amount in HKD, the
  // MT5 free margin against the opening deal's margin.
  const total = world.trade.futuresReplies.QueryFutureBalanceRsp.sum_balance;
  const available = Number(total.available) / 10 ** total.precision;
  const hsi = world.instruments.find((i) => i.internal === HSI_MONTH);
  const lotMargin = 19870 * hsi.multiplier * world.trade.futures.F1001.margin_rate;
  const lots = Math.floor(available / lotMargin);
  const held = world.trade.futuresReplies.QueryPositionSummaryRsp.positions.find((p) => p.instr_code === HSI_MONTH).position;
  const power = world.trade.stockReplies.PortfolioRsp.avail_pp;
  const usd = world.trade.stockReplies.CcyEnqRsp.ccy.find((c) => c.ccy === 'USD').rate;
  const free = world.trade.mt5Replies.ClientBalanceRsp.account_info.margin_free;
  const eurusd = world.instruments.find((i) => i.code === 'EURUSD');
  const leverage = world.trade.mt5.M3001.leverage;
  const fxLots = (price) => Math.floor((free * leverage) / (eurusd.multiplier * price) * 100) / 100;
  const future = (direct, vol, order_type = 'LIMIT', price = '19870') => ['/futures', 190, 'InsertOrderReq',
    { account: 'F1001', exchange: 'HKFE', instr_code: HSI_MONTH, direct, precision: 0, order_type, price, vol }];
  const stock = (code, exchange, price, qty) => ['/stock', 404, 'OrderActionAddReq', { client_acc_code: 'S2001',
    product_code: code, exchange_code: exchange, bs_flag: 'BUY', price, qty, order_type: 'LIMIT_ODR', order_validity: 'GFD' }];
  const fx = (symbol, volumeLots, price) => ['/mt5', 404, 'OrderAddReq', { client_acc_code: 'M3001', symbol, action: 200,
    type: 'OP_BUY', volume: String(Math.round(volumeLots * 10000)), price_order: price }];
  const rows = [
    { name: '123,456,789 HSI lots', order: future('BUY', 123456789), refused: true },
    { name: 'one HSI lot past the available', order: future('BUY', lots + 1), refused: true },
    { name: 'a market order, reckoned at the fixture price', order: future('BUY', lots + 1, 'MARKET', '0'), refused: true },
    { name: 'a sell closing the held lots first, the rest within', order: future('SELL', held + lots), refused: false },
    { name: 'one more short lot once the margin is held', order: future('SELL', 1), refused: true },
    { name: 'a buy that closes a short lot needs none', order: future('BUY', 1), refused: false },
    { name: '123,456,789 shares of 00700', order: stock('00700', 'SEHK', 350.2, 123456789), refused: true },
    { name: 'a US buy past the power at the USD rate', order: stock('AAPL', 'NASDAQ', 240,
      Math.floor(power / (240 * usd)) + 1), refused: true },
    { name: 'a buy within the power', order: stock('00700', 'SEHK', 350.2, Math.floor(power / 350.2 / 100) * 100), refused: false },
    { name: '10,000,000 lots of EURUSD', order: fx('EURUSD', 10000000, 1.0826), refused: true },
    { name: 'EURUSD a hundredth of a lot past the free margin', order: fx('EURUSD', fxLots(1.0826) + 0.01, 1.0826), refused: true },
    { name: 'EURUSD within the free margin', order: fx('EURUSD', fxLots(1.0826), 1.0826), refused: false },
  ];
  for (const { name, order: [nsp, type, message, json], refused } of rows) {
    const link = links[nsp];
    const { reply, pushes } = await link.send(type, message, json, refused ? 0 : 1);
    if (nsp === '/mt5') {
      assert.strictEqual(link.inner(reply, 'DealResultRsp').result.result_ret_code, refused ? 10019 : 10009, name);
    } else if (refused) {
      // The futures back end's 1001 is the middle office's 保证金不足; the securities back office names its error.
      assert.deepStrictEqual([reply.ret.code, reply.ret.msg], [9990, nsp === '/futures' ? '保证金不足' : '购买力不足'], name);
      if (nsp === '/futures') assert.strictEqual(reply.ret.gts_errcode, 1001, name);
      else assert.strictEqual(reply.ret.ayers_errcode, 'Error.InsufficientBuyingPower', name);
    } else {
      assert.ok(!reply.ret || !reply.ret.code, `${name}: ${reply.ret && reply.ret.msg}`);
    }
    assert.strictEqual(pushes.length > 0, !refused, `${name}: ${pushes.length} pushes`);
  }
});

test('the gateways keep Hong Kong time on a machine in New York: new orders, the fixture\'s, MT5 seconds', async (t) => {
  const { child, port } = await startGateway({ TZ: 'America/New_York' });
  t.after(() => child.kill());
  // Hong Kong's wall clock now, by the zone database rather than the stand-ins' own arithmetic.
  const hongKong = (ms) => new Intl.DateTimeFormat('sv-SE', { timeZone: 'Asia/Hong_Kong', year: 'numeric', month: '2-digit',
    day: '2-digit', hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23' }).format(new Date(ms));
  const near = (text, name) => {
    const seconds = [-5, 0, 5].map((d) => hongKong(Date.now() + d * 1000));
    assert.ok(text >= seconds[0] && text <= seconds[2], `${name} ${text}, Hong Kong ${seconds[1]}`);
  };
  const stock = await connect(port, '/stock');
  t.after(() => stock.close());
  const placed = await stock.send(404, 'OrderActionAddReq', { client_acc_code: 'S2001', product_code: '00700',
    exchange_code: 'SEHK', bs_flag: 'BUY', price: 350.2, qty: 100, order_type: 'LIMIT_ODR', order_validity: 'GFD' }, 1);
  const queued = stock.inner(placed.pushes[0], 'QryClientOrderSubRsp');
  near(queued.create_time, 'create_time');
  near(queued.updated_time, 'updated_time');
  const today = hongKong(Date.now()).slice(0, 10);
  const listed = stock.inner((await stock.send(500, 'ClientOrderReq', { client_acc_code: 'S2001' })).reply, 'QryClientOrderRsp');
  const fixtureOrder = listed.orders.find((o) => o.order_no === fixtureStockOrders[0].order_no);
  assert.strictEqual(fixtureOrder.create_time.slice(0, 10), today, fixtureOrder.create_time);

  const futures = await connect(port, '/futures');
  t.after(() => futures.close());
  const order = await futures.send(190, 'InsertOrderReq', { account: 'F1001', exchange: 'HKFE', instr_code: HSI_MONTH,
    direct: 'BUY', precision: 0, order_type: 'LIMIT', price: '19870', vol: 1 }, 3);
  near(futures.inner(order.pushes[0], 'FutureOrderInfo').insert_time, 'insert_time');
  near(futures.inner(order.pushes.find((c) => c.type === 261), 'MatchInfo').match_data_time, 'match_data_time');

  // "@epoch 09:20:00": 09:20 of today in Hong Kong, in the past by the run's clock after that hour.
  const mt5 = await connect(port, '/mt5');
  t.after(() => mt5.close());
  const orders = mt5.inner((await mt5.send(500, 'ClientOrderReq', { client_acc_code: 'M3001' })).reply, 'QryClientOrderRsp').orders;
  const limit = orders.find((o) => o.order === '700');
  assert.strictEqual(Number(limit.time_setup), Date.parse(`${today}T09:20:00+08:00`) / 1000);
});

// ---- MT5: what the rows show is what is booked ----

const jpyShort = world.trade.mt5Replies.QueryPositionRsp.positions.find((p) => p.position === '601');
const eurLong = world.trade.mt5Replies.QueryPositionRsp.positions.find((p) => p.position === '600');
const cents = (v) => Math.round(v * 100) / 100;
// A position's profit as its row and close dialog reckon it: the move to where it closes (a buy's
// bid, a sell's ask) x lots x contract size x its rate_profit.
const rowProfit = (p, bid, ask) => cents((p.action === 0 ? bid - p.price_open : p.price_open - ask) * Number(p.volume) / 10000
  * p.contract_size * p.rate_profit);

// USDJPY held at 150.000 (ask 150.003): 601's row and close dialog say 989.36; its close books that.
test('MT5: a close books the profit its row shows, at the position\'s rate; the deal tells it and the equity stands', async (t) => {
  const { child, mt5 } = await mt5Gateway(t);
  await control(child, ['market', '/mt5', 'USDJPY', 150, 150.003]);
  await control(child, ['market', '/mt5', 'EURUSD', 1.09, 1.09002]);
  const account = async () => mt5.inner((await mt5.send(510, 'ClientBalanceReq', { client_acc_code: 'M3001' })).reply,
    'ClientBalanceRsp').account_info;
  const before = await account();
  const shown = rowProfit(jpyShort, 150, 150.003);
  assert.strictEqual(shown, 989.36);
  assert.strictEqual(before.profit, cents(shown + rowProfit(eurLong, 1.09, 1.09002)), 'the account floats by the rows');
  const closed = await mt5.send(404, 'OrderAddReq', { client_acc_code: 'M3001', symbol: 'USDJPY', action: 200, type: 0,
    volume: Number(jpyShort.volume), position: jpyShort.position, price_order: 150.003 }, 3);
  const deal = mt5.inner(closed.pushes.find((c) => c.type === 602), 'PushClientTrade').trade;
  assert.deepStrictEqual([deal.price, deal.profit], [150.003, shown]);
  const after = await account();
  assert.strictEqual(after.balance, cents(before.balance + shown), 'booked what the row showed');
  assert.strictEqual(after.equity, before.equity, 'no jump of the equity without a price move');
  assert.ok(Math.abs(after.margin - (before.margin - 1200)) < 0.006, `the close freed its margin: ${after.margin}`);
  const today = mt5.inner((await mt5.send(502, 'ClientTradeReq', { client_acc_code: 'M3001' })).reply, 'QryClientTradeRsp').trades;
  assert.strictEqual(today.find((d) => String(d.deal) === String(deal.deal)).profit, shown, '当日成交 lists the deal as booked');
});

// EURUSD at 1.09000 / 1.09002, its stop level 10 points: stops on the wrong side (or nearer than
// the level) are refused with the server's invalid-stops answer and change nothing. USDJPY is held
// too, so that 601 stands still while forex trades.
test('MT5: stops on the wrong side of the price are refused with 10016; stops that stand are kept and told with the deal', async (t) => {
  const { child, mt5 } = await mt5Gateway(t);
  await control(child, ['market', '/mt5', 'EURUSD', 1.09, 1.09002]);
  await control(child, ['market', '/mt5', 'USDJPY', 150, 150.003]);
  const code = (answer) => mt5.inner(answer.reply, 'DealResultRsp').result.result_ret_code;
  const positions = async () => mt5.inner((await mt5.send(504, 'QueryPositionReq', { client_acc_code: 'M3001' })).reply,
    'QueryPositionRsp').positions;
  const base = { client_acc_code: 'M3001', symbol: 'EURUSD', action: 200, volume: 1000, price_order: 1.09002 };
  const limit = fixtureMt5Orders.find((o) => o.type === 2);
  const cases = [
    ['a market buy, SL over the bid and TP under it', 404, 'OrderAddReq', { ...base, type: 0, price_sl: 1.095, price_tp: 1.085 }],
    ['a market buy, its SL inside the stop level', 404, 'OrderAddReq', { ...base, type: 0, price_sl: 1.08995 }],
    ['a market sell, SL under the ask', 404, 'OrderAddReq', { ...base, type: 1, price_sl: 1.085 }],
    ['a buy limit, TP under its price', 404, 'OrderAddReq', { ...base, action: 201, type: 2, price_order: 1.08, price_tp: 1.079 }],
    ['a working buy limit modified to a SL over its price', 408, 'OrderModifyReq', { client_acc_code: 'M3001', order: limit.order,
      symbol: limit.symbol, type: 2, price_order: limit.price_order, price_sl: limit.price_order + 0.01 }],
    ['the long 600 modified to a SL over the bid', 410, 'PositionModifyReq', { client_acc_code: 'M3001', position: eurLong.position,
      symbol: 'EURUSD', price_sl: 1.0905 }],
    ['the short 601 modified to a TP over its ask', 410, 'PositionModifyReq', { client_acc_code: 'M3001', position: jpyShort.position,
      symbol: 'USDJPY', price_tp: 200 }],
  ];
  const held = await positions();
  for (const [name, type, message, json] of cases) {
    const answer = await mt5.send(type, message, json);
    assert.strictEqual(code(answer), 10016, name);
    assert.strictEqual(answer.pushes.length, 0, `${name}: nothing pushed`);
  }
  assert.deepStrictEqual(await positions(), held, 'nothing opened or changed');
  // On the right side, past the level: taken, the deal and its position hold them.
  const bought = await mt5.send(404, 'OrderAddReq', { ...base, type: 0, price_sl: 1.085, price_tp: 1.095 }, 3);
  assert.strictEqual(code(bought), 10009);
  const deal = mt5.inner(bought.pushes.find((c) => c.type === 602), 'PushClientTrade').trade;
  assert.deepStrictEqual([deal.price_sl, deal.price_tp], [1.085, 1.095]);
  const opened = (await positions()).find((p) => String(p.position) === String(deal.position_id));
  assert.deepStrictEqual([opened.price_sl, opened.price_tp], [1.085, 1.095]);
  const modified = await mt5.send(410, 'PositionModifyReq', { client_acc_code: 'M3001', position: eurLong.position,
    symbol: 'EURUSD', price_sl: 1.08 }, 1);
  assert.strictEqual(code(modified), 10009);
  // Closed, the deal tells the profit and the position's stops.
  const closed = await mt5.send(404, 'OrderAddReq', { ...base, type: 1, position: deal.position_id, price_order: 1.09 }, 3);
  const out = mt5.inner(closed.pushes.find((c) => c.type === 602), 'PushClientTrade').trade;
  assert.deepStrictEqual([out.price_sl, out.price_tp, out.profit], [1.085, 1.095, cents((1.09 - 1.09002) * 0.1 * 100000)]);
});

// Wednesday 23:00 in Beijing, forex trading: the account asked before the trade login (512) is its
// positions' at the world's quotes of the moment the query came, as the positions' own query.
test('MT5: the account query before the login tells the positions at the market of its moment', async (t) => {
  const clock = pinnedClock('Wed 23:00');
  const { child, port, reports } = await startGateway(clock.env);
  t.after(() => child.kill());
  const mt5 = await connect(port, '/mt5');
  t.after(() => mt5.close());
  const quote = (symbol, at) => {
    const { bid, ask } = worldMarket.forex(`FX:${symbol}`, at);
    const unit = 10 ** world.instruments.find((i) => i.code === symbol).precision;
    return [bid / unit, ask / unit];
  };
  for (let i = 0; i < 3; i += 1) {
    const info = mt5.inner((await mt5.send(512, 'ClientBalanceReq', { client_acc_code: 'M3001' })).reply, 'ClientBalanceRsp')
      .account_info;
    const at = takenAt(reports, '/mt5');
    const profit = cents(rowProfit(eurLong, ...quote('EURUSD', at)) + rowProfit(jpyShort, ...quote('USDJPY', at)));
    assert.strictEqual(info.profit, profit, `at ${new Date(at).toISOString()}`);
    assert.strictEqual(info.equity, cents(info.balance + profit));
    assert.strictEqual(info.margin_free, cents(info.equity - info.margin));
    const listed = mt5.inner((await mt5.send(504, 'QueryPositionReq', { client_acc_code: 'M3001' })).reply, 'QueryPositionRsp')
      .positions.find((p) => p.position === '600');
    assert.strictEqual(listed.price_current, quote('EURUSD', takenAt(reports, '/mt5'))[0]);
    await new Promise((resolve) => setTimeout(resolve, 1500));
  }
});

// ---- futures: an order at market fills at the book ----

// The OMS stand-in on a link of its own: requests out, replies and pushes decoded as they come.
async function omsLink(t, env = {}) {
  const WebSocket = require('ws');
  const child = spawn(process.execPath, [path.join(__dirname, 'oms_gateway.js'), '--fixtures'],
    { stdio: ['pipe', 'pipe', 'inherit'], env: { ...process.env, ...env } });
  t.after(() => child.kill());
  let text = '';
  const port = await new Promise((resolve) => child.stdout.on('data', (chunk) => {
    text += chunk;
    const m = /listening (\d+)/.exec(text);
    if (m) resolve(Number(m[1]));
  }));
  const socket = new WebSocket(`ws://127.0.0.1:${port}`);
  t.after(() => socket.terminate());
  await new Promise((resolve) => socket.on('open', resolve));
  const carrierType = root.lookupType('norva.trade_gateway.TradeMsgCarrier');
  const seen = [];
  socket.on('message', (data) => seen.push(carrierType.decode(data)));
  return {
    child,
    // When the last request came (ms), as the stand-in reported it.
    at: () => JSON.parse(text.split('\n').filter((line) => line.startsWith('cmd {')).pop().slice(4)).at,
    inner: (carrier, name) => {
      const type = root.lookupType(`norva.trade_gateway.${name}`);
      return type.toObject(type.decode(carrier.data || Buffer.alloc(0)), asObject);
    },
    async send(type, name, json, pushCount = 0) {
      const message = root.lookupType(`norva.trade_gateway.${name}`);
      const from = seen.length;
      socket.send(Buffer.from(carrierType.encode(carrierType.fromObject({ series_id: String(type), type,
        data: Buffer.from(message.encode(message.fromObject(json)).finish()) })).finish()));
      const deadline = Date.now() + 5000;
      for (;;) {
        const got = seen.slice(from);
        const reply = got.find((c) => c.type === type + 1);
        const pushes = got.filter((c) => c.type >= 260 && c.type < 270);
        if (reply && pushes.length >= pushCount) return { reply, pushes };
        if (Date.now() > deadline) throw new Error(`no answer to ${name} at the OMS stand-in`);
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
    },
  };
}

// Wednesday 10:30 in Beijing, Hong Kong futures trading: a market order of this month's HSI
// contract fills at its best ask (a buy) or bid (a sell) of the moment it came, at both futures
// stand-ins; a working one the fill control fills at the book of then (its last held).
test('futures stand-ins: an order at market fills at the book of its moment, never at 0', async (t) => {
  const clock = pinnedClock('Wed 10:30');
  const fw = require('./fixture_world');
  const loaded = fw.load({ now: new Date(clock.at) });
  const contract = loaded.instruments.find((i) => i.exchange === 'HKFE' && i.counter === 'HSIC5');
  const market = fw.worldMarket(loaded, fw.servedFutures(loaded, new Date(clock.at)));
  const key = `HKFE:${contract.code}`;
  const roads = [
    { name: 'socket.io', link: async () => {
      const { child, port, reports } = await startGateway(clock.env);
      t.after(() => child.kill());
      const link = await connect(port, '/futures');
      t.after(() => link.close());
      return { ...link, child, at: () => takenAt(reports, '/futures') };
    } },
    { name: 'OMS', link: () => omsLink(t, clock.env) },
  ];
  for (const road of roads) {
    const link = await road.link();
    const order = (direct, order_type) => ({ account: 'F1001', exchange: 'HKFE', instr_code: contract.internal, direct,
      precision: contract.precision, order_type, price: '0', vol: 1 });
    for (const [direct, type] of [['BUY', 'MARKET'], ['SELL', 'HKEX_AUCTION'], ['BUY', 'HKEX_AUCTION']]) {
      const { pushes } = await link.send(190, 'InsertOrderReq', order(direct, type), 4);
      const at = link.at();
      const best = market.best(key, at);
      const want = String(direct === 'BUY' ? best.ask : best.bid);
      assert.ok(Number(want) > 0, 'the book has prices');
      const filled = pushes.filter((c) => c.type === 260).map((c) => link.inner(c, 'FutureOrderInfo')).find((o) => o.match_qty);
      const match = link.inner(pushes.find((c) => c.type === 261), 'MatchInfo');
      assert.deepStrictEqual([String(filled.match_price), String(match.price)], [want, want], `${road.name} ${direct} ${type}`);
    }
    // Working, then filled by the control: at the book of its held last.
    await control(link.child, ['orders', 'queued']);
    const { pushes } = await link.send(190, 'InsertOrderReq', order('SELL', 'MARKET'), 1);
    const working = link.inner(pushes[0], 'FutureOrderInfo');
    const last = contract.price + 25;
    await control(link.child, ['price', { cmd: 'price', exchange: 'HKFE', code: contract.code, last }]);
    market.hold(key, last);
    const want = String(market.best(key).bid);
    market.hold(key);
    await control(link.child, road.name === 'OMS' ? ['fill', working.order_no] : ['fill', '/futures', working.order_no]);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const filled = (await link.send(126, 'QueryOrderReq', { account: 'F1001' })).reply;
    const listed = link.inner(filled, 'QueryOrderRsp').orders.find((o) => o.order_no === working.order_no);
    assert.strictEqual(String(listed.match_price), want, `${road.name}: the fill control at the book`);
  }
});
