#!/usr/bin/env bash
# The MT5 account across the trade link in the real terminal: "交易", M3001 chosen in the account
# bar and unlocked. In the ticket's pending kind a buy limit of EURUSD, 0.20 lots at 1.05000 (the
# stand-in's market is the fixture's 1.08250): the trade stand-in decodes OP_BUY_LIMIT, volume 2000,
# price 1.05 and keeps it working: 挂单(4) lists it as 买入限价 已下达, 持仓 keeps (2). 改单 to 1.06
# (the stand-in decodes the order and 1.06, the row and the ticket's line of the order show
# 1.06000), then 撤单 (the stand-in decodes the cancel of that order, 挂单(3), the line goes). The trade stand-in drops its link and fills the fixture's
# buy limit 700 while it is down: once it is back the stand-in reports /mt5 POSITION_REQ,
# CLIENT_ORDER_REQ, CLIENT_TRADE_REQ and CLIENT_BALANCE_REQ again, 挂单(2) no longer lists 700 and
# 持仓(3) lists its position 7000 as the fixture order tells it (买入, its lots, its price). Then
# the whole stack is killed and started again, its accounts as the fixture has them: the position
# query that follows lacks 7000, and 持仓(2) lists 600 买入 and 601 卖出 only. Screenshots of 挂单
# and 持仓 at each step.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_mt5_link.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"
source "$HERE/terminal_ticket_env.sh"

ROW_PITCH=25
has_row() { cells "$1" | grep -qF "\"$2\""; }
lacks_row() { ! has_row "$@"; }
row_of() { cells "$1" | grep -F "\"$2\"" | awk 'NR == 1'; }
# row_button PAGE KEY left|right: a click on that button of 操作 in the row holding KEY.
row_button() {
  local index qx qy ox ow shift
  index=$(cells "$1" | grep -nF "\"$2\"" | cut -d: -f1 | awk 'NR == 1')
  [ -n "$index" ] || terminal_fail "$1 lists no $2"
  read -r qx qy _ _ < <(tree find --class CBaseHpfTablePanel --within "$1" | awk 'NR == 1' | cut -d' ' -f1-4)
  read -r ox _ ow _ < <(header "$1" "操作")
  shift=$((ow / 5))
  [ "$3" = left ] && shift=$((-shift))
  xdotool mousemove $((ox + ow / 2 + shift)) $((qy + 2 + (index - 1) * ROW_PITCH + ROW_PITCH / 2))
  sleep 0.3
  xdotool click 1
  sleep 0.5
}
# The stand-in's /mt5 carriers of a type so far.
mt5_count() { decoded mt5 "$1" | wc -l; }
# Confirms the form on the panel's mask when the terminal shows one.
confirm_form() {
  if tree wait 10 --object trade_form_widget > /dev/null 2>&1; then
    sleep 1
    terminal_shot "form_$1"
    terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
  fi
}
close_card() {
  sleep 1
  if tree find --object trade_back_data_widget > /dev/null 2>&1; then
    terminal_click --class QAbstractButton --within trade_back_data_widget
    sleep 0.5
  fi
}

# The fixture's buy limit that fills in the gap, and its position as the stand-in opens it.
read -r FILL_NO FILL_LOTS FILL_PRICE < <(fixture '" ".join(next((o["order"], "%.2f" % (int(o["volume_intial"]) / 10000), "%.*f" % (o["digits"], o["price_order"])) for o in d["mt5Replies"]["QryClientOrderRsp"]["orders"] if o["type"] == 2 and o["symbol"] == "EURUSD"))')
FILL_POSITION="${FILL_NO}0"

# The stack comes back with the sessions it had.
terminal_start --quote-token "$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
terminal_login
open_trade
choose_account M3001 Down
tree wait 30 --object mt5_order_ticket > /dev/null || { terminal_shot mt5; terminal_fail "no MT5 ticket"; }
unlock mt5 LOGIN_REQ client_acc_code M3001
xdotool mousemove 1919 1079
terminal_wait 40 tab_is "持仓" "持仓(2)" || { terminal_shot positions; terminal_fail "the positions tab reads $(tab_text 持仓)"; }
terminal_wait 40 tab_is "挂单" "挂单(3)" || { terminal_shot orders; terminal_fail "the orders tab reads $(tab_text 挂单)"; }

