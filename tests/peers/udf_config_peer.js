'use strict';
// Node's own http server answering every request with the chart datafeed's configuration bytes
// and headers: the peer the chart data server's HTTP layer is measured beside.
//   node udf_config_peer.js [--port N]
// Prints "listening PORT"; ends when its standard input closes.
const http = require('http');

const args = process.argv.slice(2);
const at = args.indexOf('--port');
const port = at >= 0 ? Number(args[at + 1]) : 0;
const body = Buffer.from('{"supported_resolutions":["1","5","15","30","60","1D","1W"],"supports_group_request":false,' +
  '"supports_marks":false,"supports_search":true,"supports_time":true}');

const server = http.createServer((req, res) => {
  req.resume();
  res.writeHead(200, {
    'Content-Type': 'application/json',
    'Server': 'NorvaChartServer',
    'Access-Control-Allow-Origin': '*',
    'Access-Control-Allow-Headers': 'x-requested-with',
    'Access-Control-Allow-Methods': 'POST, GET, OPTIONS',
    'Content-Length': body.length,
  });
  res.end(body);
});
server.keepAliveTimeout = 120000;
server.listen(port, '127.0.0.1', () => process.stdout.write(`listening ${server.address().port}\n`));
process.stdin.on('end', () => process.exit(0));
process.stdin.on('error', () => process.exit(0));
process.stdin.resume();
