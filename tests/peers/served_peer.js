'use strict';
// A test's own --serve stand-in on a free port of its own, ended with the test.
const net = require('net');
const path = require('path');
const { spawn } = require('child_process');

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The stand-in script's --serve mode up; its address.
async function serving(t, script) {
  const port = await freePort();
  const child = spawn(process.execPath, [path.join(__dirname, script), '--serve', '--port', String(port)],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  t.after(() => child.kill());
  await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      if (out.includes('listening')) resolve();
    });
    child.once('exit', (code) => reject(new Error(`${script} ended with ${code}`)));
  });
  return `http://127.0.0.1:${port}`;
}

module.exports = { freePort, serving };
