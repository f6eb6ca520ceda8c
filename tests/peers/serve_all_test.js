'use strict';
// The local stack's launcher: reports to one file, command lines forwarded to one stand-in, a
// stand-in that dies reported with its last output while the others go on, and no stand-in
// outliving a launcher that was killed.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const net = require('net');
const { spawn, execFileSync } = require('child_process');

const shipped = path.resolve(__dirname, '../../assets/config/sys_config.xml');

function freePorts(count) {
  return Promise.all(Array.from({ length: count }, () => new Promise((resolve) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  })));
}

// A copy of the shipped configuration with every loopback port moved to a free one.
async function stackConfig(dir) {
  const text = fs.readFileSync(shipped, 'utf8');
  const old = [...new Set([...text.matchAll(/\/\/(?:127\.0\.0\.1|localhost):(\d+)/g)].map((m) => m[1]))];
  const ports = await freePorts(old.length + 2);
  const map = new Map(old.map((p, i) => [p, ports[i]]));
  const file = path.join(dir, 'sys_config.xml');
  fs.writeFileSync(file, text.replace(/(\/\/(?:127\.0\.0\.1|localhost)):(\d+)/g, (m, host, p) => `${host}:${map.get(p)}`));
  return { file, files: ports[old.length], installer: ports[old.length + 1] };
}

function until(check, ms, what) {
  const end = Date.now() + ms;
  return new Promise((resolve, reject) => {
    const poll = () => {
      const value = check();
      if (value) resolve(value);
      else if (Date.now() > end) reject(new Error(`timed out waiting for ${what}`));
      else setTimeout(poll, 50);
    };
    poll();
  });
}

function connects(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    socket.once('connect', () => { socket.destroy(); resolve(true); });
    socket.once('error', () => resolve(false));
  });
}

async function startStack(t, extra = [], env = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'stack-'));
  const config = await stackConfig(dir);
  const reports = path.join(dir, 'reports.txt');
  const stack = spawn(process.execPath, [path.join(__dirname, 'serve_all.js'), '--config', config.file, '--stdin',
    '--reports', reports, '--files-port', config.files, '--installer-port', config.installer, ...extra].map(String),
    { env: { ...process.env, ...env } });
  const out = { stdout: '', stderr: '' };
  stack.stdout.on('data', (c) => { out.stdout += c; });
  stack.stderr.on('data', (c) => { out.stderr += c; });
  t.after(() => {
    if (stack.exitCode === null) stack.kill('SIGKILL');
    fs.rmSync(dir, { recursive: true, force: true });
  });
  await until(() => out.stdout.includes('listening '), 30000, 'the stack');
  const read = () => (fs.existsSync(reports) ? fs.readFileSync(reports, 'utf8') : '');
  return { stack, out, read, config };
}

// The port of every stand-in, as it reported it.
function upPorts(out) {
  return [...out.stderr.matchAll(/^up \S+ (\d+)$/gm)].map((m) => Number(m[1]));
}

function children(pid) {
  try {
    return execFileSync('pgrep', ['-P', String(pid)]).toString().trim().split('\n').map(Number);
  } catch (e) {
    return [];
  }
}

test('reports go to the file; a "NAME LINE" reaches that stand-in, an unknown name is refused', async (t) => {
  const { stack, out, read } = await startStack(t);
  stack.stdin.write('quote-sub {"cmd":"drop"}\n');
  stack.stdin.write('trade ["nosuch"]\n');
  stack.stdin.write('nobody {"cmd":"drop"}\n');
  await until(() => read().includes('quote-sub {"event":"ok","cmd":"drop"}'), 10000, 'the quote command');
  await until(() => /^trade bad command /m.test(read()), 10000, 'the trade command');
  await until(() => out.stderr.includes('no stand-in "nobody"'), 10000, 'the refusal');
  assert.ok(!out.stdout.includes('quote-sub '), 'reports stay out of standard output');
  stack.stdin.end();
  await until(() => stack.exitCode !== null, 10000, 'the end of the stack at the end of its input');
  assert.strictEqual(stack.exitCode, 0);
});

