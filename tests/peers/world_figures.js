'use strict';
// The day's figures the quote stand-in gives an instrument at this moment, for the real-terminal
// runs to compare with what the terminal shows:
//   node world_figures.js CODE[=HELD] ...
// one JSON line a code: { code, exchange, precision, close, high52, low52, amplitude, average,
// sessions }, prices scaled by the precision, the amplitude in 1/10000 of the close, `sessions` a
// US share's or fund's pre-market and post-market [last, the close it counts from]; HELD a last held fixed
// (scaled, or "close" for the fixture price), as the stand-in's "price" command holds it.
const world = require('./fixture_world');
const { worldBars } = require('./world_bars');

const loaded = world.load();
const market = world.worldMarket(loaded, world.datedFutures(world.hkToday()));
const bars = worldBars(market, loaded.markets);
const now = Date.now();
for (const arg of process.argv.slice(2)) {
  const [code, held] = arg.split('=');
  const item = loaded.instruments.find((i) => i.code === code);
  if (!item) throw new Error(`no instrument ${code}`);
  const key = `${item.exchange}:${code}`;
  if (held !== undefined) market.hold(key, held === 'close' ? item.price : Number(held));
  const day = bars.dayTrades(key, 0, now);
  const year = bars.yearRange(key, now);
  process.stdout.write(`${JSON.stringify({ code, exchange: item.exchange, precision: item.precision, close: item.price,
    high52: year.high, low52: year.low, amplitude: Math.round(((day.high - day.low) / item.price) * 10000),
    average: day.vol ? Math.round(day.turnover / day.vol) : 0,
    sessions: [1, 2].map((session) => [market.last(key, session, now), market.sessionBase(key, session, market.tradedAt(key, session, now))]) })}\n`);
}
