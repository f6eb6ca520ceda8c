'use strict';
// The quote stand-in's pushes in --serve: a link subscribed to a period gets that period's newest
// bar every two seconds, and none once it has unsubscribed; an instrument subscribed at both quote
// levels is pushed at each, and the release of one level leaves the other's pushes going.
const test = require('node:test');
const assert = require('node:assert');
const { root, Carrier, T, E, served } = require('./quote_link');

const Period = root.lookupEnum('norva.quote.KLinePeriodType').values;
const SEHK = E.SEHK;

// A --serve stand-in and an open link to it, both ended with the test.
const servedLink = async (t) => (await served(t)).socket;

test('a K-line subscription is pushed its newest bar until it is released', async (t) => {
  const socket = await servedLink(t);
  const pushes = [];
  socket.on('message', (data) => {
    const carrier = Carrier.decode(data);
    if (carrier.type === T.PUSH_KLINE) pushes.push(root.lookupType('norva.quote.PushKLineData').decode(carrier.data));
  });
  const send = (type, name, body) => {
    const inner = root.lookupType(name);
    socket.send(Carrier.encode({ id: type, type, data: inner.encode(inner.fromObject(body)).finish() }).finish());
  };
  const request = { peroidType: Period.DAY, baseInfo: [{ exchange: SEHK, code: '00700' }] };
  send(T.SUBSCRIBE_KLINE_REQ, 'norva.quote.SubscribeKLineMsgReq', request);
  const end = Date.now() + 10000;
  while (pushes.length === 0 && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
  assert.ok(pushes.length > 0, 'a push within ten seconds');
  const push = pushes[0];
  assert.strictEqual(push.code, '00700');
  assert.strictEqual(push.exchange, SEHK);
  assert.strictEqual(push.peroidType, Period.DAY);
  assert.match(String(push.kData.KLineKey), /^\d{8}000000$/);
  assert.ok(Number(push.kData.high) >= Number(push.kData.low));

  send(T.UNSUBSCRIBE_KLINE_REQ, 'norva.quote.UnSubscribeKLineMsgReq', request);
  await new Promise((r) => setTimeout(r, 500));
  const count = pushes.length;
  await new Promise((r) => setTimeout(r, 4500));
  assert.strictEqual(pushes.length, count, 'no push after the release');
});

test('an instrument subscribed delayed and real time is pushed at both levels, each released alone', async (t) => {
  const socket = await servedLink(t);
  const Level = root.lookupEnum('norva.quote.SubQuoteMsgType').values;
  const Child = root.lookupEnum('norva.quote.SubChildMsgType').values;
  const levels = [];
  socket.on('message', (data) => {
    const carrier = Carrier.decode(data);
    if (carrier.type !== T.PUSH_SNAPSHOT) return;
    const snapshot = root.lookupType('norva.quote.QuoteSnapshot').decode(carrier.data);
    if (snapshot.commonInfo.instrCode === '00700') levels.push(snapshot.subQuoteType);
  });
  const send = (type, name, body) => {
    const inner = root.lookupType(name);
    socket.send(Carrier.encode({ id: type, type, data: inner.encode(inner.fromObject(body)).finish() }).finish());
  };
  const request = (level) => ({ childType: Child.SUB_SNAPSHOT, subQuoteType: level, baseInfo: [{ exchange: SEHK, code: '00700' }] });
  send(T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', request(Level.DELAY_QUOTE_MSG));
  send(T.SUBSCRIBE_REQ, 'norva.quote.SubscribeQuoteMsgReq', request(Level.REAL_QUOTE_MSG));
  await new Promise((r) => setTimeout(r, 1600));
  assert.deepStrictEqual([...new Set(levels)].sort(), [Level.DELAY_QUOTE_MSG, Level.REAL_QUOTE_MSG]);

  send(T.UNSUBSCRIBE_REQ, 'norva.quote.UnsubscribeQuoteMsgReq', request(Level.REAL_QUOTE_MSG));
  await new Promise((r) => setTimeout(r, 600));
  levels.length = 0;
  await new Promise((r) => setTimeout(r, 1600));
  assert.ok(levels.length >= 2, `${levels.length} pushes in 1.6 s`);
  assert.deepStrictEqual([...new Set(levels)], [Level.DELAY_QUOTE_MSG]);
});
