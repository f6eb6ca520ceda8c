#!/usr/bin/env bash
# The account overview in the real terminal: the futures account F1001 unlocked in "交易" with the
# fixture trade password at the OMS stand-in (the shipped is_connect_gts), then the side bar's
# "我的" shows the tabs 港股 美股 期货 外汇 (the shipped is_show_mt5); 期货 shows the five tiles with
# the figures the terminal worked out from the stand-in's balance and positions, the title and the
# update time, and below them the account's trade pages with the fixture orders. The screenshot
# shows the tiles above the tab page.
#   terminal_account_overview.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"

TRADE_PASSWORD=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["password"])' \
  "$HERE/../peers/fixtures/trade_accounts.json")
FIXTURE_ORDERS=$(/usr/bin/python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["futuresReplies"]["QueryOrderRsp"]["orders"]))' \
  "$HERE/../peers/fixtures/trade_accounts.json")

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
combo = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("object") == "order_param_combobox" and n.get("visible") and any(p.get("object") == "trade_account_bar" for p in n["parents"])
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

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "交易"
tree wait 30 --object trade_account_bar > /dev/null || { terminal_shot trade; terminal_fail "no account bar"; }
sleep 1
choose_futures() {
  terminal_click --object order_param_combobox --within trade_account_bar
  sleep 1
  xdotool key Up
  sleep 0.3
  xdotool key Up
  sleep 0.3
  xdotool key Down
  sleep 0.3
  xdotool key Return
  is_futures() { [ "$(current_account)" = F1001 ]; }
  terminal_wait 30 is_futures
}
choose_futures || { xdotool key Escape; sleep 1; choose_futures; } ||
  terminal_fail "the selector shows $(current_account), not F1001"
terminal_click --object trade_bar_unlock
tree wait 20 --class CTradeAccountLoginNewWidget > /dev/null || { terminal_shot unlock; terminal_fail "no login form after the padlock"; }
sleep 0.5
terminal_click --class CLineEdit --within trade_mask_layer
xdotool type --delay 40 "$TRADE_PASSWORD"
terminal_click --class QAbstractButton --text "登录" --within trade_mask_layer
terminal_wait 30 has_oms_cmd LOGIN_REQ || terminal_fail "the OMS stand-in decoded no LOGIN_REQ"
login=$(oms_cmds LOGIN_REQ | head -n 1)
# The password stays out of the output.
echo "decoded: LOGIN_REQ for $(echo "$login" | /usr/bin/python3 -c 'import json,sys; print(json.load(sys.stdin).get("account"))')"
[[ $login == *'"account": "F1001"'* ]] || terminal_fail "the OMS login was not F1001's"
terminal_wait 30 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --object trade_bar_lock > /dev/null 2>&1" ||
  { terminal_shot login; terminal_fail "no lock padlock after the login"; }
terminal_wait 30 has_oms_cmd QUERY_BALANCE_REQ || terminal_fail "the OMS stand-in decoded no QUERY_BALANCE_REQ"
echo "decoded: QUERY_BALANCE_REQ $(oms_cmds QUERY_BALANCE_REQ | head -n 1)"

# 我的 → 期货.
terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot mine; terminal_fail "no account overview under 我的"; }
sleep 1
tabs=$(overview | sed -n 's/^tabs=//p')
echo "overview tabs: $tabs"
[ "$tabs" = "港股 美股 期货 外汇" ] || { terminal_shot mine; terminal_fail "the overview's tabs are '$tabs'"; }
tab "期货"
xdotool mousemove 1919 1079
has_equity() { local v; v=$(figure self_equity); [ -n "$v" ] && [ "$v" != "0.00" ]; }
terminal_wait 60 has_equity || { terminal_shot futures; overview; terminal_fail "the equity tile kept $(figure self_equity)"; }
sleep 1
overview
[ "$(figure self_title)" = "期货交易账户" ] || terminal_fail "the title reads $(figure self_title)"
[[ $(figure self_update_time) == 更新时间:* ]] || terminal_fail "no update time"
# The five tiles show the figures of F1001's record as the terminal holds them.
for tile in self_equity self_position_profit self_max_available self_with_draw self_risk_rate; do
  value=$(figure "$tile")
  [[ $value =~ ^(-?[0-9]{1,3}(,[0-9]{3})*\.[0-9]{2}|--)$ ]] || terminal_fail "$tile shows '$value'"
done
rows_are() { [ "$(rows "$1")" = "$2" ]; }
tab "订单"
tab "当日委托"
terminal_wait 30 rows_are future_today_order_page "$FIXTURE_ORDERS" ||
  { terminal_shot overview_orders; terminal_fail "the overview's 当日委托 shows $(rows future_today_order_page) rows, not $FIXTURE_ORDERS"; }
echo "the overview's 当日委托 lists $FIXTURE_ORDERS rows"
sleep 0.5
terminal_shot account_overview

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "F1001 unlocked: 我的 → 期货 showed the account's figures and its orders"
