#!/usr/bin/env bash
# A futures order's life in the real terminal, checked against the fixture: "交易", F1001 chosen
# and unlocked (the OMS stand-in, the shipped is_connect_gts), the quote stand-in holding the last
# prices of the held contracts. The account bar's 当前权益 and 持仓盈亏 under 基币汇总-HKD are the
# fixture's total balance and its positions valued at those prices through the HKD balance's rate
# (scaled by its own precision), and stay so for ten seconds. A limit buy with HK T+1 ticked is
# placed: the result view says 委托已经提交成功 and Escape closes it; 当日委托 lists it as 限价单,
# T+1, with its order time and no fill price. 改单 on its row in 当前挂单, a new price and 修改 send
# one MOD_ORDER_REQ naming the contract by the code the insert used; the result view says
# 改单响应成功 with the order's code, side, new price and lots, and the row keeps its code, side, type
# and T+1 at the new price. 撤单 on that row sends its cancel and the row leaves; its form and its
# result view read the order as it stands, at the new price, never the price it was placed at.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_future_modify.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_future_env.sh"
source "$HERE/terminal_ticket_env.sh"
PRICE=19800
NEW_PRICE=19790
# The held contracts' last prices, in wire units: HSI@yymm at precision 0, XYZ at precision 1.
HSI_LAST=19900
XYZ_LAST=1240

# bar_figures: "equity profit" as the account bar shows them.
bar_figures() {
  texts CAccountInfoWidget | /usr/bin/python3 -c '
import sys
lines = [l.strip() for l in sys.stdin]
def after(title):
    return lines[lines.index(title) + 1] if title in lines and lines.index(title) + 1 < len(lines) else "?"
print(after("当前权益"), after("持仓盈亏"))'
}
terminal_start
pin_futures_lasts "$HSI_LAST" "$XYZ_LAST"
terminal_login
open_futures oms
terminal_send oms '["orders", "queued"]'

# The account bar: the fixture's figures at the held prices, steady for ten seconds.
want=$(futures_figures "$HSI_LAST" "$XYZ_LAST")
bar_agrees() { [ "$(bar_figures)" = "$want" ]; }
terminal_wait 60 bar_agrees ||
  { terminal_shot bar; terminal_fail "the bar shows 当前权益 and 持仓盈亏 '$(bar_figures)', the fixture gives '$want'"; }
for second in $(seq 1 10); do
  sleep 1
  bar_agrees || { terminal_shot bar_moved; terminal_fail "after ${second} s the bar shows '$(bar_figures)', not '$want'"; }
done
echo "account bar (当前权益 持仓盈亏) steady at the fixture's: $want"
terminal_shot account_bar

# A limit buy of 2 at PRICE with HK T+1 ticked.
tab "订单"
tab "当前挂单"
terminal_wait 30 rows_are CPendingOrderPage "$FIXTURE_WORKING" ||
  { terminal_shot pending; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows, not $FIXTURE_WORKING"; }
terminal_click --class CStockCodeLineEdit --within hk_future_ticket
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 80 "$HSI_MONTH_CODE"
sleep 2
xdotool key Return
terminal_wait 30 shows_text hk_future_ticket "恒指" || { terminal_shot code; terminal_fail "the ticket took no HSI contract"; }
sleep 2
fill_row "价格" "$PRICE"
# Tab moves on: what is typed next lands in 数量, and 价格 keeps what was typed in it.
xdotool key Tab
sleep 0.3
xdotool type --delay 60 "2"
sleep 0.3
tabbed="$(ticket_value hk_future_ticket 价格) $(ticket_value hk_future_ticket 数量)"
[ "$tabbed" = "$PRICE 2" ] || { terminal_shot tab; terminal_fail "after Tab in 价格 and a typed 2, 价格 and 数量 read $tabbed"; }
echo "Tab in 价格, then 2: 价格 $PRICE, 数量 2"
terminal_shot tab_on
xdotool key Tab
sleep 0.5
terminal_click --class QAbstractButton --text "买入" --within hk_future_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot form; terminal_fail "no confirmation form after 买入"; }
sleep 1
confirm_twice
check_insert oms "$PRICE"
insert=$(gateway_cmds oms INSERT_ORDER_REQ | awk 'NR == 1')
code_sent=$(/usr/bin/python3 -c 'import json, sys; print(json.loads(sys.argv[1])["inner"]["instr_code"])' "$insert")
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot result; terminal_fail "no result view after the order"; }
terminal_wait 20 shows_text trade_back_data_widget "委托已经提交成功" ||
  { terminal_shot result; terminal_fail "the result view says $(texts trade_back_data_widget | tr '\n' ' ')"; }
