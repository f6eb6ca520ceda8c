'use strict';
// The charts the quote stand-in answers (world_bars.js) against the world's own market at moments
// of a week in Hong Kong: the newest bar of every period and of the minute day closes at the
// quote's last, the day's range holds what the quote showed, bars lie only in trading minutes, the
// path's days open at the previous close, the 52-week range is its weeks' bars', a day done never
// changes, each market's last two days stand until it opens again, a week is its days' and its
// volume never falls, the past reads the same through the week, the day's figures are its
// trades', and two instruments draw two shapes.
const test = require('node:test');
const assert = require('node:assert');
const world = require('./fixture_world');
const { worldBars } = require('./world_bars');

const loaded = world.load({ now: new Date('2027-01-06T10:00:00+08:00') });
const futures = world.datedFutures(new Date('2027-01-06T10:00:00+08:00'));
const market = world.worldMarket(loaded, futures);
const bars = worldBars(market, loaded.markets);
const hsi = loaded.instruments.find((i) => i.exchange === 'HKFE' && /^HSI\d{4}$/.test(i.code));
// A future of a market whose day opens the evening before (Sunday's evening is Monday's).
const es = futures.find((i) => i.exchange === 'CME' && /^ES\d{4}$/.test(i.code));
const base = (key) => loaded.instruments.concat(futures).find((i) => `${i.exchange}:${i.code}` === key).price;
const hk = (text) => Date.parse(`${text}+08:00`);
// A bar's key (local yyyyMMddhhmmss) as a moment.
const keyMs = (k) => {
  const s = String(k);
  return new Date(Number(s.slice(0, 4)), Number(s.slice(4, 6)) - 1, Number(s.slice(6, 8)), Number(s.slice(8, 10)),
    Number(s.slice(10, 12)), Number(s.slice(12, 14))).getTime();
};
// A minute day's time (its market's clock) as a moment.
const zoneOf = (key) => (loaded.markets.find((m) => key.startsWith(`${m.exchange}:`)) || { zone: 'Asia/Hong_Kong' }).zone;
const minuteMs = (key, k) => {
  const s = String(k);
  const wall = Date.UTC(Number(s.slice(0, 4)), Number(s.slice(4, 6)) - 1, Number(s.slice(6, 8)), Number(s.slice(8, 10)),
    Number(s.slice(10, 12)), Number(s.slice(12, 14)));
  return wall - world.zoneOffset(zoneOf(key), wall - world.zoneOffset(zoneOf(key), wall));
};
// The date (yyyyMMdd) of a moment on an instrument's market's clock; a market that opens its days
// the evening before (CME, at 18:00) trades for the next date from then.
const zoneDate = (key, ms) => {
  const wall = new Date(ms + world.zoneOffset(zoneOf(key), ms));
  if (key.startsWith('CME:') && wall.getUTCHours() >= 18) wall.setUTCDate(wall.getUTCDate() + 1);
  return Number(`${wall.getUTCFullYear()}${String(wall.getUTCMonth() + 1).padStart(2, '0')}${String(wall.getUTCDate()).padStart(2, '0')}`);
};
const PERIODS = [60, 300, 900, 1800, 3600, 86400, 604800];
const KEYS = ['SEHK:00700', `HKFE:${hsi.code}`, 'NASDAQ:AAPL', 'NYSE:DJI', 'FX:EURUSD', `CME:${es.code}`];
// 2027-01-06 is a Wednesday, 2027-01-02 a Saturday, 2027-01-04 a Monday.
const MOMENTS = [
  { name: 'a trading morning', at: '2027-01-06T10:30:10' },
  { name: 'the lunch', at: '2027-01-06T12:30:00' },
  { name: 'a night (HKFE and the US pre-market trade)', at: '2027-01-06T22:00:20' },
  { name: 'the HKFE night into Saturday', at: '2027-01-02T02:00:40' },
  { name: 'the weekend', at: '2027-01-02T12:00:00' },
  { name: 'Monday before the open', at: '2027-01-04T08:30:00' },
];

