'use strict';
// Shared by the stand-in servers: listen on 127.0.0.1 on a free port (or a given one), report
// "listening PORT", and end when the test closes our standard input.
function announce(server, port) {
  server.listen(port || 0, '127.0.0.1', () => {
    process.stdout.write(`listening ${server.address().port}\n`);
  });
  process.stdin.on('end', () => process.exit(0));
  process.stdin.on('error', () => process.exit(0));
  process.stdin.resume();
}
// A stand-in of the local stack (serve_all.js names itself in NORVA_STACK_PID) goes when the
// launcher has gone, however it ended: a standalone stand-in stays up after its input ends.
const launcher = Number(process.env.NORVA_STACK_PID || 0);
if (launcher > 0) {
  setInterval(() => {
    if (process.ppid !== launcher) process.exit(0);
  }, 250).unref();
}
function report(line) { process.stdout.write(line + '\n'); }
// Removes "--name value" from args and gives the value (fallback when absent).
function takeOption(args, name, fallback) {
  const at = args.indexOf(name);
  if (at < 0 || at + 1 >= args.length) return fallback;
  const value = args[at + 1];
  args.splice(at, 2);
  return value;
}
module.exports = { announce, report, takeOption };
