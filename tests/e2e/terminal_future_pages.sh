#!/usr/bin/env bash
# The futures pages in the real terminal: "交易", the futures account F1001 chosen in the account bar
# and unlocked on the panel's mask with the fixture trade password at the OMS stand-in (the shipped
# is_connect_gts).
# 订单 → 当日委托 then lists a row per fixture order; an order pushed by the OMS stand-in adds one
# within a second; 交易历史 → 历史成交 → 查询 makes the stand-in decode QUERY_HIS_MATCH_REQ for F1001
# from today − 6 to today and lists its answer; the lock (logout) empties the tables. The screenshot
# shows the tabs 持仓 订单 交易历史 资金查询 and the prices right-aligned.
#   terminal_future_pages.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"

TRADE_PASSWORD=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["password"])' \
  "$HERE/../peers/fixtures/trade_accounts.json")
FIXTURE_ORDERS=$(/usr/bin/python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["futuresReplies"]["QueryOrderRsp"]["orders"]))' \
  "$HERE/../peers/fixtures/trade_accounts.json")
FIXTURE_HISTORY=$(/usr/bin/python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["futuresReplies"]["QueryHisMatchRsp"]["matchs"]))' \
  "$HERE/../peers/fixtures/trade_accounts.json")

# rows OBJECT: the number of data rows the table of that page shows (its non-empty first cells).
rows() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
pages = [n for n in nodes if n.get("object") == sys.argv[2] and n.get("visible")]
if not pages:
    print(-1)
    sys.exit(0)
inside = [n for n in nodes if "cells" in n and n.get("visible") and any(p.get("object") == sys.argv[2] for p in n["parents"])]
best = max((len([r for r in n["cells"] if any(c.strip() for c in r)]) for n in inside), default=0)
print(best)' "$E2E_HERE" "$1"
}
rows_are() { [ "$(rows "$1")" = "$2" ]; }
rows_above() { [ "$(rows "$1")" -gt "$2" ]; }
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
# The selector of the bar: the lists of the futures ticket share its object name.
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
    if "CBaseTabPage" in [widget_tree.short(c) for c in n["classes"]] and n.get("text", "").startswith(sys.argv[2]) and n.get("tab"):
        print(*n["tab"])
        break
else:
    sys.exit(1)' "$E2E_HERE" "$1") || terminal_fail "no tab $1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.5
}

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "交易"
tree wait 30 --object trade_account_bar > /dev/null || { terminal_shot trade; terminal_fail "no account bar"; }
sleep 1
# F1001 in the account bar's selector (S2001, F1001, M3001): to the top and one down, so that a
# retry after a slow or unread selector never runs past it to M3001.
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
tree wait 30 --object future_main_tabs > /dev/null || { terminal_shot futures; terminal_fail "no futures tab page"; }
terminal_shot futures_locked

# The unlock padlock, the fixture password and 登录 on the panel's mask.
terminal_click --object trade_bar_unlock
tree wait 20 --class CTradeAccountLoginNewWidget > /dev/null || { terminal_shot unlock; terminal_fail "no login form after the padlock"; }
sleep 0.5
terminal_click --class CLineEdit --within trade_mask_layer
xdotool type --delay 40 "$TRADE_PASSWORD"
terminal_click --class QAbstractButton --text "登录" --within trade_mask_layer
terminal_wait 30 has_oms_cmd LOGIN_REQ || terminal_fail "the OMS stand-in decoded no LOGIN_REQ"
[[ $(oms_cmds LOGIN_REQ | head -n 1) == *'"account": "F1001"'* ]] || terminal_fail "the OMS login was not F1001's"
terminal_wait 30 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --object trade_bar_lock > /dev/null 2>&1" ||
  { terminal_shot login; terminal_fail "no lock padlock after the login"; }
sleep 1
xdotool mousemove 1919 1079

# 订单 → 当日委托: a row per fixture order.
tab "订单"
tab "当日委托"
terminal_wait 30 rows_are future_today_order_page "$FIXTURE_ORDERS" ||
  { terminal_shot orders; terminal_fail "当日委托 shows $(rows future_today_order_page) rows, not $FIXTURE_ORDERS"; }
terminal_shot today_orders
echo "当日委托 lists $FIXTURE_ORDERS rows"
# One more order pushed by the OMS stand-in.
terminal_send oms '["reply", 0, {}, 260, "FutureOrderInfo", {"account": "F1001", "exchange": "HKFE", "instr_code": "HSIC5", "order_no": "O-PUSH", "direct": "SELL", "precision": 0, "order_type": "LIMIT", "price": "19990", "vol": 3, "state": "QUEUED", "insert_time": "2099-01-01 15:59:59"}]'
start=$SECONDS
terminal_wait 10 rows_are future_today_order_page "$((FIXTURE_ORDERS + 1))" ||
  { terminal_shot pushed; terminal_fail "the pushed order did not show"; }
echo "the pushed order showed after $((SECONDS - start)) s"
[ $((SECONDS - start)) -le 1 ] || terminal_fail "the pushed order took $((SECONDS - start)) s"
sleep 0.5
terminal_shot today_orders_pushed

# 交易历史 → 历史成交 → 查询.
tab "交易历史"
tab "历史成交"
terminal_click --object his_deal_query_button
terminal_wait 30 has_oms_cmd QUERY_HIS_MATCH_REQ || terminal_fail "the OMS stand-in decoded no QUERY_HIS_MATCH_REQ"
query=$(oms_cmds QUERY_HIS_MATCH_REQ | head -n 1)
echo "decoded: $query"
/usr/bin/python3 -c '
import datetime, json, sys
inner = json.loads(sys.argv[1])
today = datetime.date.today()
want = {"account": "F1001", "begin_date": (today - datetime.timedelta(days=6)).isoformat(), "end_date": today.isoformat()}
sys.exit(0 if all(inner.get(k) == v for k, v in want.items()) else 1)' "$query" ||
  terminal_fail "QUERY_HIS_MATCH_REQ did not carry F1001 from today - 6 to today"
terminal_wait 30 rows_are future_his_deal_page "$FIXTURE_HISTORY" ||
  { terminal_shot history; terminal_fail "历史成交 shows $(rows future_his_deal_page) rows, not $FIXTURE_HISTORY"; }
sleep 0.5
terminal_shot history_deals

# 资金查询 and the tabs on the screenshot.
tab "资金查询"
sleep 1
terminal_shot funds
tab "订单"
sleep 0.5
terminal_shot tabs

# The lock: the logout empties the tables.
terminal_click --object trade_bar_lock
sleep 1
if tree find --class QAbstractButton --text "确定" > /dev/null 2>&1; then
  terminal_click --class QAbstractButton --text "确定"
fi
terminal_wait 30 has_oms_cmd LOGOUT_REQ || terminal_fail "no logout of F1001 after the lock"
terminal_wait 30 rows_are future_today_order_page 0 || { terminal_shot locked; terminal_fail "当日委托 kept its rows after the logout"; }
sleep 0.5
terminal_shot after_logout

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "F1001 unlocked: 当日委托 listed the fixture orders and the pushed one, 历史成交 asked for the last seven days and listed the answer, the lock emptied the tables"
