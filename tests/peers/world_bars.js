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
//   the current trading day's bars are the path (pathAt) of its half seconds so far: a minute's
//     open and close its first and last points, its high and low their extremes; the newest bar
//     closes at the quote's last of that moment (a held price too).
//   older bars are a walk of the instrument's own (its name seeds it), within 20 % of its
//     previous close (a forex symbol's 4 %), that stands at that close at the end of the day before
//     the current one: the day before closes at the snapshot's 昨收, and a year's bars keep inside
//     the 52-week range the snapshots give (70 % to 130 % of that close).
//   a main contract's bars are its month's, every period and session, volumes too.
// worldBars(market, markets) answers, by the market's instrument keys:
//   klines(key, periodSeconds, count, startMs, nowMs): the newest `count` bars of the period that
//     began before startMs (a daily or weekly bar: whose trading day began by then), oldest first;
//   minuteDay(key, session, nowMs): the minutes of the session's current trading day so far.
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

  // A minute of the path ending at `end`: its points up to `nowMs` (a minute done is kept).
  const minutes = new Map();
  const pathMinute = (key, session, end, nowMs) => {
    const done = end <= nowMs;
    const cacheKey = `${key}:${session}:${end}`;
    if (done && minutes.has(cacheKey)) return minutes.get(cacheKey);
    const first = Math.floor((end - MINUTE_MS) / SLOT_MS);
    const last = done ? Math.floor(end / SLOT_MS) - 1 : Math.max(first, Math.floor(nowMs / SLOT_MS));
    const open = market.pathAt(key, session, first);
    const bar = { open, high: open, low: open, close: open };
    for (let slot = first + 1; slot <= last; slot += 1) {
      const p = market.pathAt(key, session, slot);
      if (p > bar.high) bar.high = p;
      if (p < bar.low) bar.low = p;
      bar.close = p;
    }
    if (done) {
      if (minutes.size > 200000) minutes.clear();
      minutes.set(cacheKey, bar);
    }
    return bar;
  };

  // A minute of the current day's regular session: the path's, the day's first one opening at
  // the quote's open and holding the day's range it gives, so that the day's bars meet 今开,
  // 最高 and 最低.
  const dayMinute = (key, day, end, nowMs) => {
    const bar = pathMinute(key, 0, end, nowMs);
    if (end !== day.spans[0][0] + MINUTE_MS) return bar;
    const range = market.dayRange(key, 0);
    return { open: range.open, high: Math.max(bar.high, range.high), low: Math.min(bar.low, range.low), close: bar.close };
  };

  // The walk: a point at a moment, scaled, standing at the previous close at `anchor`.
  const draw = (key, what, i) => (world.hashOf(`${itemOf(key).name}:walk:${what}:${i}`) / 4294967296) * 2 - 1;
  const WAVES = [[120 * DAY_MS, 0.45], [15 * DAY_MS, 0.3], [2 * DAY_MS, 0.15], [3 * 3600000, 0.07], [20 * MINUTE_MS, 0.03]];
  const wave = (key, t) => WAVES.reduce((sum, [length, weight], w) => {
    const i = Math.floor(t / length);
    const f = (t - i * length) / length;
    const a = draw(key, w, i);
    return sum + weight * (a + (draw(key, w, i + 1) - a) * f);
  }, 0);
  const reachOf = (key) => (String(itemOf(key).name).startsWith('FX:') ? 0.02 : 0.1);
  const walkAt = (key, t, anchor) => {
    const base = Number(itemOf(key).price) || 0;
    return market.onGrid(key, Math.round(base * (1 + reachOf(key) * (wave(key, t) - wave(key, anchor)))));
  };
  // A walk's bar over trading time [begin, end]: its ends on the walk, its high and low a drawn
  // way beyond them.
  const walkBar = (key, begin, end, anchor) => {
    const open = walkAt(key, begin, anchor);
    const close = walkAt(key, end, anchor);
    const base = Math.abs(Number(itemOf(key).price) || 0);
    const reach = base * reachOf(key) * Math.min(0.05, 0.004 * Math.sqrt((end - begin) / MINUTE_MS));
    const beyond = (what) => Math.abs(open - close) * 0.25 + reach * (draw(key, what, begin) + 1) / 2;
    return { open, close, high: Math.max(open, close, market.onGrid(key, Math.round(Math.max(open, close) + beyond('h')))),
      low: Math.min(open, close, market.onGrid(key, Math.round(Math.min(open, close) - beyond('l')))) };
  };
  // The moment the walk stands at the previous close: the end of the day before the current one.
  const anchorOf = (key, nowMs) => {
    const [, before] = [...daysBack(clockOf(key), 0, nowMs, 2)];
    return before ? before.end : nowMs - DAY_MS;
  };

  const merge = (bars) => bars.reduce((a, b) => ({ open: a.open, close: b.close, high: Math.max(a.high, b.high),
    low: Math.min(a.low, b.low) }));
  // The newest bar closes at the quote's last, its range holding it.
  const atLast = (bar, key, session, nowMs) => {
    const last = market.last(key, session, nowMs);
    return Object.assign(bar, { close: last, high: Math.max(bar.high, last), low: Math.min(bar.low, last) });
  };
  const volumeOf = (key, keyNumber, minuteCount) => 100 * (1 + (world.hashOf(`${itemOf(key).name}:vol:${keyNumber}`) % 50))
    * Math.max(1, minuteCount);
  // A trading day's volume, as its daily bar carries it; a week's is the sum of its days'.
  const dayVolume = (key, day) => volumeOf(key, day.key, 390);
  // The contract a key's bars are: a main contract's month (its every period, session and volume),
  // else its own.
  const contractOf = (key) => {
    const to = (market.item(key) || {}).follows;
    return to && market.item(to) ? to : key;
  };

  // A trading day's bars of an intraday period: [{ end, begin, bar, minutes }], oldest first.
  const intradayBars = (key, day, stepMs, current, anchor, nowMs) => {
    const ends = minuteEnds(day, current ? nowMs : Infinity);
    const groups = [];
    for (const e of ends) {
      const barEnd = Math.ceil(e / stepMs) * stepMs;
      const group = groups[groups.length - 1];
      if (group && group.end === barEnd) group.ends.push(e); else groups.push({ end: barEnd, ends: [e] });
    }
    return groups.map(({ end, ends: group }) => ({ end, begin: end - stepMs, minutes: group.length,
      bar: current ? merge(group.map((e) => dayMinute(key, day, e, nowMs)))
        : walkBar(key, group[0] - MINUTE_MS, group[group.length - 1], anchor) }));
  };
  const dailyBar = (key, day, current, anchor, nowMs) => (current
    ? merge(minuteEnds(day, nowMs).map((e) => dayMinute(key, day, e, nowMs))) : walkBar(key, day.begin, day.end, anchor));

  function klines(asked, periodSeconds, count, startMs, nowMs = Date.now()) {
    const key = contractOf(asked);
    const clock = clockOf(key);
    const stepMs = periodSeconds * 1000;
    const wanted = Math.max(0, Math.min(1000, Number(count) || 0));
    if (!wanted || !stepMs) return [];
    const anchor = anchorOf(key, nowMs);
    const [today] = [...daysBack(clock, 0, nowMs, 1)];
    const out = [];
    const from = Math.min(startMs, nowMs);
    const isToday = (day) => Boolean(today) && day.n === today.n;
    // Whether the newest bar answered is the one that holds the present.
    let holdsNow = false;
    if (periodSeconds >= 604800) {
      // Weeks of the trading days, each keyed by its Monday.
      let week = null;
      const close = () => {
        if (!week) return;
        const monday = new Date((week.monday) * DAY_MS);
        const keyNumber = Number(`${monday.getUTCFullYear()}${pad(monday.getUTCMonth() + 1)}${pad(monday.getUTCDate())}000000`);
        out.push({ key: keyNumber, bar: merge(week.bars.reverse()), vol: week.vol });
      };
      for (const day of daysBack(clock, 0, from, wanted * 7 + 7)) {
        if (!week) holdsNow = isToday(day);
        const monday = day.tradeN - ((new Date(day.tradeN * DAY_MS).getUTCDay() + 6) % 7);
        if (!week || week.monday !== monday) {
          close();
          if (out.length >= wanted) { week = null; break; }
          week = { monday, bars: [], vol: 0 };
        }
        week.bars.push(dailyBar(key, day, isToday(day), anchor, nowMs));
        week.vol += dayVolume(key, day);
      }
      if (week && out.length < wanted) close();
    } else if (periodSeconds >= 86400) {
      for (const day of daysBack(clock, 0, from, wanted)) {
        if (!out.length) holdsNow = isToday(day);
        out.push({ key: day.key, bar: dailyBar(key, day, isToday(day), anchor, nowMs), vol: dayVolume(key, day) });
      }
    } else {
      for (const day of daysBack(clock, 0, from)) {
        if (out.length >= wanted) break;
        const all = intradayBars(key, day, stepMs, isToday(day), anchor, nowMs);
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
    return out.map(({ key: keyNumber, bar, minutes: n, vol }) => {
      const volume = vol !== undefined ? vol : volumeOf(key, keyNumber, n);
      return Object.assign({ KLineKey: keyNumber, updateDateTime: keyNumber, currVol: volume, vol: volume }, bar);
    });
  }

  // The minute day of a session: each minute's prices, the average of the closes so far, the
  // change from the previous close (the fixture price, also the settlement the chart draws).
  function minuteDay(asked, session = 0, nowMs = Date.now()) {
    const key = contractOf(asked);
    const clock = clockOf(key);
    const [today] = [...daysBack(clock, session, nowMs, 1)];
    if (!today) return [];
    const base = Number(itemOf(key).price) || 0;
    const ends = minuteEnds(today, nowMs);
    let sum = 0;
    return ends.map((e, i) => {
      const bar = Object.assign({}, session === 0 ? dayMinute(key, today, e, nowMs) : pathMinute(key, session, e, nowMs));
      if (i === ends.length - 1) atLast(bar, key, session, nowMs);
      sum += bar.close;
      const keyNumber = session === 0 ? zoneKey(clock.zone, e) : localKey(e);
      return Object.assign(bar, { average: Math.round(sum / (i + 1)), vol: volumeOf(key, keyNumber, 1) / 10,
        riseFall: bar.close - base, rFRatio: base ? Math.round(((bar.close - base) / base) * 10000) : 0,
        updateDateTime: keyNumber, settlementPrice: base });
    });
  }

  return { klines, minuteDay, localKey };
}

module.exports = { worldBars, localKey, zoneKey };
