#!/usr/bin/env bash
# A futures main contract is traded as the month it follows, in the real terminal on the futures
# night: "交易", F1001 chosen and unlocked (the OMS stand-in, the shipped is_connect_gts), orders kept
# working. 恒指主连 HSImain, then 黄金主连 GCmain, each typed into the tool bar's code box with Return:
# the ticket holds the month the fixture world's main contract follows (its code and name), its
# 卖出 and the quick box's buy half over the chart each open 下单确认 naming that month, and 确定
# sends one INSERT_ORDER_REQ that the OMS stand-in decodes with the month's exchange code in
# instr_code, the main contract's exchange and the side pressed; the result view names the month.
# HSImain double-clicked on 行情 › 香港期货 brings the ticket on its month too. 改单 of HSImain's sell
# names the month in its MOD_ORDER_REQ, 撤单 cancels that order. 美元兑人民币主连
# CUSmain follows no listed month: 卖出 and the quick box say so, no form opens and nothing is sent.
# HSI typed into the tool bar with Return closes a keyboard assistant opened empty (Ctrl+8): none
# stays over 交易, nor over 行情.
# Its clock: a Wednesday 20:00 in Beijing, Hong Kong's futures night.
#   terminal_future_main.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
TERMINAL_CLOCK="Wed 20:00"
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_future_env.sh"
source "$HERE/terminal_ticket_env.sh"
source "$HERE/terminal_quote_env.sh"
NOT_LISTED="未找到主连跟随的月份合约，无法下单！"

# toolbar CODE: CODE typed into the tool bar's code box and Return at once.
toolbar() {
  terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
  xdotool key ctrl+a
  terminal_type_return "$1"
  sleep 0.5
  xdotool mousemove 1919 1079
}
inserts() { gateway_cmds oms INSERT_ORDER_REQ | wc -l; }
# pad_half 1|2: "x y w h" of the quick box's sell (1) or buy (2) half over the chart.
pad_half() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
halves = [n["rect"] for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
          and widget_tree.short(n["classes"][0]) == "CPushButton"
          and any(widget_tree.short(p.get("class", "")) == "CCustomSellOrBuyWidget" for p in n["parents"])]
halves = sorted(sorted(halves, key=lambda r: -r[2] * r[3])[:2])
print(*halves[int(sys.argv[2]) - 1])' "$E2E_HERE" "$1"
}
press_half() {
  local x y w h
  read -r x y w h < <(pad_half "$1") || { terminal_shot pad; terminal_fail "no quick box over the chart"; }
  xdotool mousemove $((x + w / 2)) $((y + h - 8))
  sleep 0.2
  xdotool click 1
}
form_gone() { ! tree find --object trade_form_widget > /dev/null 2>&1; }
card_gone() { ! tree find --object trade_back_data_widget > /dev/null 2>&1; }
# sent_as SHOT SIDE INTERNAL EXCHANGE: the form open names INTERNAL and SIDE; 确定 sends one more
# INSERT_ORDER_REQ for INTERNAL on EXCHANGE with that side, and the result view names INTERNAL.
sent_as() {
  local before form order card
  before=$(inserts)
  tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot "$1"; terminal_fail "no 下单确认 ($1)"; }
  sleep 1
  xdotool mousemove 1919 1079
  sleep 0.3
  terminal_shot "$1"
  form=$(texts trade_form_widget | tr '\n' ' ')
  echo "$1: $form"
  form_names "$3" || terminal_fail "下单确认 ($1) names no $3: $form"
  grep -qF "$2" <<< "$form" || terminal_fail "下单确认 ($1) reads no $2: $form"
  terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
  sent() { [ "$(inserts)" -gt "$before" ]; }
  terminal_wait 30 sent || { terminal_shot "$1_sent"; terminal_fail "确定 ($1) sent no INSERT_ORDER_REQ"; }
  sleep 1
  [ "$(inserts)" -eq $((before + 1)) ] || terminal_fail "确定 ($1) sent $(($(inserts) - before)) orders"
  order=$(gateway_cmds oms INSERT_ORDER_REQ | tail -n 1)
  echo "decoded: $order"
  /usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])["inner"]
