#!/usr/bin/env bash
# The futures ticket in the real terminal on the socket.io trade gateway: the copied configuration
# says is_connect_gts 0. From 行情, a dated HSI contract typed into the tool bar's code box and taken
# with Return brings the trade view with F1001 in the account bar and the contract in the ticket.
# F1001 unlocked there logs in at the socket.io stand-in (trade_gateway.js --serve), none at the
# OMS one; the stand-in told to keep orders working. A limit buy of 2 at a price, confirmed by a
# double click on 确定, reaches the socket.io stand-in exactly once as shown (decoded there and by
# protoc), the result view says "委托已经提交成功" and 当前挂单 lists it; a buy of 123,456,789 lots
# is refused there for want of margin and told as 委托失败！ 保证金不足; 撤单 on its row and 确定
# make the stand-in decode CANCEL_ORDER_REQ with that order_no, and its CANCELED push takes the
# row away and is told in the result view. Before it, 改单 on the row, a new price and 修改 send one
# MOD_ORDER_REQ: the cancel's result view then reads that price, never the one placed.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_future_socketio.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_future_env.sh"
search() { /usr/bin/python3 "$HERE/check_search.py" "$@"; }
PRICE=19810
NEW_PRICE=19790

export TERMINAL_SYSTEM_ITEMS="is_connect_gts=0"
terminal_start
grep -qF '<item name="is_connect_gts">0</item>' "$WORK/app/config/sys_config.xml" || terminal_fail "the copied configuration keeps is_connect_gts"
terminal_login
search side 行情 || terminal_fail "the shipped layout does not open on 行情"

# The tool bar's code box: the contract's line in its list, Return.
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 "$HSI_MONTH_CODE"
listed() { search list "$HSI_MONTH_CODE" > "$WORK/list.txt" 2>&1; }
terminal_wait 30 listed || { cat "$WORK/list.txt"; terminal_shot toolbar; terminal_fail "the tool bar's list does not offer $HSI_MONTH_CODE"; }
cat "$WORK/list.txt"
terminal_shot toolbar_list
xdotool key Return
terminal_wait 30 search side 交易 || { terminal_shot typed; terminal_fail "the typed code did not bring the trade view"; }
is_futures() { [ "$(current_account)" = F1001 ]; }
terminal_wait 30 is_futures || { terminal_shot typed; terminal_fail "the account bar shows $(current_account), not F1001"; }
terminal_wait 40 futures_panel_shown || { terminal_shot typed; terminal_fail "no futures panel with its ticket for the typed contract"; }
contract_chosen() { shows_text hk_future_ticket "恒指"; }
terminal_wait 30 contract_chosen || { terminal_shot typed; terminal_fail "the ticket took no HSI contract: $(texts hk_future_ticket | tr '\n' ' ')"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot typed_contract
echo "ticket after the typed code: $(texts hk_future_ticket | tr '\n' ' ')"

# The login goes to the socket.io stand-in, as every order after it.
unlock_futures trade
has_cmd oms LOGIN_REQ && terminal_fail "the OMS stand-in was asked to log in with is_connect_gts 0"
terminal_send trade '["orders", "queued"]'
xdotool mousemove 1919 1079
tab "订单"
tab "当前挂单"
terminal_wait 30 rows_are CPendingOrderPage "$FIXTURE_WORKING" ||
  { terminal_shot pending; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows, not $FIXTURE_WORKING"; }
terminal_wait 30 contract_chosen || { terminal_shot ticket; terminal_fail "the ticket lost the contract at the login: $(texts hk_future_ticket | tr '\n' ' ')"; }

buy_to_form "$PRICE" 2 confirm_form
shows_text trade_form_widget "$PRICE" || terminal_fail "the form does not show the price $PRICE"
confirm_twice
check_insert trade "$PRICE"
has_cmd oms INSERT_ORDER_REQ && terminal_fail "the order went to the OMS stand-in too"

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
echo "当前挂单:"
echo "$pending"
row=$(grep -nF '"FO-1"' <<< "$pending" | cut -d: -f1 || true)
[ -n "$row" ] || terminal_fail "no FO-1 among the working orders"
/usr/bin/python3 - "$(row_titled CPendingOrderPage FO-1)" "$PRICE" << 'PY' || terminal_fail "FO-1 is not a working buy at $PRICE"
import json, sys
row = json.loads(sys.argv[1])
assert (row.get("买卖方向"), row.get("订单类型"), row.get("委托价格")) == ("买入", "限价单", sys.argv[2]), row
PY
# 123,456,789 lots: the socket.io stand-in refuses it for want of margin (1001, 保证金不足).
refused_order trade 123456789 "$((FIXTURE_WORKING + 1))"

# 改单 on FO-1: a new price, 修改 and 确定 send one MOD_ORDER_REQ to the socket.io stand-in.
click_action FO-1 left
terminal_wait 30 shows_text hk_future_ticket "改单中" || { terminal_shot modify; terminal_fail "the ticket is not modifying FO-1"; }
fill_row "价格" "$NEW_PRICE"
xdotool key Tab
sleep 0.5
terminal_click --class QAbstractButton --text "修改" --within hk_future_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot modify_form; terminal_fail "no confirmation form after 修改"; }
sleep 0.5
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_cmd trade MOD_ORDER_REQ || { terminal_shot modify; terminal_fail "no MOD_ORDER_REQ at the socket.io stand-in"; }
echo "decoded: $(gateway_cmds trade MOD_ORDER_REQ)"
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot modify_result; terminal_fail "no result view after the modify"; }
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1
repriced() { [[ $(row_of CPendingOrderPage FO-1) == *"\"$NEW_PRICE\""* ]]; }
terminal_wait 30 repriced || { terminal_shot modified; terminal_fail "当前挂单 shows FO-1 as $(row_of CPendingOrderPage FO-1)"; }
row=$(cells CPendingOrderPage | grep -nF '"FO-1"' | cut -d: -f1 || true)
[ -n "$row" ] || terminal_fail "no FO-1 among the working orders after its modify"

