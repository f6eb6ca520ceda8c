#!/usr/bin/env bash
# The real terminal against the local stack: after a login the whole stack is killed; the status
# bar turns to "未连接" within 2 s. The stack started again on the same ports with the same sessions:
# "已连接" within 10 s, the quote stand-in reports a new login and the history one a new link.
#   terminal_reconnect.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"

connection() { /usr/bin/python3 "$HERE/check_terminal.py" connection 2> /dev/null || true; }
reads() { [ "$(connection)" = "$1" ]; }
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
logins() { grep -c "^quote-sub .*\"typeName\":\"LOGIN_REQ\"" "$WORK/reports.txt" || true; }
links() { grep -c '^quote-history {"event":"connection"' "$WORK/reports.txt" || true; }

# The servers come back with the sessions they had (new ones: terminal_saved.sh).
terminal_start --quote-token "$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
terminal_login
terminal_wait 30 reads "已连接" || terminal_fail "the status bar reads $(connection), not 已连接"
before_logins=$(logins)
before_links=$(links)

kill -KILL "$STACK"
wait "$STACK" 2> /dev/null || true
killed=$(now_ms)
terminal_wait 5 reads "未连接" || terminal_fail "the status bar reads $(connection) 5 s after the stack was killed"
took=$(($(now_ms) - killed))
terminal_shot disconnected
echo "未连接 after $took ms"
[ $took -le 2000 ] || terminal_fail "未连接 took $took ms, more than 2 s"

# The stand-ins go with their launcher; then the same ports again.
terminal_wait 10 ports_free || terminal_fail "the stand-ins' ports are still taken"
gallery_run_stack || terminal_fail "the stack did not come up again on its ports"
started=$(now_ms)
terminal_wait 15 reads "已连接" || terminal_fail "the status bar reads $(connection) 15 s after the stack came back"
took=$(($(now_ms) - started))
terminal_shot reconnected
echo "已连接 again after $took ms"
[ $took -le 10000 ] || terminal_fail "已连接 took $took ms, more than 10 s"
renewed() { [ "$(logins)" -gt "$before_logins" ] && [ "$(links)" -gt "$before_links" ]; }
terminal_wait 10 renewed || terminal_fail "the quote stand-ins report no new login and link"
echo "quote logins $before_logins -> $(logins), history links $before_links -> $(links)"
