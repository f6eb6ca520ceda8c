'use strict';
// The one broker every stand-in serves, read from fixtures/: the users (broker.json), their
// accounts as the middle office lists them and the trade gateways log them in
// (trade_accounts.json), the instruments, and the accounts' positions, working orders and today's
// deals. Dates are written relative to the run's date (local time):
//   "@today HH:MM:SS"  -> "YYYY-MM-DD HH:MM:SS"
//   "@date"            -> "YYYYMMDD"
//   "@epoch HH:MM:SS"  -> Unix seconds of that time today
//   "@epoch-N HH:MM:SS" -> Unix seconds of that time N days before today (an MT5 history deal)
//   "@monthEnd"        -> "YYYYMMDD" of this month's last day (a contract that has not expired)
//   "@day+N", "@day-N" -> "YYYY-MM-DD" N days after or before today (a password's expiry)
//   "@day-N HH:MM:SS"  -> "YYYY-MM-DD HH:MM:SS" of that day (a history order's time)
//   "@yymm" inside a text -> this month as YYMM ("HSI@yymm": this month's contract)
// A listed account the gateways do not know, or a record's contract missing from the instruments,
// is a broken world: loading throws, naming it.
const fs = require('fs');
const path = require('path');

const fixtures = path.join(__dirname, 'fixtures');

function pad(n) { return String(n).padStart(2, '0'); }