test('a quote stand-in\'s price command reaches the other quote stand-in and the trade stand-in too; its other commands do not', async (t) => {
  const { stack, read } = await startStack(t);
  stack.stdin.write('quote-sub {"cmd":"drop"}\n');
  stack.stdin.write('quote-history {"cmd":"price","exchange":"SEHK","code":"00700","last":380200}\n');
  await until(() => read().includes('quote-history {"event":"ok","cmd":"price"}'), 10000, 'the quote\'s price');
  await until(() => read().includes('quote-sub {"event":"ok","cmd":"price"}'), 10000, 'the price at the other quote stand-in');
  await until(() => read().includes('trade done price'), 10000, 'the price at the trade stand-in');
  await until(() => read().includes('quote-sub {"event":"ok","cmd":"drop"}'), 10000, 'the quote\'s drop');
  assert.deepStrictEqual(read().split('\n').filter((line) => /^trade (done|bad command)/.test(line)), ['trade done price']);
  assert.strictEqual(read().split('\n').filter((line) => /^quote-history \{"event":"ok","cmd":"(price|drop)"/.test(line)).length, 1);
});

// The stack on a clock at a Wednesday 10:30 in Hong Kong, when its market trades (libfaketime,
// as the real-terminal runs fake theirs).
const FAKETIME_LIB = '/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1';
function tradingClock() {
  // Under a faked clock already ("+N" seconds), offsets still count from the real one.
  const faked = /^\+(\d+)$/.exec(process.env.FAKETIME || '');
  const real = Date.now() - (faked && /faketime/.test(process.env.LD_PRELOAD || '') ? Number(faked[1]) * 1000 : 0);
  const now = real;
  const wednesday = new Date(now + 8 * 3600 * 1000);
  wednesday.setUTCDate(wednesday.getUTCDate() + ((3 - wednesday.getUTCDay() + 7) % 7 || 7));
  wednesday.setUTCHours(10, 30, 0, 0);
  const offset = Math.round((wednesday.getTime() - 8 * 3600 * 1000 - now) / 1000);
  return { LD_PRELOAD: FAKETIME_LIB, FAKETIME: `+${offset}`, FAKETIME_DONT_FAKE_MONOTONIC: '1', FAKETIME_FORCE_MONOTONIC_FIX: '0' };
}

// A stock order of S2001 to the trade stand-in's stock namespace; resolves with its fill push.
async function stockBuy(port, price) {
  const protobuf = require('protobufjs');
  const { io } = require('socket.io-client');
  const root = new protobuf.Root();
  root.resolvePath = (origin, target) => ['Trade/esunny', 'Trade/ayers', 'quote']
    .map((folder) => path.resolve(__dirname, '../../proto', folder, path.basename(target))).find((f) => fs.existsSync(f));
  root.loadSync(['trade_msg_def.proto', 'ayers_data.proto'], { keepCase: true });
  const Carrier = root.lookupType('norva.ayers_gateway.TradeMsgCarrier');
  const Add = root.lookupType('norva.ayers_gateway.OrderActionAddReq');
  const Order = root.lookupType('norva.ayers_gateway.QryClientOrderSubRsp');
  const socket = io(`http://127.0.0.1:${port}/stock`, { transports: ['websocket'], forceNew: true });
  try {
    await new Promise((resolve) => socket.on('connect', resolve));
    const fills = [];
    socket.on('trdNotice', (bytes) => {
      const carrier = Carrier.decode(Buffer.from(bytes));
      if (Number(carrier.type) === 6) fills.push(Order.toObject(Order.decode(carrier.data), { longs: String, enums: Number }));
    });
    const add = Add.fromObject({ client_acc_code: 'S2001', product_code: '00700', exchange_code: 'SEHK', bs_flag: 'BUY', price,
      qty: 100, order_type: 'ENHANCED_PRICE_LMT_ODR', order_validity: 'GFD' });
    socket.emit('trdCmd', Buffer.from(Carrier.encode(Carrier.fromObject({ series_id: '1', type: 404,
      data: Buffer.from(Add.encode(add).finish()) })).finish()));
    await until(() => fills.length > 0, 10000, 'the fill');
    return fills[0];
  } finally {
    socket.close();
  }
}

test('the trade stand-in\'s stock market control holds the last at the quote stand-ins too, and lets it go with them', async (t) => {
  const { stack, read, out } = await startStack(t, [], tradingClock());
  const { linked, subscribe, E } = require('./quote_link');
  const port = (name) => Number(new RegExp(`^up ${name} (\\d+)$`, 'm').exec(out.stderr)[1]);
  const links = [await linked(t, port('quote-sub')), await linked(t, port('quote-history'))];
  for (const link of links) subscribe(link, E.SEHK, ['00700']);
  stack.stdin.write('trade ["market","/stock","00700",350]\n');
  await until(() => read().includes('trade done market'), 10000, 'the control');
  await until(() => read().includes('quote-sub {"event":"ok","cmd":"price"}')
    && read().includes('quote-history {"event":"ok","cmd":"price"}'), 10000, 'the hold at both quote stand-ins');
  await new Promise((r) => setTimeout(r, 300));
  const from = links.map((link) => link.snapshots.length);
  await new Promise((r) => setTimeout(r, 1600));
  for (const [i, link] of links.entries()) {
    const pushed = link.snapshots.slice(from[i]).filter((s) => s.commonInfo.instrCode === '00700').map((s) => Number(s.last));
    assert.ok(pushed.length >= 2 && pushed.every((last) => last === 350000), `link ${i}: ${pushed.join(' ')}`);
    const books = link.books.slice(-2).filter((b) => b.commonInfo.instrCode === '00700');
    assert.ok(books.length && books.every((b) => Number(b.orderBook.asksData[0].price) === 350400), `link ${i} book`);
  }
  // A buy at 1000 takes the held book's best ask, the one on screen.
  assert.strictEqual((await stockBuy(port('trade'), 1000)).exec_price, 350.4);
  // Let go: the trade stand-in's and the quote stand-ins' 00700 move again, away from 350.
  stack.stdin.write('trade ["market","/stock","00700"]\n');
  await until(() => read().split('\n').filter((l) => l === 'trade done market').length === 2, 10000, 'the release');
  await new Promise((r) => setTimeout(r, 300));
  const again = links.map((link) => link.snapshots.length);
  await new Promise((r) => setTimeout(r, 5000));
  for (const [i, link] of links.entries()) {
    const pushed = link.snapshots.slice(again[i]).filter((s) => s.commonInfo.instrCode === '00700').map((s) => Number(s.last));
    assert.ok(pushed.length >= 3 && pushed.every((last) => Math.abs(last - 388400) <= 2000) && new Set(pushed).size >= 2,
      `link ${i} moving: ${pushed.join(' ')}`);
  }
  const fill = await stockBuy(port('trade'), 1000);
  assert.ok(Math.abs(fill.exec_price - 388.4) <= 2, `the fill at the moving book: ${fill.exec_price}`);
});

test('a stand-in that dies is reported with its last output; the others go on', async (t) => {
  const { stack, out, read } = await startStack(t);
  // The quote stand-in's last output: its answer to a command.
  stack.stdin.write('quote-sub {"cmd":"drop"}\n');
  await until(() => read().includes('quote-sub {"event":"ok"'), 10000, 'the answer');
  const quotePort = Number(/^up quote-sub (\d+)$/m.exec(out.stderr)[1]);
  const victim = children(stack.pid).find((pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(`quote_peer.js\0--serve\0--port\0${quotePort}`);
    } catch (e) {
      return false;
    }
  });
  assert.ok(victim, 'the quote stand-in is a child of the stack');
  process.kill(victim, 'SIGKILL');
  await until(() => out.stderr.includes('serve_all: quote-sub ended (SIGKILL); its last output:'), 10000, 'the report');
  assert.match(out.stderr, /its last output:\n(?: {2}.*\n)* {2}\{"event":"ok","cmd":"drop"\}\n/);
  await until(() => read().includes('quote-sub ended SIGKILL'), 5000, 'the report line');
  await new Promise((r) => setTimeout(r, 500));
  assert.strictEqual(stack.exitCode, null, 'the stack goes on');
  const others = upPorts(out).filter((p) => p !== quotePort);
  for (const port of others) assert.ok(await connects(port), `port ${port} still answers`);
  stack.stdin.write('quote-sub {"cmd":"drop"}\n');
  await until(() => out.stderr.includes('quote-sub has ended'), 5000, 'the refusal of a line to the dead one');
});

