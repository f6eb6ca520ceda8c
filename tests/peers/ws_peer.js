'use strict';
// A WebSocket server on the npm "ws" package (it refuses unmasked client frames).
//   node ws_peer.js [port] [cert.pem key.pem]
// Echoes every binary message, except one holding the text "noreply"; a message holding "push"
// is answered with an extra message "pushed"; "bye" closes the link from the server side.
// Reports "connection N", "message LEN", "closed CODE" (the client's close code, 1006 when cut).
const fs = require('fs');
const https = require('https');
const { WebSocketServer } = require('ws');
const { announce, report } = require('./peer_common');

const port = Number(process.argv[2] || 0);
const cert = process.argv[3];
const key = process.argv[4];
let server;
let wss;
if (cert) {
  server = https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(key) });
  wss = new WebSocketServer({ server });
} else {
  server = require('http').createServer();
  wss = new WebSocketServer({ server });
}
let connections = 0;
wss.on('connection', (socket) => {
  connections += 1;
  report(`connection ${connections}`);
  socket.on('close', (code) => report(`closed ${code}`));
  socket.on('error', (e) => report(`error ${e.message}`));
  socket.on('message', (data, isBinary) => {
    report(`message ${data.length}`);
    if (data.includes('bye')) { socket.terminate(); return; }
    if (data.includes('noreply')) return;
    socket.send(data, { binary: isBinary });
    if (data.includes('push')) socket.send(Buffer.from('pushed'), { binary: true });
  });
});
announce(server, port);
