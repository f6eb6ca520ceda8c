'use strict';
// An HTTP or HTTPS server for the HTTP client tests.
//   node http_peer.js [cert.pem key.pem]
// GET|POST|PUT|DELETE /echo...   200, JSON {method, url, headers, body}
// /status/N                      status N, the body given in the query "body" (URL-decoded)
// /json?body=...                 200 with that body
const fs = require('fs');
const http = require('http');
const https = require('https');
const { announce } = require('./peer_common');

function handler(req, res) {
  let body = '';
  req.setEncoding('latin1');
  req.on('data', (d) => { body += d; });
  req.on('end', () => {
    const url = new URL(req.url, 'http://x');
    if (url.pathname.startsWith('/status/')) {
      const code = Number(url.pathname.slice(8));
      res.writeHead(code, { 'Content-Type': 'application/json' });
      res.end(url.searchParams.get('body') || '');
      return;
    }
    if (url.pathname === '/json') {
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.end(url.searchParams.get('body') || '');
      return;
    }
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify({ method: req.method, url: req.url, headers: req.rawHeaders, body }));
  });
}

const cert = process.argv[2];
const server = cert
  ? https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(process.argv[3]) }, handler)
  : http.createServer(handler);
announce(server, 0);
