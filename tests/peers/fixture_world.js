'use strict';
// The one broker every stand-in serves, read from fixtures/: the users (broker.json), their
// accounts as the middle office lists them and the trade gateways log them in
// (trade_accounts.json), the instruments, and the accounts' positions, working orders and today's
// deals. Dates are written relative to the run's date in Hong Kong, whatever the machine's zone,
// as the broker's servers keep exchange time:
//   "@today HH:MM:SS"  -> "YYYY-MM-DD HH:MM:SS"
//   "@date"            -> "YYYYMMDD"
//   "@epoch HH:MM:SS"  -> Unix seconds of that time today
//   "@epoch-N HH:MM:SS" -> Unix seconds of that time N days before today (an MT5 history deal)
//   "@monthEnd"        -> "YYYYMMDD" of this month's contract's last trading day on HKFE (the
//                         business day before the month's last one: a contract not expired yet)
//   "@hkfe" inside a text -> this month's HKFE code, its letter and its year's digit ("HSI@hkfe":
//                         HSIF7 in January 2027)
//   "@day+N", "@day-N" -> "YYYY-MM-DD" N days after or before today (a password's expiry)
//   "@day-N HH:MM:SS"  -> "YYYY-MM-DD HH:MM:SS" of that day (a history order's time)
//   "@yymm" inside a text -> this month as YYMM ("HSI@yymm": this month's contract)
//   "@year+N MM-DD", "@year+N MM-DD -B" (either with " HH:MM:SS") -> "YYYY-MM-DD" of a listed
//                         warrant's own date: that day of the year N after today's, the business
//                         day before it where it falls at a weekend, or the B-th business day
//                         before that (its last trading day); it moves only with the year
// A listed account the gateways do not know, or a record's contract missing from the instruments,
// is a broken world: loading throws, naming it.
const fs = require('fs');
const path = require('path');

const fixtures = path.join(__dirname, 'fixtures');

function pad(n) { return String(n).padStart(2, '0'); }

// Hong Kong keeps UTC+8 all year. A Date whose UTC fields are the Hong Kong wall clock of `at`,
// and the instant of a Hong Kong wall-clock time (fields as Date.UTC takes them; out-of-range
// days and months roll over).
const HK_OFFSET_MS = 8 * 3600 * 1000;
const hkWall = (at = new Date()) => new Date(at.getTime() + HK_OFFSET_MS);
const hkInstant = (year, month, day, h = 0, m = 0, s = 0) => new Date(Date.UTC(year, month, day, h, m, s) - HK_OFFSET_MS);
const wallDay = (w) => `${w.getUTCFullYear()}-${pad(w.getUTCMonth() + 1)}-${pad(w.getUTCDate())}`;
// "YYYY-MM-DD HH:MM:SS" in Hong Kong, as the gateways write an order's and a deal's time.
const hkClock = (now = new Date()) => {
  const w = hkWall(now);
  return `${wallDay(w)} ${pad(w.getUTCHours())}:${pad(w.getUTCMinutes())}:${pad(w.getUTCSeconds())}`;
};

// Midnight (machine time) of today's date in Hong Kong: a day to count months from.
const hkToday = (now = new Date()) => {
  const w = hkWall(now);
  return new Date(w.getUTCFullYear(), w.getUTCMonth(), w.getUTCDate());
};

// ---- contract months ----
// An exchange's own code of a month's contract: the root, the month's letter and the year's last
// digit (HKFE's "HSIF7" for January 2027; month from 0).
const monthCode = (root, year, month) => `${root}${'FGHJKMNQUVXZ'[month]}${year % 10}`;
// The last trading day of a contract month (month from 0) as "YYYYMMDD", always a weekday (the
// world keeps no holidays): on HKFE the business day before the month's last one, elsewhere the
// month's last business day.
function lastTradingDay(exchange, year, month) {
  const last = new Date(Date.UTC(year, month + 1, 0));
  let businessDays = exchange === 'HKFE' ? 2 : 1;
  for (;;) {
    if (isWeekday(last.getUTCDay()) && (businessDays -= 1) === 0) break;
    last.setUTCDate(last.getUTCDate() - 1);
  }
  return `${last.getUTCFullYear()}${pad(last.getUTCMonth() + 1)}${pad(last.getUTCDate())}`;
}

// The day a main contract leaves a month for the next one (month from 0): the business day
// before the month's last trading day, so that it follows the next month over the month's last
// two trading days, as the trade moves there.
function rollDay(exchange, year, month) {
  const last = lastTradingDay(exchange, year, month);
  const day = new Date(Date.UTC(Number(last.slice(0, 4)), Number(last.slice(4, 6)) - 1, Number(last.slice(6, 8))));
  do day.setUTCDate(day.getUTCDate() - 1); while (!isWeekday(day.getUTCDay()));
  return `${day.getUTCFullYear()}${pad(day.getUTCMonth() + 1)}${pad(day.getUTCDate())}`;
}

// "YYYY-MM-DD" of a day (month from 0), or of the business day before it where it is none, then
// `before` business days further back.
function businessDayBefore(year, month, date, before = 0) {
  const day = new Date(Date.UTC(year, month, date));
  while (!isWeekday(day.getUTCDay())) day.setUTCDate(day.getUTCDate() - 1);
  for (let n = before; n > 0; n -= 1) {
    do day.setUTCDate(day.getUTCDate() - 1); while (!isWeekday(day.getUTCDay()));
  }
  return wallDay(day);
}