want = {"instr_code": sys.argv[2], "exchange": sys.argv[3], "direct": sys.argv[4], "account": "F1001"}
got = {k: str(inner.get(k)) for k in want}
sys.exit(0 if got == want else "decoded %s, not %s" % (got, want))' "$order" "$3" "$4" \
    "$([ "$2" = 卖出 ] && echo SELL || echo BUY)" || terminal_fail "the order of $1 is not the month's"
  tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot "$1_card"; terminal_fail "no result view ($1)"; }
  terminal_wait 20 shows_text trade_back_data_widget "委托已经提交成功" ||
    { terminal_shot "$1_card"; terminal_fail "the result view ($1) says $(texts trade_back_data_widget | tr '\n' ' ')"; }
  sleep 0.5
  card=$(texts trade_back_data_widget)
  terminal_shot "$1_card"
  grep -qxF -- "$3" <<< "$card" || terminal_fail "the result view ($1) names no $3: $(tr '\n' ' ' <<< "$card")"
  terminal_click --class QAbstractButton --within trade_back_data_widget
  terminal_wait 10 card_gone || terminal_fail "the result view ($1) stayed"
}
# main_case MAIN: MAIN from the tool bar; the ticket's 卖出 and the quick box's buy half trade its month.
main_case() {
  local code internal name exchange
  read -r code internal name exchange _ < <(month_of "$1")
  toolbar "$1"
  holds() { [ "$(code_box hk_future_ticket)" = "$internal" ] && shows_text hk_future_ticket "$name"; }
  terminal_wait 30 holds ||
    { terminal_shot "ticket_$1"; terminal_fail "$1 left the ticket on $(code_box hk_future_ticket): $(texts hk_future_ticket | tr '\n' ' ')"; }
  # The quote fills 价格 a moment after the month is taken.
  priced() { [ -n "$(ticket_value hk_future_ticket 价格)" ]; }
  terminal_wait 20 priced || terminal_fail "$1: no price in the ticket"
  sleep 1
  terminal_shot "ticket_$1"
  echo "$1: the ticket holds $internal $name ($code), 价格 $(ticket_value hk_future_ticket 价格)"
  terminal_click --class CPushButton --text "卖出" --within hk_future_ticket
  sent_as "ticket_sell_$1" 卖出 "$internal" "$exchange"
  press_half 2
  sent_as "pad_buy_$1" 买入 "$internal" "$exchange"
}
# refused SHOT: the words that no month is listed, and no form; Return puts them away.
refused() {
  terminal_wait 20 bash -c "/usr/bin/python3 '$E2E_HERE/widget_tree.py' find --text '$NOT_LISTED' > /dev/null 2>&1" ||
    { terminal_shot "$1"; terminal_fail "$1: no word that the main contract's month is not listed"; }
  terminal_shot "$1"
  form_gone || terminal_fail "$1 opened 下单确认"
  xdotool key Return
  sleep 1
}
assistant_closed() { /usr/bin/python3 "$HERE/check_search.py" closed > /dev/null; }

terminal_start
terminal_login
open_futures oms
terminal_send oms '["orders", "queued"]'
pending_shown

main_case HSImain
main_case GCmain
read -r _ HSI_MONTH HSI_NAME _ < <(month_of HSImain)

# 行情 › 香港期货: a double-click on HSImain's row of 期货主连 brings 交易, the ticket on the month.
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
sleep 1
click_tab quote_market_row quote_tab_4000
click_tab quote_category_row_4000 quote_tab_4001
listed() { /usr/bin/python3 "$HERE/check_report_futures.py" rowxy quote_page_4001 HSImain > /dev/null 2>&1; }
terminal_wait 30 listed || { terminal_shot hk_futures; terminal_fail "no HSImain on 香港期货"; }
read -r x y < <(/usr/bin/python3 "$HERE/check_report_futures.py" rowxy quote_page_4001 HSImain)
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
terminal_wait 30 /usr/bin/python3 "$HERE/check_search.py" side 交易 > /dev/null || { terminal_shot list_road; terminal_fail "the double-click did not bring 交易"; }
holds_month() { [ "$(code_box hk_future_ticket)" = "$HSI_MONTH" ] && shows_text hk_future_ticket "$HSI_NAME"; }
terminal_wait 30 holds_month || { terminal_shot list_road; terminal_fail "the double-click left the ticket on $(code_box hk_future_ticket)"; }
buy_form_for hk_future_ticket "$HSI_MONTH" list_road_form
echo "HSImain double-clicked on 香港期货: the ticket holds $HSI_MONTH and 买入 forms for it"

# 改单 of HSImain's sell, the first order here: the ticket loads the month, the modify names it.
NEW_PRICE=$(( $(/usr/bin/python3 -c 'import json, sys; print(json.loads(sys.argv[1])["inner"]["price"])' \
  "$(gateway_cmds oms INSERT_ORDER_REQ | awk 'NR == 1')") + 10 ))
click_action OMS-1 left
terminal_wait 30 shows_text hk_future_ticket "改单中" || { terminal_shot modify; terminal_fail "the ticket is not modifying OMS-1"; }
[ "$(code_box hk_future_ticket)" = "$HSI_MONTH" ] && shows_text hk_future_ticket "$HSI_NAME" ||
  terminal_fail "the modify of OMS-1 loads $(code_box hk_future_ticket), not $HSI_MONTH"