test('the newest bar of every period and of the minute day is the quote\'s at each moment', () => {
  for (const { name, at } of MOMENTS) {
    const now = hk(at);
    for (const key of KEYS) {
      const where = `${key} at ${name}`;
      const last = market.last(key, 0, now);
      const day = bars.minuteDay(key, 0, now);
      assert.ok(day.length > 0, `${where}: a minute day`);
      assert.strictEqual(day[day.length - 1].close, last, `${where}: the minute day ends at the quote`);
      const daily = bars.klines(key, 86400, 5, now, now);
      const today = daily[daily.length - 1];
      for (const period of PERIODS) {
        const answer = bars.klines(key, period, 300, now, now);
        assert.ok(answer.length >= (period === 604800 ? 200 : 300), `${where} ${period}s: ${answer.length} bars`);
        const newest = answer[answer.length - 1];
        assert.strictEqual(newest.close, last, `${where} ${period}s: the newest bar closes at the quote`);
        assert.ok(newest.low <= Math.min(newest.open, newest.close) && newest.high >= Math.max(newest.open, newest.close),
          `${where} ${period}s: a bar holds its open and close`);
        for (let i = 1; i < answer.length; i += 1) assert.ok(answer[i].KLineKey > answer[i - 1].KLineKey, `${where}: keys rise`);
      }
      // The day's range is the minute day's, and holds the quote at trading moments of the day.
      assert.strictEqual(today.high, Math.max(...day.map((b) => b.high)), `${where}: the day's high`);
      assert.strictEqual(today.low, Math.min(...day.map((b) => b.low)), `${where}: the day's low`);
      const first = minuteMs(key, day[0].updateDateTime) - 60000;
      for (let t = first; t <= now; t += 37000) {
        if (!market.trading(key, 0, t)) continue;
        const seen = market.last(key, 0, t);
        assert.ok(seen >= today.low && seen <= today.high, `${where}: ${seen} at ${new Date(t).toISOString()} in the day's range`);
      }
    }
  }
});

test('bars and minutes lie only in minutes their market trades', () => {
  for (const { name, at } of MOMENTS) {
    const now = hk(at);
    for (const key of KEYS) {
      const where = `${key} at ${name}`;
      const day = bars.minuteDay(key, 0, now);
      for (const period of [60, 300]) {
        for (const bar of bars.klines(key, period, 300, now, now)) {
          const end = keyMs(bar.KLineKey);
          const trades = Array.from({ length: period / 60 }, (_, i) => end - 30000 - i * 60000).some((t) => market.trading(key, 0, t));
          assert.ok(trades, `${where}: the ${period}s bar ${bar.KLineKey} lies in trading minutes`);
        }
      }
      for (const minute of day) {
        assert.ok(market.trading(key, 0, minuteMs(key, minute.updateDateTime) - 30000), `${where}: minute ${minute.updateDateTime}`);
      }
      // The minute day is one trading day's, and has every trading minute of it so far.
      const span = minuteMs(key, day[day.length - 1].updateDateTime) - minuteMs(key, day[0].updateDateTime);
      assert.ok(span < 86400000, `${where}: one day`);
      for (const t of [now - 90000, now - 600000]) {
        if (t >= minuteMs(key, day[0].updateDateTime) && market.trading(key, 0, t)) {
          const end = Math.ceil((t + 1) / 60000) * 60000;
          assert.ok(day.some((m) => minuteMs(key, m.updateDateTime) === end), `${where}: the minute to ${new Date(end).toISOString()}`);
        }
      }
      for (const bar of bars.klines(key, 86400, 300, now, now)) {
        const date = String(bar.KLineKey);
        const weekday = new Date(Date.UTC(Number(date.slice(0, 4)), Number(date.slice(4, 6)) - 1, Number(date.slice(6, 8)))).getUTCDay();
        assert.ok(weekday >= 1 && weekday <= 5, `${where}: the daily bar ${date} on a weekday`);
      }
    }
  }
  // Monday before the open: HKFE's last minutes are Friday's night, none of Monday's small hours.
  const monday = hk('2027-01-04T08:30:00');
  const history = bars.klines(`HKFE:${hsi.code}`, 60, 300, monday, monday);
  const newest = keyMs(history[history.length - 1].KLineKey);
  assert.strictEqual(newest, hk('2027-01-02T03:00:00'), 'the 1分 history ends at Saturday 03:00');
  assert.ok(history.every((b) => keyMs(b.KLineKey) < hk('2027-01-04T00:00:00')));
  // Saturday noon: the minute day is Friday's, its night running to 03:00.
  const saturday = hk('2027-01-02T12:00:00');
  const night = bars.minuteDay(`HKFE:${hsi.code}`, 0, saturday);
  assert.strictEqual(minuteMs(`HKFE:${hsi.code}`, night[night.length - 1].updateDateTime), hk('2027-01-02T03:00:00'));
  assert.strictEqual(minuteMs(`HKFE:${hsi.code}`, night[0].updateDateTime), hk('2027-01-01T09:16:00'));
  // A Hong Kong stock's day: no minute at lunch or at night, 330 in all.
  const stock = bars.minuteDay('SEHK:00700', 0, saturday);
  assert.strictEqual(stock.length, 330);
  // Timed on Hong Kong's clock, as the minute chart lays it along the sessions, whatever the machine's zone.
  assert.deepStrictEqual([stock[0], stock[150], stock[329]].map((m) => String(m.updateDateTime)),
    ['20270101093100', '20270101130100', '20270101160000']);
  assert.ok(!stock.some((m) => { const t = minuteMs('SEHK:00700', m.updateDateTime); return t > hk('2027-01-01T12:00:00') && t <= hk('2027-01-01T13:00:00'); }));
});

