#!/usr/bin/env bash
# The account overview in the real terminal: the futures account F1001 unlocked in "交易" with the
# fixture trade password at the OMS stand-in (the shipped is_connect_gts), then the side bar's
# "我的" shows the tabs 港股 美股 期货 外汇 (the shipped is_show_mt5); 期货 shows the five tiles with
# the figures the terminal worked out from the stand-in's balance and positions, the title and the
# update time in Beijing time (the run is in UTC), and below them the account's trade pages with
# the fixture orders. The screenshot shows the tiles above the tab page.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_account_overview.sh <bin folder>
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"


terminal_start
terminal_login
open_trade
choose_futures || { xdotool key Escape; sleep 1; choose_futures; } ||
  terminal_fail "the selector shows $(current_account), not F1001"
unlock oms LOGIN_REQ account F1001
# The password stays out of the output.
echo "decoded: LOGIN_REQ for $(requests oms LOGIN_REQ | head -n 1 | /usr/bin/python3 -c 'import json,sys; print(json.load(sys.stdin).get("account"))')"
terminal_wait 30 has_decoded oms QUERY_BALANCE_REQ || terminal_fail "the OMS stand-in decoded no QUERY_BALANCE_REQ"
echo "decoded: QUERY_BALANCE_REQ $(requests oms QUERY_BALANCE_REQ | head -n 1)"

# 我的 → 期货.
terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot mine; terminal_fail "no account overview under 我的"; }
sleep 1
tabs=$(overview | sed -n 's/^tabs=//p')
echo "overview tabs: $tabs"
[ "$tabs" = "港股 美股 期货 外汇" ] || { terminal_shot mine; terminal_fail "the overview's tabs are '$tabs'"; }
tab "期货" shown
xdotool mousemove 1919 1079
overview_filled
# The five tiles show the figures of F1001's record as the terminal holds them.
for tile in self_equity self_position_profit self_max_available self_with_draw self_risk_rate; do
  value=$(figure "$tile")
  [[ $value =~ ^(-?[0-9]{1,3}(,[0-9]{3})*\.[0-9]{2}|--)$ ]] || terminal_fail "$tile shows '$value'"
done
overview_orders
sleep 0.5
terminal_shot account_overview

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "F1001 unlocked: 我的 → 期货 showed the account's figures and its orders"
