'use strict';
// The figures of a quote that follow from the world's market at a moment (fixture_world.js
// priceMarket, world_bars.js), told alike by the quote stand-in and by the runs' oracles
// (world_figures.js), by the market's instrument keys:
//   bookAt(market, key, ms): the ten-level book, its prices the market's levels, each level's
//     volume and order count drawn for the contract (a main contract's month's), side, level and
//     the half second the book stands at: the session trading now (a US share's pre-market and
//     post-market too), standing while its market rests;
//   committeeOf(orderBook): 委比 of that book, (bids - asks) / (bids + asks) of all its levels'
//     volumes, in 1/10000;
//   stockFigures(item, moment): a share's or fund's ratios at its price of the moment from the
//     fixture's "fundamentals" (issued and outstanding shares, book value and dividend a share):
//     market values, P/B, the dividend and its yield, 换手率 (the day's volume over the
//     outstanding shares), 量比 (the day's volume against an average day's to the same minute)
//     and 委比 (of the book beside it); all 0 where the fixture names none; and its P/E (static
//     and TTM) at that price, from rankings.json's "pe" at the previous close (USUAL_PE without
//     one), its earnings a share standing;
//   futureFigures(market, bars, key, settlement, ms): a contract's open interest and its day's
//     change (a main contract's month's), moved by the day's trades (10 % to 30 % of the day's
//     volume so far, its sign and size drawn for the contract), from the day before's interest
//     (drawn too, 200,000 to 400,000 contracts), and the settlement price it is given; a spread
//     has no interest of its own (its trades are its legs'), neither figure;
//   optionFigures(market, bars, key, settlement, ms): an option's open interest (its day before's
//     20,000 to 60,000 contracts) and day's change, moved by its trades as a future's, and its
//     settlement;
//   indexFigures(item, day, base, amplitude): an index's index part, its day's turnover so far
//     (its market's, growing through the day to about rankings.json's "turnover") and the
//     fixture's counts of rising, falling and unchanged constituents;
//   termsPart(price, terms, underlying): a warrant's and a CBBC's terms at its price and its
//     underlying's (units).
const world = require('./fixture_world');

function bookAt(market, key, ms) {
  const item = market.item(key) || { name: key };
  const own = (item.follows && market.item(item.follows)) || item;
  const { asks: askPrices, bids: bidPrices } = market.levels(key, ms);
  const slot = Math.floor(market.tradedAt(key, market.sessionNow(key, ms), ms) / world.PRICE_SLOT_MS);
  const level = (side) => (price, i) => {
    const draw = world.hashOf(`${own.name}:book:${side}:${i}:${slot}`);
    return { price, volume: 100 * (1 + (draw % 97)), orderCount: 1 + ((draw >>> 8) % 17) };
  };
  const asks = askPrices.map(level('ask'));
  const bids = bidPrices.map(level('bid'));
  return { askVol: asks.reduce((n, l) => n + l.volume, 0), bidVol: bids.reduce((n, l) => n + l.volume, 0),
    asksData: asks, bidsData: bids };
}

function committeeOf(orderBook) {
  const [bid, ask] = [Number(orderBook.bidVol || 0), Number(orderBook.askVol || 0)];
  return bid + ask > 0 ? Math.round(((bid - ask) / (bid + ask)) * 10000) : 0;
}