test('the path\'s days open at the previous close, and the year keeps to its range', () => {
  for (const { name, at } of MOMENTS) {
    const now = hk(at);
    for (const key of KEYS) {
      const where = `${key} at ${name}`;
      const close = base(key);
      const daily = bars.klines(key, 86400, 300, now, now);
      // The market's last two days begun are the path's (before the open, the day before and the
      // one before that): each opens at the previous close and closes there unless the
      // instrument's change stands for the day (a ranked stock closes there).
      assert.strictEqual(daily[daily.length - 1].open, close, `${where}: the newest day opens at its 今开`);
      const yesterday = daily[daily.length - 2];
      if (!market.ranked(key, 0)) assert.strictEqual(yesterday.close, close, `${where}: the day before closes at 昨收`);
      assert.strictEqual(yesterday.open, close, `${where}: the day before opens at its 今开`);
      // The 52-week range is the year's bars': on the grid, each end reached by a bar.
      const year = bars.yearRange(key, now);
      assert.strictEqual(market.onGrid(key, year.high), year.high, `${where}: 52周最高 ${year.high} on the grid`);
      assert.strictEqual(market.onGrid(key, year.low), year.low, `${where}: 52周最低 ${year.low} on the grid`);
      const dayNumber = (k) => Date.UTC(Number(String(k).slice(0, 4)), Number(String(k).slice(4, 6)) - 1, Number(String(k).slice(6, 8))) / 86400000;
      // This week (the market's date's) and the 52 before it.
      const dateNumber = dayNumber(zoneDate(key, now));
      const week = dateNumber - ((new Date(dateNumber * 86400000).getUTCDay() + 6) % 7);
      const inYear = daily.filter((b) => dayNumber(b.KLineKey) >= week - 364);
      assert.strictEqual(Math.max(...inYear.map((b) => b.high)), year.high, `${where}: the year's high reached`);
      assert.strictEqual(Math.min(...inYear.map((b) => b.low)), year.low, `${where}: the year's low reached`);
      for (const bar of bars.klines(key, 604800, 52, now, now).slice(-40)) {
        assert.ok(bar.low >= close * 0.6 && bar.high <= close * 1.4, `${where}: ${bar.KLineKey} ${bar.low}-${bar.high}`);
      }
    }
  }
});

// A ranked stock closes every day at its change: one price at every weekend, the one a start
// then reads.
test('a ranked stock\'s every day closes at one price', () => {
  for (const key of ['SEHK:00700', 'NASDAQ:AAPL']) {
    const closes = ['2027-01-02T12:00:00', '2027-01-09T12:00:00', '2027-01-16T12:00:00'].map(hk)
      .flatMap((now) => [market.last(key, 0, now), ...bars.klines(key, 86400, 2, now, now).map((b) => b.close)]);
    assert.strictEqual(new Set(closes).size, 1, `${key}: ${closes}`);
  }
  assert.strictEqual(market.last('SEHK:00700', 0, hk('2027-01-09T12:00:00')), 388400);
});

