#!/usr/bin/env bash
# The futures ticket in the real terminal: "交易", F1001 chosen in the account bar and unlocked on
# the panel's mask with the fixture trade password (the OMS stand-in, the shipped is_connect_gts),
# the OMS stand-in told to keep orders working; the account bar shows the futures summary under
# 基币汇总-HKD. In the ticket beside the tabs: a dated HSI contract
# typed into 代码 and taken with Return, 限价单, a price, 2 lots, 买入: the confirmation form shows
# the order (screenshot). A double click on 确定 makes the OMS stand-in decode exactly one
# INSERT_ORDER_REQ for F1001 with that price, vol 2 and BUY (protoc reads its bytes the same way);
# the result view says "委托已经提交成功", and 订单 → 当前挂单 lists one more working order.
#   terminal_future_ticket.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"

FIXTURES="$HERE/../peers/fixtures"
fixture() {
  /usr/bin/python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(eval(sys.argv[2], {"d": d}))' \
    "$FIXTURES/trade_accounts.json" "$1"
}
TRADE_PASSWORD=$(fixture 'd["password"]')
FIXTURE_WORKING=$(fixture 'len([o for o in d["futuresReplies"]["QueryOrderRsp"]["orders"] if o["state"] != "FINISHED"])')
PRICE=19800

# cells OBJECT: the visible rows of the table inside that page, one JSON list a line.
cells() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
for n in nodes:
    if "cells" in n and n.get("visible") and any(p.get("object") == sys.argv[2] for p in n["parents"]):
        for row in n["cells"]:
            if any(c.strip() for c in row):
                print(json.dumps(row, ensure_ascii=False))
        break' "$E2E_HERE" "$1"
}
rows() { cells "$1" | wc -l; }
rows_are() { [ "$(rows "$1")" = "$2" ]; }
# tab TEXT: a click on the painted tab whose text starts with that.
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
# The decoded OMS carriers of a type, one JSON object a line: {"inner": ..., "data": hex}.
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
        print(json.dumps({"inner": cmd.get("inner"), "data": cmd["carrier"].get("data", "")}, ensure_ascii=False))
PY
}
has_oms_cmd() { [ -n "$(oms_cmds "$1")" ]; }
current_account() {
  tree find --object order_param_combobox --within trade_account_bar | awk 'NR == 1' | cut -d' ' -f7-
}
futures_panel_shown() {
  tree find --class CPanelFutureLogined > /dev/null 2>&1 && tree find --object hk_future_ticket > /dev/null 2>&1
}
# texts OBJECT: the texts shown inside that object, one a line.
texts() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n.get("text") and any(p.get("object") == sys.argv[2] for p in n["parents"]):
        print(n["text"])' "$E2E_HERE" "$1"
}
shows_text() {
  local shown
  shown=$(texts "$1")
  grep -qF -- "$2" <<< "$shown"
}
# cell ID-TEXT: a click into the input of the ticket row whose caption is that text, all selected.
fill_row() {
  local x y w h
  read -r x y w h _ < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
         and any(p.get("object") == "hk_future_ticket" for p in n["parents"])]
caption = [n for n in nodes if n.get("text") == sys.argv[2]]
if not caption:
    sys.exit(1)
cx, cy, cw, ch = caption[0]["rect"]
edits = [n for n in nodes if "QLineEdit" in [widget_tree.short(c) for c in n["classes"]]
         and abs((n["rect"][1] + n["rect"][3] / 2) - (cy + ch / 2)) < 12 and n["rect"][0] > cx]
if not edits:
    sys.exit(1)
print(*edits[0]["rect"])' "$E2E_HERE" "$1") || terminal_fail "no ticket row $1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.3
  xdotool key ctrl+a
  sleep 0.2
  xdotool type --delay 60 "$2"
  sleep 0.3
}

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "交易"
tree wait 40 --object trade_account_bar > /dev/null || { terminal_shot trade; terminal_fail "no account bar"; }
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
choose_futures || { sleep 1; xdotool key Escape; sleep 1; choose_futures; } ||
  { terminal_shot choose; terminal_fail "the selector shows $(current_account), not F1001"; }
terminal_wait 40 futures_panel_shown || { terminal_shot futures; terminal_fail "no futures panel with its ticket for F1001"; }

# The unlock padlock, the fixture password and 登录 on the panel's mask.
terminal_click --object trade_bar_unlock
tree wait 30 --class CTradeAccountLoginNewWidget > /dev/null || { terminal_shot unlock; terminal_fail "no login form after the padlock"; }
sleep 0.5
terminal_click --class CLineEdit --within trade_mask_layer
xdotool type --delay 40 "$TRADE_PASSWORD"
terminal_click --class QAbstractButton --text "登录" --within trade_mask_layer
terminal_wait 40 has_oms_cmd LOGIN_REQ || terminal_fail "the OMS stand-in decoded no LOGIN_REQ"
terminal_wait 40 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --object trade_bar_lock > /dev/null 2>&1" ||
  { terminal_shot login; terminal_fail "no lock padlock after the login"; }