// moment: { last (scaled; 0 or below: not traded yet, the previous close counts), close (scaled),
// precision, volume (the day's so far), usual (an average day's by then), book (bookAt's), pe
// (rankings.json's at the previous close, 1/10000) }.
const USUAL_PE = 182300;
function stockFigures(item, { last, close, precision, volume, usual, book, pe = USUAL_PE }) {
  const f = item.fundamentals || {};
  const price = (last > 0 ? last : close) / 10 ** precision;
  const earnings = Math.round((pe * price * 10 ** precision) / close);
  const [issued, outstanding, book_, dividend] = [f.issued, f.outstanding, f.book, f.dividend].map((v) => Number(v || 0));
  return { totalMarketVal: Math.round(price * issued), circularMarketVal: Math.round(price * outstanding),
    pbRatio: book_ > 0 ? Math.round((price / book_) * 10000) : 0, dividendTtm: Math.round(dividend * 10000),
    dividendRatioTtm: price > 0 ? Math.round((dividend / price) * 10000) : 0,
    turnoverRate: outstanding > 0 ? Math.round((volume / outstanding) * 10000) : 0,
    quantityRatio: usual > 0 ? Math.round((volume / usual) * 10000) : 0, committee: committeeOf(book),
    peRatio: earnings, peTtmRatio: earnings };
}

// A contract's open interest now and its day's change: { before, dailyIncrease }, the day before's
// drawn from `low` up to twice it.
function interestOf(market, bars, key, ms, low) {
  const item = market.item(key) || { name: key };
  const own = (item.follows && market.item(item.follows)) || item;
  const draw = world.hashOf(`${own.name}:interest`);
  const before = low + ((draw >>> 12) % low);
  const day = bars.dayTrades(key, 0, ms);
  // Its trades open more lots than they close, or fewer: the day's net is 10 % to 30 % of its
  // volume, either way.
  const share = ((draw & 1 ? 1 : -1) * (1000 + ((draw >>> 1) % 2001))) / 10000;
  return { before, dailyIncrease: Math.max(-before, Math.round((day ? day.vol : 0) * share)) };
}

function futureFigures(market, bars, key, settlement, ms) {
  const item = market.item(key) || {};
  const own = (item.follows && market.item(item.follows)) || item;
  if (own.signed) return { future: { settlementPrice: settlement } };
  const { before, dailyIncrease } = interestOf(market, bars, key, ms, 200000);
  return { dailyIncrease, future: { settlementPrice: settlement, openInterrest: before + dailyIncrease } };
}

function optionFigures(market, bars, key, settlement, ms) {
  const { before, dailyIncrease } = interestOf(market, bars, key, ms, 20000);
  return { dailyIncrease, opt: { settlementPrice: settlement, openInterest: before + dailyIncrease } };
}

// day: the index's traded figures so far (its snapshot's: volume, turnover).
function indexFigures(item, day, base, amplitude) {
  const counts = item.index || {};
  const turnover = Math.round(day.turnover || 0);
  return { turnover, index: { preclose: base, amplitude, advance: counts.advance || 0,
    decline: counts.decline || 0, flatFlate: counts.flat || 0, marketTrunover: turnover } };
}

// The strike, the entitlement ratio and the break-even (make point) as prices scaled by 10,000,
// the leverage (the underlying's price over the warrants it takes), the premium over the
// underlying, the conversion price (what the warrants of one share cost) and the outstanding ratio
// and quantity. Rounded as Math.round does.
function termsPart(price, terms, underlying) {
  const call = terms.callput !== 'PUT';
  const cost = price * terms.ratio;
  const breakEven = call ? terms.strike + cost : terms.strike - cost;
  const part = { strikeprice: Math.round(terms.strike * 10000),
    conversionRatio: Math.round(terms.ratio * 10000), makePoint: Math.round(breakEven * 10000),
    conversionPrice: Math.round(cost * 10000), callputType: call ? 'CALL' : 'PUT',
    outstandingRatio: Math.round((terms.outstanding || 0) * 10000),
    outstandingQuantity: Math.round((terms.issued || 0) * (terms.outstanding || 0)) };
  if (underlying > 0 && cost > 0) {
    part.leverageRatio = Math.round((underlying / cost) * 10000);
    part.premium = Math.round(((call ? breakEven / underlying - 1 : 1 - breakEven / underlying)) * 10000);
  }
  return part;
}

module.exports = { bookAt, committeeOf, stockFigures, futureFigures, optionFigures, indexFigures, termsPart, USUAL_PE };