// Placeholders of a JSON value resolved against the day `now` lies in.
function dated(value, now = new Date()) {
  const day = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
  const at = (clock, daysBack = 0) => {
    const [h, m, s] = clock.split(':').map(Number);
    return new Date(now.getFullYear(), now.getMonth(), now.getDate() - daysBack, h, m, s || 0);
  };
  const yymm = `${pad(now.getFullYear() % 100)}${pad(now.getMonth() + 1)}`;
  const monthEnd = new Date(now.getFullYear(), now.getMonth() + 1, 0);
  return JSON.parse(JSON.stringify(value), (key, v) => {
    if (typeof v !== 'string' || !v.includes('@')) return v;
    if (v.includes('@yymm')) return v.split('@yymm').join(yymm);
    if (v === '@date') return day.split('-').join('');
    const shift = /^@day([+-]\d+)( \d\d:\d\d:\d\d)?$/.exec(v);
    if (shift) {
      const d = new Date(now.getFullYear(), now.getMonth(), now.getDate() + Number(shift[1]));
      return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}${shift[2] || ''}`;
    }
    if (v === '@monthEnd') return `${monthEnd.getFullYear()}${pad(monthEnd.getMonth() + 1)}${pad(monthEnd.getDate())}`;
    if (v.startsWith('@today ')) return `${day} ${v.slice(7)}`;
    if (v.startsWith('@epoch ')) return String(Math.floor(at(v.slice(7)).getTime() / 1000));
    const back = /^@epoch-(\d+) (\d\d:\d\d:\d\d)$/.exec(v);
    if (back) return String(Math.floor(at(back[2], Number(back[1])).getTime() / 1000));
    return v;
  });
}

// The gateway family of each middle-office account type.
const gatewayOf = { STOCK: 'stock', FUTURES: 'futures', FOREX: 'mt5' };

function load({ now = new Date(), dir = fixtures } = {}) {
  const read = (name) => JSON.parse(fs.readFileSync(path.join(dir, name), 'utf8'));
  const broker = dated(read('broker.json'), now);
  const trade = dated(read('trade_accounts.json'), now);
  for (const account of broker.accounts) {
    const family = gatewayOf[account.type];
    if (!family || !trade[family] || !trade[family][account.number]) {
      throw new Error(`fixture world: account ${account.number} (${account.type}) is unknown to the trade gateways`);
    }
  }
  const known = new Set();
  for (const instrument of broker.instruments) {
    known.add(`${instrument.exchange}:${instrument.code}`);
    for (const code of [instrument.internal, instrument.counter]) if (code) known.add(`${instrument.exchange}:${code}`);
  }
  const held = [];
  for (const name of ['QueryPositionSummaryRsp', 'QueryOrderRsp', 'QueryMatchRsp', 'QueryHisMatchRsp', 'QueryHisOrderRsp']) {
    for (const list of Object.values(trade.futuresReplies[name])) {
      for (const record of list) held.push(`${record.exchange}:${record.instr_code}`);
    }
  }
  for (const product of trade.stockReplies.PortfolioRsp.product) held.push(`${product.exchange_code}:${product.product_code}`);
  for (const name of ['QryClientOrderRsp', 'QryClientTradeRsp', 'MultiOrderRsp', 'MultiTradeRsp']) {
    for (const order of trade.stockReplies[name].orders) {
      if (order.product_code) held.push(`${order.exchange_code}:${order.product_code}`);
    }
  }
  for (const name of ['QryClientOrderRsp', 'QryClientTradeRsp', 'QueryPositionRsp']) {
    for (const list of Object.values(trade.mt5Replies[name])) {
      for (const record of list) if (record.symbol) held.push(`FX:${record.symbol}`);
    }
  }
  for (const key of held) {
    if (!known.has(key)) throw new Error(`fixture world: the trade records hold ${key}, which no instrument lists`);
  }
  const users = new Map(broker.users.map((user) => [user.name, user]));
  return { broker, trade, users, smsCode: broker.smsCode, instruments: broker.instruments, markets: broker.markets };
}

// The instruments as InstrumentInfo objects (protobufjs field names, enums by name); with the
// markets, each product's trading spans (hhmmss integers) from its market's sessions.
function instrumentInfos(instruments, markets = []) {
  const hhmmss = (text) => Number(text.replace(':', '')) * 100;
  const spans = new Map(markets.map((m) => [m.exchange, m.sessions.map(([start, end]) => ({ start: hhmmss(start), end: hhmmss(end) }))]));
  return instruments.map((item) => {
    const [cn, tc, en] = item.names || ['', '', ''];
    const info = {
      base: { exchange: item.exchange, instrCode: item.code, internalCode: item.internal || '',
        counterCode: item.counter || '', cnSimpleName: cn, tcSimpleName: tc, enSimpleName: en,
        cnFullName: cn, tcFullName: tc, enFullName: en, tradeCurrency: item.currency, settleCurrency: item.currency },
      proc: { categoryType: item.category, productType: item.product, trade: spans.get(item.exchange) || [] },
      lotSize: item.lotSize, priceTick: item.priceTick, precision: item.precision, tradeAble: true,
      denoinator: 10 ** item.precision,
    };
    if (item.category === 'STOCKS') {
      // The stock part names the product too: the instrument page picks its detail grid by it.
      info.stock = { exchange: item.exchange, lotsize: item.lotSize, spread: item.spread || '', producttype: item.product };
    } else if (item.category === 'FUTURE') {
      // The last trading day is the expiry's; a main contract names the dated one it follows.
      info.future = { contractMultiplier: item.multiplier, isMasterInstr: !!item.master,
        expireDate: item.expire || '', isEnable: true,
        lastTradeDate: /^\d{8}$/.test(item.expire || '') ? item.expire : '', relatedInstr: item.related || '' };
      if (item.underlying) {
        [info.proc.cnUnderlying, info.proc.tcUnderlying, info.proc.enUnderlying] = item.underlying;
      }
    } else if (item.category === 'FOREX') {
      info.forex = { digits: item.precision, contractSize: item.multiplier };
      // The lot step (1/10000 lot) and the stop level (points) where the fixture names them.
      if (item.volumeStep) info.forex.volumeStep = item.volumeStep;
      if (item.stopLevel) info.forex.stopLevel = item.stopLevel;
    }
    return info;
  });
}

// A market's trade status at that moment by its clock: on a weekday before its first session,
// trading within a session, the break between two sessions, closed for the day after the last;
// at the weekend closed (the status names as the terminal reads them). A market the world lacks
// has none.
function marketStatus(markets, exchange, now = new Date()) {
  const market = markets.find((m) => m.exchange === exchange);
  if (!market) return 'TRADE_NONE';
  const parts = Object.fromEntries(new Intl.DateTimeFormat('en-GB', { timeZone: market.zone, weekday: 'short',
    hour: '2-digit', minute: '2-digit', hourCycle: 'h23' }).formatToParts(now).map((p) => [p.type, p.value]));
  if (parts.weekday === 'Sat' || parts.weekday === 'Sun') return 'TRADE_SUSPEND';
  const clock = `${parts.hour}:${parts.minute}`;
  const sessions = market.sessions;
  if (clock < sessions[0][0]) return 'TRADE_BEFORE_OPEN';
  if (sessions.some(([open, close]) => clock >= open && clock < close)) return 'TRADE_TRADING';
  return clock < sessions[sessions.length - 1][1] ? 'TRADE_CLOSED' : 'TRADE_DAY_CLOSED';
}

// n generated SEHK stocks for load runs: codes 10000.. upward, lot 100, precision 3.
function generatedStocks(n) {
  const stocks = [];
  for (let i = 0; i < n; i += 1) {
    const code = String(10000 + i);
    stocks.push({ exchange: 'SEHK', code, category: 'STOCKS', product: 'EQUITY_ORDINARY_SHARES',
      names: [`测试${code}`, `測試${code}`, `LOAD ${code}`], currency: 'HKD', precision: 3, lotSize: 100,
      priceTick: 10, multiplier: 1, spread: '01', price: 10000 + (i % 990) * 100 });
  }
  return stocks;
}

module.exports = { load, dated, instrumentInfos, generatedStocks, marketStatus };
