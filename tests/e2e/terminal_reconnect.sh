#!/usr/bin/env bash
# The real terminal against the local stack: after a login, 交易 with F1001 unlocked at the OMS
# stand-in, then the trade stand-in told to keep one session per link and M3001 and S2001 unlocked
# there, S2001 shown in the account bar. The OMS stand-in stopped and started again: the terminal
# logs F1001 in again there, and the bar stays on S2001. The trade stand-in's link dropped: once it
# is back the stand-in decodes S2001's CLIENT_AUTH_REQ and M3001's LOGIN_REQ again, no futures
# carrier and the OMS stand-in no new login; the bar stays on S2001 locked open with the fixture's
# buying power, nothing tells an account dropped, and F1001 chosen in the bar is still unlocked.
# Then the whole stack is killed; the status bar turns to "未连接" within 2 s. The stack started
# again on the same ports with the same sessions: "已连接" within 10 s, the quote stand-in reports
# a new login and the history one a new link, F1001 is logged in again at the OMS stand-in, S2001
# at the trade stand-in, and the bar stays on S2001. Last S2001 is locked with its padlock: its summary reads "--".
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_reconnect.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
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

# F1001 logged in at the OMS stand-in, then M3001 and S2001 at the trade stand-in, which keeps a
# session per link from now, and S2001 shown.
oms_logins() { decoded oms LOGIN_REQ | wc -l; }
open_trade
choose_futures || { terminal_shot choose; terminal_fail "the selector shows $(current_account), not F1001"; }
unlock oms LOGIN_REQ account F1001
terminal_send trade '["sessions", true]'
choose_account M3001 Down
unlock mt5 LOGIN_REQ client_acc_code M3001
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

# The socket.io link dropped and back: its accounts log in again, F1001 is left to its own link.
count_of() { decoded "$1" "$2" | wc -l; }
futures_carriers() { grep -c '^trade cmd /futures ' "$WORK/reports.txt" || true; }
dropped_told() { tree dump | grep -qE '已掉线|在其他设备登录'; }
stock_before=$(count_of stock CLIENT_AUTH_REQ)
mt5_before=$(count_of mt5 LOGIN_REQ)
oms_before=$(oms_logins)
futures_before=$(futures_carriers)
terminal_send trade '["drop"]'
back_in() { [ "$(count_of stock CLIENT_AUTH_REQ)" -gt "$stock_before" ] && [ "$(count_of mt5 LOGIN_REQ)" -gt "$mt5_before" ]; }
terminal_wait 40 back_in || { terminal_shot sio_back; terminal_fail "after the trade link's drop: CLIENT_AUTH_REQ $stock_before -> $(count_of stock CLIENT_AUTH_REQ), MT5 LOGIN_REQ $mt5_before -> $(count_of mt5 LOGIN_REQ)"; }
requests stock CLIENT_AUTH_REQ | tail -1 | grep -qF '"client_acc_code": "S2001"' || terminal_fail "the stock login after the drop was not S2001's"
requests mt5 LOGIN_REQ | tail -1 | grep -qF '"client_acc_code": "M3001"' || terminal_fail "the MT5 login after the drop was not M3001's"
BUYING_POWER=$(fixture 'format(d["stockReplies"]["PortfolioRsp"]["avail_pp"], ",.2f")')
power_shown() { [ "$(texts stock_buying_power | tail -1)" = "$BUYING_POWER" ]; }
terminal_wait 20 power_shown || { terminal_shot sio_back; terminal_fail "可用购买力 reads $(texts stock_buying_power | tr '\n' ' '), not $BUYING_POWER"; }
for i in $(seq 1 12); do
  [ "$(current_account)" = S2001 ] || { terminal_shot sio_switched; terminal_fail "after the trade link's drop the bar switched to $(current_account)"; }
  tree find --object trade_bar_lock > /dev/null 2>&1 || { terminal_shot sio_locked; terminal_fail "S2001 is locked after the trade link's drop"; }
  dropped_told && { terminal_shot sio_dropped; terminal_fail "an account was told dropped after the trade link came back"; }
  sleep 0.5
done
terminal_shot sio_back
[ "$(futures_carriers)" = "$futures_before" ] || terminal_fail "the trade stand-in got $(($(futures_carriers) - futures_before)) futures carriers for F1001 after the drop"
[ "$(oms_logins)" = "$oms_before" ] || terminal_fail "the OMS stand-in was asked to log F1001 in again though its link stayed"
choose_futures || { terminal_shot choose; terminal_fail "the selector shows $(current_account), not F1001"; }
sleep 1
tree find --object trade_bar_lock > /dev/null 2>&1 || { terminal_shot f1001_locked; terminal_fail "F1001 is locked after the trade link's drop"; }
dropped_told && { terminal_shot f1001_dropped; terminal_fail "F1001 was told dropped"; }
terminal_shot f1001_open
echo "after the trade link's drop: S2001 and M3001 logged in again ($(count_of stock CLIENT_AUTH_REQ) and $(count_of mt5 LOGIN_REQ) logins), 可用购买力 $BUYING_POWER, F1001 still unlocked"
choose_account S2001 Up
xdotool mousemove 1919 1079

before_logins=$(logins)
before_links=$(links)
before_oms=$(oms_logins)
before_stock=$(count_of stock CLIENT_AUTH_REQ)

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
stock_again() { [ "$(count_of stock CLIENT_AUTH_REQ)" -gt "$before_stock" ]; }
terminal_wait 20 stock_again || terminal_fail "S2001 was not logged in again at the trade stand-in after the whole stack came back"
terminal_shot stack_back

# Locked by the trader, S2001's summary shows no figure of the ended session.
terminal_click --object trade_bar_lock
terminal_wait 30 has_decoded stock CLIENT_LOGOUT_REQ || { terminal_shot lock; terminal_fail "no CLIENT_LOGOUT_REQ after the padlock"; }
dashes() { [ "$(texts stock_buying_power | tail -1)" = "--" ] && [ "$(texts stock_total_assets | tail -1)" = "--" ]; }
terminal_wait 20 dashes || { terminal_shot locked_figures; terminal_fail "the locked S2001 shows 总资产 $(texts stock_total_assets | tail -1), 可用购买力 $(texts stock_buying_power | tail -1)"; }
xdotool mousemove 1919 1079
sleep 1
terminal_shot locked_figures
echo "S2001 locked: its summary reads --"
