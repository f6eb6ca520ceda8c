'use strict';
// A page of the terminal's web channel outside any browser, for the channel tests.
//   node channel_client.js PORT ORIGIN
// Opens ws://127.0.0.1:PORT with that Origin header ("-": none), builds the channel (npm
// qwebchannel) and prints "objects NAMES" (comma-separated), then "signal NAME ARGS-AS-JSON" for
// every signal of "h5api" that arrives, and "closed" / "error MESSAGE" when the link goes.
// Each line on standard input "call METHOD ARG" calls METHOD of "h5api" with the text ARG (no
// ARG: no argument); "raw TEXT" sends TEXT as it is. Prints "listening 1" once it runs.
const WebSocket = require('ws');
const { QWebChannel } = require('qwebchannel');
const readline = require('readline');
const { report } = require('./peer_common');

const [port, origin] = process.argv.slice(2);
const options = origin && origin !== '-' ? { origin } : {};
const socket = new WebSocket(`ws://127.0.0.1:${port}`, options);
let api = null;
const waiting = [];

function call(line) {
  const space = line.indexOf(' ');
  const method = space < 0 ? line : line.slice(0, space);
  const arg = space < 0 ? undefined : line.slice(space + 1);
  if (!api || typeof api[method] !== 'function') {
    report(`error no method ${method}`);
    return;
  }
  if (arg === undefined) api[method](); else api[method](arg);
}

socket.on('open', () => {
  report('open');
  new QWebChannel(socket, channel => {
    report(`objects ${Object.keys(channel.objects).join(',')}`);
    api = channel.objects.h5api || null;
    if (api) {
      report(`members ${Object.keys(api).filter(name => typeof api[name] === 'function' && !name.includes('(')).sort().join(',')}`);
      for (const name of Object.keys(api)) {
        if (name.startsWith('sig') && !name.includes('(') && api[name] && typeof api[name].connect === 'function') {
          api[name].connect((...values) => report(`signal ${name} ${JSON.stringify(values)}`));
        }
      }
    }
    waiting.splice(0).forEach(call);
  });
});
socket.on('close', () => { report('closed'); process.exit(0); });
socket.on('error', error => report(`error ${error.message}`));
socket.on('unexpected-response', (request, response) => {
  report(`refused ${response.statusCode}`);
  report('closed');
  process.exit(0);
});

const input = readline.createInterface({ input: process.stdin });
input.on('line', line => {
  if (line.startsWith('raw ')) {
    if (socket.readyState === WebSocket.OPEN) socket.send(line.slice(4));
    return;
  }
  if (!line.startsWith('call ')) return;
  if (api) call(line.slice(5)); else waiting.push(line.slice(5));
});
input.on('close', () => process.exit(0));
report('listening 1');
