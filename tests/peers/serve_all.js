'use strict';
// The local stack: every stand-in's --serve mode on the ports a system configuration names.
//   node serve_all.js [--config sys_config.xml] [--stdin] [--reports [FILE]] [--files-port N] [--installer-port N]
//       [--installer-mode MODE] (how the installer stand-in answers: range_peer.js's MODE)
//       [--quote-instruments N] (quote_peer.js's --instruments N on both quote stand-ins)
//       [--quote-push-basic] (quote_peer.js's --push-basic on both quote stand-ins: taken, now what they do anyway)
//       [--quote-quiet] (quote_peer.js's --quiet on both: a market at rest, nothing pushed on a timer)
//       [--due-diligence] (the middle office's user must answer the due-diligence question)
//       [--hk-stock-right REAL|DELAY] (the middle office's grant of Hong Kong stock quotes, REAL by default)
//       [--middle-office-flood N] (a hostile middle office: every list of its replies N elements long)
//   (default: assets/config/sys_config.xml, files 18030, installer 18012)
// Reads the environment named by Root's "env" and starts the authentication, middle-office (also
// the version replies of the "update" address), quote ("sub" on quote_channel, "history" on
// query_quote_channel), socket.io trade and order-management trade (future_oms_trade) stand-ins,
// the file stand-in of the K-line fix files and the broker's web pages and PDFs (web_peer.js, 18030)
// and the installer stand-in (18012): the middle office's replies name these two.
// Only loopback addresses are served: a configuration that names another host points at real
// servers. Writes one "up NAME PORT" line per stand-in to stderr, then "listening PORT" (the quote
// port) to stdout once all are up. Runs until it is ended (SIGINT, SIGTERM, SIGHUP, with --stdin
// also when its standard input closes), and ends the stand-ins with it; a stand-in that ends on its
// own is reported on stderr with its last lines, the others go on. With --reports every other line
// a stand-in writes (its reports) is written as "NAME LINE", to FILE when given (each line as it
// comes), else to stdout. With --stdin a line "NAME LINE" goes to the command input of the
// stand-in NAME ("quote-sub {"cmd":"push",...}", "trade ["fill",...]"); a quote stand-in's "price"
// command goes to the other quote stand-in and both trade stand-ins too, and the trade stand-in's
// stock "market" control to both quote stand-ins, so that every link and every fill tells the one
// held price.
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { spawn } = require('child_process');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const configFile = option('--config', path.resolve(__dirname, '../../assets/config/sys_config.xml'));
const reportsAt = args.indexOf('--reports');
const reportsFile = reportsAt >= 0 && reportsAt + 1 < args.length && !args[reportsAt + 1].startsWith('--')
  ? args[reportsAt + 1] : null;
const reports = reportsAt >= 0;

function fail(text) {
  process.stderr.write(`serve_all: ${text}\n`);
  process.exit(1);
}

// The items of the configured environment, by name: { quote_channel: 'ws://127.0.0.1:18001', ... }.
function readConfig(file) {
  let xml;
  try {
    xml = fs.readFileSync(file, 'utf8');
  } catch (e) {
    fail(`cannot read ${file}: ${e.message}`);
  }
  const root = /<Root\b[^>]*\benv="([^"]*)"/.exec(xml);
  if (!root) fail(`${file}: no Root env`);
  const env = root[1];
  const block = new RegExp(`<Environment\\s+name="${env.replace(/[^A-Za-z0-9_-]/g, '')}"\\s*>([\\s\\S]*?)</Environment>`).exec(xml);
  if (!block) fail(`${file}: no Environment "${env}"`);
  const items = {};
  for (const match of block[1].matchAll(/<item\s+name="([^"]+)"\s*>([^<]*)<\/item>/g)) {
    // The first of a name wins (Auth "login" and others are unique in the shipped file).
    if (!(match[1] in items)) items[match[1]] = match[2].trim();
  }
  return { env, items };
}

function portOf(items, name) {
  const text = items[name];
  if (!text) return null;
  let url;
  try {
    url = new URL(text);
  } catch (e) {
    fail(`${name}: not an address: ${text}`);
  }
  if (!['127.0.0.1', 'localhost', '[::1]'].includes(url.hostname)) {
    fail(`${name} names ${url.hostname}: not a loopback address, the configuration points at real servers`);
  }
  const port = Number(url.port);
  if (!port) fail(`${name}: no port in ${text}`);
  return port;
}

