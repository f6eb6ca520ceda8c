#!/usr/bin/env bash
# The account overview's Hong Kong and forex summaries with their business grids in the real
# terminal, a stub xdg-open first on PATH recording what the desktop was asked to open: the side
# bar's "我的" shows 港股 locked under the login form 2201; S2001 logs in through it with the
# fixture trade password (the trade stand-in decodes the stock login) and the summary shows the
# figures the terminal made of the fixture portfolio (buying power, net cash, loan limit); 外汇
# lays the form over the forex summary, M3001 logs in through it and the summary shows the
# fixture MT5 balance (its balance and margin; the net value is the balance and the profit, which
# follows the positions' quotes). 存入资金 in
# the Hong Kong grid makes the stub record self_bussiness_url + "deposit?source=pc&lang=zh-hans";
# 交易 switches to the trade view with the stock account S2001 in the account bar, its holding
# under 持仓(1) and its working orders counted under 当前挂单. The
# screenshots show each tab's summary above its grid.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_account_summaries.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"

# The figures the fixture's replies make: name=text a line, formatted as the summaries do.
EXPECTED=$(/usr/bin/python3 - "$FIXTURES/trade_accounts.json" << 'PY'
import json, sys
d = json.load(open(sys.argv[1]))
p = d["stockReplies"]["PortfolioRsp"]
f = lambda v: format(v, ",.2f")
print("self_stock_buying_power=" + f(p["avail_pp"]))
print("self_stock_net_cash=" + f([c["amt"] for c in p["cash"] if c["ccy"] == "HKD"][0]))
print("self_stock_loan_limit=" + f([l["limit_value"] for l in p["limit"] if l["limit_code"] == "LOAN"][0]))
a = d["mt5Replies"]["ClientBalanceRsp"]["account_info"]
print("self_fx_balance=" + f(a["balance"]))
print("self_fx_margin=" + f(a["margin"]))
PY
)
expected() { echo "$EXPECTED" | sed -n "s/^$1=//p"; }

# What the desktop is asked to open lands in opened.txt, one argument a line.
mkdir -p "$WORK/stub"
cat > "$WORK/stub/xdg-open" << STUB
#!/bin/sh
printf '%s\n' "\$1" >> "$WORK/opened.txt"
STUB
chmod +x "$WORK/stub/xdg-open"
export PATH="$WORK/stub:$PATH"
: > "$WORK/opened.txt"

login_form() { tree find --object "self_login_form_$1" --within "$2" 2> /dev/null | head -n 1; }
has_login_form() { [ -n "$(login_form "$1" "$2")" ]; }
no_login_form() { [ -z "$(login_form "$1" "$2")" ]; }
# log_in FORM SUMMARY: the fixture password into the form over the summary, then 登录.
log_in() {
  terminal_click --object self_login_password --within "$2"
  xdotool type --delay 40 "$TRADE_PASSWORD"
  terminal_click --class QAbstractButton --text "登录" --within "$2"
}
# rect OBJECT: x y w h of the visible widget of that name inside the overview.
rect() { tree find --object "$1" --within panel_self 2> /dev/null | head -n 1; }
# above SUMMARY GRID: the summary sits above its grid and is at least half again as tall.
above() {
  local sx sy sw sh gx gy gw gh
  read -r sx sy sw sh _ < <(rect "$1")
  read -r gx gy gw gh _ < <(rect "$2")
  echo "$1 $sx,$sy ${sw}x$sh over $2 $gx,$gy ${gw}x$gh"
  [ $((sy + sh)) -le "$gy" ] && [ $((sh * 2)) -ge $((gh * 3)) ]
}
terminal_start
BASE=$(sed -n 's|.*<item name="self_bussiness_url">\([^<]*\)</item>.*|\1|p' "$WORK/app/config/sys_config.xml" | head -n 1)
[ -n "$BASE" ] || terminal_fail "no self_bussiness_url in the terminal's configuration"
terminal_login
terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot mine; terminal_fail "no account overview under 我的"; }
sleep 1

