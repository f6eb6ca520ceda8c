'use strict';
// Evaluates an expression in a web page of the terminal through the web engine's remote debugging
// port (the terminal started with QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:PORT) and prints its value
// as JSON (a promise's once it settles); ends with 1 when no page's address ends with PAGE or the expression threw.
//   node page_eval.js PORT PAGE EXPRESSION        e.g. PAGE "/index0.html"
const http = require('http');
const path = require('path');
const WebSocket = require(path.join(__dirname, '../peers/node_modules/ws'));

const [port, page, expression] = process.argv.slice(2);

function list() {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port: Number(port), path: '/json/list', timeout: 5000 }, (res) => {
      let text = '';
      res.on('data', (c) => { text += c; });
      res.on('end', () => { try { resolve(JSON.parse(text)); } catch (error) { reject(error); } });
    }).on('error', reject).on('timeout', function () { this.destroy(new Error('timed out')); });
  });
}

async function main() {
  const target = (await list()).find((t) => t.type === 'page' && t.url.split('#')[0].endsWith(page));
  if (!target) throw new Error(`no page ${page}`);
  const socket = new WebSocket(target.webSocketDebuggerUrl);
  await new Promise((resolve, reject) => { socket.once('open', resolve); socket.once('error', reject); });
  const answer = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no answer')), 5000);
    socket.on('message', (data) => {
      const message = JSON.parse(String(data));
      if (message.id !== 1) return;
      clearTimeout(timer);
      resolve(message);
    });
    socket.send(JSON.stringify({ id: 1, method: 'Runtime.evaluate', params: { expression, returnByValue: true, awaitPromise: true } }));
  });
  socket.close();
  if (answer.error || (answer.result && answer.result.exceptionDetails)) {
    throw new Error(JSON.stringify(answer.error || answer.result.exceptionDetails));
  }
  process.stdout.write(`${JSON.stringify(answer.result.result.value)}\n`);
}

main().catch((error) => {
  process.stderr.write(`${error.message}\n`);
  process.exit(1);
});
