#!/usr/bin/env bash
# scripts/run.sh left running ten minutes: a build folder of its own whose bin is a copy of this
# build's, its configuration and the stack's files and installer ports on free ports. The fixture
# user logs in at once; every minute the pointer moves (a user at the desk) and every stand-in
# still answers and the status bar reads "已连接"; at minute 9 "切换账号" and a new login work;
# at minute 10 every stand-in answers, and the close sequence ends run.sh with 0 and its stack.
# Its clock: the machine's (it reads links, a login and the close, no market hour; run.sh starts
# the terminal and the stand-ins itself, outside the run's wrappers of a pinned clock).
#   terminal_run_long.sh <bin folder> [minutes]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
TERMINAL_CLOCK=machine
source "$HERE/terminal_env.sh" "$@"
MINUTES=${2:-10}
SOURCE_TREE=$(cd "$HERE/../.." && pwd)

mkdir -p "$WORK/cfg/config" "$WORK/stub"
read -r files installer < <(/usr/bin/python3 "$E2E/local_ports.py" "$BIN/config/sys_config.xml" \
  "$WORK/cfg/config/sys_config.xml" 18030 18012)
# A configured tree with nothing to build, so that run.sh goes straight to the program.
echo 'cmake_minimum_required(VERSION 3.16)
project(norva_run_stub NONE)' > "$WORK/stub/CMakeLists.txt"
cmake -S "$WORK/stub" -B "$WORK/rel" -G Ninja > "$WORK/stub.txt" 2>&1 || { cat "$WORK/stub.txt"; terminal_fail "no stub build"; }
terminal_app "$WORK/rel/bin"
[ -e "$QT_PLUGIN_PATH/generic/libnorva_widget_tree.so" ] || terminal_fail "no widget tree plugin in $QT_PLUGIN_PATH"
terminal_session

connection() { /usr/bin/python3 "$HERE/check_terminal.py" connection 2> /dev/null || true; }
reads() { [ "$(connection)" = "$1" ]; }
# Every stand-in run.sh's stack reported up ("up NAME PORT") answers: a WebSocket upgrade on the
# quote and order-management links and on the socket.io gateway's path, a plain request on the
# others.
answers() {
  /usr/bin/python3 - "$WORK/stack_err.txt" << 'PY'
import base64, os, re, socket, sys
ups = dict(re.findall(r"^up (\S+) (\d+)$", open(sys.argv[1], encoding="utf-8", errors="replace").read(), re.M))
if len(ups) < 8:
    print("the stack reported", len(ups), "stand-ins up:", " ".join(sorted(ups)))
    sys.exit(1)
key = base64.b64encode(os.urandom(16)).decode()
requests = {
    "ws": (f"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n", b"HTTP/1.1 101"),
    "sio": (f"GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
            f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n", b"HTTP/1.1 101"),
    "http": ("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", b"HTTP/1."),
}
kinds = {"quote-sub": "ws", "quote-history": "ws", "oms": "ws", "trade": "sio"}
silent = []
for name, port in sorted(ups.items()):
    request, want = requests[kinds.get(name, "http")]
    try:
        with socket.create_connection(("127.0.0.1", int(port)), timeout=5) as s:
            s.settimeout(5)
            s.sendall(request.encode())
            if not s.recv(64).startswith(want):
                silent.append(f"{name}:{port}")
    except OSError:
        silent.append(f"{name}:{port}")
if silent:
    print("no answer from", " ".join(silent))
sys.exit(1 if silent else 0)
PY
}

started=$SECONDS
NORVA_BUILD_DIR="$WORK/rel" NORVA_STACK_FILES_PORT=$files NORVA_STACK_INSTALLER_PORT=$installer \
  bash "$SOURCE_TREE/scripts/run.sh" > "$WORK/run.txt" 2> "$WORK/stack_err.txt" 7>&- &
RUN=$!
TERMINAL_EXTRA_PIDS=$RUN
terminal_wait 120 terminal_has CLoginDialog || { tail -n 20 "$WORK/run.txt"; terminal_fail "run.sh showed no login dialog"; }
terminal_adopt
terminal_login
terminal_wait 30 reads "已连接" || terminal_fail "the status bar reads $(connection), not 已连接"
for minute in $(seq 1 "$MINUTES"); do
  while [ $((SECONDS - started)) -lt $((minute * 60)) ]; do
    kill -0 $RUN 2> /dev/null || terminal_fail "run.sh ended at $((SECONDS - started)) s"
    sleep 5
  done
  xdotool mousemove $((900 + minute)) 1079
  answers || terminal_fail "a stand-in is silent at minute $minute"
  if [ "$minute" -eq $((MINUTES - 1)) ]; then
    first=$TERMINAL
    terminal_click --class QAbstractButton --text "设置"
    terminal_click --class QAbstractButton --text "切换账号"
    terminal_click --class QAbstractButton --text "确定"
    terminal_wait_end 60 || terminal_fail "切换账号 did not end the first run with its quit"
    terminal_wait 90 terminal_has CLoginDialog || terminal_fail "no login dialog after 切换账号 at minute $minute"
    terminal_adopt
    [ "$TERMINAL" != "$first" ] || terminal_fail "the login dialog is still the first process's"
    terminal_login
    terminal_shot "minute_$minute"
  fi
  terminal_wait 15 reads "已连接" || terminal_fail "the status bar reads $(connection) at minute $minute"
  echo "minute $minute: every stand-in answers, 已连接"
done
terminal_shot last
terminal_stop || terminal_fail "the close sequence did not end the terminal with the quit"
status=0
terminal_wait 30 terminal_gone $RUN || terminal_fail "run.sh did not end after its terminal"
wait $RUN || status=$?
[ $status -eq 0 ] || terminal_fail "run.sh ended with $status, not 0"
! answers > /dev/null 2>&1 || terminal_fail "the stack is still up after run.sh ended"
echo "run.sh ran $MINUTES minutes: the stand-ins answered each minute, a login at minute $((MINUTES - 1)) worked"