// A trading day done is read the same before and after the next one opens: its daily bar, its
// 1分 and 30分 bars and their volumes.
test('a finished day\'s bars never change when the next day opens', () => {
  const rows = [
    // [key, the day (its bars' date), read while it is the current day, read once the next has opened]
    ['NYSE:SPY', '20270105', '2027-01-06T10:30:00', '2027-01-06T23:00:00'],
    ['NASDAQ:AAPL', '20270105', '2027-01-06T18:00:00', '2027-01-07T10:00:00'],
    ['SEHK:00700', '20270105', '2027-01-05T17:00:00', '2027-01-06T10:30:00'],
    [`HKFE:${hsi.code}`, '20270105', '2027-01-06T05:00:00', '2027-01-06T12:30:00'],
    [`CME:${es.code}`, '20270105', '2027-01-06T06:30:00', '2027-01-06T10:00:00'],
  ];
  for (const [key, date, before, after] of rows) {
    // The day's minutes as they stood while it was the current one.
    const minutes = bars.minuteDay(key, 0, hk(before));
    const [first, last] = [minutes[0], minutes[minutes.length - 1]].map((m) => minuteMs(key, m.updateDateTime));
    const read = (at) => {
      const now = hk(at);
      const day = bars.klines(key, 86400, 3, now, now).find((b) => String(b.KLineKey).startsWith(date));
      const intraday = [60, 1800].map((period) => bars.klines(key, period, 1000, last, now)
        .filter((b) => keyMs(b.KLineKey) > first - 60000 && keyMs(b.KLineKey) <= last + 1800000 - 60000));
      return { day, intraday };
    };
    const [was, is] = [read(before), read(after)];
    assert.ok(was.day && was.intraday[0].length > 100, `${key} ${date} read at ${before}`);
    assert.deepStrictEqual(is.day, was.day, `${key}'s ${date} bar read at ${before} and ${after}`);
    assert.deepStrictEqual(is.intraday, was.intraday, `${key}'s ${date} minutes read at ${before} and ${after}`);
  }
});