# 港股: locked, the form 2201 over the summary; S2001 logs in through it.
terminal_wait 30 has_login_form 2201 self_hk_summary ||
  { terminal_shot hk; terminal_fail "no login form 2201 over the Hong Kong summary"; }
echo "港股: $(login_form 2201 self_hk_summary)"
log_in 2201 self_hk_summary
terminal_wait 30 has_decoded stock CLIENT_AUTH_REQ || terminal_fail "the trade stand-in decoded no stock login"
[[ $(requests stock CLIENT_AUTH_REQ | head -n 1) == *'"client_acc_code": "S2001"'* ]] ||
  terminal_fail "the stock login was not S2001's"
echo "decoded: /stock CLIENT_AUTH_REQ for S2001"
terminal_wait 30 no_login_form 2201 self_hk_summary || { terminal_shot hk_login; terminal_fail "the form stayed after the login"; }
xdotool mousemove 1919 1079
for name in self_stock_buying_power self_stock_net_cash self_stock_loan_limit; do
  terminal_wait 60 summary_figure_is self_hk_summary "$name" "$(expected $name)" ||
    { terminal_shot hk_figures; summary_figures self_hk_summary; terminal_fail "$name shows '$(summary_figure self_hk_summary $name)', not $(expected $name)"; }
done
summary_figures self_hk_summary
[ "$(tree find --object self_title --within self_hk_summary --text 港股交易账户 2> /dev/null | head -n 1)" ] ||
  terminal_fail "the Hong Kong summary's title is not 港股交易账户"
