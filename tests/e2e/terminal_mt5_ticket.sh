#!/usr/bin/env bash
# The MT5 ticket in the real terminal: "交易", M3001 chosen in the account bar and unlocked on the
# panel's mask with the fixture trade password. In the ticket beside the tabs: EURUSD typed into
# 品种 and taken with Return, priced by the quote stand-in, 0.1 lots, 买入: the confirmation form
# shows the order (screenshots of the ticket and the form). A double click on 确定 makes the trade
# stand-in decode exactly one /mt5 ORDER_ACTION_ADD_REQ for M3001 with volume 1000 (protoc reads
# its bytes the same way); the answer and its 601-603 pushes show the result view and the new
# position in 持仓. 平仓 on position 600's row and OK in its dialog send one ORDER_ACTION_ADD_REQ
# naming position 600.
#   terminal_mt5_ticket.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"
source "$HERE/terminal_trade_env.sh"

ROW_PITCH=25

has_row() { cells "$1" | grep -qF "\"$2\""; }
mt5_count() { decoded mt5 "$1" | wc -l; }
mt5_count_is() { [ "$(mt5_count "$1")" = "$2" ]; }

terminal_start
terminal_login
open_trade
choose_account M3001 Down
tree wait 30 --object mt5_order_ticket > /dev/null || { terminal_shot mt5; terminal_fail "no MT5 ticket"; }
tree wait 20 --class QAbstractButton --text "解锁交易" --within mt5_order_ticket > /dev/null ||
  { terminal_shot locked; terminal_fail "the locked ticket shows no 解锁交易"; }

unlock mt5 LOGIN_REQ client_acc_code M3001
xdotool mousemove 1919 1079
terminal_wait 40 tab_is "持仓" "持仓(2)" || { terminal_shot positions; terminal_fail "the positions tab reads $(tab_text 持仓)"; }
terminal_wait 30 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class QAbstractButton --text 买入 --within mt5_order_ticket > /dev/null 2>&1" ||
  { terminal_shot ticket; terminal_fail "the ticket shows no 买入 after the login"; }

# 品种: EURUSD typed and taken with Return; the quote stand-in prices it.
terminal_click --class CStockCodeLineEdit --within mt5_order_ticket
sleep 0.5
xdotool type --delay 80 "EURUSD"
sleep 2
xdotool key Return
terminal_send quote-sub '{"cmd":"price","exchange":"FX","code":"EURUSD","last":110500}'
priced() { shows_text mt5_order_ticket "1.1050"; }
terminal_wait 30 priced || { terminal_shot code; terminal_fail "the ticket shows no EURUSD price: $(texts mt5_order_ticket | tr '\n' ' ')"; }
xdotool mousemove 1919 1079
sleep 1
terminal_shot ticket_eurusd
echo "ticket: $(texts mt5_order_ticket | tr '\n' ' ')"
for caption in 品种 类型 交易量 止损 止盈 成交类型; do
  shows_text mt5_order_ticket "$caption" || terminal_fail "the ticket shows no $caption"
done
shows_text mt5_order_ticket "0.10" || shows_text mt5_order_ticket "0.1" || terminal_fail "the ticket's volume is not 0.1"

# 买入: the form first (mt5quicklyorder unset), then a double click on 确定.
terminal_click --class QAbstractButton --text "买入" --within mt5_order_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot form; terminal_fail "no confirmation form after 买入"; }
sleep 1
xdotool mousemove 1919 1079
sleep 0.3
terminal_shot confirm_form
echo "form: $(texts trade_form_widget | tr '\n' ' ')"
shows_text trade_form_widget "EURUSD" || terminal_fail "the form does not show EURUSD"
read -r fx fy fw fh _ < <(tree find --class QAbstractButton --text "确定" --within trade_form_widget | awk 'NR == 1')
xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2))
sleep 0.2
xdotool click --repeat 2 --delay 80 1
terminal_wait 30 has_decoded mt5 ORDER_ACTION_ADD_REQ || { terminal_shot order; terminal_fail "the trade stand-in decoded no ORDER_ACTION_ADD_REQ"; }
sleep 3
count=$(mt5_count ORDER_ACTION_ADD_REQ)
order=$(decoded mt5 ORDER_ACTION_ADD_REQ | awk 'NR == 1')
echo "decoded ($count): $order"
[ "$count" -eq 1 ] || terminal_fail "$count ORDER_ACTION_ADD_REQ for one double click"
/usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])["inner"]
got = {k: str(inner.get(k)) for k in ("client_acc_code", "symbol", "volume", "type_fill")}
want = {"client_acc_code": "M3001", "symbol": "EURUSD", "volume": "1000", "type_fill": "ORDER_FILL_IOC"}
ok = got == want and inner.get("type", "OP_BUY") == "OP_BUY" and float(inner.get("price_order", 0)) > 1.1
sys.exit(0 if ok else "decoded %s" % inner)' "$order" || terminal_fail "ORDER_ACTION_ADD_REQ is not a 0.1 EURUSD buy at the ask"
hex=$(/usr/bin/python3 -c 'import json, sys; print(json.loads(sys.argv[1])["data"])' "$order")
decoded=$(/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]))' "$hex" |
  protoc -I"$HERE/../../proto/Trade/mt5" --decode=norva.mt5.OrderAddReq mt5_msg.proto)