// Each market's last two days stand, by its own date, until it opens again: a day read from its
// close through the next day and the nights, the weekend and the extended sessions between is the
// path the quote showed (it opens at 昨收 and closes at the quote's last of its close); at the open
// that makes it the third day back it becomes the walk, its volume its trades' all the same.
test('a day\'s bars are the quote\'s until the open that passes it to the walk, in every market', () => {
  const HSI = 'SEHK:HSI';
  const rows = [
    // [key, the day, its close, moments it stands at, the open that passes it]
    ['SEHK:00700', '20270105', '2027-01-05T16:00:00',
      ['2027-01-05T16:30:00', '2027-01-06T10:30:00', '2027-01-06T16:30:00', '2027-01-06T23:00:00', '2027-01-07T05:00:00', '2027-01-07T09:29:59'],
      '2027-01-07T09:30:00'],
    [HSI, '20270105', '2027-01-05T16:00:00', ['2027-01-06T10:30:00', '2027-01-07T05:00:00', '2027-01-07T09:29:59'], '2027-01-07T09:30:00'],
    // Thursday and Friday through the weekend to Monday's open.
    ['SEHK:00700', '20270107', '2027-01-07T16:00:00',
      ['2027-01-08T10:30:00', '2027-01-09T12:00:00', '2027-01-10T23:00:00', '2027-01-11T09:29:59'], '2027-01-11T09:30:00'],
    // New York's Monday through its post-market, Tuesday and Wednesday's pre-market.
    ['NYSE:SPY', '20270104', '2027-01-05T05:00:00',
      ['2027-01-05T06:00:00', '2027-01-05T18:00:00', '2027-01-06T06:00:00', '2027-01-06T10:30:00', '2027-01-06T16:30:00',
        '2027-01-06T18:00:00', '2027-01-06T22:29:59'], '2027-01-06T22:30:00'],
    ['NASDAQ:AAPL', '20270107', '2027-01-08T05:00:00', ['2027-01-09T12:00:00', '2027-01-11T18:00:00', '2027-01-11T22:29:59'], '2027-01-11T22:30:00'],
    // HKFE's Tuesday runs into Wednesday's small hours.
    [`HKFE:${hsi.code}`, '20270105', '2027-01-06T03:00:00',
      ['2027-01-06T05:00:00', '2027-01-06T10:30:00', '2027-01-06T23:00:00', '2027-01-07T05:00:00', '2027-01-07T09:14:59'], '2027-01-07T09:15:00'],
    // CME's Tuesday opens on Monday evening in New York.
    [`CME:${es.code}`, '20270105', '2027-01-06T06:00:00',
      ['2027-01-06T06:30:00', '2027-01-06T10:30:00', '2027-01-06T23:00:00', '2027-01-07T05:00:00', '2027-01-07T06:59:59'], '2027-01-07T07:00:00'],
    ['FX:EURUSD', '20270105', '2027-01-06T06:00:00',
      ['2027-01-06T10:30:00', '2027-01-06T23:00:00', '2027-01-07T05:00:00', '2027-01-07T05:59:59'], '2027-01-07T06:00:00'],
  ];
  const barOf = (key, date, now) => bars.klines(key, 86400, 6, now, now).find((b) => String(b.KLineKey).startsWith(date));
  for (const [key, date, closed, moments, passes] of rows) {
    const end = hk(closed);
    const path = barOf(key, date, end);
    assert.ok(path, `${key}'s ${date} at its close`);
    assert.strictEqual(path.open, base(key), `${key}'s ${date} opens at 昨收`);
    assert.strictEqual(path.close, market.last(key, 0, end - 1), `${key}'s ${date} closes at the quote's last`);
    for (const at of moments) assert.deepStrictEqual(barOf(key, date, hk(at)), path, `${key}'s ${date} read at ${at}`);
    const walk = barOf(key, date, hk(passes) + 1000);
    assert.notDeepStrictEqual([walk.open, walk.high, walk.low, walk.close], [path.open, path.high, path.low, path.close],
      `${key}'s ${date} is the walk once ${passes} opens`);
    assert.strictEqual(walk.vol, path.vol, `${key}'s ${date}: its volume is its trades' on the walk too`);
  }
  // What Hong Kong's Tuesday showed: 00700 opened at 昨收 380.200 and closed at its change, 388.400.
  const tuesday = barOf('SEHK:00700', '20270105', hk('2027-01-07T05:00:00'));
  assert.deepStrictEqual([tuesday.open, tuesday.close], [380200, 388400]);
});

// A week's bar is its days' at every moment (open, range, close, volume), and its volume only
// grows: through each market's opens and closes, its nights and the weekend.
test('a week is its days\' and its volume never falls', () => {
  const from = hk('2027-01-04T00:00:00');
  const to = hk('2027-01-11T12:00:00');
  const keys = [...KEYS, 'SEHK:HSI', 'NYSE:SPY'];
  for (const key of keys) {
    let was = null;
    // Every 31 minutes and the seconds about each market's opens and closes.
    const moments = [];
    for (let t = from; t <= to; t += 31 * 60000) moments.push(t);
    for (let d = 4; d <= 11; d += 1) {
      for (const at of ['06:00', '07:00', '09:15', '09:30', '16:00', '16:30', '22:30', '05:00', '03:00']) {
        const t = hk(`2027-01-${String(d).padStart(2, '0')}T${at}:00`);
        moments.push(t - 1000, t + 1000);
      }
    }
    moments.sort((a, b) => a - b);
    for (const now of moments) {
      const [week] = bars.klines(key, 604800, 1, now, now);
      const days = bars.klines(key, 86400, 7, now, now).filter((d) => d.KLineKey >= week.KLineKey);
      const where = `${key} at ${new Date(now).toISOString()}`;
      assert.deepStrictEqual([week.open, week.high, week.low, week.close, week.vol],
        [days[0].open, Math.max(...days.map((d) => d.high)), Math.min(...days.map((d) => d.low)), days[days.length - 1].close,
          days.reduce((n, d) => n + d.vol, 0)], `${where}: the week of ${week.KLineKey} is its days'`);
      if (was && was.KLineKey === week.KLineKey) assert.ok(week.vol >= was.vol, `${where}: the week's volume ${was.vol} -> ${week.vol}`);
      was = week;
    }
  }
  // 00700's week from Wednesday night to Thursday before the open: nothing traded, nothing changed.
  const [night, dawn] = ['2027-01-06T23:00:00', '2027-01-07T05:00:00'].map((at) => bars.klines('SEHK:00700', 604800, 1, hk(at), hk(at))[0]);
  assert.deepStrictEqual(dawn, night);
});