# The ticket's pending kind, EURUSD, 买入限价 (the first of 方向), 1.05000 and 0.20 lots; 交易.
terminal_click --class CStockCodeLineEdit --within mt5_order_ticket
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 80 "EURUSD"
sleep 2
xdotool key Return
sleep 1
terminal_click --class QComboBox --text "市价" --within mt5_order_ticket
sleep 0.5
xdotool key Down
sleep 0.2
xdotool key Return
pending_kind() { tree find --class QAbstractButton --text "交易" --within mt5_order_ticket > /dev/null 2>&1; }
terminal_wait 10 pending_kind || { terminal_shot pending_kind; terminal_fail "the ticket shows no pending kind"; }
shows_text mt5_order_ticket "买入限价" || { terminal_shot direction; terminal_fail "方向 is not 买入限价: $(texts mt5_order_ticket | tr '\n' ' ')"; }
fill_in mt5_order_ticket 价位 1.05000
xdotool key Tab
sleep 0.3
fill_in mt5_order_ticket 交易量 0.2
xdotool key Tab
sleep 0.5
xdotool mousemove 1919 1079
terminal_shot ticket_buy_limit
terminal_click --class QAbstractButton --text "交易" --within mt5_order_ticket
confirm_form buy_limit
terminal_wait 30 has_decoded mt5 ORDER_ACTION_ADD_REQ || { terminal_shot placed; terminal_fail "no ORDER_ACTION_ADD_REQ at /mt5"; }
placed=$(requests mt5 ORDER_ACTION_ADD_REQ | tail -n 1)
echo "buy limit decoded: $placed"
/usr/bin/python3 -c '
import json, sys
r = json.loads(sys.argv[1])
ok = r.get("type") == "OP_BUY_LIMIT" and str(r.get("volume")) == "2000" and abs(float(r.get("price_order", 0)) - 1.05) < 1e-9 \
     and r.get("symbol") == "EURUSD" and r.get("client_acc_code") == "M3001"
