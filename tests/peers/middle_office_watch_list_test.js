'use strict';
// The middle office stand-in's watch-list (--serve): the user's order along the preNo/nextNo
// links, a new entry on top of it, an entry added again kept in its place, a removal gone, and a
// scripted delay that hands the request on to the fixture.
const test = require('node:test');
const assert = require('node:assert');
const { serving } = require('./served_peer');

const startPeer = (t) => serving(t, 'middle_office_peer.js');

async function call(base, method, target, body) {
  const res = await fetch(base + target, { method, body: body === undefined ? undefined : JSON.stringify(body),
    headers: { 'Content-Type': 'application/json' } });
  return res.json();
}

// The codes of a tab along the links, checking that each link names its neighbour.
async function linked(base, tab) {
  const reply = await call(base, 'GET', `/account/norva/optional/query?lastUpdTime=&marketTab=${tab}`);
  const datas = reply.data.datas;
  datas.forEach((d, i) => {
    assert.strictEqual(d.preNo, i > 0 ? datas[i - 1].no : 0, `preNo of ${d.code}`);
    assert.strictEqual(d.nextNo, i + 1 < datas.length ? datas[i + 1].no : 0, `nextNo of ${d.code}`);
  });
  return datas.map((d) => d.code);
}

const add = (base, code, exchangeType, marketTab) =>
  call(base, 'POST', '/account/norva/optional/add', { code, exchangeType, marketTab, marketType: marketTab, name: code });

test('an added entry goes on top of the order the links give', async (t) => {
  const base = await startPeer(t);
  assert.deepStrictEqual(await linked(base, 'ALL'), ['00700', 'AAPL', 'HSImain', '09999']);
  assert.deepStrictEqual(await linked(base, 'FOREX'), ['EURUSD']);
  const rows = [
    { name: 'a new future', code: 'GCmain', exchange: 'COMEX', tab: 'FUTURE', all: ['GCmain', '00700', 'AAPL', 'HSImain', '09999'] },
    { name: 'a new stock', code: '00005', exchange: 'SEHK', tab: 'HK_STOCK',
      all: ['00005', 'GCmain', '00700', 'AAPL', 'HSImain', '09999'] },
    { name: 'one already held', code: 'AAPL', exchange: 'NASDAQ', tab: 'US_STOCK',
      all: ['00005', 'GCmain', '00700', 'AAPL', 'HSImain', '09999'] },
  ];
  for (const row of rows) {
    const reply = await add(base, row.code, row.exchange, row.tab);
    assert.strictEqual(reply.data.datas[0].code, row.code, row.name);
    assert.deepStrictEqual(await linked(base, 'ALL'), row.all, row.name);
  }
  await add(base, 'GBPUSD', 'FX', 'FOREX');
  assert.deepStrictEqual(await linked(base, 'FOREX'), ['GBPUSD', 'EURUSD']);
  const number = (await call(base, 'GET', '/account/norva/optional/query?lastUpdTime=&marketTab=ALL'))
    .data.datas.find((d) => d.code === 'GCmain').no;
  await call(base, 'GET', `/account/norva/optional/remove?no=${number}`);
  assert.deepStrictEqual(await linked(base, 'ALL'), ['00005', '00700', 'AAPL', 'HSImain', '09999']);
});

test('a scripted delay handed on removes the entry after it', async (t) => {
  const base = await startPeer(t);
  await call(base, 'POST', '/__control/script',
    { method: 'GET', path: '/account/norva/optional/remove', replies: [{ delay: 300, pass: true }] });
  const asked = Date.now();
  const reply = await call(base, 'GET', '/account/norva/optional/remove?no=2');
  assert.ok(Date.now() - asked >= 280, 'answered before its delay');
  assert.deepStrictEqual(reply.data.datas.map((d) => d.code), ['AAPL']);
  assert.deepStrictEqual(await linked(base, 'ALL'), ['00700', 'HSImain', '09999']);
});
