#!/usr/bin/env bash
# The real terminal against the local stack: after a login, 交易 with F1001 unlocked at the OMS
# stand-in and S2001 unlocked and shown in the account bar. The OMS stand-in stopped and started
# again: the terminal logs F1001 in again there, and the bar stays on S2001. Then the whole stack
# is killed; the status bar turns to "未连接" within 2 s. The stack started again on the same ports
# with the same sessions: "已连接" within 10 s, the quote stand-in reports a new login and the
# history one a new link, F1001 is logged in again at the OMS stand-in and the bar stays on S2001.
#   terminal_reconnect.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"
source "$HERE/terminal_trade_env.sh"

connection() { /usr/bin/python3 "$HERE/check_terminal.py" connection 2> /dev/null || true; }
reads() { [ "$(connection)" = "$1" ]; }
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
logins() { grep -c "^quote-sub .*\"typeName\":\"LOGIN_REQ\"" "$WORK/reports.txt" || true; }
links() { grep -c '^quote-history {"event":"connection"' "$WORK/reports.txt" || true; }

# The servers come back with the sessions they had (new ones: terminal_saved.sh).
terminal_start --quote-token "$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
terminal_login
terminal_wait 30 reads "已连接" || terminal_fail "the status bar reads $(connection), not 已连接"

# F1001 logged in at the OMS stand-in, then S2001 at the trade stand-in and shown.
oms_logins() { decoded oms LOGIN_REQ | wc -l; }
open_trade
choose_futures || { terminal_shot choose; terminal_fail "the selector shows $(current_account), not F1001"; }
unlock oms LOGIN_REQ account F1001
choose_account S2001 Up
unlock stock CLIENT_AUTH_REQ client_acc_code S2001
xdotool mousemove 1919 1079
# stays_on ACCOUNT WHAT: once the OMS stand-in decoded a login after the link came back, the bar
# shows ACCOUNT for 6 s (it used to switch within 4 s).
stays_on() {
  local logins=$1 i
  relogged() { [ "$(oms_logins)" -gt "$logins" ]; }
  terminal_wait 40 relogged || { terminal_shot relogin; terminal_fail "no new LOGIN_REQ at the OMS stand-in after $2"; }
  for i in $(seq 1 12); do
    [ "$(current_account)" = S2001 ] || { terminal_shot "switched"; terminal_fail "after $2 the bar switched to $(current_account)"; }
    sleep 0.5
  done
  echo "after $2: F1001 logged in again at the OMS stand-in, the bar still shows $(current_account)"
}
before=$(oms_logins)
terminal_send oms '["stop"]'
sleep 3
terminal_send oms '["restart"]'
stays_on "$before" "the OMS stand-in stopped and restarted"
terminal_shot oms_back

before_logins=$(logins)
before_links=$(links)
before_oms=$(oms_logins)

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
stays_on "$before_oms" "the whole stack came back"
terminal_shot stack_back