sys.exit(0 if ok else "decoded %s" % r)' "$placed" || terminal_fail "the order sent is not a buy limit of 0.20 EURUSD at 1.05"
terminal_wait 30 tab_is "挂单" "挂单(4)" || { terminal_shot orders; terminal_fail "the orders tab reads $(tab_text 挂单) after the buy limit"; }
close_card
tab "挂单"
# The order's number: the row of 挂单 that no fixture order has.
LIMIT_NO=$(titled_rows CPendingOrderMt5Page | /usr/bin/python3 -c '
import json, sys
known = set(sys.argv[1:])
for line in sys.stdin:
    number = json.loads(line).get("订单号")
    if number and number not in known:
        print(number)
        break' 700 701 702)
[ -n "$LIMIT_NO" ] || terminal_fail "挂单 lists no new order: $(cells CPendingOrderMt5Page | tr '\n' ' ')"
row=$(row_of CPendingOrderMt5Page "$LIMIT_NO")
echo "挂单 row: $row"
for text in "买入限价" "1.05000" "0.20" "已下达"; do
  grep -qF "\"$text\"" <<< "$row" || terminal_fail "挂单 row $LIMIT_NO does not show $text: $row"
done
[ "$(tab_text 持仓)" = "持仓(2)" ] || terminal_fail "持仓 reads $(tab_text 持仓) after a buy limit below the market"
# The ticket's line names its order as it stands: placed, modified, then gone with it.
line_is() { texts mt5_order_ticket | grep -qxF -- "$1"; }
no_line() { ! texts mt5_order_ticket | grep -qF "#$LIMIT_NO"; }
terminal_wait 10 line_is "#$LIMIT_NO 买入限价 0.20 EURUSD 1.05000" ||
  { terminal_shot ticket_line; terminal_fail "the ticket's line is not the placed order: $(texts mt5_order_ticket | tr '\n' ' ')"; }
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot pending_buy_limit

# 改单: 1.06 in the dialog, 修改 and the form.
row_button CPendingOrderMt5Page "$LIMIT_NO" left
tree wait 30 --class CTradeModifyOrderDlg > /dev/null || { terminal_shot modify; terminal_fail "no modify dialog for $LIMIT_NO"; }
sleep 1
fill_in CTradeModifyOrderDlg 价位 1.06
xdotool key Tab
sleep 0.5
terminal_click --class QAbstractButton --text "修改"
confirm_form modify
terminal_wait 30 has_decoded mt5 ORDER_ACTION_MODIFY_REQ || { terminal_shot modified; terminal_fail "no ORDER_ACTION_MODIFY_REQ at /mt5"; }
modify=$(requests mt5 ORDER_ACTION_MODIFY_REQ | tail -n 1)
echo "modify decoded: $modify"
/usr/bin/python3 -c '
import json, sys
r = json.loads(sys.argv[1])
ok = str(r.get("order")) == sys.argv[2] and abs(float(r.get("price_order", 0)) - 1.06) < 1e-9 and r.get("type") == "OP_BUY_LIMIT"
sys.exit(0 if ok else "decoded %s" % r)' "$modify" "$LIMIT_NO" || terminal_fail "the modify is not $LIMIT_NO at 1.06"
close_card
modified() { row_of CPendingOrderMt5Page "$LIMIT_NO" | grep -qF '"1.06000"'; }
terminal_wait 20 modified || { terminal_shot modified; terminal_fail "挂单 row $LIMIT_NO reads $(row_of CPendingOrderMt5Page "$LIMIT_NO")"; }
row_of CPendingOrderMt5Page "$LIMIT_NO" | grep -qF '"买入限价"' || terminal_fail "the modified order is no 买入限价"
terminal_wait 10 line_is "#$LIMIT_NO 买入限价 0.20 EURUSD 1.06000" ||
  { terminal_shot ticket_line; terminal_fail "the ticket's line is not the modified order: $(texts mt5_order_ticket | tr '\n' ' ')"; }
echo "the ticket's line after the modify: #$LIMIT_NO 买入限价 0.20 EURUSD 1.06000"
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot pending_modified

# 撤单: the question, then the form.
row_button CPendingOrderMt5Page "$LIMIT_NO" right
tree wait 20 --class CMessageBox > /dev/null || { terminal_shot cancel; terminal_fail "no question after 撤单 on $LIMIT_NO"; }
sleep 0.5
terminal_shot cancel_question
terminal_click --class QAbstractButton --text "确定"
confirm_form cancel
terminal_wait 30 has_decoded mt5 ORDER_ACTION_CANCEL_REQ || { terminal_shot cancelled; terminal_fail "no ORDER_ACTION_CANCEL_REQ at /mt5"; }
cancel=$(requests mt5 ORDER_ACTION_CANCEL_REQ | tail -n 1)
echo "cancel decoded: $cancel"
/usr/bin/python3 -c 'import json, sys; r = json.loads(sys.argv[1]); sys.exit(0 if str(r.get("order")) == sys.argv[2] else "decoded %s" % r)' \
  "$cancel" "$LIMIT_NO" || terminal_fail "the cancel does not name $LIMIT_NO"
terminal_wait 30 tab_is "挂单" "挂单(3)" || { terminal_shot cancelled; terminal_fail "the orders tab reads $(tab_text 挂单) after the cancel"; }
close_card
terminal_wait 10 lacks_row CPendingOrderMt5Page "$LIMIT_NO" || terminal_fail "挂单 still lists $LIMIT_NO"
terminal_wait 10 no_line || terminal_fail "the ticket's line still names the cancelled $LIMIT_NO"

# The link drops; the fixture's buy limit fills while it is down.
before=$(mt5_count POSITION_REQ)
before_orders=$(mt5_count CLIENT_ORDER_REQ)
terminal_send trade '["drop"]'
terminal_send trade "[\"fill\",\"/mt5\",\"$FILL_NO\"]"
read_again() {
  [ "$(mt5_count POSITION_REQ)" -gt "$before" ] && [ "$(mt5_count CLIENT_ORDER_REQ)" -gt "$before_orders" ] &&
    [ -n "$(decoded mt5 CLIENT_BALANCE_REQ)" ] && [ -n "$(decoded mt5 CLIENT_TRADE_REQ)" ]
}
terminal_wait 40 read_again || terminal_fail "no /mt5 position and order queries after the link came back"
echo "/mt5 after the link came back: POSITION_REQ $before -> $(mt5_count POSITION_REQ), CLIENT_ORDER_REQ $before_orders -> $(mt5_count CLIENT_ORDER_REQ)"
terminal_wait 30 tab_is "持仓" "持仓(3)" || { terminal_shot positions; terminal_fail "the positions tab reads $(tab_text 持仓) after the link came back"; }
terminal_wait 30 tab_is "挂单" "挂单(2)" || { terminal_shot orders; terminal_fail "the orders tab reads $(tab_text 挂单) after the link came back"; }
terminal_wait 10 lacks_row CPendingOrderMt5Page "$FILL_NO" || terminal_fail "挂单 still lists the filled $FILL_NO"
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot pending_after_gap
tab "持仓"
terminal_wait 20 has_row CPostionMt5Page "$FILL_POSITION" || { terminal_shot positions; terminal_fail "持仓 lists no $FILL_POSITION"; }
row=$(row_titled CPostionMt5Page "$FILL_POSITION")
echo "持仓 row: $row"
/usr/bin/python3 -c '
import json, sys
row = json.loads(sys.argv[1])
want = {"交易品种": "EURUSD", "开仓价": sys.argv[3], "方向": "买入", "交易量": sys.argv[2]}
sys.exit(0 if all(row.get(k) == v for k, v in want.items()) else "row %s, not %s" % (row, want))' "$row" "$FILL_LOTS" "$FILL_PRICE" ||
  terminal_fail "持仓 row $FILL_POSITION is not the fill of $FILL_NO"
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot positions_after_gap

# The stack again, its accounts as the fixture has them: the next position query lacks the fill.
before=$(mt5_count POSITION_REQ)
kill -KILL "$STACK"
wait "$STACK" 2> /dev/null || true
terminal_wait 10 ports_free || terminal_fail "the stand-ins' ports are still taken"
gallery_run_stack || terminal_fail "the stack did not come up again"
asked_again() { [ "$(mt5_count POSITION_REQ)" -gt "$before" ]; }
terminal_wait 60 asked_again || terminal_fail "no /mt5 POSITION_REQ after the stack came back"
terminal_wait 30 tab_is "持仓" "持仓(2)" || { terminal_shot positions; terminal_fail "the positions tab reads $(tab_text 持仓) after the stack came back"; }
terminal_wait 10 lacks_row CPostionMt5Page "$FILL_POSITION" || terminal_fail "持仓 still lists $FILL_POSITION"
tree find --class CMessageBox > /dev/null 2>&1 && { terminal_shot restart_box; terminal_fail "a box after the stack came back"; }
for pair in 600=买入 601=卖出; do
  titled_is CPostionMt5Page "${pair%%=*}" 方向 "${pair#*=}" ||
    terminal_fail "position ${pair%%=*} reads $(titled CPostionMt5Page "${pair%%=*}" 方向), not ${pair#*=}"
done
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot positions_after_restart
echo "a buy limit below the market stayed working in 挂单 as 买入限价, was modified to 1.06 and cancelled; the link dropped while $FILL_NO filled: /mt5 was read again and 持仓 showed $FILL_POSITION 买入 $FILL_LOTS at $FILL_PRICE; the stack came back without it and 持仓 listed 600 买入 and 601 卖出 only"
