'use strict';
// The file routes of the file stand-in, shared by range_peer.js --folder/--serve and web_peer.js:
// /files/NAME from dir with ranges (query "name=N" answers with Content-Disposition filename N,
// "delay=MS" waits, "status=S" answers that status without body; a missing file is a 404) and,
// when pages is set, /NAME with fixtures/pages/NAME.html. Reports "get NAME R" per request.
const fs = require('fs');
const path = require('path');
const { report } = require('./peer_common');

function folderHandler(dir, pages) {
  const pagesDir = path.join(__dirname, 'fixtures', 'pages');
  return (req, res) => {
    const url = new URL(req.url, 'http://peer');
    const name = decodeURIComponent(url.pathname.replace(/^\/files\//, ''));
    const range = req.headers['range'] || '';
    report(`get ${name} ${range}`);
    const send = () => {
      const page = pages && /^\/[a-z_]+$/.test(url.pathname) ? path.join(pagesDir, `${url.pathname.slice(1)}.html`) : '';
      if (page && fs.existsSync(page)) {
        res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        res.end(fs.readFileSync(page));
        return;
      }
      const status = Number(url.searchParams.get('status') || 0);
      const file = path.join(dir, path.basename(name));
      if (status || !url.pathname.startsWith('/files/') || !fs.existsSync(file)) {
        res.writeHead(status || 404, { 'Content-Type': 'text/html' });
        res.end(status ? '' : '<html>not found</html>');
        return;
      }
      const data = fs.readFileSync(file);
      const m = /bytes=(\d+)-(\d+)/.exec(range);
      const first = m ? Number(m[1]) : 0;
      const last = Math.min(m ? Number(m[2]) : data.length - 1, data.length - 1);
      const headers = {
        'Content-Range': `bytes ${first}-${last}/${data.length}`,
        'Content-Length': String(Math.max(0, last - first + 1)),
      };
      if (url.searchParams.get('name')) {
        headers['Content-Disposition'] = `attachment;filename="${url.searchParams.get('name')}"`;
      }
      res.writeHead(206, headers);
      res.end(data.subarray(first, last + 1));
    };
    setTimeout(send, Number(url.searchParams.get('delay') || 0));
  };
}

module.exports = { folderHandler };
