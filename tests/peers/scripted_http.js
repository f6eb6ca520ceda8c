'use strict';
// The core of the scripted HTTP(S) stand-ins. Replies are scripted per (method, path) as a queue,
// the last reply repeating; every request is recorded as it arrived. Tests steer it through
// /__control/..., paths no client uses:
//   POST /__control/script   {"method","path","replies":[{"status","reason","body","delay","headers"}]}
//                            body: a string as it stands, anything else as JSON; a reply
//                            {"hang": true} accepts the request and never answers it, one with
//                            "pass": true hands it to the fallback handler (after its delay)
//   GET  /__control/requests the recorded requests: {method, target, path, rawHeaders, body, params,
//                            at (ms since the epoch when the request was whole)}
//   POST /__control/reset    forget scripts and records; hanging requests are cut
// A request without a script goes to the fallback handler, else 404. Another /__control/ path goes
// to options.control(req, res, url, body), which returns false when it has none such.
const fs = require('fs');
const http = require('http');
const https = require('https');

function pairsOf(text) {
  return Array.from(new URLSearchParams(text).entries());
}

function createScripted(options) {
  const scripts = new Map();
  let records = [];
  const hanging = new Set();
  const fallback = (options && options.fallback) || null;

  function reply(res, step) {
    if (step.hang) {
      hanging.add(res);
      res.on('close', () => hanging.delete(res));
      return;
    }
    const body = typeof step.body === 'string' ? step.body
      : step.body === undefined ? '' : JSON.stringify(step.body);
    const headers = Object.assign({ 'Content-Type': 'application/json' }, step.headers || {});
    const send = () => {
      if (step.reason) {
        res.writeHead(step.status || 200, step.reason, headers);
      } else {
        res.writeHead(step.status || 200, headers);
      }
      res.end(body);
    };
    if (step.delay) {
      setTimeout(send, step.delay);
    } else {
      send();
    }
  }

  function control(req, res, url, body) {
    if (url.pathname === '/__control/script') {
      const script = JSON.parse(body);
      scripts.set(`${script.method} ${script.path}`, script.replies.slice());
      res.end('{}');
    } else if (url.pathname === '/__control/requests') {
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.end(JSON.stringify(records));
    } else if (url.pathname === '/__control/reset') {
      scripts.clear();
      records = [];
      for (const held of hanging) {
        held.destroy();
      }
      hanging.clear();
      res.end('{}');
    } else if (!(options && options.control && options.control(req, res, url, body))) {
      res.writeHead(404);
      res.end();
    }
  }

  function handler(req, res) {
    const chunks = [];
    let size = 0;
    // A script may carry a long reply (a hostile server's); a recorded request keeps its first MB.
    const keep = req.url.startsWith('/__control/') ? 64 << 20 : 1 << 20;
    req.on('data', (d) => {
      size += d.length;
      if (size <= keep) {
        chunks.push(d);
      }
    });
    req.on('end', () => {
      const raw = Buffer.concat(chunks).toString('utf8');
      const url = new URL(req.url, 'http://peer');
      if (url.pathname.startsWith('/__control/')) {
        control(req, res, url, raw);
        return;
      }
      records.push({
        method: req.method,
        target: req.url,
        path: url.pathname,
        rawHeaders: req.rawHeaders,
        body: raw,
        params: pairsOf(req.method === 'GET' ? url.search : raw),
        at: Date.now(),
      });
      const unscripted = () => {
        if (fallback) {
          fallback(req, res, url, raw, (step) => reply(res, step));
        } else {
          res.writeHead(404, { 'Content-Type': 'application/json' });
          res.end('{"code":404}');
        }
      };
      const queue = scripts.get(`${req.method} ${url.pathname}`);
      const step = queue && queue.length > 0 ? (queue.length > 1 ? queue.shift() : queue[0]) : null;
      if (step && step.pass) {
        setTimeout(unscripted, step.delay || 0);
      } else if (step) {
        reply(res, step);
      } else {
        unscripted();
      }
    });
  }

  const tls = options && options.cert;
  return tls
    ? https.createServer({ cert: fs.readFileSync(options.cert), key: fs.readFileSync(options.key) }, handler)
    : http.createServer(handler);
}

module.exports = { createScripted, pairsOf };
