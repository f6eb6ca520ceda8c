#!/usr/bin/env bash
# The account overview's own trade login in the real terminal: the side bar's "我的" shows the tabs
# 港股 美股 期货 外汇; 期货 lays the login form 2203 over the locked futures summary, and after it is
# closed the padlock lays it there again; F1001 with the fixture trade password logs in at the OMS
# stand-in (the shipped is_connect_gts; the stand-in decodes the login carrier 103); the padlock
# turns, the five tiles show what the terminal made of the stand-in's balance reply (equity =
# the summary balance + the position profit, no available margin, nothing withdrawable, no risk
# ratio without margin) and the trade info section the account's orders. The screenshot shows the
# tiles above the tab page.
#   terminal_account_overview_login.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"

FIXTURE="$HERE/../peers/fixtures/trade_accounts.json"
TRADE_PASSWORD=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["password"])' "$FIXTURE")
FIXTURE_ORDERS=$(/usr/bin/python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["futuresReplies"]["QueryOrderRsp"]["orders"]))' "$FIXTURE")
# The summary balance of the fixture's balance reply, in units.
FIXTURE_BALANCE=$(/usr/bin/python3 -c '
import json, sys
s = json.load(open(sys.argv[1]))["futuresReplies"]["QueryFutureBalanceRsp"]["sum_balance"]
print(int(s["balance"]) / 10 ** s["precision"])' "$FIXTURE")

# The decoded OMS carriers of a type, one JSON object (the request) a line.
oms_cmds() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" << 'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if not line.startswith("oms cmd "):
        continue
    try:
        cmd = json.loads(line[len("oms cmd "):])
    except ValueError:
        continue
    if isinstance(cmd, dict) and cmd.get("carrier", {}).get("type") == sys.argv[2] and "inner" in cmd:
        print(json.dumps(cmd.get("inner"), ensure_ascii=False))
PY
}
has_oms_cmd() { [ -n "$(oms_cmds "$1")" ]; }
current_account() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
combo = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("object") == "order_param_combobox" and n.get("visible")
         and any(p.get("object") == "trade_account_bar" for p in n["parents"])]
print(combo[0].get("text", "") if combo else "")' "$E2E_HERE"
}
# tab TEXT: a click on the painted tab of that text.
tab() {
  local x y w h
  read -r x y w h _ < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if "CBaseTabPage" in [widget_tree.short(c) for c in n["classes"]] and n.get("text", "").startswith(sys.argv[2]) and n.get("tab") and n.get("visible"):
        print(*n["tab"])
        break
else:
    sys.exit(1)' "$E2E_HERE" "$1") || terminal_fail "no tab $1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.5
}
# The overview: the market tab titles, then "name=value" of each visible tile and line.
overview() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
TILES = ("self_equity", "self_position_profit", "self_max_available", "self_with_draw", "self_risk_rate")
def inside(n, name):
    return any(p.get("object") == name for p in n["parents"])
tabs = [n for n in nodes if "CBaseTabPage" in [widget_tree.short(c) for c in n["classes"]] and n.get("tab")
        and inside(n, "self_market_tabs") and not inside(n, "self_future_summary")]
print("tabs=" + " ".join(n.get("text", "") for n in sorted(tabs, key=lambda n: n["tab"][0])))
for n in nodes:
    if n.get("object") == "ac_info_value" and n.get("visible"):
        tile = [p.get("object") for p in n["parents"] if p.get("object") in TILES]
        print("%s=%s" % (tile[0] if tile else "?", n.get("text", "")))
    if n.get("object") in ("self_title", "self_update_time") and n.get("visible"):
        print("%s=%s" % (n.get("object"), n.get("text", "")))
' "$E2E_HERE"
}
figure() { overview | sed -n "s/^$1=//p" | head -n 1; }
# rows OBJECT: the number of data rows the table of that page shows (its non-empty first cells).
rows() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
inside = [n for n in nodes if "cells" in n and n.get("visible") and any(p.get("object") == sys.argv[2] for p in n["parents"])
          and any(p.get("object") == "panel_self" for p in n["parents"])]
print(max((len([r for r in n["cells"] if any(c.strip() for c in r)]) for n in inside), default=-1))' "$E2E_HERE" "$1"
}