terminal_wait 30 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class QAbstractButton --text 买入 --within hk_future_ticket > /dev/null 2>&1" ||
  { terminal_shot ticket; terminal_fail "the ticket shows no 买入 after the login"; }
# The account bar's futures summary: the base-currency view and its figures.
summary_shown() { shows_text CAccountInfoWidget "基币汇总-HKD" && shows_text CAccountInfoWidget "当前权益"; }
terminal_wait 30 summary_shown || { terminal_shot summary; terminal_fail "the bar shows no 基币汇总-HKD: $(texts CAccountInfoWidget | tr '\n' ' ')"; }
echo "summary: $(texts CAccountInfoWidget | tr '\n' ' ')"
terminal_send oms '["orders", "queued"]'
xdotool mousemove 1919 1079
tab "订单"
tab "当前挂单"
terminal_wait 30 rows_are CPendingOrderPage "$FIXTURE_WORKING" ||
  { terminal_shot pending; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows, not $FIXTURE_WORKING"; }

# 代码: a dated HSI contract typed and taken with Return.
terminal_click --class CStockCodeLineEdit --within hk_future_ticket
sleep 0.5
xdotool type --delay 80 "HSIF5"
sleep 2
xdotool key Return
contract_chosen() { shows_text hk_future_ticket "恒指"; }
terminal_wait 30 contract_chosen || { terminal_shot code; terminal_fail "the ticket took no HSI contract: $(texts hk_future_ticket | tr '\n' ' ')"; }
sleep 2
terminal_shot ticket_contract
fill_row "价格" "$PRICE"
fill_row "数量" "2"
xdotool key Tab
sleep 0.5
terminal_shot ticket_filled
terminal_click --class QAbstractButton --text "买入" --within hk_future_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot form; terminal_fail "no confirmation form after 买入"; }
sleep 1
xdotool mousemove 1919 1079
sleep 0.3
terminal_shot confirm_form
echo "form: $(texts trade_form_widget | tr '\n' ' ')"
shows_text trade_form_widget "$PRICE" || terminal_fail "the form does not show the price $PRICE"

# A double click on 确定: one order at the OMS stand-in.
read -r fx fy fw fh _ < <(tree find --class QAbstractButton --text "确定" --within trade_form_widget | awk 'NR == 1')
xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2))
sleep 0.2
xdotool click --repeat 2 --delay 80 1
terminal_wait 30 has_oms_cmd INSERT_ORDER_REQ || { terminal_shot insert; terminal_fail "the OMS stand-in decoded no INSERT_ORDER_REQ"; }
sleep 3
count=$(oms_cmds INSERT_ORDER_REQ | wc -l)
order=$(oms_cmds INSERT_ORDER_REQ | awk 'NR == 1')
echo "decoded ($count): $order"
[ "$count" -eq 1 ] || terminal_fail "$count INSERT_ORDER_REQ for one double click"
/usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])["inner"]
want = {"account": "F1001", "price": sys.argv[2], "vol": "2", "direct": "BUY", "order_type": "LIMIT", "is_add_one": "Y"}
got = {k: str(inner.get(k)) for k in want}
sys.exit(0 if got == want else "decoded %s, not %s" % (got, want))' "$order" "$PRICE" || terminal_fail "INSERT_ORDER_REQ is not the order the form showed"
hex=$(/usr/bin/python3 -c 'import json, sys; print(json.loads(sys.argv[1])["data"])' "$order")
decoded=$(/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]))' "$hex" |
  protoc -I"$HERE/../../proto/Trade/esunny" -I"$HERE/../../proto/quote" --decode=norva.trade_gateway.InsertOrderReq trade_msg_def.proto)
echo "protoc: $(echo "$decoded" | tr '\n' ' ')"
for line in "price: $PRICE" "vol: 2" "direct: BUY" "order_type: LIMIT" 'account: "F1001"'; do
  grep -qxF -- "$line" <<< "$decoded" || terminal_fail "protoc does not read '$line'"
done

# The answer in the result view, the order among the working ones.
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot result; terminal_fail "no result view after the order"; }
terminal_wait 20 shows_text trade_back_data_widget "委托已经提交成功" ||
  { terminal_shot result; terminal_fail "the result view says $(texts trade_back_data_widget | tr '\n' ' ')"; }
sleep 0.5
terminal_shot order_result
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1
terminal_wait 30 rows_are CPendingOrderPage "$((FIXTURE_WORKING + 1))" ||
  { terminal_shot pending; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows, not $((FIXTURE_WORKING + 1))"; }
pending=$(cells CPendingOrderPage)
new_row=$(grep -F '"OMS-1"' <<< "$pending" || true)
echo "the new working order: $new_row"
[[ $new_row == *'"买入", "限价单", "'$PRICE'"'* ]] || terminal_fail "no working buy at $PRICE among: $(tr '\n' ' ' <<< "$pending")"
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot pending_after

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "F1001 unlocked: HSIF5 limit buy 2 at $PRICE confirmed by a double click went to the OMS stand-in once as shown, the result view said 委托已经提交成功 and 当前挂单 lists it"