fill_row "价格" "$NEW_PRICE"
xdotool key Tab
sleep 0.5
terminal_click --class QAbstractButton --text "修改" --within hk_future_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot modify_form; terminal_fail "no form after 修改"; }
sleep 1
terminal_shot modify_form
form_names "$HSI_MONTH" || terminal_fail "the modify's form names no $HSI_MONTH: $(texts trade_form_widget | tr '\n' ' ')"
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_cmd oms MOD_ORDER_REQ || { terminal_shot modify; terminal_fail "no MOD_ORDER_REQ"; }
modify=$(requests oms MOD_ORDER_REQ | awk 'NR == 1')
echo "decoded: $modify"
/usr/bin/python3 - "$modify" "$HSI_MONTH" "$NEW_PRICE" << 'PY' || terminal_fail "MOD_ORDER_REQ is not OMS-1 of $HSI_MONTH at $NEW_PRICE"
import json, sys
inner = json.loads(sys.argv[1])
assert inner["order_no"] == "OMS-1", inner
assert inner["orderReq"]["instr_code"] == sys.argv[2] and str(inner["orderReq"]["price"]) == sys.argv[3], inner
PY
tree wait 30 --object trade_back_data_widget > /dev/null && terminal_click --class QAbstractButton --within trade_back_data_widget
terminal_wait 10 card_gone || terminal_fail "the modify's result view stayed"
# 撤单 of it.
sleep 1
click_action OMS-1 right
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot cancel; terminal_fail "no form after 撤单"; }
sleep 1
form_names "$HSI_MONTH" || terminal_fail "the cancel's form names no $HSI_MONTH: $(texts trade_form_widget | tr '\n' ' ')"
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_cmd oms CANCEL_ORDER_REQ || { terminal_shot cancel; terminal_fail "no CANCEL_ORDER_REQ"; }
cancel=$(requests oms CANCEL_ORDER_REQ | awk 'NR == 1')
echo "decoded: $cancel"
[[ $cancel == *'"order_no": "OMS-1"'* ]] || terminal_fail "the cancel was not for OMS-1"
if tree wait 10 --object trade_back_data_widget > /dev/null 2>&1; then
  terminal_click --class QAbstractButton --within trade_back_data_widget
fi

# CUSmain follows no listed month: nothing goes out for it.
before=$(inserts)
toolbar CUSmain
holds_main() { [ "$(code_box hk_future_ticket)" = CUSmain ]; }
terminal_wait 30 holds_main ||
  { terminal_shot ticket_cus; terminal_fail "CUSmain did not reach the ticket: $(code_box hk_future_ticket)"; }
sleep 1
terminal_click --class CPushButton --text "卖出" --within hk_future_ticket
refused ticket_cus_refused
press_half 2
refused pad_cus_refused
sleep 1
[ "$(inserts)" -eq "$before" ] || terminal_fail "an order went out for CUSmain"
echo "CUSmain: 卖出 and the quick box said '$NOT_LISTED', nothing sent"

# The keyboard assistant opened empty (Ctrl held over the window), then HSI in the tool bar with
# Return: the choice closes it, and none stands over 交易 nor over 行情.
read -r px py pw ph _ < <(tree find --class CPanelQuoteOutline | head -n 1) || terminal_fail "no panel to type over"
xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
sleep 0.3
xdotool key ctrl+8
terminal_wait 10 bash -c "/usr/bin/python3 '$E2E_HERE/widget_tree.py' find --class CKeyBoardAssistant > /dev/null 2>&1" ||
  { terminal_shot assistant; terminal_fail "Ctrl+8 opened no keyboard assistant"; }
terminal_shot assistant_empty
toolbar HSI
terminal_wait 30 /usr/bin/python3 "$HERE/check_search.py" side 交易 > /dev/null || { terminal_shot hsi; terminal_fail "HSI did not bring 交易"; }
sleep 1
assistant_closed || { terminal_shot hsi_assistant; terminal_fail "a keyboard assistant stays over 交易 after HSI"; }
terminal_click --class QAbstractButton --text "行情"
terminal_wait 10 /usr/bin/python3 "$HERE/check_search.py" side 行情 > /dev/null || terminal_fail "no 行情"
sleep 1
assistant_closed || { terminal_shot hsi_assistant_quote; terminal_fail "a keyboard assistant stays over 行情 after HSI"; }
terminal_shot hsi_quote

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "HSImain and GCmain went out as their months, by the ticket and the quick box; CUSmain was refused"