# 银行子账户 only for a mainland phone: the logged-in fixture user's own area code (his profile's).
mainland=$(/usr/bin/python3 -c '
import json, sys
user = [u for u in json.load(open(sys.argv[1]))["users"] if u.get("phone") == sys.argv[2]][0]
print("yes" if user["region"] == "+86" else "no")' "$FIXTURES/broker.json" "$TERMINAL_USER")
shown=$([ -n "$(tree find --object self_business_entry_40018 --within self_business_0 2> /dev/null)" ] && echo yes || echo no)
[ "$shown" = "$mainland" ] || terminal_fail "银行子账户 shown: $shown, for a user whose phone is mainland: $mainland"
[ -n "$(tree find --object self_business_entry_40019 --within self_business_0 2> /dev/null)" ] ||
  terminal_fail "the Hong Kong grid shows no 交易账户"
above self_hk_summary self_business_0 || { terminal_shot hk_layout; terminal_fail "the Hong Kong summary is not above its grid, 3 over 2"; }
sleep 0.5
terminal_shot account_summaries_hk

# 外汇: the form 2203 over the forex summary; M3001 logs in through it.
tab "外汇" shown
terminal_wait 30 has_login_form 2203 self_fx_summary ||
  { terminal_shot fx; terminal_fail "no login form 2203 over the forex summary"; }
echo "外汇: $(login_form 2203 self_fx_summary)"
log_in 2203 self_fx_summary
terminal_wait 30 has_decoded mt5 LOGIN_REQ || terminal_fail "the trade stand-in decoded no MT5 login"
[[ $(requests mt5 LOGIN_REQ | head -n 1) == *'M3001'* ]] || terminal_fail "the MT5 login was not M3001's"
echo "decoded: /mt5 LOGIN_REQ for M3001"
terminal_wait 30 no_login_form 2203 self_fx_summary || { terminal_shot fx_login; terminal_fail "the form stayed after the login"; }
xdotool mousemove 1919 1079
# The balance and the margin as the fixture has them; the profit follows the quotes of the positions,
# and the net value is the balance and the profit of one read.
for name in self_fx_balance self_fx_margin; do
  terminal_wait 60 summary_figure_is self_fx_summary "$name" "$(expected $name)" ||
    { terminal_shot fx_figures; summary_figures self_fx_summary; terminal_fail "$name shows '$(summary_figure self_fx_summary $name)', not $(expected $name)"; }
done
fx_consistent() {
  summary_figures self_fx_summary | /usr/bin/python3 -c '
import re, sys
f = dict(line.rstrip("\n").split("=", 1) for line in sys.stdin if "=" in line)
money = re.compile(r"^[+-]?[0-9]{1,3}(,[0-9]{3})*\.[0-9]{2}$")
num = lambda t: float(t.replace(",", "").rstrip("%"))
profit, net, balance = f.get("self_fx_profit", ""), f.get("self_fx_net_value", ""), f.get("self_fx_balance", "")
ok = (money.match(profit) and (profit[0] in "+-") and money.match(net) and money.match(f.get("self_fx_margin_free", ""))
      and re.match(r"^[0-9,]+\.[0-9]{2}%$", f.get("self_fx_margin_level", "")) and num(profit) != 0
      and abs(num(balance) + num(profit) - num(net)) < 0.015)
sys.exit(0 if ok else 1)'
}
terminal_wait 30 fx_consistent || { terminal_shot fx_figures; summary_figures self_fx_summary; terminal_fail "the forex figures do not agree"; }
summary_figures self_fx_summary
above self_fx_summary self_business_3 || { terminal_shot fx_layout; terminal_fail "the forex summary is not above its grid, 3 over 2"; }
sleep 0.5
terminal_shot account_summaries_fx

# 存入资金 in the Hong Kong grid: the browser is asked for the business centre's deposit page.
tab "港股" shown
terminal_click --object self_business_entry_40012 --within self_business_0
opened() { [ -s "$WORK/opened.txt" ]; }
terminal_wait 20 opened || terminal_fail "存入资金 asked the desktop to open nothing"
echo "xdg-open: $(head -n 1 "$WORK/opened.txt")"
[ "$(head -n 1 "$WORK/opened.txt")" = "${BASE}deposit?source=pc&lang=zh-hans" ] ||
  terminal_fail "存入资金 opened $(head -n 1 "$WORK/opened.txt"), not ${BASE}deposit?source=pc&lang=zh-hans"

# 交易: the trade view with the Hong Kong stock account chosen.
terminal_click --object self_business_entry_40010 --within self_business_0
tree wait 30 --object trade_account_bar > /dev/null || { terminal_shot trade; terminal_fail "交易 brought no trade view"; }
is_stock() { [ "$(current_account)" = S2001 ]; }
terminal_wait 30 is_stock || { terminal_shot trade; terminal_fail "the trade view shows $(current_account), not S2001"; }
echo "交易: the trade view with $(current_account)"
# The account logged in from 我的 brings its holding to the trade view's own positions page.
trade_tab() { tree find --class CBaseTabPage --text "$1" --contains --within tradingWidget 2> /dev/null | head -n 1; }
holds_one() { [[ $(trade_tab 持仓) == *' 持仓(1)' ]]; }
terminal_wait 30 holds_one ||
  { terminal_shot trade_positions; terminal_fail "the trade view's positions tab reads '$(trade_tab 持仓)', not 持仓(1)"; }
echo "交易: $(trade_tab 持仓)"
# And under 订单 its working Hong Kong orders, counted in 当前挂单.
WORKING=$(/usr/bin/python3 -c '
import json, sys
orders = json.load(open(sys.argv[1]))["stockReplies"]["QryClientOrderRsp"]["orders"]
print(sum(1 for o in orders if o.get("exchange_code") == "SEHK" and o["order_status"] in ("NEW", "WFA", "PRO", "QUEUED", "PEX")))' \
  "$FIXTURES/trade_accounts.json")
working_counted() { [[ $(trade_tab 当前挂单) == *" 当前挂单($WORKING)" ]]; }
terminal_shot account_summaries_trade_positions
tab "订单" shown
terminal_wait 30 working_counted ||
  { terminal_shot trade_pending; terminal_fail "the trade view's pending tab reads '$(trade_tab 当前挂单)', not 当前挂单($WORKING)"; }
echo "交易: $(trade_tab 当前挂单)"
terminal_shot account_summaries_trade

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "S2001 and M3001 logged in from 我的: the summaries showed the fixture figures; 存入资金 and 交易 led on, the trade view holding 持仓(1) and 当前挂单($WORKING)"