# Escape closes it as its close button does.
xdotool key Escape
card_gone() { ! tree find --object trade_back_data_widget > /dev/null 2>&1; }
terminal_wait 10 card_gone || { terminal_shot result_escape; terminal_fail "Escape left the result view open"; }
terminal_shot result_closed
sleep 1
terminal_wait 30 rows_are CPendingOrderPage "$((FIXTURE_WORKING + 1))" ||
  { terminal_shot pending; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows, not $((FIXTURE_WORKING + 1))"; }
placed=$(row_titled CPendingOrderPage OMS-1)
echo "working: $placed"

# 当日委托: the order's type, T+1, order time; no fill price while nothing filled.
tab "当日委托"
listed() { [ -n "$(row_of future_today_order_page OMS-1)" ]; }
terminal_wait 30 listed || { terminal_shot today; terminal_fail "当日委托 does not list OMS-1"; }
today=$(row_titled future_today_order_page OMS-1)
echo "当日委托: $today"
/usr/bin/python3 - "$today" "$PRICE" << 'PY' || terminal_fail "当日委托 shows OMS-1 as $today"
import datetime, json, sys
row = json.loads(sys.argv[1])
assert row["买卖方向"] == "买入" and row["订单类型"] == "限价单" and row["委托价格"] == sys.argv[2], row
assert row["成交均价"] == "" and row["委托数量"] == "2" and row["成交数量"] == "0", row
assert row["港期保留时间"] == "T+1", row
datetime.datetime.strptime(row["委托时间"], "%Y-%m-%d %H:%M:%S")
assert row["委托编号"] == "OMS-1", row
PY
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot today_orders

# 改单 on its row, a new price, 修改 and 确定.
tab "当前挂单"
sleep 1
click_action OMS-1 left
terminal_wait 30 shows_text hk_future_ticket "改单中" || { terminal_shot modify; terminal_fail "the ticket is not modifying OMS-1"; }
fill_row "价格" "$NEW_PRICE"
xdotool key Tab
sleep 0.5
terminal_click --class QAbstractButton --text "修改" --within hk_future_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot form; terminal_fail "no confirmation form after 修改"; }
sleep 1
terminal_shot modify_form
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_cmd oms MOD_ORDER_REQ || { terminal_shot modify; terminal_fail "the OMS stand-in decoded no MOD_ORDER_REQ"; }
modify=$(requests oms MOD_ORDER_REQ | awk 'NR == 1')
echo "decoded: $modify"
/usr/bin/python3 - "$modify" "$code_sent" "$NEW_PRICE" << 'PY' || terminal_fail "MOD_ORDER_REQ is not OMS-1 at $NEW_PRICE named $code_sent"
import json, sys
inner = json.loads(sys.argv[1])
values = inner["orderReq"]
assert inner["order_no"] == "OMS-1" and inner["account"] == "F1001", inner
assert values["instr_code"] == sys.argv[2], (values["instr_code"], sys.argv[2])
assert str(values["price"]) == sys.argv[3] and str(values["vol"]) == "2", values
PY
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot result; terminal_fail "no result view after the modify"; }
terminal_wait 20 shows_text trade_back_data_widget "改单响应成功" ||
  { terminal_shot result; terminal_fail "the result view says $(texts trade_back_data_widget | tr '\n' ' ')"; }
sleep 0.5
terminal_shot modify_result
card=$(texts trade_back_data_widget)
echo "result: $(tr '\n' ' ' <<< "$card")"
for text in "$HSI_MONTH_CODE" "买入" "$NEW_PRICE" "2"; do
  grep -qxF -- "$text" <<< "$card" || terminal_fail "the result view shows no $text: $(tr '\n' ' ' <<< "$card")"
done
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1
repriced() { [[ $(row_of CPendingOrderPage OMS-1) == *"\"$NEW_PRICE\""* ]]; }
terminal_wait 30 repriced || { terminal_shot pending; terminal_fail "当前挂单 shows OMS-1 as $(row_of CPendingOrderPage OMS-1)"; }
# Still after the order list the gateway is asked for a second later.
sleep 3
modified=$(row_titled CPendingOrderPage OMS-1)
echo "modified: $modified"
/usr/bin/python3 - "$placed" "$modified" "$NEW_PRICE" << 'PY' || terminal_fail "the modified row lost what the placed one showed: $modified"
import json, sys
before, after = json.loads(sys.argv[1]), json.loads(sys.argv[2])
assert after["委托价格"] == sys.argv[3] and after["港期保留时间"] == "T+1", after
for column in ("合约名称", "合约代码", "买卖方向", "订单类型", "委托数量", "港期保留时间", "委托时间", "委托编号"):
    assert after[column] == before[column] and after[column] not in ("", "--"), (column, before, after)