test('the stand-ins go with a launcher that was killed', async (t) => {
  const { stack, out } = await startStack(t);
  const peers = children(stack.pid);
  assert.ok(peers.length >= 6, `${peers.length} stand-ins`);
  stack.kill('SIGKILL');
  const alive = () => peers.filter((pid) => {
    try {
      process.kill(pid, 0);
      return true;
    } catch (e) {
      return false;
    }
  });
  await until(() => alive().length === 0, 3000, 'the stand-ins to go');
  for (const port of upPorts(out)) assert.ok(!(await connects(port)), `port ${port} is free`);
});

// The bytes of one ranged GET of the installer stand-in.
function installerPiece(port, range) {
  return new Promise((resolve, reject) => {
    const req = require('http').get({ host: '127.0.0.1', port, path: '/norva-installer', headers: { Range: range } },
      (res) => {
        const chunks = [];
        res.on('data', (c) => chunks.push(c));
        res.on('end', () => resolve({ status: res.statusCode, range: res.headers['content-range'],
          length: Buffer.concat(chunks).length }));
        res.on('error', reject);
      });
    req.on('error', reject);
  });
}

test('--installer-mode reaches the installer stand-in: "short" cuts the second piece, the default does not', async (t) => {
  const rows = [{ extra: [], second: 1048577 }, { extra: ['--installer-mode', 'short'], second: 524288 }];
  for (const row of rows) {
    const { stack, config } = await startStack(t, row.extra);
    const first = await installerPiece(config.installer, 'bytes=0-1048576');
    assert.deepStrictEqual(first, { status: 206, range: 'bytes 0-1048576/3000000', length: 1048577 });
    const second = await installerPiece(config.installer, 'bytes=1048577-2097153');
    assert.strictEqual(second.range, 'bytes 1048577-2097153/3000000');
    assert.strictEqual(second.length, row.second, row.extra.join(' ') || 'default');
    stack.kill('SIGTERM');
    await until(() => stack.exitCode !== null || stack.signalCode !== null, 10000, 'the end of the stack');
  }
});
