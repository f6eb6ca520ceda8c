'use strict';
// A raw TCP peer for the connection and WebSocket tests. Modes (argv[2]):
//   echo        reports "connection N" and echoes every byte
//   close       accepts, reports, and closes at once
//   ws:<case>   answers a WebSocket upgrade in a scripted way (see wsCases)
// argv[3], if given, is the port to listen on.
const net = require('net');
const { announce, report } = require('./peer_common');
const { acceptValue, serverFrame, decodeClientFrames, readHead } = require('./ws_wire');

const mode = process.argv[2] || 'echo';
let connections = 0;

function frame(opcode, payload, fin = true, lengthCode) {
  return serverFrame((fin ? 0x80 : 0) | opcode, payload, undefined, lengthCode === 127);
}
// Reports each client frame as "frame OPCODE MASKED HEX".
function clientFrames(socket) {
  decodeClientFrames(socket, (opcode, masked, payload) => {
    report(`frame ${opcode} ${masked ? 1 : 0} ${payload.toString('hex')}`);
    socket.emit('wsframe', opcode, payload);
  });
}

const wsCases = {
  // 101 answer in two reads, then one binary message "hello".
  split(socket, key) {
    const answer = `HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: ${acceptValue(key)}\r\n\r\n`;
    socket.write(answer.slice(0, 40));
    setTimeout(() => { socket.write(answer.slice(40)); socket.write(frame(2, 'hello')); }, 100);
  },
  // A wrong accept value: the client must refuse and close.
  badaccept(socket) {
    socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: AAAAAAAAAAAAAAAAAAAAAAAAAAA=\r\n\r\n');
  },
  // Connection header listing keep-alive and Upgrade: refused.
  keepalive(socket, key) {
    socket.write(`HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\nSec-WebSocket-Accept: ${acceptValue(key)}\r\n\r\n`);
  },
  // Lower-case "upgrade" is accepted; a frame in the same read as the answer.
  lowercase(socket, key) {
    socket.write(Buffer.concat([
      Buffer.from(`HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: upgrade\r\nSec-WebSocket-Accept: ${acceptValue(key)}\r\n\r\n`),
      frame(2, 'same-read')]));
  },
  // A frame cut into three reads; then a length code 127 with a small length.
  cut(socket, key) {
    socket.write(`HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: ${acceptValue(key)}\r\n\r\n`);
    const f = frame(2, 'x'.repeat(300));
    setTimeout(() => socket.write(f.subarray(0, 1)), 50);
    setTimeout(() => socket.write(f.subarray(1, 100)), 100);
    setTimeout(() => socket.write(f.subarray(100)), 150);
    setTimeout(() => socket.write(frame(2, 'small', true, 127)), 200);
  },
  // A ping inside a fragmented message, then the last fragment; then a close frame.
  control(socket, key) {
    socket.write(`HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: ${acceptValue(key)}\r\n\r\n`);
    clientFrames(socket);
    socket.write(Buffer.concat([frame(2, 'frag-', false), frame(9, 'pi'), frame(0, 'ment')]));
    socket.on('wsframe', (opcode) => {
      if (opcode === 10) socket.write(frame(8, Buffer.from([0x03, 0xe8])));
    });
  },
  // Answers the upgrade, reports the client's frames, and never ends the link itself.
  mute(socket, key) {
    socket.write(`HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: ${acceptValue(key)}\r\n\r\n`);
    clientFrames(socket);
  },
  // A frame declaring 100 MiB: above the cap, the link must be dropped (with a close 1009).
  huge(socket, key) {
    clientFrames(socket);
    socket.write(`HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: ${acceptValue(key)}\r\n\r\n`);
    const h = Buffer.alloc(10);
    h[0] = 0x82; h[1] = 127; h.writeBigUInt64BE(BigInt(100 * 1024 * 1024), 2);
    socket.write(h);
  },
  // Half a frame, then the link is closed: the next link must start clean.
  halfthenclose(socket, key) {
    socket.write(`HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: ${acceptValue(key)}\r\n\r\n`);
    if (connections === 1) {
      const f = frame(2, 'lost-message');
      setTimeout(() => { socket.write(f.subarray(0, 6)); setTimeout(() => socket.end(), 50); }, 50);
    } else {
      setTimeout(() => socket.write(frame(2, 'second')), 50);
    }
  },
};

const server = net.createServer((socket) => {
  connections += 1;
  report(`connection ${connections}`);
  socket.on('error', () => {});
  socket.on('close', () => report('closed'));
  if (mode === 'echo') {
    socket.on('data', (d) => { report(`data ${d.length}`); socket.write(d); });
    return;
  }
  if (mode === 'close') {
    socket.end();
    return;
  }
  if (mode.startsWith('ws:')) {
    const name = mode.slice(3);
    readHead(socket, (head) => {
      report('request ' + Buffer.from(head.slice(0, head.length - 4)).toString('base64'));
      const m = /Sec-WebSocket-Key: (\S+)/.exec(head);
      wsCases[name](socket, m ? m[1] : '');
    });
  }
});
announce(server, Number(process.argv[3] || 0));
