'use strict';
// The control of the scripted stand-ins: a test writes one JSON array a line on our standard
// input, ["name", args...]; commands.name(...args) runs and "done name" is reported, or
// "bad command WHY" when the line or the command fails.
const readline = require('readline');
const { announce, report } = require('./peer_common');

function readCommands(commands) {
  readline.createInterface({ input: process.stdin }).on('line', (line) => {
    try {
      const command = JSON.parse(line);
      commands[command[0]](...command.slice(1));
      report(`done ${command[0]}`);
    } catch (e) {
      report(`bad command ${e.message}`);
    }
  });
}

// Announces the server; onPort gets the port each time it listens (a "restart" listens on it
// again). A standalone (--serve) stand-in stays up after standard input ends.
function serveCommands(server, port, commands, onPort, standalone = false) {
  readCommands(commands);
  server.on('listening', () => onPort(server.address().port));
  announce(server, port);
  if (standalone) process.stdin.removeAllListeners('end');
}

module.exports = { readCommands, serveCommands };