const { env, items } = readConfig(configFile);
const ports = {
  auth: portOf(items, 'login'),
  middleOffice: portOf(items, 'account'),
  sub: portOf(items, 'quote_channel'),
  history: portOf(items, 'query_quote_channel'),
  trade: portOf(items, 'trade_channel'),
  oms: portOf(items, 'future_oms_trade'),
  // NORVA_STACK_FILES_PORT and NORVA_STACK_INSTALLER_PORT move them for a launcher that names
  // neither (scripts/run.sh beside other stacks).
  files: Number(option('--files-port', process.env.NORVA_STACK_FILES_PORT || 18030)),
  installer: Number(option('--installer-port', process.env.NORVA_STACK_INSTALLER_PORT || 18012)),
};
// The version replies come from the middle-office stand-in: an "update" address elsewhere gets none.
if (items.update && ports.middleOffice && portOf(items, 'update') !== ports.middleOffice) {
  process.stderr.write(`serve_all: "update" is not on the middle-office port ${ports.middleOffice}: version queries get no answer\n`);
}
// The quote stand-ins accept one token: the middle office grants the same. A new one per start is
// a new session of the servers; --quote-token keeps one across starts.
const quoteToken = option('--quote-token', '') || crypto.randomBytes(16).toString('hex');
// --quote-instruments N: N generated SEHK stocks join both quote stand-ins' instrument lists.
const quoteLoad = (option('--quote-instruments', null) ? ['--instruments', option('--quote-instruments', '0')] : [])
  .concat(args.includes('--quote-push-basic') ? ['--push-basic'] : [])
  .concat(args.includes('--quote-quiet') ? ['--quiet'] : []);
const peers = [
  { name: 'auth', script: 'auth_peer.js', args: ['--serve', '--port', ports.auth] },
  { name: 'middle-office', script: 'middle_office_peer.js',
    args: ['--serve', '--port', ports.middleOffice, '--sub-port', ports.sub, '--history-port', ports.history,
      '--files-port', ports.files, '--installer-port', ports.installer, '--quote-token', quoteToken,
      ...(args.includes('--due-diligence') ? ['--due-diligence'] : []),
      ...(option('--hk-stock-right', null) ? ['--hk-stock-right', option('--hk-stock-right', 'REAL')] : []),
      ...(option('--middle-office-flood', null) ? ['--flood', option('--middle-office-flood', '0')] : [])] },
  { name: 'quote-sub', script: 'quote_peer.js', args: ['--serve', '--port', ports.sub, '--token', quoteToken, ...quoteLoad] },
  { name: 'quote-history', script: 'quote_peer.js', args: ['--serve', '--port', ports.history, '--token', quoteToken, ...quoteLoad] },
  { name: 'trade', script: 'trade_gateway.js', args: ['--serve', '--port', ports.trade] },
  { name: 'oms', script: 'oms_gateway.js', args: ['--serve', '--port', ports.oms] },
  { name: 'files', script: 'web_peer.js', args: ['--serve', '--port', ports.files] },
  { name: 'installer', script: 'range_peer.js',
    args: ['--serve-installer', '--port', ports.installer, '--mode', option('--installer-mode', 'ranges')] },
].filter((peer) => peer.args.every((arg) => arg !== null));
if (peers.length === 0) fail('no service of the configuration has a stand-in');

const children = [];
let ending = false;
function endAll(code) {
  if (ending) return;
  ending = true;
  for (const child of children) {
    if (child.exitCode === null) child.kill('SIGTERM');
  }
  // Gone or not, the stack ends shortly.
  setTimeout(() => process.exit(code), 500).unref();
  let left = children.filter((c) => c.exitCode === null).length;
  if (left === 0) process.exit(code);
  for (const child of children) {
    child.once('exit', () => {
      left -= 1;
      if (left <= 0) process.exit(code);
    });
  }
}

// Opened before the first stand-in starts, so that no report goes missing.
let reportsFd = null;
if (reportsFile) {
  try {
    reportsFd = fs.openSync(reportsFile, 'a');
  } catch (e) {
    fail(`cannot open ${reportsFile}: ${e.message}`);
  }
}
function writeReport(line) {
  if (reportsFd !== null) fs.writeSync(reportsFd, line);
  else process.stdout.write(line);
}

// The last lines of each stand-in, for the report of one that ends on its own.
const kLastLines = 20;
function remember(peer, text) {
  for (const line of text.split('\n')) {
    if (!line) continue;
    peer.last.push(line.length > 500 ? `${line.slice(0, 500)}...` : line);
    if (peer.last.length > kLastLines) peer.last.shift();
  }
}

