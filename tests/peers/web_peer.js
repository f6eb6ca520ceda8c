'use strict';
// The broker's web pages and documents, for the terminal's web channel, popup and news panel.
//   node web_peer.js [--serve] [--port N] [--pdf-dir DIR]
// Routes:
//   /qwebchannel.js        the page script of the web channel (npm qwebchannel)
//   /pdf/NAME              NAME from the PDF folder (fixtures/pdf unless --pdf-dir) as application/pdf;
//                          the query may add "name=N" (Content-Disposition filename N), "delay=MS"
//                          (before the body), "stall=B" (B bytes of the body, then the connection is
//                          cut), "hold=MS" (half the body, a pause, the rest) and "body=text" (a text
//                          body under the PDF type)
//   /probe.html            a page that opens ws://127.0.0.1:PORT (its ?port=) and puts "open" or
//                          "refused" into its title; its load ends only after /slow.js, answered
//                          1.5 s late, so a browser's dump of the loaded page shows the outcome
//   /report?WHAT           a page's report, printed as "report WHAT"
//   /self_hk_stock_ipo_url the IPO page (fixtures/pages), its query printed as "ipo get QUERY": it
//                          connects to the channel, asks for the securities account and reports
//                          "report ipo connected LANG", "report ipo asked", "report ipo account JSON"
//   /...stocklist          the stock diagnosis page (fixtures/pages/stocklist.html): its query printed
//                          as "diagnosis {JSON}" (each parameter decoded by URLSearchParams); the page
//                          heads itself with the stock it was given and reports
//                          "report diagnosis shown CODE NAME"
//   anything else          the file stand-in's routes (file_routes.js): /files/NAME and the pages of
//                          fixtures/pages, among them /news_info, the news page
// Prints "get PATH" for each request, without its query. --serve: port 18030 (or N), the port of
// the shipped "Other" addresses; otherwise a free port.
// Controls (peer_commands.js, one JSON array a line on standard input; through serve_all.js
// --stdin as "files [...]"):
//   ["silent"]  every request from now on is taken and never answered (printed "held PATH")
//   ["refuse"]  the port stops listening and every open connection is cut: connections are refused
//   ["answer"]  the port listens again and answers; requests held while silent are answered now
//   ["withhold", NAME]  /pdf/NAME is answered as a document the broker does not have (404, a page)
//   ["restore"]  every withheld document is served again
const fs = require('fs');
const http = require('http');
const path = require('path');
const { announce, report, takeOption } = require('./peer_common');
const { readCommands } = require('./peer_commands');
const { folderHandler } = require('./file_routes');

const args = process.argv.slice(2);
const serve = args.includes('--serve');
const port = Number(takeOption(args, '--port', serve ? 18030 : 0));
const pdfDir = takeOption(args, '--pdf-dir', path.join(__dirname, 'fixtures', 'pdf'));
const files = folderHandler(path.join(__dirname, 'fixtures'), true);
const channelScript = path.join(__dirname, 'node_modules', 'qwebchannel', 'qwebchannel.js');

const probePage = `<!DOCTYPE html><html><head><title>waiting</title></head><body><script>
const port = new URLSearchParams(location.search).get('port');
const ws = new WebSocket('ws://127.0.0.1:' + port);
let opened = false;
ws.onopen = () => { opened = true; document.title = 'open'; };
ws.onclose = () => { if (!opened) document.title = 'refused'; };
</script><script src="/slow.js"></script></body></html>`;

// The documents answered as missing (the "withhold" control).
const withheld = new Set();

