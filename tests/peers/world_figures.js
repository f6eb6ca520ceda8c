'use strict';
// The day's figures the quote stand-in gives an instrument at this moment, for the real-terminal
// runs to compare with what the terminal shows:
//   node world_figures.js CODE[=HELD] ...
// one JSON line a code: { code, exchange, precision, close, last, high52, low52, amplitude,
// average, sessions }, prices scaled by the precision, the amplitude in 1/10000 of the close, `sessions` a
// US share's or fund's pre-market and post-market [last, the close it counts from]; HELD a last held fixed
// (scaled, or "close" for the fixture price), as the stand-in's "price" command holds it; and as
// its snapshots give them at this moment (world_quotes.js): a share's or fund's `stock` ratios
// (market values, P/B, dividend, 换手率, 量比, 委比, P/E in 1/10000), a warrant's or CBBC's `terms`
// and `dates` (its maturity and last trading day), a future's `future` (open interest, its day's
// change, settlement), an option's `option` (the same, an HSI option of the quote stand-in's
// series) and an index's `index` (its turnover so far).
const world = require('./fixture_world');
const { worldBars } = require('./world_bars');
const quotes = require('./world_quotes');

const loaded = world.load();
const served = world.datedFutures(world.hkToday());
const options = world.optionSeries(loaded.instruments.concat(served)).items;
const market = world.worldMarket(loaded, served.concat(options));
const bars = worldBars(market, loaded.markets);
const now = Date.now();
for (const arg of process.argv.slice(2)) {
  const [code, held] = arg.split('=');
  const item = served.concat(loaded.instruments, options).find((i) => i.code === code);
  if (!item) throw new Error(`no instrument ${code}`);
  const key = `${item.exchange}:${code}`;
  if (held !== undefined) market.hold(key, held === 'close' ? item.price : Number(held));
  const day = bars.dayTrades(key, 0, now);
  const year = bars.yearRange(key, now);
  process.stdout.write(`${JSON.stringify({ code, exchange: item.exchange, precision: item.precision, close: item.price,
    last: market.last(key, 0, now),
    high52: year.high, low52: year.low, amplitude: Math.round(((day.high - day.low) / item.price) * 10000),
    average: day.vol ? Math.round(day.turnover / day.vol) : 0,
    sessions: [1, 2].map((session) => [market.last(key, session, now), market.sessionBase(key, session, market.tradedAt(key, session, now))]),
    ...ownFigures(item, key, day) })}\n`);
}

// What the instrument's snapshot tells of its own kind now, as the quote stand-in makes it.
function ownFigures(item, key, day) {
  const last = market.last(key, 0, now);
  if (item.category === 'FUTURE') return { future: quotes.futureFigures(market, bars, key, item.price, now) };
  if (item.category === 'OPT') return { option: quotes.optionFigures(market, bars, key, item.price, now) };
  if (item.category === 'INDEX') return { index: quotes.indexFigures(item, day || {}, item.price, 0).index };
  if (item.category !== 'STOCKS') return {};
  if (item.terms) {
    const under = loaded.instruments.find((i) => i.exchange === 'SEHK' && i.code === item.terms.underlying);
    const underLast = under ? market.last(`SEHK:${under.code}`, 0, now) : 0;
    const price = (last > 0 ? last : item.price) / 10 ** item.precision;
    return { terms: quotes.termsPart(price, item.terms, under ? (underLast > 0 ? underLast : under.price) / 10 ** under.precision : 0),
      dates: [item.terms.maturity || '', item.terms.lastTrade || ''] };
  }
  return { stock: quotes.stockFigures(item, { last, close: item.price, precision: item.precision, volume: day ? day.vol : 0,
    usual: bars.usualVolume(key, 0, now), book: quotes.bookAt(market, key, now),
    pe: (loaded.rankings[item.code] || {}).pe }) };
}
