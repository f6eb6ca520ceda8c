'use strict';
// The npm socket.io-client beside ours in bench/sio_push.
//   node sio_bench_client.js URL COUNT SIZE
// Joins URL's "/futures" over WebSocket and reports "listening 0" at once, "joined" when open,
// "received N SECONDS" once COUNT "trdNotice" buffers of SIZE bytes arrived (first to last).
// Standard input: a line "rtt ROUNDS" runs that many answered "trdCmd" emits of SIZE bytes one
// after another and reports "rtt MEDIAN_US".
const readline = require('readline');
const { io } = require('socket.io-client');

const [url, count, size] = [process.argv[2], Number(process.argv[3]), Number(process.argv[4])];
const report = (line) => process.stdout.write(line + '\n');
report('listening 0');
const socket = io(url + '/futures', { transports: ['websocket'], reconnection: false });
socket.on('connect', () => report('joined'));
let received = 0;
let first = 0n;
socket.on('trdNotice', (buffer) => {
  if (!Buffer.isBuffer(buffer) || buffer.length !== size) return;
  if (received === 0) first = process.hrtime.bigint();
  received += 1;
  if (received === count) {
    report(`received ${received} ${Number(process.hrtime.bigint() - first) / 1e9}`);
    received = 0;
  }
});

function roundTrips(rounds) {
  const samples = [];
  const payload = Buffer.alloc(size, 0x33);
  let start = 0n;
  const next = () => {
    if (samples.length === rounds) {
      socket.off('trdRsp', answered);
      samples.sort((a, b) => a - b);
      report(`rtt ${samples[samples.length >> 1]}`);
      return;
    }
    start = process.hrtime.bigint();
    socket.emit('trdCmd', payload);
  };
  const answered = () => {
    samples.push(Number(process.hrtime.bigint() - start) / 1000);
    next();
  };
  socket.on('trdRsp', answered);
  next();
}
readline.createInterface({ input: process.stdin }).on('line', (line) => {
  const [word, rounds] = line.split(' ');
  if (word === 'rtt') roundTrips(Number(rounds));
});
process.stdin.on('end', () => process.exit(0));