// Placeholders of a JSON value resolved against the Hong Kong day `now` lies in.
function dated(value, now = new Date()) {
  const w = hkWall(now);
  const [year, month, date] = [w.getUTCFullYear(), w.getUTCMonth(), w.getUTCDate()];
  const day = wallDay(w);
  const at = (clock, daysBack = 0) => {
    const [h, m, s] = clock.split(':').map(Number);
    return hkInstant(year, month, date - daysBack, h, m, s || 0);
  };
  const yymm = `${pad(year % 100)}${pad(month + 1)}`;
  const hkfe = monthCode('', year, month);
  return JSON.parse(JSON.stringify(value), (key, v) => {
    if (typeof v !== 'string' || !v.includes('@')) return v;
    if (v.includes('@yymm')) return v.split('@yymm').join(yymm);
    if (v.includes('@hkfe')) return v.split('@hkfe').join(hkfe);
    if (v === '@date') return day.split('-').join('');
    const shift = /^@day([+-]\d+)( \d\d:\d\d:\d\d)?$/.exec(v);
    if (shift) return `${wallDay(new Date(Date.UTC(year, month, date + Number(shift[1]))))}${shift[2] || ''}`;
    if (v === '@monthEnd') return lastTradingDay('HKFE', year, month);
    const yearly = /^@year\+(\d+) (\d\d)-(\d\d)(?: -(\d+))?( \d\d:\d\d:\d\d)?$/.exec(v);
    if (yearly) {
      const [, ahead, mm, dd, before, time] = yearly;
      return `${businessDayBefore(year + Number(ahead), Number(mm) - 1, Number(dd), Number(before || 0))}${time || ''}`;
    }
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
  // The day's figures of the ranked stocks by code (the change rf, preRf, postRf in 1/10000).
  const rankings = read('rankings.json').figures;
  return { broker, trade, users, smsCode: broker.smsCode, instruments: broker.instruments, markets: broker.markets, rankings };
}

// The instruments as InstrumentInfo objects (protobufjs field names, enums by name); with the
// markets, each product's trading spans (hhmmss integers) from its market's regular session.
function instrumentInfos(instruments, markets = []) {
  const hhmmss = (text) => Number(text.replace(':', '')) * 100;
  const spans = new Map(markets.map((m) => [m.exchange, tradingSpans(m).map(([start, end]) => ({ start: hhmmss(start), end: hhmmss(end) }))]));
  // Each market's zone as the instruments name it: China coast time for Hong Kong, New York's
  // standard or daylight time as it is now.
  const zoneOf = (zone) => {
    if (zone === 'Asia/Hong_Kong') return 'CCT';
    if (zone !== 'America/New_York') return undefined;
    const name = new Intl.DateTimeFormat('en-US', { timeZone: zone, timeZoneName: 'short' }).formatToParts(new Date())
      .find((p) => p.type === 'timeZoneName');
    return name && name.value === 'EDT' ? 'EDT' : 'EST';
  };
  const zones = new Map(markets.map((m) => [m.exchange, zoneOf(m.zone)]));
  return instruments.map((item) => {
    const [cn, tc, en] = item.names || ['', '', ''];
    const info = {
      base: { exchange: item.exchange, seriesId: item.series || '', instrCode: item.code, internalCode: item.internal || '',
        counterCode: item.counter || '', cnSimpleName: cn, tcSimpleName: tc, enSimpleName: en,
        cnFullName: cn, tcFullName: tc, enFullName: en, tradeCurrency: item.currency, settleCurrency: item.currency },
      proc: { categoryType: item.category, productType: item.product, trade: spans.get(item.exchange) || [] },
      lotSize: item.lotSize, priceTick: item.priceTick, precision: item.precision, tradeAble: true,
      denoinator: 10 ** item.precision,
    };
    if (zones.get(item.exchange)) info.timeZone = zones.get(item.exchange);
    if (item.category === 'STOCKS') {
      // The stock part names the product too: the instrument page picks its detail grid by it.
      info.stock = { exchange: item.exchange, lotsize: item.lotSize, spread: item.spread || '', producttype: item.product,
        etf: item.etf || '' };
    } else if (item.category === 'FUTURE') {
      // The last trading day is the expiry's; a main contract names the dated one it follows.
      info.future = { contractMultiplier: item.multiplier, isMasterInstr: !!item.master,
        expireDate: item.expire || '', isEnable: true,
        lastTradeDate: /^\d{8}$/.test(item.expire || '') ? item.expire : '', relatedInstr: item.related || '' };
      if (item.underlying) {
        [info.proc.cnUnderlying, info.proc.tcUnderlying, info.proc.enUnderlying] = item.underlying;
      }
    } else if (item.category === 'OPT' && item.option) {
      // An option names its underlying contract, its side, strike and style, and the dates and
      // chain of that contract's month.
      const o = item.option;
      info.opt = { underlyingCode: o.underlying, underlyingExchange: item.exchange, contractMultiplier: item.multiplier,
        deliverYear: Number(o.expire.slice(0, 4)) || 0, deliverMonth: Number(o.expire.slice(4, 6)) || 0, isEnable: true,
        lastTradeDate: o.lastTrade, expireDate: o.expire, expireMonth: Number(o.expire.slice(4, 6)) || 0,
        callput: o.callput, style: 'E', strikeprice: o.strike, decimalprice: 0, optionsChainCode: o.chain,
        limitOrderQty: { maxOrderQty: 1000, minOrderQty: 1 }, marketOrderQty: { maxOrderQty: 1000, minOrderQty: 1 } };
      if (item.underlying) {
        [info.proc.cnUnderlying, info.proc.tcUnderlying, info.proc.enUnderlying] = item.underlying;
      }
    } else if (item.category === 'INDEX') {
      // An index names its publisher's exchange, its source and its currency.
      info.index = { exchange: item.exchange, indexsource: (item.index || {}).source || 'C', currency: item.currency };
    } else if (item.category === 'FOREX') {
      info.forex = { digits: item.precision, contractSize: item.multiplier };
      // The lot step (1/10000 lot) and the stop level (points) where the fixture names them.
      if (item.volumeStep) info.forex.volumeStep = item.volumeStep;
      if (item.stopLevel) info.forex.stopLevel = item.stopLevel;
    }
    return info;
  });
}

// ---- the markets' days ----
// A market of broker.json names its zone and its weekday ("day"): entries [from, to, status,
// session], hh:mm on the market's clock, an entry whose end is not after its start running past
// midnight into the next day (HKFE's night session, Friday's into Saturday). `session` names the
// quote session whose prices move in the entry (0 the regular one, 1 the US pre-market, 2 the US
// post-market); an entry without one is a state in which nothing trades (an auction, the lunch).
// A weekday's moment in no entry is before the open before the day's first entry and closed for
// the day after it; the weekend is a suspension. A market's "days" name the weekdays (0 Sunday to
// 6 Saturday) its days begin on, Monday to Friday unless it names them: the day of NYMEX, COMEX
// and CME begins the evening before (Sunday's evening is Monday's session). The statuses are
// named as the terminal reads them.
const minutesOf = (text) => {
  const [h, m] = String(text).split(':').map(Number);
  return h * 60 + m;
};
const dayEntries = (market) => (market.day || []).map(([from, to, status, session]) =>
  ({ from: minutesOf(from), to: minutesOf(to), status, session: session === undefined ? null : session }));
const wraps = (entry) => entry.to <= entry.from;
const isWeekday = (weekday) => weekday >= 1 && weekday <= 5;
const opensOn = (market, weekday) => (Array.isArray(market.days) ? market.days.includes(weekday) : isWeekday(weekday));

// A zone's offset from UTC at an instant (ms), by the zone's own rules; kept per zone and hour
// (offsets change on the hour).
const zoneFormats = new Map();
const zoneHours = new Map();
function zoneOffset(zone, ms) {
  const hourKey = `${zone}:${Math.floor(ms / 3600000)}`;
  if (!zoneHours.has(hourKey)) {
    if (zoneHours.size > 20000) zoneHours.clear();
    zoneHours.set(hourKey, zoneOffsetNow(zone, Math.floor(ms / 3600000) * 3600000));
  }
  return zoneHours.get(hourKey);
}
function zoneOffsetNow(zone, ms) {
  if (!zoneFormats.has(zone)) {
    zoneFormats.set(zone, new Intl.DateTimeFormat('en-US', { timeZone: zone, hourCycle: 'h23', year: 'numeric',
      month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric' }));
  }
  const p = Object.fromEntries(zoneFormats.get(zone).formatToParts(new Date(ms)).map((x) => [x.type, x.value]));
  const wall = Date.UTC(Number(p.year), Number(p.month) - 1, Number(p.day), Number(p.hour) % 24, Number(p.minute), Number(p.second));
  return wall - Math.floor(ms / 1000) * 1000;
}
// The instant of a wall-clock minute of a zone's day (days and minutes roll over).
function zoneInstant(zone, year, month, day, minutes) {
  const wall = Date.UTC(year, month, day, 0, minutes);
  return wall - zoneOffset(zone, wall - zoneOffset(zone, wall));
}

// The entry of a market's day a moment lies in ({ status, session }), or the state around them.
function dayAt(market, ms) {
  const w = new Date(ms + zoneOffset(market.zone, ms));
  const minute = w.getUTCHours() * 60 + w.getUTCMinutes();
  const weekday = w.getUTCDay();
  const entries = dayEntries(market);
  if (opensOn(market, weekday)) {
    const now = entries.find((e) => (wraps(e) ? minute >= e.from : minute >= e.from && minute < e.to));
    if (now) return now;
  }
  if (opensOn(market, (weekday + 6) % 7)) {
    const night = entries.find((e) => wraps(e) && minute < e.to);
    if (night) return night;
  }
  if (!isWeekday(weekday)) return { status: 'TRADE_SUSPEND', session: null };
  // Friday's evening of a market whose week ended that afternoon.
  if (!opensOn(market, weekday)) return { status: 'TRADE_DAY_CLOSED', session: null };
  const first = Math.min(...entries.map((e) => e.from));
  return { status: minute < first ? 'TRADE_BEFORE_OPEN' : 'TRADE_DAY_CLOSED', session: null };
}

// A market's trade status at that moment by its clock; a market the world lacks has none.
function marketStatus(markets, exchange, now = new Date()) {
  const market = markets.find((m) => m.exchange === exchange);
  return market ? dayAt(market, now.getTime()).status : 'TRADE_NONE';
}

// The spans ([from, to] hh:mm) in which a market's regular session trades: its products' trading times.
function tradingSpans(market) {
  return (market.day || []).filter((entry) => entry[3] === 0).map(([from, to]) => [from, to]);
}

// The last moment (ms) at or before `ms` at which the market traded in that quote session: `ms`
// itself while it trades, else the end of its latest such entry (a market without entries of the
// session trades it in its regular one's).
function tradedAt(market, session, ms) {
  let entries = dayEntries(market).filter((e) => e.session === session);
  if (!entries.length && session !== 0) entries = dayEntries(market).filter((e) => e.session === 0);
  if (!entries.length) return ms;
  const now = dayAt(market, ms);
  if (now.session !== null && entries.some((e) => e.from === now.from && e.to === now.to)) return ms;
  const w = new Date(ms + zoneOffset(market.zone, ms));
  let latest = null;
  for (let back = 0; back <= 9; back += 1) {
    const date = new Date(Date.UTC(w.getUTCFullYear(), w.getUTCMonth(), w.getUTCDate() - back));
    if (!opensOn(market, date.getUTCDay())) continue;
    for (const e of entries) {
      const end = zoneInstant(market.zone, date.getUTCFullYear(), date.getUTCMonth(), date.getUTCDate() + (wraps(e) ? 1 : 0), e.to);
      if (end <= ms && (latest === null || end - 1 > latest)) latest = end - 1;
    }
  }
  return latest === null ? ms : latest;
}

// ---- where a moment lies in its session ----
// The entry of a market's day a trading moment lies in, as the path shapes its price there:
// { session, since, until } (ms from the entry's start, to its end), `opening` for the entry that
// opens its session's trading day (Hong Kong's morning, HKFE's 09:15) and `closing` for the one
// that ends the regular session's (Hong Kong's afternoon, HKFE's night, New York's 16:00); null
// while no session trades. Kept per market and minute (entries begin and end on minutes).
const places = new Map();
function placeOf(market, ms) {
  const minute = Math.floor(ms / 60000);
  const cacheKey = `${market.exchange}:${minute}`;
  if (!places.has(cacheKey)) {
    if (places.size > 50000) places.clear();
    places.set(cacheKey, placeAtMinute(market, minute * 60000));
  }
  const place = places.get(cacheKey);
  if (!place) return null;
  const into = ms - minute * 60000;
  return { session: place.session, since: place.since + into, until: place.until - into, opening: place.opening,
    closing: place.closing };
}
function placeAtMinute(market, ms) {
  const entry = dayAt(market, ms);
  if (entry.session === null || entry.from === undefined) return null;
  const w = new Date(ms + zoneOffset(market.zone, ms));
  const minute = w.getUTCHours() * 60 + w.getUTCMinutes();
  const length = wraps(entry) ? entry.to + 1440 - entry.from : entry.to - entry.from;
  const since = (minute - entry.from + 1440) % 1440;
  // Entries in the order of the day, from its first.
  const open = Math.min(...dayEntries(market).map((e) => e.from));
  const startOf = (e) => e.from + (e.from < open ? 1440 : 0);
  const endOf = (e) => startOf(e) + (wraps(e) ? e.to + 1440 - e.from : e.to - e.from);
  const same = dayEntries(market).filter((e) => e.session === entry.session);
  const opening = same.every((e) => startOf(e) >= startOf(entry));
  const closing = entry.session === 0 && same.every((e) => endOf(e) <= endOf(entry));
  return { session: entry.session, since: since * 60000, until: (length - since) * 60000, opening, closing };
}

// ---- the market ----
// One market for every stand-in: an instrument's price at a moment is a function of the fixture
// and the clock alone, so that the quote stand-ins' pushes and the trade gateway's fills, each in
// a process of its own, tell the same price at the same moment. Prices are scaled by the
// instrument's precision and lie on its grid (a Hong Kong security's spread table, else its tick).
//   the price a session counts from (sessionBase): the regular session's the previous close (the
//     fixture price, every day), a US pre-market's the regular close before it, a post-market's
//     that day's close (the regular price standing while they trade).
//   where it stands for the day: a stock with a day's change in rankings.json (of the asked US
//     session) that change away from the price its session counts from, a move of 0.05 % either
//     way (three prices on the grid away from that price; a tick either way where the grid is
//     coarser); any other instrument that price, within 1 % either way, a step of about 0.05 % of
//     its price at a time (a forex symbol's 0.005 %), at least a tick (a point).
//   last: a path in that band, a step or two at a time from where it stood, each half second a
//     point of it; it moves only while its market trades that session (broker.json's "markets":
//     the regular session, the US pre-market or post-market), and stands where its last trading
//     moment left it while the market rests (the lunch, the night, the weekend). Each session
//     opens at the price it counts from and moves off it over ten minutes; an unranked
//     instrument's regular session comes back to its previous close over its last ten, so that
//     the day closes at the 昨收 the next one counts from. An instrument of a market the world
//     lacks never trades: it stands where its path begins.
//   the book: ten asks and ten bids a step apart at the last of the session its market trades
//     now (a US share's or fund's pre-market and post-market; the regular one else, and at rest;
//     around the previous close for an instrument not traded yet, a last of 0): the last stands on
//     top of the side its trade met, the best ask where the tape calls it a buy (at or above the
//     previous close), else the best bid, so that every trade prints at a price an order stood
//     at; no level at no price; a forex symbol's best bid and ask its quote's, the levels behind
//     them a point apart. Its best ask and bid are where an order that comes takes the market, at
//     any hour (at a resting market, its last's).
//   a forex symbol's quote: the bid at the last, the ask a spread of 2 to 4 points above it,
//     drawn as the last is.
//   a main contract (one that "follows" a dated one) is that contract: its price, book, hold and
//     hours are the month's.
//   a price made of others' (derivedPrice): a far month is its near month and their spread
//     together (the spread's price is always its legs' difference, a held far month's too, its
//     book at it); a CBBC is its intrinsic value at its underlying's price and the premium it
//     closed at over that (on its grid, never under that value), moving as its underlying does;
//     a warrant moves by its delta (对冲值) of its underlying's move over its ratio; an option is
//     its value at its underlying contract's price (optionValue, put-call parity); a fund on an
//     index of its market (02800 on HSI) is the index's move from its previous close on its own;
//     a contract on an index of another market (the HSI and MHI futures) walks the index's path
//     moved to its own price, in its own hours and shape (from its own 昨收, back there at its
//     close), so that two contracts on one index and month stand their prices' gap apart.
//   hold: a last held fixed (the quote stand-in's "price" command, the trade stand-in's stock
//     "market" control, each forwarded by serve_all.js to the other stand-ins), with a forex
//     symbol's spread, in every session of a US stock (a ticket in the pre-market reads the price
//     held as one in the day) unless the hold names one quote session (then the others move or
//     stand as the world has them); released by a hold of none.
//   tradedAt: the moment a session's price stands at (the moment itself while its market trades,
//     else its last trading moment before; 0 for a market the world lacks).
//   pathAt: the path's point of a session at a half second (what last reads while its market
//     trades), for the charts to build a day's bars from; sessionNow: the session a US share's or
//     fund's market trades at a moment.
//   prints: whether a trade prints at the moment (a trade tick): while its market trades, or at
//     a held price (a hold stands for a trade there); a market at rest prints none.
// itemOf(key) tells an instrument by the caller's key: { name "EXCHANGE:CODE" (its market and the
// draws' seed), precision, price, category, priceTick, spread (a Hong Kong security's table), signed (a
// futures spread's price may be 0 or below), figures (its rankings.json entry, for a ranked
// stock), follows (a main contract's: the caller's key of the dated contract it stands for), and
// what derivedPrice tells of a price made of others' (legs, tracks, hedges, option, onIndex) }, or
// nothing. `markets` are the world's (broker.json's "markets").
const PRICE_SLOT_MS = 500;
const HK_SPREAD_BANDS = {
  '01': [[0.25, 0.001], [0.5, 0.005], [10, 0.01], [20, 0.02], [100, 0.05], [200, 0.1], [500, 0.2],
    [1000, 0.5], [2000, 1], [5000, 2], [9995, 5]],
  '03': [[0.5, 0.001], [9999.95, 0.05]],
  '05': [[1, 0.001], [5, 0.002], [10, 0.005], [20, 0.01], [100, 0.02], [200, 0.05], [500, 0.1],
    [1000, 0.2], [2000, 0.5], [9999, 1]],
};
const STOCK_EXCHANGES = new Set(['SEHK', 'NYSE', 'NASDAQ', 'ASE']);

// What the market needs of a fixture instrument; a stock's day figures from the rankings.
function marketItem(item, rankings = {}) {
  const stock = STOCK_EXCHANGES.has(item.exchange) && !['FUTURE', 'OPT'].includes(item.category);
  return { name: `${item.exchange}:${item.code}`, precision: item.precision, price: item.price, category: item.category,
    priceTick: item.priceTick, spread: item.exchange === 'SEHK' ? item.spread || '' : '', signed: Boolean(item.isSpread),
    figures: stock ? rankings[item.code] : undefined,
    follows: item.master && item.related ? `${item.exchange}:${item.related}` : undefined,
    ...derivedPrice(item, (exchange, code) => `${exchange}:${code}`) };
}

// What an instrument's price is made of, where another's makes it, by the caller's keys (keyOf
// of an exchange's name and a code): a far month's `legs`, the near month and the spread of the
// two (the far month is the near one and the spread together, so that a spread is always its
// legs' difference); a CBBC's `tracks`, its underlying and terms (its price its intrinsic value
// at the underlying's price and the premium it closed at over that, never under it); a warrant's
// `hedges`, its underlying and terms (its price moves by its delta, 对冲值, of its underlying's
// move over its entitlement ratio); an option's `option`, its underlying contract, strike (scaled)
// and side (its price its value at its underlying's price, OPTION_WIDTH); an instrument on an
// index (broker.json "onIndex": "EXCHANGE:CODE") its index's key.
const WARRANT_PRODUCTS = new Set(['WARRANT_EQUITY_WARRANT', 'WARRANT_DERIVATIVE_WARRANT', 'WARRANT_EQUITY_LINKED_INSTRUMENT']);
function derivedPrice(item, keyOf) {
  if (item.legs) return { legs: { near: keyOf(item.exchange, item.legs.near), spread: keyOf(item.exchange, item.legs.spread) } };
  const index = /^([^:]+):(.+)$/.exec(item.onIndex || '');
  if (index) return { onIndex: keyOf(index[1], index[2]) };
  const t = item.terms;
  if (item.product === 'WARRANT_CALLABLE_BULL_BEAR_CONTRACT' && t && t.underlying && t.ratio > 0) {
    return { tracks: { underlying: keyOf('SEHK', t.underlying), strike: Number(t.strike), ratio: Number(t.ratio), call: t.callput !== 'PUT' } };
  }
  if (WARRANT_PRODUCTS.has(item.product) && t && t.underlying && t.ratio > 0 && t.delta > 0) {
    return { hedges: { underlying: keyOf('SEHK', t.underlying), delta: Number(t.delta), ratio: Number(t.ratio), call: t.callput !== 'PUT' } };
  }
  const o = item.option;
  if (item.category === 'OPT' && o && o.underlying) {
    return { option: { underlying: keyOf(item.exchange, o.underlying), strike: Math.round(Number(o.strike) * 10 ** item.precision),
      call: o.callput !== 'P' && o.callput !== 'PUT' } };
  }
  return {};
}

// An option's value (scaled) at its underlying's price `forward` (scaled): the normal model's,
// its underlying's move over its life `width` (scaled) either way as likely as not, so that a call
// less a put of one strike is always the forward less the strike (put-call parity). The options
// of the world take a width of OPTION_WIDTH of their underlying's fixture price.
const OPTION_WIDTH = 0.05;
function optionValue(forward, strike, width, call) {
  const d = forward - strike;
  const z = d / width;
  const density = Math.exp(-z * z / 2) / Math.sqrt(2 * Math.PI);
  // The normal distribution by its error function (Abramowitz and Stegun 7.1.26).
  const x = Math.abs(z) / Math.SQRT2;
  const t = 1 / (1 + 0.3275911 * x);
  const erf = 1 - (((((1.061405429 * t - 1.453152027) * t) + 1.421413741) * t - 0.284496736) * t + 0.254829592) * t * Math.exp(-x * x);
  const below = 0.5 * (1 + (z < 0 ? -erf : erf));
  const callValue = d * below + width * density;
  return call ? callValue : callValue - d;
}

// A 32-bit draw of a text, its bits mixed at the end so that texts a character apart draw apart.
function hashOf(text) {
  let h = 2166136261;
  for (const c of text) h = Math.imul(h ^ c.charCodeAt(0), 16777619) >>> 0;
  h = Math.imul(h ^ (h >>> 16), 0x85ebca6b);
  h = Math.imul(h ^ (h >>> 13), 0xc2b2ae35);
  return (h ^ (h >>> 16)) >>> 0;
}

function priceMarket(itemOf, markets = []) {
  const held = new Map();  // key -> { last, spread, session (undefined: every session) }
  const known = (key) => itemOf(key) || { name: key, precision: 3, price: 300000 };
  // The contract a key prices: a main contract's month where the world lists it, else its own.
  const own = (key) => {
    const to = (itemOf(key) || {}).follows;
    return to && itemOf(to) ? to : key;
  };
  // The grid's step at a scaled price, scaled; at least 1.
  const tickAt = (key, scaled) => {
    const { precision, priceTick, spread } = known(key);
    const bands = HK_SPREAD_BANDS[spread];
    if (!bands) return Math.max(1, Number(priceTick) || 1);
    const price = scaled / 10 ** precision;
    const band = bands.find(([upper]) => price < upper - 1e-10);
    return Math.max(1, Math.round((band ? band[1] : 0.001) * 10 ** precision));
  };
  // The grid's price nearest to a scaled price, or with `from` the next one away from it (a change
  // from the previous close then never shrinks on the grid). A band's edge lies on both bands'
  // grids, so a price of one band's grid is on the grid of the band it falls in.
  const onGrid = (key, scaled, from) => {
    const tick = tickAt(key, scaled);
    if (from === undefined) return Math.round(scaled / tick) * tick;
    return (scaled >= from ? Math.ceil(scaled / tick) : Math.floor(scaled / tick)) * tick;
  };
  const exchangeOf = (key) => String(known(key).name).split(':')[0];
  const marketOf = (key) => markets.find((m) => m.exchange === exchangeOf(key));
  // The moment a session's price of the instrument stands at (its market's last trading moment),
  // kept a while per market, session and minute (a minute trades whole or rests whole).
  const traded = new Map();
  const tradedMs = (key, session, ms) => {
    const market = marketOf(key);
    if (!market) return 0;
    const minute = Math.floor(ms / 60000);
    const cacheKey = `${market.exchange}:${session}:${minute}`;
    if (!traded.has(cacheKey)) {
      if (traded.size > 20000) traded.clear();
      const at = tradedAt(market, session, minute * 60000);
      traded.set(cacheKey, at === minute * 60000 ? null : at);
    }
    const at = traded.get(cacheKey);
    return at === null ? ms : at;
  };
  const sessionChange = (key, session) => {
    const f = known(key).figures || {};
    return session === 1 ? f.preRf : session === 2 ? f.postRf : f.rf;
  };
  const ranked = (key, session = 0) => Boolean(sessionChange(key, session));
  // A ranked stock's three prices: its day's change from the previous close, a move of 0.05 %
  // either way, each on the grid away from the close; where the grid is coarser than the move
  // and they meet, the grid's prices a tick either side of the middle one.
  const rankedPrices = (key, session, base = known(key).price) => {
    const centre = base + Math.round((base * sessionChange(key, session)) / 10000);
    const move = Math.max(1, Math.round(base / 2000));
    const prices = [-1, 0, 1].map((k) => onGrid(key, centre + k * move, base));
    if (prices[0] !== prices[2]) return prices;
    return [prices[1] - tickAt(key, prices[1] - 1), prices[1], prices[1] + tickAt(key, prices[1])];
  };
  // The band a price keeps to, scaled: [where it stands for the day, its reach either way, its
  // step]; a ranked stock's from its lowest to its highest price.
  const band = (key, session = 0, base = known(key).price) => {
    if (ranked(key, session)) {
      const [low, middle, high] = rankedPrices(key, session, base);
      return [middle, Math.max(middle - low, high - middle), Math.max(1, Math.min(middle - low, high - middle))];
    }
    const tick = tickAt(key, base);
    const step = tick * Math.max(1, Math.round(Math.abs(base) / (exchangeOf(key) === 'FX' ? 20000 : 2000) / tick));
    const steps = Math.max(1, Math.floor((Math.abs(base) * 0.01) / step));
    return [base, steps * step, step];
  };
  // The day's open, high and low a quote gives, scaled: the previous close as the open, the range
  // holding it and the band the price keeps to (a ranked stock's down to its day's amplitude, the
  // low its path dips to once a day).
  const dayRange = (key, session = 0) => {
    const { price: base, figures, legs, onIndex } = known(key);
    // A price made of others' keeps to the range theirs make.
    if (legs && itemOf(legs.near) && itemOf(legs.spread)) {
      const [near, spread] = [dayRange(legs.near, session), dayRange(legs.spread, session)];
      return { open: base, high: near.high + spread.high, low: near.low + spread.low };
    }
    const made = madeOf(key);
    if (made) {
      const under = dayRange(made.from, 0);
      const [a, b] = [made.at(under.high), made.at(under.low)];
      return { open: base, high: Math.max(base, a, b), low: Math.min(base, a, b) };
    }
    if (onIndex && itemOf(onIndex)) {
      const under = dayRange(onIndex, 0);
      const [a, b] = [indexed(key, under.high), indexed(key, under.low)];
      return { open: base, high: Math.max(base, a, b), low: Math.min(base, a, b) };
    }
    const [centre, reach] = band(key, session);
    const high = Math.max(base, onGrid(key, centre + reach, base));
    let low = Math.min(base, onGrid(key, centre - reach, base));
    const amplitude = ranked(key, session) && (figures || {}).amplitude;
    if (amplitude) low = Math.min(low, onGrid(key, high - Math.round((base * amplitude) / 10000)));
    return { open: base, high, low };
  };
  // What a path needs of an instrument and session, kept: its seed, its band at a base, and the
  // waves' latest knots (a slow wave's knots serve many half seconds).
  const paths = new Map();
  const pathOf = (key, session) => {
    let sessions = paths.get(key);
    if (!sessions) {
      if (paths.size > 20000) paths.clear();
      sessions = [];
      paths.set(key, sessions);
    }
    if (!sessions[session]) {
      const name = known(key).name;
      sessions[session] = { seed: `${name}:${session}`, seedHash: hashOf(`${name}:${session}:j`), isRanked: ranked(key, session),
        bands: new Map(), knots: {}, market: marketOf(key) };
    }
    return sessions[session];
  };
  // A point of the instrument's path at a half second, in steps from where it stands (around
  // `base`, the price its session counts from): the sum of a slow, a middle and a quick wave
  // (straight lines between drawn knots) and a draw of its own; a ranked stock's among its three
  // prices.
  const rawPathAt = (key, session, slot, base) => {
    const path = pathOf(key, session);
    const { isRanked, seed } = path;
    if (!path.bands.has(base)) {
      if (path.bands.size > 100) path.bands.clear();
      path.bands.set(base, { band: band(key, session, base), prices: isRanked ? rankedPrices(key, session, base) : null });
    }
    const { band: [centre, reach, step], prices } = path.bands.get(base);
    const steps = isRanked ? 1 : reach / step;
    const knot = (what, i) => (hashOf(`${seed}:${what}:${i}`) / 4294967296) * 2 - 1;
    // The half second's own draw, mixed from numbers (it is drawn for every point).
    const own = () => {
      let h = Math.imul(path.seedHash ^ (slot % 4294967296), 0x9e3779b1) ^ Math.floor(slot / 4294967296);
      h = Math.imul(h ^ (h >>> 16), 0x85ebca6b);
      h = Math.imul(h ^ (h >>> 13), 0xc2b2ae35);
      return (((h ^ (h >>> 16)) >>> 0) / 4294967296) * 2 - 1;
    };
    const wave = (what, length, amplitude) => {
      const i = Math.floor(slot / length);
      const f = (slot - i * length) / length;
      let k = path.knots[what];
      if (!k || k.i !== i) {
        k = { i, a: knot(what, i), b: knot(what, i + 1) };
        path.knots[what] = k;
      }
      return amplitude * (k.a + (k.b - k.a) * f);
    };
    // Each half second the waves move the sum by less than 0.4 of a step and the draw by at most
    // one: a step or two on the grid.
    const sum = wave('h', 7200, 0.6 * Math.min(steps, 100)) + wave('m', 240, Math.min(0.3 * steps, 6))
      + wave('s', 8, Math.min(steps, 1.2)) + 0.5 * own();
    const at = Math.max(-steps, Math.min(steps, Math.round(sum)));
    return isRanked ? prices[at + 1] : onGrid(key, centre + at * step);
  };
  // ---- the sessions' shape ----
  // Each session opens at the price it counts from and moves off it over its first minutes: the
  // regular one at the previous close (its 今开), a US pre-market there too (the 昨收 of the day it
  // comes before), a post-market at that day's close (sessionBase). An instrument without a day's change of its
  // own comes back to its previous close over the regular session's last minutes, its last minute
  // there: the day closes at the 昨收 the next one counts from. A ranked stock closes at its
  // change (closedAtChange), every day at the same price.
  const SHAPE_MS = 10 * 60000;
  const DIP_MS = 95 * 60000;
  const sessionBase = (key, session, ms) => {
    if (session === 0) return known(key).price;
    // A hold of every session is the base too; one of another session leaves the world's.
    if (held.has(key) && held.get(key).session === undefined) return held.get(key).last;
    // The pre-market counts from the previous close the regular day after it counts from (the
    // fixture's 昨收, as every day has it), so that its price, change and ratio meet the 昨收 shown.
    if (session === 1) return known(key).price;
    // The regular session rests through an extended one: its price stands for the minute.
    const path = pathOf(key, session);
    const minute = Math.floor(ms / 60000);
    if (path.baseMinute !== minute) {
      [path.baseMinute, path.base] = [minute, pathAt(key, 0, Math.floor(tradedMs(key, 0, ms) / PRICE_SLOT_MS))];
    }
    return path.base;
  };
  // ---- prices made of others' ----
  // A point of a part at a half second: its held price where it is held, else its path's.
  const partAt = (key, session, slot) => {
    const fixed = held.get(key);
    if (fixed && (fixed.session === undefined || fixed.session === session)) return fixed.last;
    return pathAt(key, session, slot);
  };
  // A far month held while its spread is not: the spread is then the held far month less the
  // near one, as a spread always is its legs' difference.
  const heldFar = (key, session) => {
    for (const [far, fixed] of held) {
      const { legs } = known(far);
      if (legs && legs.spread === key && (fixed.session === undefined || fixed.session === session)) return { near: legs.near, last: fixed.last };
    }
    return undefined;
  };
  // An instrument on an index at the index's price (scaled): its own price moved as the index
  // moved from its previous close, on its grid.
  const indexed = (key, index) => {
    const { price: base, onIndex } = known(key);
    return onGrid(key, Math.round((base * index) / known(onIndex).price));
  };
  // A warrant's price (scaled) at its underlying's scaled price: the price it closed at, moved by
  // its delta of its underlying's move over its ratio, on its grid, at least a tick.
  const hedgedPrice = (key, underlying) => {
    const { hedges, price, precision } = known(key);
    const under = known(hedges.underlying);
    const move = (underlying - under.price) / 10 ** under.precision;
    const raw = price + ((hedges.call ? 1 : -1) * hedges.delta * move * 10 ** precision) / hedges.ratio;
    return Math.max(tickAt(key, 1), onGrid(key, Math.round(raw)));
  };
  // An option's price (scaled) at its underlying contract's scaled price: its value there, on its
  // grid, at least a tick.
  const optionPrice = (key, underlying) => {
    const { option } = known(key);
    const width = Math.abs(known(option.underlying).price) * OPTION_WIDTH;
    return Math.max(tickAt(key, 1), onGrid(key, Math.round(optionValue(underlying, option.strike, width, option.call))));
  };
  // What an instrument priced by one underlying's price is made of: { from: the underlying's key,
  // at: its price at the underlying's }; a CBBC's, a warrant's and an option's, else nothing.
  const madeOf = (key) => {
    const { tracks, hedges, option } = known(key);
    if (tracks && itemOf(tracks.underlying)) return { from: tracks.underlying, at: (u) => trackedPrice(key, u) };
    if (hedges && itemOf(hedges.underlying)) return { from: hedges.underlying, at: (u) => hedgedPrice(key, u) };
    if (option && itemOf(option.underlying)) return { from: option.underlying, at: (u) => optionPrice(key, u) };
    return undefined;
  };
  // A CBBC's value in units at an underlying price in units: what it is worth exercised now.
  const intrinsic = ({ call, strike, ratio }, underlying) => Math.max(0, (call ? underlying - strike : strike - underlying) / ratio);
  // A CBBC's price (scaled) at its underlying's scaled price: its intrinsic value and the premium
  // it closed at over it, on its grid at or above that value.
  const trackedPrice = (key, underlying) => {
    const { tracks, price, precision } = known(key);
    const under = known(tracks.underlying);
    const units = (scaled) => scaled / 10 ** under.precision;
    const premium = Math.max(0, price / 10 ** precision - intrinsic(tracks, units(under.price)));
    const raw = (intrinsic(tracks, units(underlying)) + premium) * 10 ** precision;
    return Math.max(tickAt(key, 1), onGrid(key, Math.ceil(raw - 1e-6), 0));
  };
  // The price of an instrument another's makes, at a half second; undefined for one of its own.
  const derivedAt = (key, session, slot) => {
    const { legs, onIndex } = known(key);
    if (legs && itemOf(legs.near) && itemOf(legs.spread)) return partAt(legs.near, session, slot) + partAt(legs.spread, session, slot);
    const far = heldFar(key, session);
    if (far) return far.last - partAt(far.near, session, slot);
    const made = madeOf(key);
    if (made) return made.at(partAt(made.from, 0, slot));
    // A fund on an index of its own market is the index's move, its hours the index's.
    if (onIndex && itemOf(onIndex) && exchangeOf(onIndex) === exchangeOf(key)) return indexed(key, partAt(onIndex, 0, slot));
    return undefined;
  };
  // The point of an instrument's own path before its session's shape: a contract on an index of
  // another market (HSI's futures) walks the index's path, moved to its own price, in its own
  // hours (the index's held price where it is held); anything else its own.
  const rawOf = (key, session, slot, base) => {
    const { onIndex } = known(key);
    if (!onIndex || !itemOf(onIndex) || session !== 0) return rawPathAt(key, session, slot, base);
    const fixed = held.get(onIndex);
    const index = fixed && fixed.session === undefined ? fixed.last : rawPathAt(onIndex, 0, slot, known(onIndex).price);
    return onGrid(key, Math.round((base * index) / known(onIndex).price));
  };
  // A ranked stock's session comes to its change over its last minutes, its last minute there (the
  // middle of its three prices), so that every day closes at one price.
  const closedAtChange = (key, session, base, price, until) => {
    const weight = Math.max(0, until - 60000) / SHAPE_MS;
    if (weight >= 1) return price;
    const middle = rankedPrices(key, session, base)[1];
    return onGrid(key, Math.round(middle + (price - middle) * weight), middle);
  };
  const pathAt = (key, session, slot) => {
    const derived = derivedAt(key, session, slot);
    if (derived !== undefined) return derived;
    const ms = slot * PRICE_SLOT_MS;
    const base = sessionBase(key, session, ms);
    const raw = rawOf(key, session, slot, base);
    const path = pathOf(key, session);
    const minute = Math.floor(ms / 60000);
    if (path.placeMinute !== minute) [path.placeMinute, path.place] = [minute, path.market && placeOf(path.market, minute * 60000)];
    const place = path.place && { ...path.place, since: path.place.since + ms - minute * 60000, until: path.place.until - ms + minute * 60000 };
    if (!place || place.session !== session) return raw;
    let weight = place.opening ? Math.min(1, place.since / SHAPE_MS) : 1;
    if (place.closing && !ranked(key, session)) weight = Math.min(weight, Math.max(0, place.until - 60000) / SHAPE_MS);
    const shaped = weight >= 1 ? raw : onGrid(key, Math.round(base + (raw - base) * weight));
    // A ranked stock's day reaches the low its amplitude gives once, dipping there and back over
    // ten minutes an hour and a half into its first session.
    const dip = place.opening && session === 0 && path.isRanked ? 1 - Math.abs(place.since - DIP_MS) / (SHAPE_MS / 2) : 0;
    if (dip > 0) return onGrid(key, Math.round(shaped + (dayRange(key, 0).low - shaped) * dip));
    return place.closing && path.isRanked ? closedAtChange(key, session, base, shaped, place.until) : shaped;
  };
  // The session a US share or fund trades now (0 for anything else, and at rest).
  const sessionNow = (key, ms) => {
    const market = marketOf(key);
    if (known(key).category !== 'STOCKS' || exchangeOf(key) === 'SEHK') return 0;
    const place = market && placeOf(market, ms);
    return place ? place.session : 0;
  };
  const last = (key, session = 0, ms = Date.now()) => {
    const fixed = held.get(key);
    if (fixed && (fixed.session === undefined || fixed.session === session)) return fixed.last;
    return pathAt(key, session, Math.floor(tradedMs(key, session, ms) / PRICE_SLOT_MS));
  };
  // The book's ten prices a side, best first, as its levels stand (a level at no price is none).
  const levels = (key, ms = Date.now()) => {
    const { price: base, signed } = known(key);
    if (exchangeOf(key) === 'FX') {
      const { bid, ask } = forex(key, ms);
      const behind = (from, sign) => Array.from({ length: 10 }, (_, i) => from + sign * i).filter((price) => price > 0);
      return { asks: bid > 0 ? behind(ask, 1) : [], bids: behind(bid, -1) };
    }
    const now = last(key, sessionNow(key, ms), ms);
    const middle = signed || now > 0 ? now : base;
    const tick = tickAt(key, middle);
    const step = tick * Math.max(1, Math.round(Math.max(1, Math.round(base / 1000)) / tick));
    // The last trade met the book's side its tape names (a buy at or above the previous close took
    // the ask, a sell below it the bid), and the book stands with that price on top of the side;
    // with no trade yet it stands around the previous close.
    const [asks, bids] = [bookSide(key, middle, step, 1), bookSide(key, middle, step, -1)];
    if (!signed && now <= 0) return { asks, bids };
    if (middle >= base) return { asks: [middle, ...asks.slice(0, 9)], bids };
    return { asks, bids: [middle, ...bids.slice(0, 9)] };
  };
  // Ten prices of a book's side from the middle outwards: each a step beyond the one before, on
  // the grid of the band it falls in (away from the middle), so that a side crossing a spread
  // table's band keeps ten distinct prices; none at no price (a futures spread's may be).
  const bookSide = (key, middle, step, sign) => {
    const { signed } = known(key);
    const prices = [];
    for (let price = middle, i = 0; i < 10; i += 1) {
      const beyond = price + sign * step;
      const tick = tickAt(key, sign > 0 ? beyond : beyond - 1);
      price = (sign > 0 ? Math.ceil(beyond / tick) : Math.floor(beyond / tick)) * tick;
      if (signed || price > 0) prices.push(price);
    }
    return prices;
  };
  // The last and the best ask and bid (0: none), scaled.
  const best = (key, ms = Date.now()) => {
    const { asks, bids } = levels(key, ms);
    return { last: last(key, 0, ms), ask: asks.length ? asks[0] : 0, bid: bids.length ? bids[0] : 0 };
  };
  const hold = (key, price, spread, session) => {
    const given = (value) => (value === undefined || value === null ? undefined : Number(value));
    if (price === undefined || price === null) held.delete(key);
    else held.set(key, { last: Number(price), spread: given(spread), session: given(session) });
  };
  // A forex symbol's spread in points, and its bid and ask (scaled).
  const spreadAt = (key, ms = Date.now()) => {
    const fixed = held.has(key) ? held.get(key).spread : undefined;
    const slot = Math.floor(tradedMs(key, 0, ms) / PRICE_SLOT_MS);
    return fixed !== undefined ? fixed : 2 + (hashOf(`${known(key).name}:0:${slot}:spread`) % 3);
  };
  const forex = (key, ms = Date.now()) => {
    const bid = last(key, 0, ms);
    const spread = spreadAt(key, ms);
    return { bid, ask: bid + spread, spread };
  };
  // Whether the instrument's market trades that session at the moment.
  const trading = (key, session = 0, ms = Date.now()) => tradedMs(key, session, ms) === ms;
  const prints = (key, ms = Date.now()) => held.has(key) || trading(key, 0, ms);
  // Every question of a key is asked of the contract it prices.
  const priced = (f) => (key, ...rest) => f(own(key), ...rest);
  return { tickAt: priced(tickAt), onGrid: priced(onGrid), band: priced(band), ranked: priced(ranked), last: priced(last),
    levels: priced(levels), best: priced(best), hold: priced(hold), spreadAt: priced(spreadAt), forex: priced(forex),
    trading: priced(trading), prints: priced(prints), tradedAt: priced(tradedMs), pathAt: priced(pathAt), dayRange: priced(dayRange),
    sessionBase: priced(sessionBase), sessionNow: priced(sessionNow), item: itemOf };
}

// The market of the fixture world's instruments (and of `more`, the served futures),
// keyed "EXCHANGE:CODE" (the trade gateways').
function worldMarket(loaded, more = []) {
  const items = new Map(loaded.instruments.concat(more)
    .map((item) => [`${item.exchange}:${item.code}`, marketItem(item, loaded.rankings)]));
  return priceMarket((key) => items.get(key), loaded.markets);
}

// The futures lists' contracts the quote stand-in serves, dated from the day `now` so that none
// has expired (the data center's fixture is dated for tests that pin their day): the HKFE masters
// HSImain, MHImain and CUSmain with this month's contract while it trades, the next two months'
// and a spread each, and NYMEX, COMEX and CME masters with theirs. A main contract follows the
// front month until its roll (rollDay), then the next. They take the place of the fixture's dated futures.
function datedFutures(now) {
  const month = (ahead) => new Date(now.getFullYear(), now.getMonth() + ahead, 1);
  const yymm = (d) => `${String(d.getFullYear() % 100).padStart(2, '0')}${String(d.getMonth() + 1).padStart(2, '0')}`;
  const far = `${now.getFullYear() + 5}1231`;
  const lastTrade = (p, d) => lastTradingDay(p.exchange, d.getFullYear(), d.getMonth());
  const products = [
    { exchange: 'HKFE', root: 'HSI', master: 'HSImain', product: 'EQUITY_INDEX_FUTURE', names: ['恒指', '恒指', 'HSI'],
      underlying: ['恒生指数', '恒生指數', 'Hang Seng Index'], currency: 'HKD', precision: 0, multiplier: 50, price: 19870,
      onIndex: 'SEHK:HSI' },
    { exchange: 'HKFE', root: 'MHI', master: 'MHImain', product: 'EQUITY_INDEX_FUTURE', names: ['小恒指', '小恒指', 'MHI'],
      underlying: ['恒生指数', '恒生指數', 'Hang Seng Index'], currency: 'HKD', precision: 0, multiplier: 10, price: 19875,
      onIndex: 'SEHK:HSI' },
    { exchange: 'NYMEX', root: 'CL', master: 'CLmain', product: 'ENERGY_CHEMICAL_FUTURE', names: ['原油', '原油', 'Crude Oil'],
      underlying: ['WTI原油', 'WTI原油', 'WTI Crude Oil'], currency: 'USD', precision: 2, multiplier: 1000, price: 7123 },
    { exchange: 'COMEX', root: 'GC', master: 'GCmain', product: 'METAL_FUTURE', names: ['黄金', '黃金', 'Gold'],
      underlying: ['黄金', '黃金', 'Gold'], currency: 'USD', precision: 1, multiplier: 100, price: 26345 },
    { exchange: 'CME', root: 'ES', master: 'ESmain', product: 'EQUITY_INDEX_FUTURE', names: ['标普500指数', '標普500指數', 'E-mini S&P 500'],
      underlying: ['标普500指数', '標普500指數', 'S&P 500 Index'], currency: 'USD', precision: 2, multiplier: 50, price: 598725 },
  ];
  const items = [];
  const internal = (p, d) => monthCode(p.root, d.getFullYear(), d.getMonth());
  // A main contract's and a spread's names in each language's own words.
  const mainNames = (p) => [`${p.names[0]}主连`, `${p.names[1]}主連`, `${p.names[2]} main`];
  const spreadNames = (p, d) => [`${p.names[0]}跨期${yymm(d)}`, `${p.names[1]}跨期${yymm(d)}`, `${p.names[2]} spread ${yymm(d)}`];
  const item = (p, code, names, expire, extra) => Object.assign({ exchange: p.exchange, code, category: 'FUTURE',
    product: p.product, names, currency: p.currency, precision: p.precision, lotSize: 1, priceTick: 1,
    multiplier: p.multiplier, spread: '', expire, price: p.price, underlying: p.underlying },
  p.onIndex ? { onIndex: p.onIndex } : {}, extra);
  const today = `${now.getFullYear()}${pad(now.getMonth() + 1)}${pad(now.getDate())}`;
  for (const p of products) {
    // This month's contract while it trades; the main contract follows it until its roll, then
    // the next month's.
    const listed = lastTrade(p, month(0)) >= today;
    const front = today < rollDay(p.exchange, now.getFullYear(), now.getMonth()) ? 0 : 1;
    // Each month stands a spread's worth above the month before it (this month at the product's
    // price), so that two months of one product are two prices.
    const spread = { code: `${p.root}A${yymm(month(2))}`, price: Math.max(1, Math.round(p.price / 200)) };
    items.push(item(p, p.master, mainNames(p), far, { master: true, related: `${p.root}${yymm(month(front))}`,
      price: p.price + front * spread.price }));
    for (const ahead of listed ? [0, 1, 2] : [1, 2]) {
      const d = month(ahead);
      items.push(item(p, `${p.root}${yymm(d)}`, p.names.map((n) => `${n}${yymm(d)}`), lastTrade(p, d),
        { internal: internal(p, d), price: p.price + ahead * spread.price }));
    }
    // The spread of the next two months, its price the difference: the far month is the near one
    // and the spread together.
    Object.assign(items[items.length - 1], { legs: { near: `${p.root}${yymm(month(1))}`, spread: spread.code } });
    items.push(item(p, spread.code, spreadNames(p, month(2)), lastTrade(p, month(1)),
      { isSpread: true, internal: spread.code, price: spread.price, onIndex: undefined }));
  }
  items.push({ exchange: 'HKFE', code: 'CUSmain', category: 'FUTURE', product: 'FOREIGN_EXCHANGE_FUTURE',
    names: ['美元兑人民币主连', '美元兌人民幣主連', 'USD/CNH main'], currency: 'CNY', precision: 4, lotSize: 1, priceTick: 1,
    multiplier: 100000, spread: '', expire: far, master: true, price: 72455 });
  return items;
}
// The option T-board's series of the world's futures (`futures`, fixture items): each dated HSI
// contract gets 31 calls and 31 puts "HSI<strike>C<yymm>" / "HSI<strike>P<yymm>" around its
// fixture price (whole strikes, a round step a quarter of the pushes' swing apart) in its month's
// chain "HSI<yyyymm>", each priced at its value at the contract's price (optionValue): its fixture
// price, the previous settlement, that value at the contract's 昨结. { items, chains }.
function optionSeries(futures) {
  const items = [];
  const chains = new Map();
  for (const future of futures) {
    if (future.exchange !== 'HKFE' || !/^HSI\d{4}$/.test(future.code) || future.master || future.isSpread) continue;
    const { precision, price } = future;
    const scale = 10 ** precision;
    const swing = (10 * Math.max(1, Math.round(price / 1000))) / scale;
    const raw = Math.max(1, swing / 4);
    const magnitude = 10 ** Math.floor(Math.log10(raw));
    const step = [1, 2, 5, 10].map((m) => m * magnitude).find((m) => m >= raw);
    const middle = Math.round(price / scale / step) * step;
    const yymm = future.code.slice(3);
    const month = String(future.expire || '').slice(0, 6);
    const chain = [];
    for (let k = -15; k <= 15; k += 1) {
      const strike = middle + k * step;
      if (strike <= 0) continue;
      for (const side of ['C', 'P']) {
        const code = `HSI${strike}${side}${yymm}`;
        chain.push(code);
        // The exchange's own code: the month letter A-L for a call, M-X for a put, the year's digit.
        const letter = String.fromCharCode((side === 'C' ? 65 : 77) + Number(month.slice(4, 6)) - 1);
        const value = optionValue(price, Math.round(strike * scale), Math.abs(price) * OPTION_WIDTH, side === 'C');
        items.push({ exchange: 'HKFE', code, category: 'OPT', product: 'EQUITY_INDEX_FUTURE',
          names: [`恒指${strike}${side === 'C' ? '购' : '沽'}${yymm}`, `恒指${strike}${side === 'C' ? '購' : '沽'}${yymm}`,
            `HSI ${strike} ${side} ${yymm}`],
          internal: `HSI${strike}${letter}${month.slice(3, 4)}`, series: 'HSI',
          underlying: ['恒生指数', '恒生指數', 'Hang Seng Index'],
          option: { underlying: future.code, callput: side, strike, expire: future.expire || '', lastTrade: future.expire || '',
            chain: `HSI${month}` },
          currency: 'HKD', precision, lotSize: 1, priceTick: 1, multiplier: 50, spread: '',
          price: Math.max(1, Math.round(value)) });
      }
    }
    chains.set(`HSI${month}`, chain);
  }
  return { items, chains };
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

// A list of the fixture whose records name "ACCOUNT" (the futures replies), for that account.
function forAccount(value, account) {
  return JSON.parse(JSON.stringify(value).split('"ACCOUNT"').join(JSON.stringify(account || '')));
}

// ---- the users' tokens and profiles ----
// An access token names its user (the hex of the name before the dot), so that a stand-in in a
// process of its own tells whose request it answers by its bearer token alone.
function userToken(name) {
  return `${Buffer.from(String(name), 'utf8').toString('hex')}.${require('crypto').randomBytes(16).toString('hex')}`;
}
// The user a token names, or undefined.
function tokenUser(token) {
  const named = /^((?:[0-9a-f]{2})+)\.[0-9a-f]+$/.exec(String(token || ''));
  return named ? Buffer.from(named[1], 'hex').toString('utf8') : undefined;
}
// A user's profile as the middle office answers it: the broker's profile made his own, with his
// mobile and its area code (a phone user's), his e-mail (an e-mail user's) and what his entry's
// "profile" names; the broker's profile as it stands for a user the world does not know.
function profileOf(loaded, name) {
  const user = loaded.users.get(name);
  if (!user) return { ...loaded.broker.profile };
  const own = user.kind === 'phone' ? { mobile: user.phone, phoneAreaCode: String(user.region || '').replace(/^\+/, '') }
    : user.kind === 'email' ? { email: user.name } : {};
  return { ...loaded.broker.profile, ...own, ...(user.profile || {}) };
}

// ---- the accounts as the gateways keep them ----
// One live state per trade account: at first the fixture's replies, then moved by the fills the
// gateway pushes. A gateway hands every push it sends to observe(), which files orders and deals,
// applies a fill to the account and completes the pushes: an order push carries the order whole
// (what the push changes over what the account holds of it; a new order gets the time it came),
// the fund and position pushes carry the account's records whole. The query answers are taken
// from here.
// A fill, in plain arithmetic (no fees, no rounding but money to the cent):
//   futures (MatchInfo): a fill against a held opposite position closes it first: close profit
//     (price - average) x lots x multiplier (negated for a short), added to the currency
//     balance's balance, close_profit and available; the closed lots free their share of the
//     margin. The rest opens or adds: average = weighted mean (rounded at the position's
//     precision), margin = price x multiplier x lots x the account's "margin_rate" (0 without
//     one), added to initial_margin and taken from available. The sum balance moves by the same
//     amounts at the currency balance's exchange_rate / 10^its precision (1 in its own currency).
//   stock (a trade push, its cumulative exec_qty): a buy adds the lots at exec_price (average
//     cost the weighted mean), takes price x qty from the currency's cash and from the cash
//     balance, and price x qty x the currency's rate (CcyEnqRsp, HKD 1) from avail_pp; a sell
//     the reverse, the average cost unchanged. A working order holds: a buy its outstanding
//     amount out of avail_pp, a sell its outstanding quantity out of the holding's avail_sell_qty,
//     until it fills or ends (the fixture's figures already hold its own working orders).
//   MT5 (PushClientTrade): a deal on a position of the other side closes lots of it: profit
//     (price - price_open) x lots x contract size x the position's rate_profit (negated for a
//     short), the figure its row and close dialog show, joins the balance and is told in the
//     deal's profit; the position's margin leaves in proportion. Otherwise it opens (or adds to)
//     the position at the deal's price with the deal's stops, its rate_profit 1 / that price for
//     a USD-based symbol (USDJPY), else 1; margin lots x contract size (x price for a USD-quoted
//     symbol) / the account's "leverage" (100 without one), the fixture's positions' margin
//     reckoned so too. A deal is told with its position's stop loss and take profit. The
//     account's profit is its positions' (each re-marked at the bid of a buy, the ask of a sell
//     when a query brings the market of its moment), equity = balance + profit, margin_free =
//     equity - margin, margin_level = equity / margin x 100 (0 without margin), to the cent.
const cents = (v) => Math.round(v * 100) / 100;
const clock = hkClock;
// The futures and stock gateways number a buy 1 (BUY), MT5 0 (OP_BUY, DEAL_BUY, POSITION_BUY).
const sideBuy = (v) => v === 'BUY' || v === 1 || v === '1';
const mt5Buy = (v) => v === undefined || v === null || v === 0 || v === '0'
  || v === 'OP_BUY' || v === 'DEAL_BUY' || v === 'POSITION_BUY';
const mt5Ended = new Set([2, 4, 5, 6, 'ORDER_STATE_CANCELED', 'ORDER_STATE_FILLED', 'ORDER_STATE_REJECTED',
  'ORDER_STATE_EXPIRED']);
const stockWorking = new Set(['NEW', 'QUEUED', 'PEX']);
const futuresEnded = new Set(['FINISHED', 'CANCELED']);
const merge = (list, key, record) => {
  const at = list.findIndex((r) => String(r[key]) === String(record[key]));
  if (at < 0) {
    list.push({ ...record });
    return list[list.length - 1];
  }
  Object.assign(list[at], Object.fromEntries(Object.entries(record).filter(([, v]) => v !== undefined)));
  return list[at];
};

class AccountBook {
  constructor(loaded = load()) {
    this.world = loaded;
    this.accounts = new Map();
  }

  instrument(exchange, code) {
    return this.world.instruments.find((i) => (!exchange || String(i.exchange) === String(exchange))
      && [i.code, i.internal, i.counter].includes(code));
  }

  state(family, account, make) {
    const key = `${family}:${account || ''}`;
    if (!this.accounts.has(key)) this.accounts.set(key, make());
    return this.accounts.get(key);
  }

  futures(account) {
    return this.state('futures', account, () => {
      const replies = forAccount(this.world.trade.futuresReplies, account);
      const known = this.world.trade.futures[account] || {};
      return { marginRate: Number(known.margin_rate || 0), balance: replies.QueryFutureBalanceRsp,
        positions: replies.QueryPositionSummaryRsp.positions, orders: replies.QueryOrderRsp.orders,
        matchs: replies.QueryMatchRsp.matchs, margins: new Map(), lastCurrency: null };
    });
  }

  stock(account) {
    return this.state('stock', account, () => {
      const replies = JSON.parse(JSON.stringify(this.world.trade.stockReplies));
      const s = { portfolio: replies.PortfolioRsp, balance: replies.ClientBalanceRsp, rates: replies.CcyEnqRsp.ccy,
        orders: replies.QryClientOrderRsp.orders, trades: replies.QryClientTradeRsp.orders, executed: new Map() };
      // The fixture's figures are the back office's, its working orders already held out of them.
      s.heldAtStart = this.stockHolds(s);
      return s;
    });
  }

  // A stock's rate to the account's base currency (HKD 1, else CcyEnqRsp's).
  stockRate(s, exchange, code) {
    const instrument = this.instrument(exchange, code);
    const ccy = instrument ? instrument.currency : 'HKD';
    const entry = s.rates.find((r) => r.ccy === ccy);
    return ccy === 'HKD' ? 1 : (entry ? entry.rate : 1);
  }

  // What the working orders hold: { pp: the buys' outstanding amount at their price (a market
  // order at the fixture price) in the base currency, qty: "exchange:code" -> the sells' outstanding
  // quantity }.
  stockHolds(s) {
    const holds = { pp: 0, qty: new Map() };
    for (const order of s.orders) {
      if (!stockWorking.has(order.order_status) || !order.product_code) continue;
      const outstanding = order.outstand_qty !== undefined ? Number(order.outstand_qty)
        : Number(order.qty || 0) - Number(order.exec_qty || 0);
      if (outstanding <= 0) continue;
      if (sideBuy(order.bs_flag)) {
        const instrument = this.instrument(order.exchange_code, order.product_code);
        const price = Number(order.price || 0) > 0 ? Number(order.price) : this.orderPrice(instrument, 0, 0);
        holds.pp += price * outstanding * this.stockRate(s, order.exchange_code, order.product_code);
      } else {
        const key = `${order.exchange_code}:${order.product_code}`;
        holds.qty.set(key, (holds.qty.get(key) || 0) + outstanding);
      }
    }
    return holds;
  }

  // The buying power and each holding's sellable quantity as the back office tells them: what the
  // fills left, less what the working orders hold beyond the fixture's own.
  stockPortfolio(s) {
    const portfolio = JSON.parse(JSON.stringify(s.portfolio));
    const now = this.stockHolds(s);
    const start = s.heldAtStart;
    portfolio.avail_pp = cents(Number(portfolio.avail_pp || 0) - (now.pp - start.pp));
    for (const product of portfolio.product || []) {
      const key = `${product.exchange_code}:${product.product_code}`;
      const held = (now.qty.get(key) || 0) - (start.qty.get(key) || 0);
      product.avail_sell_qty = Math.max(0, Number(product.avail_sell_qty || 0) - held);
    }
    return portfolio;
  }

  mt5(account) {
    return this.state('mt5', account, () => {
      const replies = JSON.parse(JSON.stringify(this.world.trade.mt5Replies));
      const known = this.world.trade.mt5[account] || {};
      const s = { leverage: Number(known.leverage || 100), info: replies.ClientBalanceRsp.account_info,
        positions: replies.QueryPositionRsp.positions, orders: replies.QryClientOrderRsp.orders,
        trades: replies.QryClientTradeRsp.trades, margins: new Map() };
      // As a server's, the account holds its positions' margin and floats by their profits.
      for (const p of s.positions) s.margins.set(String(p.position), this.mt5Margin(s, p.symbol, p.volume, p.price_open));
      s.info.margin = cents([...s.margins.values()].reduce((sum, m) => sum + m, 0));
      reckonMt5Account(s);
      return s;
    });
  }

  // An MT5 symbol's instrument (the world's, else a forex pair's usual terms).
  fxInstrument(symbol, digits) {
    return this.instrument('FX', symbol) || { multiplier: 100000, currency: 'USD', precision: digits };
  }

  // The margin of a volume of the symbol opened at a price: lots x contract size (x the price for
  // a USD-quoted symbol) / the account's leverage.
  mt5Margin(s, symbol, volume, price) {
    const instrument = this.fxInstrument(symbol);
    return Number(volume || 0) / 10000 * Number(instrument.multiplier || 100000)
      * (instrument.currency === 'USD' ? Number(price || 0) : 1) / s.leverage;
  }

  // The MT5 account, with quoteOf (symbol -> { bid, ask } of a moment, 0 for none) its positions
  // and figures at those quotes: a buy at the bid, a sell at the ask, each profit there at its own
  // rate_profit, to the cent.
  mt5At(account, quoteOf) {
    const s = this.mt5(account);
    if (!quoteOf) return s;
    for (const p of s.positions) {
      const quote = quoteOf(p.symbol) || {};
      const price = Number(mt5Buy(p.action) ? quote.bid : quote.ask) || 0;
      if (!(price > 0)) continue;
      p.price_current = price;
      p.profit = cents(mt5Profit(p, price, Number(p.volume || 0)));
    }
    reckonMt5Account(s);
    return s;
  }

  // The query answers of the live state, by reply name.
  futuresReply(account, name) {
    const s = this.futures(account);
    const lists = { QueryFutureBalanceRsp: s.balance, QueryPositionSummaryRsp: { positions: s.positions },
      QueryOrderRsp: { orders: s.orders }, QueryMatchRsp: { matchs: s.matchs } };
    return JSON.parse(JSON.stringify(lists[name]));
  }

  // The funds answer to the free query (an account not logged in): the balances valued as the
  // server does, each one's position profit at the world's prices in its own units and its
  // equity with it (balance + auth_value + that profit), the sum's at each balance's rate.
  freeFuturesBalance(account) {
    const s = this.futures(account);
    const reply = this.futuresReply(account, 'QueryFutureBalanceRsp');
    const profitOf = (currency) => s.positions.filter((p) => Number(p.position) > 0 && (p.currency || 'HKD') === currency)
      .reduce((sum, p) => {
        const instrument = this.instrument(p.exchange, p.instr_code);
        if (!instrument) return sum;
        const price = instrument.price / 10 ** instrument.precision;
        const average = Number(p.average || 0) / 10 ** Number(p.precision || 0);
        return sum + Number(p.position) * (price - average) * Number(instrument.multiplier || 1) * (p.direct === 'SELL' ? -1 : 1);
      }, 0);
    const value = (balance, profit) => {
      const scale = 10 ** Number(balance.precision || 0);
      balance.position_profit = String(Math.round(profit * scale));
      balance.equity = String(Number(balance.balance || 0) + Number(balance.auth_value || 0) + Math.round(profit * scale));
    };
    let total = 0;
    for (const balance of reply.balances || []) {
      if (balance.account !== account) continue;
      const profit = profitOf(balance.currency);
      value(balance, profit);
      total += Math.round(profit * Number(balance.exchange_rate || 0) / 10 ** Number(balance.precision || 0) * 100) / 100;
    }
    if (reply.sum_balance) value(reply.sum_balance, total);
    return reply;
  }

  stockReply(account, name) {
    const s = this.stock(account);
    const lists = { PortfolioRsp: this.stockPortfolio(s), ClientBalanceRsp: s.balance, QryClientOrderRsp: { orders: s.orders },
      QryClientTradeRsp: { orders: s.trades } };
    return JSON.parse(JSON.stringify(lists[name]));
  }

  // With quoteOf (symbol -> { bid, ask } of the query's moment) the positions and the account's
  // figures are those of that moment.
  mt5Reply(account, name, quoteOf = null) {
    const s = this.mt5At(account, quoteOf);
    const lists = { ClientBalanceRsp: { account_info: s.info }, QueryPositionRsp: { positions: s.positions },
      QryClientOrderRsp: { orders: s.orders }, QryClientTradeRsp: { trades: s.trades } };
    return JSON.parse(JSON.stringify(lists[name]));
  }

  // ---- what a gateway refuses for want of money, before it takes an order ----
  // Each returns null for an order the account can carry, else { needed, free } in the account's
  // currency. The price is the order's, or the instrument's fixture price for a market order.
  orderPrice(instrument, price, precision) {
    const own = Number(price || 0) / 10 ** Number(precision || 0);
    if (own > 0 || !instrument) return own;
    return Number(instrument.price || 0) / 10 ** Number(instrument.precision || 0);
  }

  // futures (InsertOrderReq): the margin of the lots the order opens (those that close an opposite
  // position need none), at the sum balance's rate, against the sum balance's available.
  futuresRefusal(account, req) {
    const s = this.futures(account);
    const instrument = this.instrument(req.exchange, req.instr_code);
    if (!instrument || !s.marginRate) return null;
    const buy = sideBuy(req.direct);
    const opposite = s.positions.filter((p) => p.position > 0 && sideBuy(p.direct) !== buy
      && (p.instr_code === req.instr_code || this.instrument(p.exchange, p.instr_code) === instrument))
      .reduce((n, p) => n + p.position, 0);
    const lots = Math.max(0, Number(req.vol || 0) - opposite);
    const own = s.balance.balances.find((b) => b.account === account && b.currency === instrument.currency);
    const rate = s.balance.sum_balance.currency === instrument.currency ? 1
      : (own ? Number(own.exchange_rate || 0) / 10 ** Number(own.precision || 0) : 0);
    const needed = this.orderPrice(instrument, req.price, req.precision) * Number(instrument.multiplier || 1) * lots
      * s.marginRate * rate;
    const total = s.balance.sum_balance;
    const free = Number(total.available || 0) / 10 ** Number(total.precision || 0);
    return needed > free ? { needed: cents(needed), free } : null;
  }

  // stock (OrderActionAddReq, or OrderActionUpdateReq of the working order orderNo): a buy's
  // amount at the currency's rate against the buying power, a sell's quantity against the
  // holding's sellable quantity, both as the back office tells them (what the working orders hold
  // is not free; what the modified order holds itself is). { needed, free, sell } or null; null
  // for a modify of an order the account holds no longer working.
  stockRefusal(account, req, orderNo = null) {
    const s = this.stock(account);
    const modified = orderNo === null ? null
      : s.orders.find((o) => o.order_no === orderNo && stockWorking.has(o.order_status));
    if (orderNo !== null && !modified) return null;
    const order = modified ? { ...modified, price: req.price, qty: req.qty } : req;
    const own = modified ? this.stockHolds({ ...s, orders: [modified] }) : { pp: 0, qty: new Map() };
    const instrument = this.instrument(order.exchange_code, order.product_code);
    const portfolio = this.stockPortfolio(s);
    const qty = Number(order.qty || 0) - Number(modified ? modified.exec_qty || 0 : 0);
    if (!sideBuy(order.bs_flag)) {
      const key = `${order.exchange_code}:${order.product_code}`;
      const product = (portfolio.product || []).find((p) => `${p.exchange_code}:${p.product_code}` === key);
      const free = (product ? product.avail_sell_qty : 0) + (own.qty.get(key) || 0);
      return qty > free ? { needed: qty, free, sell: true } : null;
    }
    const price = Number(order.price || 0) > 0 ? Number(order.price) : this.orderPrice(instrument, 0, 0);
    const needed = price * qty * this.stockRate(s, order.exchange_code, order.product_code);
    const free = cents(Number(portfolio.avail_pp || 0) + own.pp);
    return needed > free ? { needed: cents(needed), free } : null;
  }

  // MT5 (OrderAddReq): the margin the opening deal would hold (as a fill reckons it) against the
  // free margin (at the quotes of quoteOf when given); a deal that closes a position needs none.
  mt5Refusal(account, req, quoteOf = null) {
    if (req.position && String(req.position) !== '0') return null;
    const s = this.mt5At(account, quoteOf);
    const price = this.orderPrice(this.fxInstrument(req.symbol), req.price_order, 0);
    const needed = this.mt5Margin(s, req.symbol, req.volume, price);
    const free = Number(s.info.margin_free || 0);
    return needed > free ? { needed: cents(needed), free } : null;
  }

  // The MT5 orders every account of the book holds working.
  mt5WorkingOrders() {
    return this.workingOrders('mt5');
  }

  // The orders of a family ("futures", "stock", "mt5") every account of the book holds working.
  workingOrders(family) {
    const working = { stock: (o) => stockWorking.has(o.order_status), futures: (o) => !futuresEnded.has(o.state) }[family]
      || ((o) => !mt5Ended.has(o.state));
    return [...this.accounts].filter(([key]) => key.startsWith(`${family}:`))
      .flatMap(([, s]) => s.orders.filter(working));
  }

  // The pushes that fill a working order of the family whole at its price (the "fill" command of
  // the gateways), a stock or futures order at `price` instead when given (the market's, which a
  // limit the market has passed or an order at market takes): { account, pushes }, or null for an
  // order no account holds working.
  fillPushes(family, orderNo, now = new Date(), price = undefined) {
    for (const [key, s] of this.accounts) {
      if (!key.startsWith(`${family}:`)) continue;
      const account = key.slice(family.length + 1);
      const no = String(orderNo);
      if (family === 'futures') {
        const order = s.orders.find((o) => o.order_no === no && !futuresEnded.has(o.state));
        if (!order) continue;
        const same = { account, exchange: order.exchange, instr_code: order.instr_code, precision: order.precision,
          direct: order.direct };
        const time = clock(now);
        const filled = price === undefined || price === null ? order.price : price;
        return { account, pushes: [
          [260, 'FutureOrderInfo', { ...order, state: 'FINISHED', match_qty: order.vol, match_price: filled }],
          [261, 'MatchInfo', { ...same, order_no: no, match_no: `M-${no}`, vol: order.vol, price: filled,
            date: time.slice(0, 10).split('-').join(''), match_data_time: time }],
          [262, 'FutureBalance', { account, precision: 2 }],
        ] };
      }
      if (family === 'stock') {
        const order = s.orders.find((o) => o.order_no === no && stockWorking.has(o.order_status));
        if (!order) continue;
        const filled = { ...order, order_status: 'FEX', exec_qty: order.qty, exec_price: price === undefined ? order.price : price,
          outstand_qty: 0 };
        return { account, pushes: [[5, 'QryClientOrderSubRsp', filled], [6, 'QryClientOrderSubRsp', filled]] };
      }
      if (family === 'mt5') {
        const order = s.orders.find((o) => String(o.order) === no);
        if (!order) continue;
        const buy = [0, 2, 4, 6, 'OP_BUY', 'OP_BUY_LIMIT', 'OP_BUY_STOP', 'OP_BUY_STOP_LIMIT'].includes(order.type);
        const position = String(order.position_id && order.position_id !== '0' ? order.position_id : `${no}0`);
        return { account, pushes: [
          [601, 'PushClientOrder', { order: { ...order, state: 4, position_id: position } }],
          [602, 'PushClientTrade', { trade: { deal: `${no}1`, order: no, symbol: order.symbol, position_id: position,
            volume: order.volume_intial, price: order.price_order, action: buy ? 0 : 1, digits: order.digits,
            price_sl: order.price_sl, price_tp: order.price_tp, time: String(Math.floor(now.getTime() / 1000)) } }],
          [603, 'PushClientPosition', { position: { position }, push_reason: 0 }],
        ] };
      }
    }
    return null;
  }

  // The pushes [type, name, json] a gateway of that family ("futures", "stock", "mt5") sends for
  // the account, filed and applied in order; returns them as they are to be sent.
  observe(family, account, pushes) {
    const out = [];
    for (const push of pushes || []) {
      const [type, name, json] = push;
      const owner = account || json.account || json.client_acc_code;
      if (family === 'futures') out.push(...this.observeFutures(owner, type, name, json));
      else if (family === 'stock') out.push(...this.observeStock(owner, type, name, json));
      else if (family === 'mt5') out.push(...this.observeMt5(owner, type, name, json));
      else out.push(push);
    }
    return out;
  }

  observeFutures(account, type, name, json) {
    const s = this.futures(account);
    if (type === 260 && json.order_no) {
      const known = s.orders.some((o) => o.order_no === json.order_no);
      const order = merge(s.orders, 'order_no', known ? json : { insert_time: clock(), ...json });
      return [[type, name, { ...order }]];
    }
    if (type === 261) {
      const time = clock();
      json = { date: time.slice(0, 10).split('-').join(''), match_data_time: time, ...json };
      s.matchs.push({ ...json, vol: String(json.vol || 0) });
      const position = this.fillFutures(account, json);
      if (position) return [[type, name, json], [266, 'PositionInfo', position]];
    } else if (type === 262) {
      const currency = json.currency || s.lastCurrency || s.balance.sum_balance.currency;
      const balance = s.balance.balances.find((b) => b.account === account && b.currency === currency);
      if (balance) return [[type, name, { ...balance }]];
    }
    return [[type, name, json]];
  }

  // The position the fill leaves (its last lots closed: position 0).
  fillFutures(account, match) {
    const s = this.futures(account);
    const instrument = this.instrument(match.exchange, match.instr_code);
    if (!instrument) return null;
    const multiplier = Number(instrument.multiplier || 1);
    const currency = instrument.currency;
    s.lastCurrency = currency;
    const price = Number(match.price || 0) / 10 ** Number(match.precision || 0);
    let lots = Number(match.vol || 0);
    const buy = sideBuy(match.direct);
    const key = (p) => `${p.instr_code}:${sideBuy(p.direct) ? 'BUY' : 'SELL'}`;
    let profit = 0;
    let margin = 0;
    let left = null;
    // One contract may be named by its code, internal or counter code.
    const held = (p) => p.position > 0
      && (p.instr_code === match.instr_code || this.instrument(p.exchange, p.instr_code) === instrument);
    const opposite = s.positions.find((p) => held(p) && sideBuy(p.direct) !== buy);
    if (opposite) {
      const closed = Math.min(lots, opposite.position);
      const average = Number(opposite.average || 0) / 10 ** Number(opposite.precision || 0);
      profit = (price - average) * closed * multiplier * (sideBuy(opposite.direct) ? 1 : -1);
      const locked = s.margins.get(key(opposite)) || 0;
      const freed = locked * closed / opposite.position;
      s.margins.set(key(opposite), locked - freed);
      margin -= freed;
      opposite.position -= closed;
      lots -= closed;
      left = opposite;
      if (opposite.position === 0) s.positions.splice(s.positions.indexOf(opposite), 1);
    }
    if (lots > 0) {
      let same = s.positions.find((p) => held(p) && sideBuy(p.direct) === buy);
      if (same) {
        const scale = 10 ** Number(same.precision || 0);
        const mean = (Number(same.average || 0) / scale * same.position + price * lots) / (same.position + lots);
        const cost = (Number(same.position_price || same.average || 0) / scale * same.position + price * lots) / (same.position + lots);
        same.average = String(Math.round(mean * scale));
        same.position_price = String(Math.round(cost * scale));
        same.position += lots;
      } else {
        same = { account, exchange: match.exchange, instr_code: match.instr_code, position: lots,
          precision: Number(match.precision || 0), position_price: String(match.price), direct: buy ? 'BUY' : 'SELL',
          average: String(match.price), currency };
        s.positions.push(same);
      }
      const opened = price * multiplier * lots * s.marginRate;
      s.margins.set(key(same), (s.margins.get(key(same)) || 0) + opened);
      margin += opened;
      left = same;
    }
    this.moveFuturesBalance(s, account, currency, profit, margin);
    return { ...left };
  }

  moveFuturesBalance(s, account, currency, profit, margin) {
    const own = s.balance.balances.find((b) => b.account === account && b.currency === currency);
    const rate = !own ? 0 : (s.balance.sum_balance.currency === currency ? 1
      : Number(own.exchange_rate || 0) / 10 ** Number(own.precision || 0));
    const move = (b, factor) => {
      const p = 10 ** Number(b.precision || 0);
      const add = (field, amount) => { b[field] = String(Number(b[field] || 0) + Math.round(amount * factor * p)); };
      add('balance', profit);
      add('equity', profit);
      add('close_profit', profit);
      add('initial_margin', margin);
      add('available', profit - margin);
    };
    if (own) move(own, 1);
    if (rate) move(s.balance.sum_balance, rate);
  }

  observeStock(account, type, name, json) {
    const s = this.stock(account);
    if ((type === 5 || type === 6) && json.order_no) {
      const known = s.orders.some((o) => o.order_no === json.order_no);
      const order = merge(s.orders, 'order_no', known ? { updated_time: clock(), ...json }
        : { create_time: clock(), updated_time: clock(), ...json });
      json = { ...order };
      if (type === 6) {
        merge(s.trades, 'order_no', json);
        const done = s.executed.has(json.order_no) ? s.executed.get(json.order_no) : 0;
        const now = Number(json.exec_qty || 0);
        if (now > done) {
          s.executed.set(json.order_no, now);
          this.fillStock(s, { ...order, ...json }, now - done);
        }
      }
    }
    return [[type, name, json]];
  }

  fillStock(s, order, qty) {
    const instrument = this.instrument(order.exchange_code, order.product_code);
    const ccy = instrument ? instrument.currency : 'HKD';
    const rate = this.stockRate(s, order.exchange_code, order.product_code);
    const price = Number(order.exec_price || order.price || 0);
    const amount = price * qty * (sideBuy(order.bs_flag) ? 1 : -1);
    const products = s.portfolio.product || (s.portfolio.product = []);
    let product = products.find((p) => p.product_code === order.product_code && p.exchange_code === order.exchange_code);
    if (sideBuy(order.bs_flag)) {
      if (product) {
        product.avg_cost = Math.round((product.avg_cost * product.qty + price * qty) / (product.qty + qty) * 1e6) / 1e6;
        product.qty += qty;
        product.avail_sell_qty = (product.avail_sell_qty || 0) + qty;
      } else {
        product = { product_code: order.product_code, qty, avail_sell_qty: qty, avg_cost: price, exchange_code: order.exchange_code, ccy, rate };
        products.push(product);
      }
    } else if (product) {
      product.qty -= qty;
      product.avail_sell_qty = Math.max(0, (product.avail_sell_qty || 0) - qty);
      if (product.qty <= 0) products.splice(products.indexOf(product), 1);
    }
    const cash = s.portfolio.cash || (s.portfolio.cash = []);
    const held = cash.find((c) => c.ccy === ccy) || (cash.push({ ccy, rate, amt: 0 }), cash[cash.length - 1]);
    held.amt = cents(held.amt - amount);
    s.portfolio.avail_pp = cents((s.portfolio.avail_pp || 0) - amount * rate);
    const bals = s.balance.bals || (s.balance.bals = []);
    const bal = bals.find((b) => b.ccy === ccy) || (bals.push({ ccy, cash: 0 }), bals[bals.length - 1]);
    bal.cash = cents(bal.cash - amount);
  }

  observeMt5(account, type, name, json) {
    const s = this.mt5(account);
    if (type === 601 && json.order && json.order.order) {
      const at = s.orders.findIndex((o) => String(o.order) === String(json.order.order));
      const order = at >= 0 ? merge(s.orders, 'order', json.order)
        : { time_setup: String(Math.floor(Date.now() / 1000)), ...json.order };
      if (mt5Ended.has(order.state)) {
        if (at >= 0) s.orders.splice(at, 1);
      } else if (at < 0) {
        s.orders.push(order);
      }
      return [[type, name, { ...json, order: { ...order } }]];
    }
    if (type === 602 && json.trade) {
      // Told as the server books it: the profit a close booked, its position's stops.
      const trade = { ...json.trade, ...this.fillMt5(s, json.trade) };
      s.trades.push({ ...trade });
      return [[type, name, { ...json, trade }]];
    } else if (type === 603 && json.position && json.position.position) {
      const id = String(json.position.position);
      const held = s.positions.find((p) => String(p.position) === id);
      if (held) {
        // The deal already moved its volume and profit; the push tells the rest (stop levels).
        for (const [field, value] of Object.entries(json.position)) {
          if (value !== undefined && field !== 'volume' && field !== 'profit') held[field] = value;
        }
        return [[type, name, { ...json, position: { ...held }, push_reason: json.push_reason === 2 ? 1 : json.push_reason }]];
      }
      const gone = s.closed && s.closed.get(id);
      if (gone) return [[type, name, { ...json, position: { ...gone }, push_reason: 2 }]];
    }
    return [[type, name, json]];
  }

  // Files a deal in the account; returns what the deal is told with: the profit it booked (0
  // for an opening one) and its position's stop loss and take profit.
  fillMt5(s, deal) {
    const instrument = this.fxInstrument(deal.symbol, deal.digits);
    const size = Number(instrument.multiplier || 100000);
    const quotedUsd = instrument.currency === 'USD';
    const price = Number(deal.price || 0);
    let volume = Number(deal.volume || 0);
    const buy = mt5Buy(deal.action);
    const id = String(deal.position_id || '');
    let position = s.positions.find((p) => String(p.position) === id);
    const info = s.info;
    let profit = 0;
    if (position && mt5Buy(position.action) !== buy) {
      const closed = Math.min(volume, Number(position.volume || 0));
      const share = closed / Number(position.volume);
      profit = cents(mt5Profit(position, price, closed));
      const freed = (s.margins.get(id) || 0) * share;
      s.margins.set(id, (s.margins.get(id) || 0) - freed);
      info.balance = cents(Number(info.balance || 0) + profit);
      info.margin = cents(Number(info.margin || 0) - freed);
      position.profit = cents(Number(position.profit || 0) * (1 - share));
      position.volume = String(Number(position.volume) - closed);
      volume -= closed;
      if (Number(position.volume) === 0) {
        s.positions.splice(s.positions.indexOf(position), 1);
        (s.closed || (s.closed = new Map())).set(id, { ...position });
      }
    } else if (volume > 0) {
      const margin = this.mt5Margin(s, deal.symbol, volume, price);
      if (position) {
        const total = Number(position.volume) + volume;
        position.price_open = Math.round((Number(position.price_open) * Number(position.volume) + price * volume) / total
          * 10 ** (position.digits || 5)) / 10 ** (position.digits || 5);
        position.volume = String(total);
      } else {
        position = { position: id, symbol: deal.symbol, action: buy ? 0 : 1, volume: String(volume),
          price_open: price, price_current: price, digits: deal.digits || instrument.precision, contract_size: size,
          rate_profit: usdRate(deal.symbol, quotedUsd, price), time_create: deal.time, profit: 0,
          price_sl: Number(deal.price_sl || 0), price_tp: Number(deal.price_tp || 0) };
        s.positions.push(position);
      }
      s.margins.set(id, (s.margins.get(id) || 0) + margin);
      info.margin = cents(Number(info.margin || 0) + margin);
    }
    reckonMt5Account(s);
    const stops = position || {};
    return { profit, price_sl: Number(stops.price_sl || 0), price_tp: Number(stops.price_tp || 0) };
  }
}

// An MT5 position's profit at a price for a volume of it: the price's move from price_open (its
// fall for a short) x lots x contract size x its rate_profit, the rows' arithmetic; a position
// without a rate_profit takes its open price's.
function mt5Profit(position, price, volume) {
  const size = Number(position.contract_size || 100000);
  const rate = position.rate_profit !== undefined ? Number(position.rate_profit)
    : usdRate(String(position.symbol || ''), false, Number(position.price_open));
  const move = (price - Number(position.price_open || 0)) * (mt5Buy(position.action) ? 1 : -1);
  return move * volume / 10000 * size * rate;
}

// The account's profit is its positions' floating profit; the rest follows from it.
function reckonMt5Account(s) {
  s.info.profit = cents(s.positions.reduce((sum, p) => sum + Number(p.profit || 0), 0));
  reckonMt5(s.info);
}

// An MT5 account's figures that follow from its balance, floating profit and margin.
function reckonMt5(info) {
  info.equity = cents(Number(info.balance || 0) + Number(info.profit || 0));
  info.margin_free = cents(info.equity - Number(info.margin || 0));
  info.margin_level = Number(info.margin) ? cents(info.equity / Number(info.margin) * 100) : 0;
}

// A history reply with only the rows of its lists that fall within the dates a query asks
// ("yyyy-MM-dd" or "yyyyMMdd", an end left empty open), as a server leaves the others out. A
// row's date is that of the first of `fields` it carries: a "yyyy-MM-dd ..." text, or epoch
// seconds read on Hong Kong's clock; a row of no date stays.
function withinDates(reply, from, to, fields) {
  const day = (v) => String(v || '').replace(/-/g, '').slice(0, 8);
  const [low, high] = [day(from), day(to)];
  const dateOf = (row) => {
    const given = fields.map((f) => row[f]).find((v) => v !== undefined && v !== null && v !== '');
    if (given === undefined) return '';
    return /^\d{9,}$/.test(String(given)) ? wallDay(hkWall(new Date(Number(given) * 1000))).split('-').join('') : day(given);
  };
  const keep = (row) => {
    const date = row && typeof row === 'object' ? dateOf(row) : '';
    return !date || ((!low || date >= low) && (!high || date <= high));
  };
  return Object.fromEntries(Object.entries(reply).map(([k, v]) => [k, Array.isArray(v) ? v.filter(keep) : v]));
}

// What one unit of a symbol's quote currency is worth in the USD deposit, as an MT5 server's
// profit rate tells it: 1 for a USD quote, the inverse price for a USD base (USDJPY).
function usdRate(symbol, quotedUsd, price) {
  return !quotedUsd && symbol.startsWith('USD') && price ? 1 / price : 1;
}

function accountBook(loaded) { return new AccountBook(loaded); }

// A futures order as it stands after a modify (ModOrderReq's orderReq asks): the held order with
// the new price and quantity, the rest as it was placed. Both futures gateways keep and push it.
function modifiedFuture(held, asked) {
  const change = {};
  for (const field of ['price', 'vol']) {
    if (asked && asked[field] !== undefined) change[field] = asked[field];
  }
  return { ...held, ...change };
}

// The contracts a futures gateway takes beside the fixture's own: those the quote stand-in serves
// (datedFutures of Hong Kong's day), a month the fixture lists staying the fixture's.
function servedFutures(loaded, now = new Date()) {
  const listed = new Set(loaded.instruments.map((i) => `${i.exchange}:${i.code}`));
  return datedFutures(hkToday(now)).filter((i) => i.master || !listed.has(`${i.exchange}:${i.code}`));
}

// A futures order at market: a market order (MARKET, HKFE's auction market order HKEX_AUCTION).
const futuresAtMarket = (type) => ['MARKET', 'HKEX_AUCTION', 1, 11, '1', '11'].includes(type);

// The price a futures order at market fills at, in its precision: its contract's best ask (a buy)
// or bid (a sell) in `market` at that moment (ms); null for a contract the market does not price
// or a side without a price. contracts: the instruments an order's code may name (its code,
// internal or counter code).
function futuresMarketPrice(market, contracts, order, ms = Date.now()) {
  const contract = contracts.find((i) => String(i.exchange) === String(order.exchange || i.exchange)
    && [i.code, i.internal, i.counter].includes(order.instr_code));
  if (!contract) return null;
  const best = market.best(`${contract.exchange}:${contract.code}`, ms);
  const scaled = sideBuy(order.direct) ? best.ask : best.bid;
  if (!scaled) return null;
  const precision = order.precision === undefined ? Number(contract.precision || 0) : Number(order.precision);
  return String(Math.round(scaled / 10 ** Number(contract.precision || 0) * 10 ** precision));
}

// The replies of a gateway that refuses an order for want of money ({ ret } of a failed reply).
const refusals = {
  noMargin: { ret: { code: 9990, msg: '保证金不足', gts_errcode: 1001 } },
  noBuyingPower: { ret: { code: 9990, msg: '购买力不足', ayers_errcode: 'Error.InsufficientBuyingPower' } },
  noSellableQty: { ret: { code: 9990, msg: '可卖数量不足', ayers_errcode: 'Error.InsufficientSellableQty' } },
};

module.exports = { load, dated, hkClock, hkInstant, hkToday, instrumentInfos, generatedStocks, datedFutures, optionSeries, optionValue,
  OPTION_WIDTH, rollDay, marketStatus,
  forAccount, accountBook, modifiedFuture, refusals, servedFutures, futuresAtMarket, futuresMarketPrice, PRICE_SLOT_MS, hashOf, marketItem, priceMarket, worldMarket, tradingSpans, userToken,
  tokenUser, profileOf, zoneOffset, zoneInstant, withinDates };
module.exports.derivedPrice = derivedPrice;
