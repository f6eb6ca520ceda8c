'use strict';
// Compares the tape the stock page's tick view lists (the widget tree on standard input: the one
// visible "tick_by_tick", its rows oldest first as time, price and volume texts) with the fixture
// world's trades of that instrument today in Hong Kong (quote_peer.js: one a half second while its
// market trades, at the world's price of that half second, of the volume the day's bars count for
// it): from the tape's first row to its last every trade once, in order, none left out; with
// SINCE (HH:MM:SS) the tape also begins at or before it. Prints the tape's span and each
// difference; ends with 1 on a difference, a later beginning or without a tape.
//   node check_world_tape.js CODE [SINCE] < tree.json
const path = require('path');
const peers = path.join(__dirname, '../peers');
const world = require(path.join(peers, 'fixture_world'));
const { worldBars } = require(path.join(peers, 'world_bars'));

const [code, since] = process.argv.slice(2);
const loaded = world.load();
const market = world.worldMarket(loaded);
const bars = worldBars(market, loaded.markets);
const item = loaded.instruments.find((i) => i.code === code);
if (!item) throw new Error(`no instrument ${code}`);
const key = `${item.exchange}:${code}`;
const SLOT = world.PRICE_SLOT_MS;

// The terminal's texts of a trade (CTickByTickView::volumeText: K and M cut to two decimals).
const pad = (n) => String(n).padStart(2, '0');
const clock = (ms) => {
  const hk = new Date(ms + 8 * 3600 * 1000);
  return `${pad(hk.getUTCHours())}:${pad(hk.getUTCMinutes())}:${pad(hk.getUTCSeconds())}`;
};
const volumeText = (vol) => {
  if (vol < 1000) return String(vol);
  const unit = vol < 1000000 ? 'K' : 'M';
  let text = String(Number((vol / (unit === 'K' ? 1e3 : 1e6)).toPrecision(6)));
  const dot = text.indexOf('.');
  if (dot >= 0) text = text.slice(0, dot + 3);
  return text + unit;
};
const priceText = (price) => (price / 10 ** item.precision).toFixed(item.precision === 0 ? 0 : 3);

const nodes = [];
const walk = (node) => {
  if (node.object === 'tick_by_tick' && node.visible) nodes.push(node);
  for (const child of node.children || []) walk(child);
};
const tree = JSON.parse(require('fs').readFileSync(0, 'utf8'));
for (const top of tree.windows || []) walk(top);
if (nodes.length !== 1) {
  process.stdout.write(`${nodes.length} tick views shown\n`);
  process.exit(1);
}
const rows = (nodes[0].cells || []).map((r) => r.join(' '));
if (rows.length === 0) {
  process.stdout.write('an empty tape\n');
  process.exit(1);
}

// The world's trades of today from the second of the tape's first row on, as far as now.
const today = world.hkToday();
const midnight = Date.UTC(today.getFullYear(), today.getMonth(), today.getDate()) - 8 * 3600 * 1000;
const [h, m, s] = rows[0].split(' ')[0].split(':').map(Number);
const from = midnight + ((h * 60 + m) * 60 + s) * 1000;
const trades = [];
for (let slot = from / SLOT; slot * SLOT < Date.now(); slot += 1) {
  const at = (slot + 1) * SLOT - 1;
  if (!market.trading(key, 0, at)) continue;
  trades.push(`${clock(at)} ${priceText(market.last(key, 0, at))} ${volumeText(bars.slotVolume(key, 0, slot))}`);
}
// The rows that differ from the world's trades from the first or the second of the tape's first
// second on (a page may begin with either); the fewer.
const differing = (offset) => rows.map((row, i) => [i, row, trades[offset + i]]).filter(([, row, want]) => row !== want);
const [bad] = [differing(0), differing(1)].sort((a, b) => a.length - b.length);
process.stdout.write(`tape of ${code}: ${rows.length} trades, ${rows[0]} to ${rows[rows.length - 1]}\n`);
for (const [i, row, want] of bad.slice(0, 10)) {
  process.stdout.write(`DIFFERS row ${i}: the tape ${row}, the world ${want || 'nothing'}` +
    ` (tape before ${rows[i - 1] || '-'}, after ${rows[i + 1] || '-'})\n`);
}
const late = Boolean(since) && rows[0].split(' ')[0] > since;
if (late) process.stdout.write(`the tape begins after ${since}\n`);
process.exit(bad.length || late ? 1 : 0);