// The past does not move with the clock: a start before the Hong Kong open, one after it and
// one the next day read the same bars of the days before the week's path, and the same 52 weeks
// but for the days traded since.
test('the past days\' bars and the 52 weeks read the same at three moments of the week', () => {
  const moments = ['2027-01-06T09:20:00', '2027-01-06T10:30:00', '2027-01-07T10:30:00'].map(hk);
  const date = (b) => String(b.KLineKey).slice(0, 8);
  for (const key of KEYS) {
    const past = (now) => [86400, 3600].map((period) => bars.klines(key, period, 400, now, now).filter((b) => date(b) >= '20261221' && date(b) < '20270104'));
    const [first, ...later] = moments;
    const was = past(first);
    assert.ok(was[0].length >= 9 && was[1].length > 50, `${key}: past bars`);
    const year = bars.yearRange(key, first);
    const newest = date(bars.klines(key, 86400, 1, first, first)[0]);
    for (const now of later) {
      const at = `${key} at ${new Date(now).toISOString()}`;
      assert.deepStrictEqual(past(now), was, `${at}: the days before the week's path`);
      // The days traded since the first moment are all that widens the year.
      const since = bars.klines(key, 86400, 5, now, now).filter((b) => date(b) > newest);
      const widened = since.reduce((r, b) => ({ high: Math.max(r.high, b.high), low: Math.min(r.low, b.low) }), year);
      assert.deepStrictEqual(bars.yearRange(key, now), widened, `${at}: 52周`);
    }
  }
});

// The day's figures a quote gives (dayTrades) are its bars' and its trades': the range is reached
// as the day goes, the volume is the minutes' and the trades', the turnover theirs at their prices.
test('the day\'s range, volume and turnover are what it has traded so far', () => {
  const rows = [
    ['SEHK:00700', '2027-01-06T09:31:00', '2027-01-06T15:59:30'],
    [`HKFE:${hsi.code}`, '2027-01-06T09:16:00', '2027-01-06T11:00:00'],
    ['NYSE:SPY', '2027-01-06T22:31:00', '2027-01-07T04:59:00'],
    ['FX:EURUSD', '2027-01-06T06:01:00', '2027-01-06T20:00:00'],
    [`CME:${es.code}`, '2027-01-06T07:01:00', '2027-01-06T12:00:00'],
  ];
  for (const [key, early, late] of rows) {
    const [a, b] = [bars.dayTrades(key, 0, hk(early)), bars.dayTrades(key, 0, hk(late))];
    assert.strictEqual(a.open, b.open, `${key}: one day`);
    assert.ok(a.high < b.high || a.low > b.low, `${key}: the range at ${early} ${a.low}-${a.high} is not the day's ${b.low}-${b.high}`);
    for (const [at, day] of [[early, a], [late, b]]) {
      const now = hk(at);
      const minutes = bars.minuteDay(key, 0, now);
      assert.strictEqual(day.high, Math.max(...minutes.map((m) => m.high)), `${key} at ${at}: the high so far`);
      assert.strictEqual(day.low, Math.min(...minutes.map((m) => m.low)), `${key} at ${at}: the low so far`);
      assert.strictEqual(day.vol, minutes.reduce((n, m) => n + m.vol, 0), `${key} at ${at}: the volume is the minutes'`);
      const today = bars.klines(key, 86400, 1, now, now)[0];
      assert.deepStrictEqual([today.high, today.low, today.vol], [day.high, day.low, day.vol], `${key} at ${at}: the daily bar`);
      // The trades each half second so far: their volumes and their prices.
      let [vol, turnover] = [0, 0];
      for (let slot = Math.floor(day.begin / 500); slot <= Math.floor(now / 500); slot += 1) {
        if (!market.trading(key, 0, slot * 500)) continue;
        vol += bars.slotVolume(key, 0, slot);
        turnover += bars.slotVolume(key, 0, slot) * market.pathAt(key, 0, slot);
      }
      assert.deepStrictEqual([day.vol, day.turnover], [vol, turnover], `${key} at ${at}: the trades printed`);
      assert.strictEqual(minutes[minutes.length - 1].average, Math.round(turnover / vol), `${key} at ${at}: 均价`);
    }
  }
});