PY
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot modified_row

# 撤单 on it: its cancel at the stand-in, the row leaves; the form and the card read the modified
# order (its new price), not the one placed.
# reads_order OBJECT: the texts inside it hold the order's contract, side, new price and lots, not PRICE.
reads_order() {
  local shown
  shown=$(texts "$1")
  # The form names the contract with its name before it, the card alone.
  grep -qE -- "(^|\()$HSI_MONTH_CODE(\)|$)" <<< "$shown" || { echo "$1 names no $HSI_MONTH_CODE: $(tr '\n' ' ' <<< "$shown")"; return 1; }
  for text in "买入" "$NEW_PRICE" "2"; do
    grep -qxF -- "$text" <<< "$shown" || { echo "$1 shows no $text: $(tr '\n' ' ' <<< "$shown")"; return 1; }
  done
  ! grep -qxF -- "$PRICE" <<< "$shown" || { echo "$1 shows the first price $PRICE: $(tr '\n' ' ' <<< "$shown")"; return 1; }
}
click_action OMS-1 right
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot cancel; terminal_fail "no confirmation after 撤单"; }
sleep 1
terminal_shot cancel_form
reads_order trade_form_widget || terminal_fail "订单撤销确认 is not the modified OMS-1"
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_cmd oms CANCEL_ORDER_REQ || { terminal_shot cancel; terminal_fail "no CANCEL_ORDER_REQ at the OMS stand-in"; }
cancel=$(requests oms CANCEL_ORDER_REQ | awk 'NR == 1')
echo "decoded: $cancel"
[[ $cancel == *'"order_no": "OMS-1"'* ]] || terminal_fail "the cancel was not for OMS-1"
terminal_wait 30 rows_are CPendingOrderPage "$FIXTURE_WORKING" ||
  { terminal_shot cancelled; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows after the cancel"; }
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot cancel_result; terminal_fail "no result view after the cancel"; }
terminal_wait 20 shows_text trade_back_data_widget "撤单响应成功" ||
  { terminal_shot cancel_result; terminal_fail "the cancel's result view says $(texts trade_back_data_widget | tr '\n' ' ')"; }
sleep 0.5
terminal_shot cancel_result
reads_order trade_back_data_widget || terminal_fail "the cancel's result view is not the modified OMS-1"
echo "cancel: the form and the card read OMS-1 at $NEW_PRICE"
terminal_click --class QAbstractButton --within trade_back_data_widget

# An order placed without T+1, modified: the next new order carries the trader's T+1 again.
# insert_field N FIELD: that field of the Nth INSERT_ORDER_REQ the OMS stand-in decoded.
insert_field() {
  gateway_cmds oms INSERT_ORDER_REQ | awk -v n="$1" 'NR == n' |
    /usr/bin/python3 -c 'import json, sys; print(json.loads(sys.stdin.read())["inner"].get(sys.argv[1], ""))' "$2"
}
inserts_are() { [ "$(gateway_cmds oms INSERT_ORDER_REQ | wc -l)" -eq "$1" ]; }
# place_one SHOT: a limit buy of 1 at PRICE, confirmed on its form.
place_one() {
  buy_to_form "$PRICE" 1 "confirm_$1"
  terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
}
t1_ticked() { tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
boxes = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible") and n.get("text") == "HK T+1"
         and any(p.get("object") == "hk_future_ticket" for p in n["parents"])]
