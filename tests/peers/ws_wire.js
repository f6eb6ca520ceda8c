'use strict';
// The WebSocket wire pieces the raw stand-in servers share: the accept value, server frames
// (unmasked, any first byte and declared length), a decoder of masked client frames, and the
// reader of a request head.
const crypto = require('crypto');

function acceptValue(key) {
  return crypto.createHash('sha1').update(key + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11').digest('base64');
}

// first: FIN, RSV and opcode bits of byte 0. lengthBytes: the declared length (default the
// payload's); force127: the 64-bit length form whatever the length.
function serverFrame(first, payload, lengthBytes, force127) {
  payload = Buffer.from(payload);
  const len = lengthBytes !== undefined ? lengthBytes : payload.length;
  let header;
  if (force127 || len > 65535) {
    header = Buffer.alloc(10);
    header[1] = 127;
    header.writeBigUInt64BE(BigInt(len), 2);
  } else if (len > 125) {
    header = Buffer.alloc(4);
    header[1] = 126;
    header.writeUInt16BE(len, 2);
  } else {
    header = Buffer.alloc(2);
    header[1] = len;
  }
  header[0] = first;
  return Buffer.concat([header, payload]);
}

// Calls onFrame(opcode, masked, payload) for each client frame read from socket, unmasked.
function decodeClientFrames(socket, onFrame) {
  let buf = Buffer.alloc(0);
  socket.on('data', (d) => {
    buf = Buffer.concat([buf, d]);
    for (;;) {
      if (buf.length < 2) return;
      const opcode = buf[0] & 0x0f;
      const masked = (buf[1] & 0x80) !== 0;
      let len = buf[1] & 0x7f;
      let off = 2;
      if (len === 126) { if (buf.length < 4) return; len = buf.readUInt16BE(2); off = 4; }
      else if (len === 127) { if (buf.length < 10) return; len = Number(buf.readBigUInt64BE(2)); off = 10; }
      const keyLen = masked ? 4 : 0;
      if (buf.length < off + keyLen + len) return;
      const key = buf.subarray(off, off + keyLen);
      const payload = Buffer.from(buf.subarray(off + keyLen, off + keyLen + len));
      if (masked) for (let i = 0; i < payload.length; ++i) payload[i] ^= key[i % 4];
      buf = buf.subarray(off + keyLen + len);
      onFrame(opcode, masked, payload);
    }
  });
}

// Collects a request head up to its empty line, then stops listening and calls onHead(text).
function readHead(socket, onHead) {
  let head = '';
  const onData = (d) => {
    head += d.toString('latin1');
    const end = head.indexOf('\r\n\r\n');
    if (end < 0) return;
    socket.removeListener('data', onData);
    onHead(head.slice(0, end + 4));
  };
  socket.on('data', onData);
}

module.exports = { acceptValue, serverFrame, decodeClientFrames, readHead };