echo "protoc: $(echo "$decoded" | tr '\n' ' ')"
for line in "volume: 1000" 'symbol: "EURUSD"' 'client_acc_code: "M3001"' "type_fill: ORDER_FILL_IOC"; do
  grep -qxF -- "$line" <<< "$decoded" || terminal_fail "protoc does not read '$line'"
done

# The answer and its pushes: the result view, and the new position in 持仓.
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot result; terminal_fail "no result view after the order"; }
sleep 0.5
xdotool mousemove 1919 1079
terminal_shot order_result
echo "result: $(texts trade_back_data_widget | tr '\n' ' ')"
shows_text trade_back_data_widget "EURUSD" || terminal_fail "the result view does not name EURUSD"
terminal_wait 30 tab_is "持仓" "持仓(3)" || { terminal_shot positions; terminal_fail "the positions tab reads $(tab_text 持仓) after the buy"; }
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1
new_position=$(cells CPostionMt5Page | grep -vF '"600"' | grep -vF '"601"' | awk 'NR == 1')
echo "positions: $(cells CPostionMt5Page | tr '\n' ' ')"
[ -n "$new_position" ] || terminal_fail "持仓 lists no position beside 600 and 601"
terminal_shot positions_after

# 平仓 on position 600's row: the right one of the two buttons in 操作, then OK in its dialog.
row_index=$(cells CPostionMt5Page | grep -nF '"600"' | cut -d: -f1 | awk 'NR == 1')
[ -n "$row_index" ] || terminal_fail "no row of position 600"
read -r qx qy qw qh < <(tree find --class CBaseHpfTablePanel --within CPostionMt5Page | awk 'NR == 1' | cut -d' ' -f1-4)
read -r ox _ ow _ < <(header CPostionMt5Page "操作")
xdotool mousemove $((ox + ow / 2 + ow / 5)) $((qy + 2 + (row_index - 1) * ROW_PITCH + ROW_PITCH / 2))
sleep 0.3
xdotool click 1
sleep 0.5
tree wait 30 --class CTradeCloseDlg > /dev/null || { terminal_shot close; terminal_fail "no close dialog after 平仓 on 600"; }
sleep 1
terminal_shot close_dialog
shows_text CTradeCloseDlg "600" || echo "close dialog: $(tree find --class CTradeCloseDlg)"
terminal_click --object mt5_ok
terminal_wait 30 mt5_count_is ORDER_ACTION_ADD_REQ 2 || { terminal_shot closed; terminal_fail "no second ORDER_ACTION_ADD_REQ after the close"; }
sleep 2
mt5_count_is ORDER_ACTION_ADD_REQ 2 || terminal_fail "$(mt5_count ORDER_ACTION_ADD_REQ) ORDER_ACTION_ADD_REQ after one close"
close=$(decoded mt5 ORDER_ACTION_ADD_REQ | awk 'NR == 2')
echo "close decoded: $close"
/usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])["inner"]
sys.exit(0 if str(inner.get("position")) == "600" and inner.get("symbol") == "EURUSD" else "decoded %s" % inner)' "$close" ||
  terminal_fail "the close does not name position 600"
xdotool mousemove 1919 1079
sleep 1
terminal_shot after_close

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "M3001 unlocked: 0.1 EURUSD bought through the form went to the trade stand-in once with volume 1000, the result view and 持仓(3) followed, 平仓 on 600 sent one close naming it"