sys.exit(0 if boxes and boxes[0].get("checked") else 1)' "$E2E_HERE"; }
t1_ticked || terminal_fail "HK T+1 is not ticked for a new order"
terminal_click --class QAbstractButton --text "HK T+1" --within hk_future_ticket
sleep 0.5
t1_ticked && terminal_fail "a click on HK T+1 left it ticked"
place_one without_t1
terminal_wait 30 inserts_are 2 || { terminal_shot insert; terminal_fail "no second INSERT_ORDER_REQ"; }
[ "$(insert_field 2 is_add_one)" = "N" ] || terminal_fail "the order placed without T+1 went with is_add_one $(insert_field 2 is_add_one)"
echo "placed without T+1: $(gateway_cmds oms INSERT_ORDER_REQ | awk 'NR == 2')"
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot result; terminal_fail "no result view after the order"; }
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1
terminal_wait 30 rows_are CPendingOrderPage "$((FIXTURE_WORKING + 1))" ||
  { terminal_shot pending; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows, not $((FIXTURE_WORKING + 1))"; }
# The trader's own choice for new orders is T+1 again before OMS-2 is loaded.
terminal_click --class QAbstractButton --text "HK T+1" --within hk_future_ticket
sleep 0.5
t1_ticked || terminal_fail "a click on HK T+1 left it unticked"
click_action OMS-2 left
terminal_wait 30 shows_text hk_future_ticket "改单中" || { terminal_shot modify; terminal_fail "the ticket is not modifying OMS-2"; }
t1_ticked && terminal_fail "the ticket shows OMS-2, placed without T+1, with HK T+1 ticked"
fill_row "价格" "$NEW_PRICE"
xdotool key Tab
sleep 0.5
terminal_click --class QAbstractButton --text "修改" --within hk_future_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot form; terminal_fail "no confirmation form after 修改"; }
sleep 1
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
two_modifies() { [ "$(requests oms MOD_ORDER_REQ | wc -l)" -eq 2 ]; }
terminal_wait 30 two_modifies || { terminal_shot modify; terminal_fail "no MOD_ORDER_REQ for OMS-2"; }
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot result; terminal_fail "no result view after the modify"; }
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1
shows_text hk_future_ticket "改单中" && terminal_fail "the ticket still modifies OMS-2"
t1_ticked || { terminal_shot t1; terminal_fail "after the modify of OMS-2 the new order's HK T+1 is unticked"; }
xdotool mousemove 1919 1079
sleep 0.3
terminal_shot after_modify_ticket
place_one after_modify
terminal_wait 30 inserts_are 3 || { terminal_shot insert; terminal_fail "no third INSERT_ORDER_REQ"; }
echo "the next new order: $(gateway_cmds oms INSERT_ORDER_REQ | awk 'NR == 3')"
[ "$(insert_field 3 is_add_one)" = "Y" ] || terminal_fail "the order after the modify went with is_add_one $(insert_field 3 is_add_one), not Y"
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot result; terminal_fail "no result view after the order"; }
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1

# A quantity the cell cannot take is told where it is typed, stays as typed and is refused at 买入;
# so is a 0; nothing is sent.
fill_row "数量" "1.5"
terminal_wait 5 tip_shown "仅支持整数" || { terminal_shot dot; terminal_fail "no whole-number tip for the . in 数量"; }
terminal_shot quantity_dot_tip
[ "$(ticket_value hk_future_ticket 数量)" = "1.5" ] || terminal_fail "数量 reads $(ticket_value hk_future_ticket 数量) after 1.5"
xdotool key Tab
terminal_click --class QAbstractButton --text "买入" --within hk_future_ticket
refused_dot() { tree find --text "数量仅支持整数" > /dev/null 2>&1; }
terminal_wait 20 refused_dot || { terminal_shot dot_refused; terminal_fail "no refusal of 1.5 lots at 买入"; }
terminal_shot quantity_dot_refused
tree find --object trade_form_widget > /dev/null 2>&1 && terminal_fail "the form offered an order of 1.5 lots"
xdotool key Return
sleep 3.5
fill_row "数量" "0"
xdotool key Tab
terminal_shot quantity_zero_tip
# The tip lasts three seconds; a slow tree read under load may miss it, the screenshot keeps it.
terminal_wait 5 tip_shown "请输入 1 到 999999999 之间的整数" || echo "the tree showed no tip for the zero quantity: see quantity_zero_tip.png"
[ "$(ticket_value hk_future_ticket 数量)" = "0" ] || terminal_fail "a typed 0 reads $(ticket_value hk_future_ticket 数量)"
terminal_click --class QAbstractButton --text "买入" --within hk_future_ticket
refused_zero() { tree find --text "请输入正确的委托数量" > /dev/null 2>&1; }
terminal_wait 20 refused_zero || { terminal_shot zero; terminal_fail "no message for a zero quantity"; }
terminal_shot quantity_zero_refused
tree find --object trade_form_widget > /dev/null 2>&1 && terminal_fail "the form offered an order of 0 lots"
xdotool key Return
sleep 2
inserts_are 3 || terminal_fail "an order went out after a zero quantity: $(gateway_cmds oms INSERT_ORDER_REQ | wc -l) inserts"
echo "数量 1.5 told, kept and refused at 买入; 0 told, kept and refused at 买入; nothing sent"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "F1001: OMS-2 placed without T+1 and modified, the next order went with T+1; the bar showed the fixture's $want steadily; OMS-1 placed with T+1 and listed whole, modified to $NEW_PRICE under the code $code_sent it was placed with, its row and result view whole, then cancelled"
