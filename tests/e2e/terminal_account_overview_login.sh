#!/usr/bin/env bash
# The account overview's own trade login in the real terminal: the side bar's "我的" shows the tabs
# 港股 美股 期货 外汇; 期货 lays the login form 2203 over the locked futures summary, and after it is
# closed the padlock lays it there again; F1001 with the fixture trade password logs in at the OMS
# stand-in (the shipped is_connect_gts; the stand-in decodes the login carrier 103); the padlock
# turns, the five tiles show what the terminal made of the stand-in's balance reply (equity =
# the summary balance + the position profit, the summary's available margin, nothing withdrawable, no risk
# ratio without margin) and the trade info section the account's orders; with the quote stand-in
# holding the held contracts' last prices, the position profit is the fixture's positions valued
# at them. The screenshot shows the tiles above the tab page.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_account_overview_login.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"
source "$HERE/terminal_future_env.sh"
HSI_LAST=19900
XYZ_LAST=1250

# The summary balance and available margin of the fixture's balance reply, in units.
read -r FIXTURE_BALANCE FIXTURE_AVAILABLE < <(/usr/bin/python3 -c '
import json, sys
s = json.load(open(sys.argv[1]))["futuresReplies"]["QueryFutureBalanceRsp"]["sum_balance"]
print(int(s["balance"]) / 10 ** s["precision"], "{:,.2f}".format(int(s.get("available", 0)) / 10 ** s["precision"]))' "$FIXTURES/trade_accounts.json")

# login_form: the visible trade-login form laid over the futures summary, by its object name.
login_form() { tree find --object self_login_form_2203 --within self_future_summary 2> /dev/null | head -n 1; }
has_login_form() { [ -n "$(login_form)" ]; }
no_login_form() { [ -z "$(login_form)" ]; }

terminal_start
pin_futures_lasts "$HSI_LAST" "$XYZ_LAST"
WANT_PROFIT=$(futures_figures "$HSI_LAST" "$XYZ_LAST" | awk '{ print $2 }')
terminal_login
terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot mine; terminal_fail "no account overview under 我的"; }
sleep 1
tabs=$(overview | sed -n 's/^tabs=//p')
echo "overview tabs: $tabs"
[ "$tabs" = "港股 美股 期货 外汇" ] || { terminal_shot mine; terminal_fail "the overview's tabs are '$tabs'"; }

# 期货, locked: the futures tab lays the form over the summary; closed, the padlock lays it again.
tab "期货" shown
terminal_wait 30 has_login_form || { terminal_shot futures; terminal_fail "no login form 2203 over the futures summary"; }
echo "futures tab: $(login_form)"
terminal_click --object self_login_close --within self_login_form_2203
terminal_wait 20 no_login_form || { terminal_shot close; terminal_fail "the login form stayed after its close button"; }
terminal_click --object self_lock --within self_future_summary
terminal_wait 20 has_login_form || { terminal_shot lock; terminal_fail "the padlock laid no login form 2203 over the summary"; }
echo "padlock: $(login_form)"
terminal_shot login_form

terminal_click --object self_login_password --within self_login_form_2203
xdotool type --delay 40 "$TRADE_PASSWORD"
terminal_click --class QAbstractButton --text "登录" --within self_login_form_2203
terminal_wait 30 has_decoded oms LOGIN_REQ || terminal_fail "the OMS stand-in decoded no LOGIN_REQ"
login=$(requests oms LOGIN_REQ | head -n 1)
# The password stays out of the output.
echo "decoded: LOGIN_REQ for $(echo "$login" | /usr/bin/python3 -c 'import json,sys; print(json.load(sys.stdin).get("account"))')"
[[ $login == *'"account": "F1001"'* ]] || terminal_fail "the OMS login was not F1001's"
# The stand-in names the carrier's type by the wire schema: LOGIN_REQ is the number 103 there.
grep -Eq '^\s*LOGIN_REQ = 103;' "$HERE/../../proto/Trade/esunny/trade_type_def.proto" ||
  terminal_fail "LOGIN_REQ is not the carrier type 103 of the wire schema"
echo "decoded: carrier LOGIN_REQ (103)"
terminal_wait 30 no_login_form || { terminal_shot login; terminal_fail "the login form stayed after the login"; }
terminal_wait 30 has_decoded oms QUERY_BALANCE_REQ || terminal_fail "the OMS stand-in decoded no QUERY_BALANCE_REQ"

xdotool mousemove 1919 1079
overview_filled
# agrees: one read of the tiles agrees with the balance reply (quotes move the position profit).
agrees() {
  overview > "$WORK/tiles.txt"
  /usr/bin/python3 - "$FIXTURE_BALANCE" "$WORK/tiles.txt" "$WANT_PROFIT" "$FIXTURE_AVAILABLE" << 'PY'
import sys
balance = float(sys.argv[1])
shown = dict(line.rstrip("\n").split("=", 1) for line in open(sys.argv[2], encoding="utf-8") if "=" in line)
number = lambda t: float(t.replace(",", ""))
equity, profit = shown["self_equity"], shown["self_position_profit"]
assert abs(number(equity) - (balance + number(profit))) < 0.006, (equity, balance, profit)
assert profit == sys.argv[3], (profit, sys.argv[3])
available = "--" if sys.argv[4] == "0.00" else sys.argv[4]
assert (shown["self_max_available"], shown["self_with_draw"], shown["self_risk_rate"]) == (available, "0.00", "--"), shown
PY
}
terminal_wait 30 agrees || { terminal_shot tiles; overview; terminal_fail "the tiles disagree with the balance reply"; }
echo "tiles: equity $(sed -n 's/^self_equity=//p' "$WORK/tiles.txt") = $FIXTURE_BALANCE + $(sed -n 's/^self_position_profit=//p' "$WORK/tiles.txt")"
overview_orders
sleep 0.5
terminal_shot account_overview_login

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "F1001 logged in on the overview: 我的 → 期货 → form 2203, the figures and its orders"