# login_form: the visible trade-login form laid over the futures summary, by its object name.
login_form() { tree find --object self_login_form_2203 --within self_future_summary 2> /dev/null | head -n 1; }
has_login_form() { [ -n "$(login_form)" ]; }
no_login_form() { [ -z "$(login_form)" ]; }

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot mine; terminal_fail "no account overview under 我的"; }
sleep 1
tabs=$(overview | sed -n 's/^tabs=//p')
echo "overview tabs: $tabs"
[ "$tabs" = "港股 美股 期货 外汇" ] || { terminal_shot mine; terminal_fail "the overview's tabs are '$tabs'"; }

# 期货, locked: the futures tab lays the form over the summary; closed, the padlock lays it again.
tab "期货"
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
terminal_wait 30 has_oms_cmd LOGIN_REQ || terminal_fail "the OMS stand-in decoded no LOGIN_REQ"
login=$(oms_cmds LOGIN_REQ | head -n 1)
# The password stays out of the output.
echo "decoded: LOGIN_REQ for $(echo "$login" | /usr/bin/python3 -c 'import json,sys; print(json.load(sys.stdin).get("account"))')"
[[ $login == *'"account": "F1001"'* ]] || terminal_fail "the OMS login was not F1001's"
# The stand-in names the carrier's type by the wire schema: LOGIN_REQ is the number 103 there.
grep -Eq '^\s*LOGIN_REQ = 103;' "$HERE/../../proto/Trade/esunny/trade_type_def.proto" ||
  terminal_fail "LOGIN_REQ is not the carrier type 103 of the wire schema"
echo "decoded: carrier LOGIN_REQ (103)"
terminal_wait 30 no_login_form || { terminal_shot login; terminal_fail "the login form stayed after the login"; }
terminal_wait 30 has_oms_cmd QUERY_BALANCE_REQ || terminal_fail "the OMS stand-in decoded no QUERY_BALANCE_REQ"

xdotool mousemove 1919 1079
has_equity() { local v; v=$(figure self_equity); [ -n "$v" ] && [ "$v" != "0.00" ]; }
terminal_wait 60 has_equity || { terminal_shot futures; overview; terminal_fail "the equity tile kept $(figure self_equity)"; }
sleep 1
overview
[ "$(figure self_title)" = "期货交易账户" ] || terminal_fail "the title reads $(figure self_title)"
[[ $(figure self_update_time) == 更新时间:* ]] || terminal_fail "no update time"
# agrees: one read of the tiles agrees with the balance reply (quotes move the position profit).
agrees() {
  overview > "$WORK/tiles.txt"
  /usr/bin/python3 - "$FIXTURE_BALANCE" "$WORK/tiles.txt" << 'PY'
import sys
balance = float(sys.argv[1])
shown = dict(line.rstrip("\n").split("=", 1) for line in open(sys.argv[2], encoding="utf-8") if "=" in line)
number = lambda t: float(t.replace(",", ""))
equity, profit = shown["self_equity"], shown["self_position_profit"]
assert abs(number(equity) - (balance + number(profit))) < 0.006, (equity, balance, profit)
assert (shown["self_max_available"], shown["self_with_draw"], shown["self_risk_rate"]) == ("--", "0.00", "--"), shown
PY
}
terminal_wait 30 agrees || { terminal_shot tiles; overview; terminal_fail "the tiles disagree with the balance reply"; }
echo "tiles: equity $(sed -n 's/^self_equity=//p' "$WORK/tiles.txt") = $FIXTURE_BALANCE + $(sed -n 's/^self_position_profit=//p' "$WORK/tiles.txt")"
rows_are() { [ "$(rows "$1")" = "$2" ]; }
tab "订单"
tab "当日委托"
terminal_wait 30 rows_are future_today_order_page "$FIXTURE_ORDERS" ||
  { terminal_shot overview_orders; terminal_fail "the overview's 当日委托 shows $(rows future_today_order_page) rows, not $FIXTURE_ORDERS"; }
echo "the overview's 当日委托 lists $FIXTURE_ORDERS rows"
sleep 0.5
terminal_shot account_overview_login

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "F1001 logged in on the overview: 我的 → 期货 → form 2203, the figures and its orders"
