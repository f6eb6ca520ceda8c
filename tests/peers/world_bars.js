'use strict';
// The charts of the fixture world's market (fixture_world.js priceMarket): K-lines of every period
// and the minute day, built from the market's own price and trading days, so that a chart meets
// the quote it stands beside.
//   the trading day: a weekday of the instrument's market (broker.json "markets", on its clock),
//     its spans the entries of the session asked (the regular one for the K-lines), an entry past
//     midnight belonging to the day it starts (HKFE's night, Friday's into Saturday); an
//     instrument of a market the world lacks trades every day round the clock (Hong Kong's days).
//     The current one is the latest that has begun: before the open, the day before.
//   a bar lies only in minutes its market trades; an intraday bar of N minutes ends on a multiple
//     of N minutes and holds the trading minutes before its end, and is keyed by its end
//     (yyyyMMddhhmmss in the machine's time, as the candlestick chart reads it); a daily bar is
//     keyed by its trading day's date at 00:00:00, a weekly one by its week's Monday (its volume
//     the sum of its days'). A minute of
//     the regular minute day is timed by its end on its market's clock, as the minute chart lays
//     it along the instrument's sessions; one of a US extended session in the machine's time, as
//     the candlestick chart reads it.
//   the bars of the current trading day and of the one before (before the open, the day before
//     and the one before that) are the path (pathAt) of their half seconds (the current one's so
//     far): a minute's open and close its first and last points, its high and low their
//     extremes, its volume and turnover the trades printed at them (one each half second,
//     slotVolume); the newest bar closes at the quote's last of that moment (a held price too).
//     A day done keeps its bars until the open that makes it the third day back.
//   older bars are a walk of the instrument's own (its name seeds it) keyed by the moment alone,
//     within 10 % of its previous close either way (a forex symbol's 2 %), so that a day's bars
//     are the same whenever they are asked; it meets the path's days with a gap. Their volumes
//     are their minutes' trades, as the path's are, so that a day keeps its volume on the walk.
//   a main contract's bars are its month's, every period and session, volumes too.
// worldBars(market, markets) answers, by the market's instrument keys:
//   klines(key, periodSeconds, count, startMs, nowMs): the newest `count` bars of the period that
//     began before startMs (a daily or weekly bar: whose trading day began by then), oldest first;
//   minuteDay(key, session, nowMs): the minutes of the session's current trading day so far;
//   dayTrades(key, session, nowMs): that day's open, high, low, close, volume and turnover so far,
//     as its quote gives them;
//   yearRange(key, nowMs): the high and low of the daily bars of the market's current week and
//     the 52 weeks before it, to the moment;
//   slotVolume(key, session, slot): the volume of the trade of that half second (0: none, as an
//     option's most half seconds print none);
//   usualVolume(key, session, nowMs): the volume an average day has traded by the same minute;
//   dayBegin(key, session, ms): the begin of the trading day a moment belongs to.
const world = require('./fixture_world');

const MINUTE_MS = 60000;
const DAY_MS = 86400000;
const SLOT_MS = world.PRICE_SLOT_MS;
// The clock of an instrument whose market the world lacks: Hong Kong's days, each round the clock.
const HONG_KONG = { exchange: '', zone: 'Asia/Hong_Kong', day: [['00:00', '24:00', 'TRADE_TRADING', 0]], everyDay: true };

const pad = (n) => String(n).padStart(2, '0');
const minutesOf = (text) => {
  const [h, m] = String(text).split(':').map(Number);
  return h * 60 + m;
};
// yyyyMMddhhmmss of a moment in the machine's time.
const localKey = (ms) => {
  const d = new Date(ms);
  return Number(`${d.getFullYear()}${pad(d.getMonth() + 1)}${pad(d.getDate())}${pad(d.getHours())}` +
    `${pad(d.getMinutes())}${pad(d.getSeconds())}`);
};

// yyyyMMddhhmmss of a moment on a zone's clock.
const zoneKey = (zone, ms) => {
  const d = new Date(ms + world.zoneOffset(zone, ms));
  return Number(`${d.getUTCFullYear()}${pad(d.getUTCMonth() + 1)}${pad(d.getUTCDate())}${pad(d.getUTCHours())}` +
    `${pad(d.getUTCMinutes())}${pad(d.getUTCSeconds())}`);
};