let up = 0;
const byName = new Map();
for (const peer of peers) {
  const child = spawn(process.execPath, [path.join(__dirname, peer.script), ...peer.args.map(String)],
    { stdio: ['pipe', 'pipe', 'pipe'], env: Object.assign({}, process.env, { NORVA_STACK_PID: String(process.pid) }) });
  children.push(child);
  peer.child = child;
  peer.last = [];
  byName.set(peer.name, peer);
  // A stand-in that is gone refuses its input: the report of its end says why.
  child.stdin.on('error', () => {});
  let buffer = '';
  child.stdout.on('data', (chunk) => {
    buffer += chunk;
    let end;
    while ((end = buffer.indexOf('\n')) >= 0) {
      const line = buffer.slice(0, end);
      buffer = buffer.slice(end + 1);
      remember(peer, line);
      if (line.startsWith('listening ') && !peer.up) {
        peer.up = true;
        process.stderr.write(`up ${peer.name} ${line.slice(10)}\n`);
        up += 1;
        if (up === peers.length) {
          process.stderr.write(`all stand-ins of "${env}" are up (${configFile})\n`);
          process.stdout.write(`listening ${ports.sub || line.slice(10)}\n`);
        }
      } else if (reports) {
        writeReport(`${peer.name} ${line}\n`);
      }
    }
  });
  child.stderr.on('data', (chunk) => {
    remember(peer, String(chunk));
    process.stderr.write(`[${peer.name}] ${chunk}`);
  });
  child.on('exit', (code, signal) => {
    if (ending) return;
    const last = peer.last.map((line) => `  ${line}\n`).join('');
    process.stderr.write(`serve_all: ${peer.name} ended (${signal || code}); its last output:\n${last}`);
    if (reports) writeReport(`${peer.name} ended ${signal || code}\n`);
    // Before all were up, the stack cannot come up: it ends.
    if (!peer.up) endAll(1);
  });
}

// "NAME LINE": LINE to the command input of that stand-in.
function forward(line) {
  const space = line.indexOf(' ');
  const name = space > 0 ? line.slice(0, space) : line;
  const peer = byName.get(name);
  if (!peer || space < 0) {
    process.stderr.write(`serve_all: no stand-in "${name}" for the line "${line}"\n`);
  } else if (peer.child.exitCode !== null || peer.child.signalCode !== null) {
    process.stderr.write(`serve_all: ${name} has ended; the line "${line}" is not sent\n`);
  } else {
    peer.child.stdin.write(`${line.slice(space + 1)}\n`);
    const held = quotePrice(name, line.slice(space + 1));
    if (held) holdElsewhere(name, held);
    const stock = stockMarket(name, line.slice(space + 1));
    if (stock) holdAtQuotes(stock);
  }
}

// The trade stand-in's stock "market" control holds the stock's last where the screen reads it
// too: both quote stand-ins are sent the same hold as a "price" command (scaled), and let it go
// when the control comes without a price.
function holdAtQuotes(held) {
  for (const peer of ['quote-sub', 'quote-history']) {
    const child = byName.has(peer) && byName.get(peer).child;
    if (child && child.exitCode === null && child.signalCode === null) child.stdin.write(`${JSON.stringify(held)}\n`);
  }
}

// The quote "price" command of a stock "market" control line to the trade stand-in, or null.
function stockMarket(name, text) {
  if (name !== 'trade') return null;
  let cmd;
  try {
    cmd = JSON.parse(text);
  } catch (e) {
    return null;
  }
  if (!Array.isArray(cmd) || cmd[0] !== 'market' || cmd[1] !== '/stock') return null;
  const item = stockItems().find((i) => [i.code, i.internal, i.counter].includes(cmd[2]));
  if (!item) return null;
  const price = cmd[3];
  const last = price === undefined || price === null ? undefined : Math.round(Number(price) * 10 ** item.precision);
  return { cmd: 'price', exchange: item.exchange, code: item.code, last };
}
let worldItems = null;
const stockItems = () => worldItems || (worldItems = require('./fixture_world').load().instruments);

// A held price is the market's, not one link's: the other quote stand-in holds it too, and the
// trade stand-ins fill by it.
function holdElsewhere(name, held) {
  const other = name === 'quote-sub' ? 'quote-history' : 'quote-sub';
  const command = JSON.stringify(['price', held]);
  for (const [peer, line] of [[other, JSON.stringify(held)], ['trade', command], ['oms', command]]) {
    const child = byName.has(peer) && byName.get(peer).child;
    if (child && child.exitCode === null && child.signalCode === null) child.stdin.write(`${line}\n`);
  }
}

// The "price" command of a line to a quote stand-in, or null.
function quotePrice(name, text) {
  if (name !== 'quote-sub' && name !== 'quote-history') return null;
  try {
    const cmd = JSON.parse(text);
    return cmd && cmd.cmd === 'price' ? cmd : null;
  } catch (e) {
    return null;
  }
}

process.on('SIGINT', () => endAll(0));
process.on('SIGTERM', () => endAll(0));
process.on('SIGHUP', () => endAll(0));
// A test's pipe: its lines go to the stand-ins, its end is the end of the stack.
if (args.includes('--stdin')) {
  require('readline').createInterface({ input: process.stdin }).on('line', (line) => {
    if (line.trim()) forward(line.trim());
  });
  process.stdin.on('end', () => endAll(0));
  process.stdin.on('error', () => endAll(0));
}
