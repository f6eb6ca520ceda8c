'use strict';
// Compares a chart page's daily and weekly history answers (the terminal's datafeed: { t, o, h,
// l, c, v }, prices in units, a bar timed at its date's 00:00 UTC) with the fixture world at this
// moment (world_bars.js): the newest four days and three weeks are the world's bars, each by its
// date, prices and volume (the newest only by its open while its market trades: it moves); the two
// newest days, the day before and the one before that before the open, are the days the quote
// showed, each opening at its 昨收; the newest week is its days', their range and volume. Prints
// one line a bar; ends with 1 on a difference or a missing bar.
//   node check_world_bars.js CODE DAILY.json WEEKLY.json
const fs = require('fs');
const path = require('path');
const peers = path.join(__dirname, '../peers');
const world = require(path.join(peers, 'fixture_world'));
const { worldBars } = require(path.join(peers, 'world_bars'));

const [code, dailyFile, weeklyFile] = process.argv.slice(2);
const loaded = world.load();
const market = world.worldMarket(loaded, world.datedFutures(world.hkToday()));
const bars = worldBars(market, loaded.markets);
const item = loaded.instruments.find((i) => i.code === code);
if (!item) throw new Error(`no instrument ${code}`);
const key = `${item.exchange}:${code}`;
const scale = 10 ** item.precision;
const now = Date.now();
const resting = !market.trading(key, 0, now);
// An answer's bars, oldest first: [date yyyyMMdd, open, high, low, close (scaled), volume].
const shownOf = (file) => {
  const a = JSON.parse(fs.readFileSync(file, 'utf8'));
  return (a.t || []).map((t, i) => [new Date(t * 1000).toISOString().slice(0, 10).split('-').join(''),
    ...[a.o[i], a.h[i], a.l[i], a.c[i]].map((p) => Math.round(p * scale)), a.v[i]]);
};
let bad = 0;
const say = (same, text) => {
  if (!same) bad += 1;
  process.stdout.write(`${same ? 'ok' : 'DIFFERS'} ${code} ${text}\n`);
};
const [days, weeks] = [dailyFile, weeklyFile].map(shownOf);
for (const [seconds, count, shown] of [[86400, 4, days], [604800, 3, weeks]]) {
  const wanted = bars.klines(key, seconds, count, now, now);
  wanted.forEach((bar, i) => {
    const date = String(bar.KLineKey).slice(0, 8);
    const want = [bar.open, bar.high, bar.low, bar.close, bar.vol];
    const moving = i === wanted.length - 1 && !resting;
    const got = shown.find((b) => b[0] === date);
    const same = Boolean(got) && (moving ? got[1] === want[0] : got.slice(1).every((v, j) => v === want[j]));
    say(same, `${seconds}s ${date}: shown ${got ? got.slice(1).join('/') : 'nothing'}, the world's ${want.join('/')}${moving ? ' (trading: its open)' : ''}`);
  });
}
for (const day of days.slice(-2)) say(day[1] === item.price, `${day[0]} opens at ${day[1]}, 昨收 ${item.price}`);
const week = weeks[weeks.length - 1];
const its = days.filter((d) => d[0] >= week[0]);
if (resting) {
  const sum = [its[0][1], Math.max(...its.map((d) => d[2])), Math.min(...its.map((d) => d[3])), its[its.length - 1][4],
    its.reduce((n, d) => n + d[5], 0)];
  say(its.length > 0 && sum.every((v, j) => v === week[j + 1]), `the week of ${week[0]} ${week.slice(1).join('/')} is its ${its.length} days' ${sum.join('/')}`);
}
process.exit(bad ? 1 : 0);