function sendPdf(req, res, url) {
  const name = path.basename(decodeURIComponent(url.pathname.slice('/pdf/'.length)));
  const file = path.join(pdfDir, name);
  const text = url.searchParams.get('body') === 'text';
  if (withheld.has(name) || (!text && !fs.existsSync(file))) {
    res.writeHead(404, { 'Content-Type': 'text/html' });
    res.end('<html>not found</html>');
    return;
  }
  const data = text ? Buffer.from('This is not a PDF document.\n'.repeat(40)) : fs.readFileSync(file);
  const headers = { 'Content-Type': 'application/pdf', 'Content-Length': String(data.length) };
  if (url.searchParams.get('name')) {
    headers['Content-Disposition'] = `attachment; filename="${url.searchParams.get('name')}"`;
  }
  const stall = url.searchParams.has('stall') ? Number(url.searchParams.get('stall')) : -1;
  const hold = Number(url.searchParams.get('hold') || 0);
  setTimeout(() => {
    res.writeHead(200, headers);
    if (stall >= 0) {
      res.write(data.subarray(0, Math.min(stall, data.length)), () => setTimeout(() => req.socket.destroy(), 200));
      return;
    }
    if (hold > 0) {
      const half = Math.floor(data.length / 2);
      res.write(data.subarray(0, half));
      setTimeout(() => res.end(data.subarray(half)), hold);
      return;
    }
    res.end(data);
  }, Number(url.searchParams.get('delay') || 0));
}

// The stock page's diagnosis view: what it asked for, one value per parameter.
function sendDiagnosis(res, url) {
  const params = {};
  for (const [key, value] of new URLSearchParams(url.search)) params[key] = value;
  report(`diagnosis ${JSON.stringify({ path: url.pathname, params })}`);
  res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
  res.end(fs.readFileSync(path.join(__dirname, 'fixtures', 'pages', 'stocklist.html')));
}

function handle(req, res) {
  const url = new URL(req.url, 'http://peer');
  if (url.pathname.endsWith('stocklist')) {
    sendDiagnosis(res, url);
    return;
  }
  if (url.pathname === '/report') {
    report(`report ${decodeURIComponent(url.search.slice(1))}`);
    res.writeHead(204);
    res.end();
    return;
  }
  if (url.pathname === '/self_hk_stock_ipo_url') {
    report(`ipo get ${url.search}`);
  }
  if (url.pathname === '/qwebchannel.js') {
    report(`get ${url.pathname}`);
    res.writeHead(200, { 'Content-Type': 'application/javascript' });
    res.end(fs.readFileSync(channelScript));
    return;
  }
  if (url.pathname === '/probe.html') {
    report(`get ${url.pathname}`);
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end(probePage);
    return;
  }
  if (url.pathname === '/slow.js') {
    setTimeout(() => {
      res.writeHead(200, { 'Content-Type': 'application/javascript' });
      res.end('');
    }, 1500);
    return;
  }
  if (url.pathname.startsWith('/pdf/')) {
    report(`get ${url.pathname}`);
    sendPdf(req, res, url);
    return;
  }
  files(req, res);
}

// How the server answers: "answer", "silent" (requests held) or "refuse" (not listening).
let mode = 'answer';
let held = [];
const sockets = new Set();
let boundPort = port;
const server = http.createServer((req, res) => {
  if (mode !== 'answer') {
    report(`held ${new URL(req.url, 'http://peer').pathname}`);
    held.push([req, res]);
    return;
  }
  handle(req, res);
});
server.on('connection', (socket) => {
  sockets.add(socket);
  socket.on('close', () => sockets.delete(socket));
});
server.on('listening', () => { boundPort = server.address().port; });
readCommands({
  withhold(name) { withheld.add(String(name)); },
  restore() { withheld.clear(); },
  silent() { mode = 'silent'; },
  refuse() {
    mode = 'refuse';
    server.close();
    for (const socket of sockets) socket.destroy();
    held = [];
  },
  answer() {
    mode = 'answer';
    if (!server.listening) server.listen(boundPort, '127.0.0.1');
    const waiting = held;
    held = [];
    for (const [req, res] of waiting) {
      if (!req.socket.destroyed) handle(req, res);
    }
  },
});

if (serve) {
  server.listen(port, '127.0.0.1', () => report(`listening ${port}`));
} else {
  announce(server, port);
}
