'use strict';
// The authentication stand-in's QR codes: a code tells no scan and logs nobody in until it is
// scanned, by the line "scan" on the command input or by POST /__control/scan, and only a code that
// was asked for.
const test = require('node:test');
const assert = require('node:assert');
const http = require('http');
const path = require('path');
const { spawn } = require('child_process');
const { freePort } = require('./served_peer');

function request(port, method, target, body = '') {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: target,
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' } }, (res) => {
      let text = '';
      res.on('data', (c) => { text += c; });
      res.on('end', () => resolve({ status: res.statusCode, body: JSON.parse(text || '{}') }));
    });
    req.on('error', reject);
    req.end(body);
  });
}

async function startPeer(t) {
  const port = await freePort();
  const peer = spawn(process.execPath, [path.join(__dirname, 'auth_peer.js'), '--serve', '--port', String(port)]);
  let out = '';
  peer.stdout.on('data', (c) => { out += c; });
  t.after(() => peer.kill('SIGKILL'));
  const end = Date.now() + 20000;
  while (!out.includes(`listening ${port}`)) {
    assert.ok(Date.now() < end, 'the stand-in did not come up');
    await new Promise((r) => setTimeout(r, 50));
  }
  const askCode = async () => (await request(port, 'POST', '/v2/qrcode/code', 'redirect_uri=https%3A%2F%2Fweb.test%2Fhome')).body.data.code;
  const poll = async (code, exp) =>
    (await request(port, 'GET', `/v2/qrcode/status?code=${code}${exp ? `&exp=${exp}` : ''}`)).body.data;
  const lines = () => out;
  return { port, peer, askCode, poll, lines };
}

async function waitFor(check, what) {
  const end = Date.now() + 10000;
  while (!check()) {
    assert.ok(Date.now() < end, `timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

test('an unscanned code is never confirmed; the command input scans the last code asked', async (t) => {
  const { peer, askCode, poll, lines } = await startPeer(t);
  peer.stdin.write('scan\n');
  await waitFor(() => lines().includes('scan: no code'), 'the refused scan');
  const first = await askCode();
  for (let i = 0; i < 8; i += 1) {
    assert.deepStrictEqual(await poll(first), { status: 0 }, `poll ${i + 1}`);
  }
  const second = await askCode();
  peer.stdin.write('scan\n');
  await waitFor(() => lines().includes(`scanned ${second}`), 'the scan');
  assert.deepStrictEqual(await poll(first), { status: 0 }, 'the older code stays unscanned');
  await poll(second);
  await poll(second);
  const confirmed = await poll(second);
  assert.strictEqual(confirmed.status, 2);
  assert.ok(confirmed.access_token && confirmed.userId, JSON.stringify(confirmed));
});

test('the control path scans the code it names, only one that was asked for', async (t) => {
  const { port, askCode, poll } = await startPeer(t);
  assert.strictEqual((await request(port, 'POST', '/__control/scan?code=feedbeef')).status, 404);
  const code = await askCode();
  await askCode();
  assert.deepStrictEqual((await request(port, 'POST', `/__control/scan?code=${code}`)).body, { scanned: true });
  const states = [];
  for (let i = 0; i < 3; i += 1) states.push((await poll(code)).status);
  assert.deepStrictEqual(states, [0, 0, 2]);
});

test('neither phase of the poll tells a scan before the scan control; after it the scan, then the login', async (t) => {
  const { port, askCode, poll } = await startPeer(t);
  const code = await askCode();
  for (const exp of ['1', '2']) {
    for (let i = 0; i < 6; i += 1) assert.deepStrictEqual(await poll(code, exp), { status: 0 }, `exp=${exp} poll ${i + 1}`);
  }
  assert.deepStrictEqual((await request(port, 'POST', '/__control/scan')).body, { scanned: true });
  assert.deepStrictEqual(await poll(code, '1'), { status: 1 });
  const confirmed = await poll(code, '2');
  assert.strictEqual(confirmed.status, 2);
  assert.ok(confirmed.access_token && confirmed.userId, JSON.stringify(confirmed));
});