function worldBars(market, markets = []) {
  const itemOf = (key) => market.item(key) || { name: key, price: 0 };
  const clockOf = (key) => {
    const exchange = String(itemOf(key).name).split(':')[0];
    return markets.find((m) => m.exchange === exchange) || HONG_KONG;
  };

  // A market's trading day `n` (days since 1970-01-01 on its clock) of a session: its date and its
  // spans [begin, end) in ms, or null where it does not trade (the weekend, no such entries).
  const days = new Map();
  const dayOf = (clock, session, n) => {
    const cacheKey = `${clock.exchange}:${session}:${n}`;
    if (days.has(cacheKey)) return days.get(cacheKey);
    if (days.size > 50000) days.clear();
    const date = new Date(n * DAY_MS);
    const [y, m, d] = [date.getUTCFullYear(), date.getUTCMonth(), date.getUTCDate()];
    const weekday = date.getUTCDay();
    let entries = (clock.day || []).filter((e) => e[3] === session);
    if (!entries.length && session !== 0) entries = (clock.day || []).filter((e) => e[3] === 0);
    let day = null;
    // A market that names its days (broker.json "days") opens them the evening before the date it
    // trades for: its bars carry that date.
    const named = Array.isArray(clock.days);
    if (entries.length && (clock.everyDay || (named ? clock.days.includes(weekday) : weekday >= 1 && weekday <= 5))) {
      const keyDate = new Date((n + (named ? 1 : 0)) * DAY_MS);
      const spans = entries.map(([from, to]) => {
        const [a, b] = [minutesOf(from), minutesOf(to)];
        return [world.zoneInstant(clock.zone, y, m, d, a), world.zoneInstant(clock.zone, y, m, d + (b <= a ? 1 : 0), b)];
      }).sort((p, q) => p[0] - q[0]);
      day = { n, y, m, d, tradeN: n + (named ? 1 : 0), spans, begin: spans[0][0], end: spans[spans.length - 1][1],
        key: Number(`${keyDate.getUTCFullYear()}${pad(keyDate.getUTCMonth() + 1)}${pad(keyDate.getUTCDate())}000000`) };
    }
    days.set(cacheKey, day);
    return day;
  };
  const dayNumber = (clock, ms) => Math.floor((ms + world.zoneOffset(clock.zone, ms)) / DAY_MS);
  // The trading days that began by `ms`, newest first, at most `limit` of them.
  function* daysBack(clock, session, ms, limit = 4000) {
    let found = 0;
    for (let n = dayNumber(clock, ms), guard = 0; found < limit && guard < limit * 2 + 10; n -= 1, guard += 1) {
      const day = dayOf(clock, session, n);
      if (!day || day.begin > ms) continue;
      found += 1;
      yield day;
    }
  }
  // The ends of a day's trading minutes that began by `untilMs`, in order.
  const minuteEnds = (day, untilMs = Infinity) => {
    const ends = [];
    for (const [begin, end] of day.spans) {
      for (let e = begin + MINUTE_MS; e <= end && e - MINUTE_MS <= untilMs; e += MINUTE_MS) ends.push(e);
    }
    return ends;
  };

  // A minute of the path ending at `end`: its points up to `nowMs` (a minute done is kept), with
  // the volume and turnover of the trades printed at them (slotVolume).
  const minutes = new Map();
  const pathMinute = (key, session, end, nowMs) => {
    const done = end <= nowMs;
    const cacheKey = `${key}:${session}:${end}`;
    if (done && minutes.has(cacheKey)) return minutes.get(cacheKey);
    const first = Math.floor((end - MINUTE_MS) / SLOT_MS);
    const last = done ? Math.floor(end / SLOT_MS) - 1 : Math.max(first, Math.floor(nowMs / SLOT_MS));
    const open = market.pathAt(key, session, first);
    const bar = { open, high: open, low: open, close: open, vol: slotVolume(key, session, first), turnover: 0 };
    bar.turnover = bar.vol * open;
    for (let slot = first + 1; slot <= last; slot += 1) {
      const p = market.pathAt(key, session, slot);
      const v = slotVolume(key, session, slot);
      if (p > bar.high) bar.high = p;
      if (p < bar.low) bar.low = p;
      bar.close = p;
      bar.vol += v;
      bar.turnover += v * p;
    }
    if (done) {
      if (minutes.size > 200000) minutes.clear();
      minutes.set(cacheKey, bar);
    }
    return bar;
  };

  // ---- the day's trades ----
  // One trade prints each half second a market trades, of a volume drawn per minute so that a
  // minute's volume is known without its trades: in minute m the slot j trades unit × (((h + 7j)
  // mod w) + 1) for the minute's drawn h and w (w divides 120, and 7 is prime to it, so the
  // minute holds unit × 60 × (w + 1)). The widths come in blocks of 13 minutes (counted from
  // 1970), each block every width once in an order drawn for it, so that any run of minutes has
  // its volume from its whole blocks and at most two partial ones: a day's volume is the same
  // whether its bars are the path's or the walk's. The unit is the instrument's: a ranked stock's
  // makes its day's turnover about the fixture's (rankings.json), else a board's 100 shares, a
  // contract, a forex lot, an index's 1000. An option prints in about one half second in sixty of
  // those.
  const WIDTHS = [1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 24, 30];
  const OPTION_TRADES = 60;
  const BLOCK = WIDTHS.length;
  // A block's volume in units.
  const BLOCK_UNITS = WIDTHS.reduce((n, w) => n + 60 * (w + 1), 0);
  // A minute's volume in units, on average.
  const MINUTE_UNITS = BLOCK_UNITS / BLOCK;
  const units = new Map();
  const unitOf = (key) => {
    if (units.has(key)) return units.get(key);
    const item = itemOf(key);
    const turnover = Number((item.figures || {}).turnover || 0);
    // At the price its day stands at.
    const price = Math.abs(market.band(key, 0)[0] || 0) / 10 ** (Number(item.precision) || 0);
    const spans = (clockOf(key).day || []).filter((e) => e[3] === 0);
    const minutesADay = spans.reduce((n, [from, to]) => n + ((minutesOf(to) - minutesOf(from) + 1440) % 1440 || 1440), 0);
    const byKind = { FUTURE: 1, OPT: 1, FOREX: 1, INDEX: 1000 }[item.category] || 100;
    const unit = turnover && price ? Math.max(1, Math.round(turnover / (price * minutesADay * MINUTE_UNITS))) : byKind;
    units.set(key, unit);
    return unit;
  };
  // A block's draw: each of its minutes' width (an order of WIDTHS) and offset h.
  const blockDraw = (key, session, block) => {
    const seed = world.hashOf(`${itemOf(key).name}:${session}:vol:${block}`);
    const order = WIDTHS.slice();
    let x = seed || 1;
    for (let i = BLOCK - 1; i > 0; i -= 1) {
      x ^= x << 13; x ^= x >>> 17; x ^= x << 5;
      const j = (x >>> 0) % (i + 1);
      [order[i], order[j]] = [order[j], order[i]];
    }
    const offsets = order.map((_, p) => (Math.imul(seed ^ (p * 0x9e3779b9), 0x85ebca6b) >>> 8));
    return { block, order, offsets };
  };
  const draws = new Map();
  const drawOf = (key, session, block) => {
    let sessions = draws.get(key);
    if (!sessions) {
      if (draws.size > 20000) draws.clear();
      sessions = [];
      draws.set(key, sessions);
    }
    if (!sessions[session] || sessions[session].block !== block) sessions[session] = blockDraw(key, session, block);
    return sessions[session];
  };
  const slotVolume = (key, session, slot) => {
    // An option trades seldom: about one half second in OPTION_TRADES prints a trade, the rest none.
    const item = itemOf(key);
    if (item.category === 'OPT' && world.hashOf(`${item.name}:trade:${slot}`) % OPTION_TRADES !== 0) return 0;
    const minute = Math.floor((slot * SLOT_MS) / MINUTE_MS);
    const block = Math.floor(minute / BLOCK);
    const { order, offsets } = drawOf(key, session, block);
    const p = minute - block * BLOCK;
    const j = slot - (minute * MINUTE_MS) / SLOT_MS;
    return unitOf(key) * (((offsets[p] + 7 * j) % order[p]) + 1);
  };
  // The volume of the minutes [from, to) (minute numbers), as their trades add up.
  const minutesVolume = (key, session, from, to) => {
    if (to <= from) return 0;
    const part = (block, p0, p1) => {
      const { order } = blockDraw(key, session, block);
      let n = 0;
      for (let p = p0; p < p1; p += 1) n += 60 * (order[p] + 1);
      return n;
    };
    const [first, last] = [Math.floor(from / BLOCK), Math.floor((to - 1) / BLOCK)];
    let n;
    if (first === last) n = part(first, from - first * BLOCK, to - first * BLOCK);
    else n = part(first, from - first * BLOCK, BLOCK) + (last - first - 1) * BLOCK_UNITS + part(last, 0, to - last * BLOCK);
    return unitOf(key) * n;
  };
  // The volume a day's trading minutes in [begin, end) (ms) trade.
  const spansVolume = (key, day, begin, end) => day.spans.reduce((n, [a, b]) =>
    n + minutesVolume(key, 0, Math.ceil(Math.max(a, begin) / MINUTE_MS), Math.floor(Math.min(b, end) / MINUTE_MS)), 0);

  // The walk: a point at a moment, scaled, within a tenth of the fixture price either way.
  const draw = (key, what, i) => (world.hashOf(`${itemOf(key).name}:walk:${what}:${i}`) / 4294967296) * 2 - 1;
  const WAVES = [[120 * DAY_MS, 0.45], [15 * DAY_MS, 0.3], [2 * DAY_MS, 0.15], [3 * 3600000, 0.07], [20 * MINUTE_MS, 0.03]];
  const wave = (key, t) => WAVES.reduce((sum, [length, weight], w) => {
    const i = Math.floor(t / length);
    const f = (t - i * length) / length;
    const a = draw(key, w, i);
    return sum + weight * (a + (draw(key, w, i + 1) - a) * f);
  }, 0);
  const reachOf = (key) => (String(itemOf(key).name).startsWith('FX:') ? 0.02 : 0.1);
  // Keyed by the moment alone, so that a day's walk is the same whenever it is asked.
  const walkAt = (key, t) => {
    const base = Number(itemOf(key).price) || 0;
    return market.onGrid(key, Math.round(base * (1 + reachOf(key) * wave(key, t))));
  };
  // A walk's bar over trading time [begin, end]: its ends on the walk, its high and low a drawn
  // way beyond them.
  const walkBar = (key, begin, end) => {
    const open = walkAt(key, begin);
    const close = walkAt(key, end);
    const base = Math.abs(Number(itemOf(key).price) || 0);
    const reach = base * reachOf(key) * Math.min(0.05, 0.004 * Math.sqrt((end - begin) / MINUTE_MS));
    const beyond = (what) => Math.abs(open - close) * 0.25 + reach * (draw(key, what, begin) + 1) / 2;
    return { open, close, high: Math.max(open, close, market.onGrid(key, Math.round(Math.max(open, close) + beyond('h')))),
      low: Math.min(open, close, market.onGrid(key, Math.round(Math.min(open, close) - beyond('l')))) };
  };
  // The days of the path: the market's last two trading days begun, the current one and the one
  // before it (before the open, the day before and the one before that), so that a day stays the
  // prices its quote showed until the market opens again. Older days are the walk, which meets
  // the path with a gap.
  const PATH_DAYS = 2;
  // The last moment of the market's date `ms` lies in.
  const dateEnd = (clock, ms) => {
    const n = dayNumber(clock, ms) + 1;
    const d = new Date(n * DAY_MS);
    return world.zoneInstant(clock.zone, d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate(), 0) - 1;
  };

  const merge = (bars) => bars.reduce((a, b) => ({ open: a.open, close: b.close, high: Math.max(a.high, b.high),
    low: Math.min(a.low, b.low), vol: a.vol + b.vol, turnover: a.turnover + b.turnover }));
  // The newest bar closes at the quote's last, its range holding it.
  const atLast = (bar, key, session, nowMs) => {
    const last = market.last(key, session, nowMs);
    return Object.assign(bar, { close: last, high: Math.max(bar.high, last), low: Math.min(bar.low, last) });
  };
  // A walk's bar over a day's trading minutes from `begin` to `end`: the walk's prices, the
  // volume of its minutes' trades.
  const walkMinutes = (key, day, begin, end) => Object.assign(walkBar(key, begin, end),
    { vol: spansVolume(key, day, begin, end), turnover: 0 });
  // The contract a key's bars are: a main contract's month (its every period, session and volume),
  // else its own.
  const contractOf = (key) => {
    const to = (market.item(key) || {}).follows;
    return to && market.item(to) ? to : key;
  };

  // A trading day's bars of an intraday period: [{ end, begin, bar, minutes }], oldest first; a day
  // of the path up to `nowMs`.
  const intradayBars = (key, day, stepMs, onPath, nowMs) => {
    const ends = minuteEnds(day, onPath ? nowMs : Infinity);
    const groups = [];
    for (const e of ends) {
      const barEnd = Math.ceil(e / stepMs) * stepMs;
      const group = groups[groups.length - 1];
      if (group && group.end === barEnd) group.ends.push(e); else groups.push({ end: barEnd, ends: [e] });
    }
    return groups.map(({ end, ends: group }) => ({ end, begin: end - stepMs, minutes: group.length,
      bar: onPath ? merge(group.map((e) => pathMinute(key, 0, e, nowMs)))
        : walkMinutes(key, day, group[0] - MINUTE_MS, group[group.length - 1]) }));
  };
  const walkDays = new Map();
  const dailyBar = (key, day, onPath, nowMs) => {
    if (onPath) return merge(minuteEnds(day, nowMs).map((e) => pathMinute(key, 0, e, nowMs)));
    const cacheKey = `${key}:${day.n}`;
    if (!walkDays.has(cacheKey)) {
      if (walkDays.size > 100000) walkDays.clear();
      walkDays.set(cacheKey, walkMinutes(key, day, day.begin, day.end));
    }
    return { ...walkDays.get(cacheKey) };
  };
  // The current trading day and the path's day before it, by day number.
  const pathDays = (clock, nowMs) => new Set([...daysBack(clock, 0, nowMs, PATH_DAYS)].map((day) => day.n));
  // The market's date: a market that opens its days the evening before changes its date at that open.
  const dateTop = (clock, ms) => (Array.isArray(clock.days) ? ms : dateEnd(clock, ms));

  function klines(asked, periodSeconds, count, startMs, nowMs = Date.now()) {
    const key = contractOf(asked);
    const clock = clockOf(key);
    const stepMs = periodSeconds * 1000;
    const wanted = Math.max(0, Math.min(1000, Number(count) || 0));
    if (!wanted || !stepMs) return [];
    const [today] = [...daysBack(clock, 0, nowMs, 1)];
    const path = pathDays(clock, nowMs);
    const out = [];
    const from = Math.min(startMs, nowMs);
    const isToday = (day) => Boolean(today) && day.n === today.n;
    const onPath = (day) => path.has(day.n);
    // Whether the newest bar answered is the one that holds the present.
    let holdsNow = false;
    if (periodSeconds >= 604800) {
      // Weeks of the trading days, each keyed by its Monday.
      let week = null;
      const close = () => {
        if (!week) return;
        const monday = new Date((week.monday) * DAY_MS);
        const keyNumber = Number(`${monday.getUTCFullYear()}${pad(monday.getUTCMonth() + 1)}${pad(monday.getUTCDate())}000000`);
        out.push({ key: keyNumber, bar: merge(week.bars.reverse()), minutes: week.minutes });
      };
      for (const day of daysBack(clock, 0, from, wanted * 7 + 7)) {
        if (!week) holdsNow = isToday(day);
        const monday = day.tradeN - ((new Date(day.tradeN * DAY_MS).getUTCDay() + 6) % 7);
        if (!week || week.monday !== monday) {
          close();
          if (out.length >= wanted) { week = null; break; }
          week = { monday, bars: [], minutes: 0 };
        }
        week.bars.push(dailyBar(key, day, onPath(day), nowMs));
        week.minutes += 390;
      }
      if (week && out.length < wanted) close();
    } else if (periodSeconds >= 86400) {
      for (const day of daysBack(clock, 0, from, wanted)) {
        if (!out.length) holdsNow = isToday(day);
        out.push({ key: day.key, bar: dailyBar(key, day, onPath(day), nowMs), minutes: 390 });
      }
    } else {
      for (const day of daysBack(clock, 0, from)) {
        if (out.length >= wanted) break;
        const all = intradayBars(key, day, stepMs, onPath(day), nowMs);
        // A question of the present takes the bar begun this very moment too.
        const bars = all.filter((b) => b.begin < startMs || (startMs >= nowMs && b.begin <= nowMs));
        if (!out.length && bars.length) holdsNow = isToday(day) && bars.length === all.length;
        for (let i = bars.length - 1; i >= 0 && out.length < wanted; i -= 1) {
          out.push({ key: localKey(bars[i].end), bar: bars[i].bar, minutes: bars[i].minutes });
        }
      }
    }
    out.reverse();
    // The bar that holds the present is the quote's.
    const newest = out[out.length - 1];
    if (newest && holdsNow) atLast(newest.bar, key, 0, nowMs);
    return out.map(({ key: keyNumber, bar }) => {
      const { vol, turnover, ...prices } = bar;
      return Object.assign({ KLineKey: keyNumber, updateDateTime: keyNumber, currVol: vol, vol }, prices);
    });
  }

  // The minute day of a session: each minute's prices and volume, the day's turnover over its
  // volume so far (its 均价), the change from the price the session counts from (the regular
  // session's previous close, the fixture price, also the settlement the chart draws; an extended
  // session's sessionBase).
  function minuteDay(asked, session = 0, nowMs = Date.now()) {
    const key = contractOf(asked);
    const clock = clockOf(key);
    const [today] = [...daysBack(clock, session, nowMs, 1)];
    if (!today) return [];
    const base = session === 0 ? Number(itemOf(key).price) || 0 : market.sessionBase(key, session, Math.min(nowMs, today.end - 1));
    const ends = minuteEnds(today, nowMs);
    let [vol, turnover] = [0, 0];
    return ends.map((e, i) => {
      const bar = Object.assign({}, pathMinute(key, session, e, nowMs));
      if (i === ends.length - 1) atLast(bar, key, session, nowMs);
      vol += bar.vol;
      turnover += bar.turnover;
      const keyNumber = session === 0 ? zoneKey(clock.zone, e) : localKey(e);
      const { turnover: _t, ...prices } = bar;
      return Object.assign(prices, { average: vol ? Math.round(turnover / vol) : prices.close,
        riseFall: bar.close - base, rFRatio: base ? Math.round(((bar.close - base) / base) * 10000) : 0,
        updateDateTime: keyNumber, settlementPrice: base });
    });
  }

  // The day's figures of a session at a moment, as its quote gives them: the current trading
  // day's open, high, low, volume and turnover so far (the minutes done kept as they add up), its
  // last the quote's; and the begin of that day (a tick page's trades are one day's).
  const sums = new Map();
  function dayTrades(key, session = 0, nowMs = Date.now()) {
    const clock = clockOf(key);
    const [today] = [...daysBack(clock, session, nowMs, 1)];
    if (!today) return null;
    const ends = minuteEnds(today, nowMs);
    const minute = (e) => pathMinute(key, session, e, nowMs);
    const cacheKey = `${key}:${session}:${today.n}`;
    let sum = sums.get(cacheKey);
    // Kept as the day adds up; a question of an earlier moment adds up afresh.
    if (sum && sum.done > 0 && !(ends[sum.done - 1] <= nowMs)) sum = null;
    if (!sum) {
      if (sums.size > 20000) sums.clear();
      sum = { done: 0, bar: null };
      sums.set(cacheKey, sum);
    }
    for (; sum.done < ends.length && ends[sum.done] <= nowMs; sum.done += 1) {
      const bar = minute(ends[sum.done]);
      sum.bar = sum.bar ? merge([sum.bar, bar]) : { ...bar };
    }
    const rest = ends.slice(sum.done).map(minute);
    const bar = rest.length ? (sum.bar ? merge([sum.bar, ...rest]) : merge(rest)) : { ...sum.bar };
    if (!bar || bar.open === undefined) return null;
    // A held last of 0 is no trade.
    if (market.last(key, session, nowMs) > 0 || itemOf(key).signed) atLast(bar, key, session, nowMs);
    return Object.assign(bar, { begin: today.begin });
  }

  // The year's range: the lowest low and highest high of the daily bars of the 52 weeks before
  // the market's current week and of that week to the moment (the current day's so far), the
  // figures a quote's 52周最高 and 52周最低 give. Its days are whole weeks, so that within a week it
  // moves only when the day's price passes it.
  const years = new Map();
  function yearRange(key, nowMs = Date.now()) {
    const clock = clockOf(key);
    const [today] = [...daysBack(clock, 0, nowMs, 1)];
    const [dated] = [...daysBack(clock, 0, dateTop(clock, nowMs), 1)];
    const cacheKey = `${key}:${today ? today.n : 0}:${dated ? dated.n : 0}`;
    if (!years.has(cacheKey)) {
      if (years.size > 20000) years.clear();
      const path = pathDays(clock, nowMs);
      const first = dated ? dated.tradeN - ((new Date(dated.tradeN * DAY_MS).getUTCDay() + 6) % 7) - 52 * 7 : 0;
      let range = null;
      const widen = (bar) => {
        range = range ? { high: Math.max(range.high, bar.high), low: Math.min(range.low, bar.low) } : { high: bar.high, low: bar.low };
      };
      const passed = [];
      for (const day of daysBack(clock, 0, nowMs, 400)) {
        if (day.tradeN < first) break;
        if (today && day.n === today.n) continue;
        if (path.has(day.n)) passed.push(day); else widen(walkBar(key, day.begin, day.end));
      }
      // A day of the path keeps to the day's range its quote gives (its band, the previous close it
      // opens at, a ranked stock's dip): counted only where the walk's year does not hold that already.
      const bound = market.dayRange(key, 0);
      const tick = market.tickAt(key, bound.high);
      const holds = range && range.high >= bound.high + tick && range.low <= bound.low - tick;
      for (const day of holds ? [] : passed) widen(dailyBar(key, day, true, nowMs));
      years.set(cacheKey, range);
    }
    const before = years.get(cacheKey);
    const now = dayTrades(key, 0, nowMs);
    const all = [before, now].filter(Boolean);
    if (!all.length) return null;
    return { high: Math.max(...all.map((r) => r.high)), low: Math.min(...all.map((r) => r.low)) };
  }

  // The volume an average day of the session has traded by the moment: its minutes traded so far
  // in the current trading day at the volume an average minute of today's tape trades (its draws'
  // mean), over how much busier today is than an average day (rankings.json "busy", 1 without
  // one); what a day's volume so far is measured against (量比).
  function usualVolume(key, session = 0, nowMs = Date.now()) {
    const [today] = [...daysBack(clockOf(key), session, nowMs, 1)];
    if (!today) return 0;
    // Counted by the half second, as the day's volume is.
    const at = Math.floor(nowMs / SLOT_MS) * SLOT_MS;
    const traded = today.spans.reduce((ms, [begin, end]) => ms + Math.max(0, Math.min(end, at) - begin), 0);
    const busy = Number((itemOf(key).figures || {}).busy || 10000) / 10000;
    return (unitOf(key) * MINUTE_UNITS * traded) / MINUTE_MS / busy;
  }

  // The begin of the session's trading day a moment belongs to (the latest begun by then).
  const dayBegin = (key, session, ms) => {
    const [day] = [...daysBack(clockOf(key), session, ms, 1)];
    return day ? day.begin : 0;
  };

  // A main contract's day, year and trades are its month's, as its bars are.
  const ofContract = (fn) => (key, ...rest) => fn(contractOf(key), ...rest);
  return { klines, minuteDay, dayTrades: ofContract(dayTrades), yearRange: ofContract(yearRange),
    slotVolume: ofContract(slotVolume), usualVolume: ofContract(usualVolume), dayBegin, localKey };
}

module.exports = { worldBars, localKey, zoneKey };