test('two instruments\' charts are two shapes, each its own', () => {
  const now = hk('2027-01-06T15:00:00');
  const shape = (key, period) => {
    const answer = bars.klines(key, period, 200, now, now);
    return answer.slice(1).map((b, i) => Math.sign(b.close - answer[i].close));
  };
  for (const period of [60, 86400]) {
    for (const [a, b] of [['SEHK:00700', 'SEHK:00005'], ['SEHK:00700', `HKFE:${hsi.code}`], ['NASDAQ:AAPL', 'NYSE:DJI']]) {
      const [x, y] = [shape(a, period), shape(b, period)];
      const differ = x.filter((s, i) => s !== y[i]).length;
      assert.ok(differ > x.length / 4, `${a} and ${b} (${period}s): ${differ} of ${x.length} moves differ`);
    }
  }
  // The same answer for the same moment: the chart is a function of the clock.
  assert.deepStrictEqual(bars.klines('SEHK:00700', 300, 50, now, now), worldBars(market, loaded.markets).klines('SEHK:00700', 300, 50, now, now));
});

// A main contract's charts are its month's at every moment: every period, the minute day and
// every volume (HSImain against HSI2702, CLmain, GCmain, ESmain, MHImain against theirs).
test('a main contract\'s every period, minute and volume are its month\'s', () => {
  const mains = futures.filter((i) => i.master && i.related);
  assert.ok(mains.length >= 5);
  for (const { name, at } of MOMENTS.filter((m, i) => i !== 1 && i !== 5)) {
    const now = hk(at);
    for (const main of mains) {
      const [own, month] = [`${main.exchange}:${main.code}`, `${main.exchange}:${main.related}`];
      for (const period of PERIODS) {
        assert.deepStrictEqual(bars.klines(own, period, 200, now, now), bars.klines(month, period, 200, now, now),
          `${own} ${period}s at ${name}`);
      }
      assert.deepStrictEqual(bars.minuteDay(own, 0, now), bars.minuteDay(month, 0, now), `${own}'s minute day at ${name}`);
    }
  }
});

// A week is keyed by its Monday (yyyyMMdd000000) and holds its trading days: its volume is the
// sum of theirs, its open the first one's.
test('a week is keyed by its Monday and its volume is the sum of its days\'', () => {
  const digits = (k) => String(k).slice(0, 8);
  const mondayOf = (k) => {
    const s = digits(k);
    const d = new Date(Date.UTC(Number(s.slice(0, 4)), Number(s.slice(4, 6)) - 1, Number(s.slice(6, 8))));
    d.setUTCDate(d.getUTCDate() - ((d.getUTCDay() + 6) % 7));
    return d.toISOString().slice(0, 10).split('-').join('');
  };
  for (const { name, at } of MOMENTS) {
    const now = hk(at);
    for (const key of KEYS) {
      const weeks = bars.klines(key, 604800, 6, now, now);
      const days = bars.klines(key, 86400, 60, now, now);
      for (const week of weeks) {
        const where = `${key} at ${name}: the week of ${week.KLineKey}`;
        assert.strictEqual(mondayOf(week.KLineKey), digits(week.KLineKey), `${where} is keyed by its Monday`);
        const its = days.filter((d) => mondayOf(d.KLineKey) === digits(week.KLineKey));
        assert.ok(its.length >= 1, `${where} holds days`);
        assert.strictEqual(week.vol, its.reduce((n, d) => n + d.vol, 0), `${where}: the sum of its days' volumes`);
        assert.strictEqual(week.currVol, week.vol);
        assert.strictEqual(week.open, its[0].open, `${where} opens at its first day's open`);
      }
    }
  }
});