# The ticket folded away (its hide button at the top right) leaves the table its whole width.
read -r kx ky kw _ < <(tree find --class COderParamPanelHKFutureLogined | awk 'NR == 1' | cut -d' ' -f1-4)
if [ -n "${kw:-}" ]; then
  xdotool mousemove $((kx + kw - 28)) $((ky + 28))
  sleep 0.3
  xdotool click 1
  sleep 1
  terminal_wait 20 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class COderParamPanelHKFutureLogined > /dev/null 2>&1" ||
    { terminal_shot ticket; terminal_fail "the ticket stayed after its hide button"; }
fi
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot pending_orders
# 撤单: the right one of the two buttons in the 操作 cell of FO-1's row.
read -r qx qy qw qh < <(tree find --class CBaseHpfTablePanel --within CPendingOrderPage | awk 'NR == 1' | cut -d' ' -f1-4)
read -r ox _ ow _ < <(header CPendingOrderPage "操作")
[ -n "${ow:-}" ] || terminal_fail "no 操作 column in 当前挂单"
xdotool mousemove $((ox + ow / 2 + ow / 5)) $((qy + 2 + (row - 1) * ROW_PITCH + ROW_PITCH / 2))
sleep 0.3
xdotool click 1
sleep 0.5
xdotool mousemove 1919 1079
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot cancel; terminal_fail "no confirmation form after 撤单"; }
sleep 0.5
terminal_shot cancel_form
echo "cancel form: $(texts trade_form_widget | tr '\n' ' ')"
has_cmd trade CANCEL_ORDER_REQ && terminal_fail "CANCEL_ORDER_REQ went before 确定"
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_cmd trade CANCEL_ORDER_REQ || { terminal_shot cancel; terminal_fail "no CANCEL_ORDER_REQ at the socket.io stand-in"; }
cancel=$(gateway_cmds trade CANCEL_ORDER_REQ)
echo "decoded: $cancel"
[ "$(wc -l <<< "$cancel")" -eq 1 ] || terminal_fail "more than one CANCEL_ORDER_REQ"
/usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])["inner"]
sys.exit(0 if inner.get("order_no") == "FO-1" and inner.get("account") == "F1001" else "cancelled %s" % inner)' "$cancel" ||
  terminal_fail "the cancel was not F1001's FO-1"
has_cmd oms CANCEL_ORDER_REQ && terminal_fail "the cancel went to the OMS stand-in too"
gone() { rows_are CPendingOrderPage "$FIXTURE_WORKING" && ! cells CPendingOrderPage | grep -qF '"FO-1"'; }
terminal_wait 30 gone || { terminal_shot cancelled; terminal_fail "FO-1 stayed in 当前挂单 after its CANCELED push"; }
# The pushed order in the result view: what was cancelled.
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot cancel_result; terminal_fail "no result view after the cancel"; }
cancel_told() {
  local card
  card=$(texts trade_back_data_widget)
  grep -qxF "撤单响应成功" <<< "$card" && grep -qxF "$HSI_MONTH_CODE" <<< "$card" && grep -qxF "$NEW_PRICE" <<< "$card" &&
    grep -qxF "2" <<< "$card" && ! grep -qxF "$PRICE" <<< "$card"
}
terminal_wait 20 cancel_told || { terminal_shot cancel_result; terminal_fail "the cancel's result view says $(texts trade_back_data_widget | tr '\n' ' ')"; }
sleep 0.5
terminal_shot cancel_result
echo "cancel result: $(texts trade_back_data_widget | tr '\n' ' ')"
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1
xdotool mousemove 1919 1079
terminal_shot cancelled

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "is_connect_gts 0: $HSI_MONTH_CODE from the tool bar in the ticket, F1001 logged in, its limit buy of 2 at $PRICE, its modify to $NEW_PRICE and the cancel of FO-1 went to the socket.io stand-in only, and the CANCELED push took the row away, told at $NEW_PRICE"
