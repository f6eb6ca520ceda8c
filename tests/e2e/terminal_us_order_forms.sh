#!/usr/bin/env bash
# A US order's own terms on its forms, in the real terminal: 交易, S2001 unlocked, 美股 picked, TSLA
# typed into the stock ticket. The wheel turned over 价格 and 数量 while neither is taken leaves
# them as they were. 数量 typed 0.5 reads 0.5 and 买入 refuses it (数量仅支持整数) with no form and
# nothing sent. A limit buy of QTY at half the fixture's price (it crosses nothing and works) with
# 盘前交易 允许: 下单确认 reads 允许 and the trade stand-in decodes an add with EXTENDED_TRADING_Y.
# The trader then picks 不允许 for his next orders. 改单 on its row in 当前挂单: the ticket shows the
# order's 允许, 改单确认 reads 允许 and the stand-in decodes the update at the new price (the
# update has no pre-market field: the order keeps its own); back to a new order the ticket reads the trader's 不允许 again. 撤单 on the row:
# 订单撤销确认 reads 允许 at the new price, and the stand-in decodes the cancel.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing (New
# York's regular session).
#   terminal_us_order_forms.sh <bin folder>
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_ticket_env.sh"
source "$HERE/terminal_trade_env.sh"

CODE=TSLA
QTY=3
ROW_PITCH=25
# The instrument's name, a buy price at half its fixture price and the change's, both on its
# two-decimal US grid.
read -r NAME PRICE NEW_PRICE < <(/usr/bin/python3 -c '
import json, sys
i = next(i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == sys.argv[2])
half = round(i["price"] / 10 ** i["precision"] / 2, 2)
print(i["names"][0], "%.2f" % half, "%.2f" % (half - 0.5))' "$FIXTURES/broker.json" "$CODE")

# pre_market_checked: the 盘前交易 choice the stock ticket shows checked.
pre_market_checked() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n.get("checked") and n.get("text") in ("允许", "不允许") and \
            any(p.get("object") == "stock_ticket" for p in n["parents"]):
        print(n["text"])
        break' "$E2E_HERE"
}
pre_market_is() { [ "$(pre_market_checked)" = "$1" ]; }
# form_row CAPTION: the text the confirmation form shows after that row's caption.
form_row() {
  local shown
  shown=$(texts trade_form_widget)
  grep -x -A1 -m1 -E -- "$1[:：]?" <<< "$shown" | sed -n 2p
}
# form_reads TITLE PRICE PRE: the form is TITLE for CODE at PRICE and QTY, 盘前交易 PRE.
form_reads() {
  local shown
  shown=$(texts trade_form_widget | tr '\n' ' ')
  echo "form: $shown"
  shows_text trade_form_widget "$1" && form_names "$CODE" && [ "$(form_row 价格)" = "$2" ] &&
    [ "$(form_row 数量)" = "$QTY" ] && [ "$(form_row 盘前交易)" = "$3" ] ||
    { terminal_shot form; terminal_fail "the form is not $1 of $CODE at $2, $QTY, 盘前交易 $3: $shown"; }
}
# sent TYPE FIELD=VALUE...: the last TYPE the trade stand-in decoded under /stock holds those fields.
sent() {
  local type=$1
  shift
  requests stock "$type" | tail -n 1 | /usr/bin/python3 -c '
import json, sys
line = sys.stdin.read().strip()
got = json.loads(line) if line else {}
want = dict(arg.split("=", 1) for arg in sys.argv[1:])
sys.exit(0 if all(str(got.get(k)) == v for k, v in want.items()) else 1)' "$@"
}
count_is() { [ "$(requests stock "$1" | wc -l)" -eq "$2" ]; }
# order_action LEFT|RIGHT: a click on 改单 (left) or 撤单 (right) of CODE's row in 当前挂单.
order_action() {
  local row qx qy ox ow offset
  row=$(cells CPendingOrderStocksPage | /usr/bin/python3 -c '
import json, sys
rows = [json.loads(line) for line in sys.stdin.read().splitlines()]
print(next((i for i, r in enumerate(rows) if any(c.strip().startswith(sys.argv[1]) for c in r)), ""))' "$CODE")
  [ -n "$row" ] || terminal_fail "当前挂单 has no row of $CODE"
  read -r qx qy _ _ < <(tree find --class CBaseHpfTablePanel --within CPendingOrderStocksPage | awk 'NR == 1' | cut -d' ' -f1-4)
  read -r ox _ ow _ < <(header CPendingOrderStocksPage "操作")
  offset=$([ "$1" = left ] && echo $((-ow / 5)) || echo $((ow / 5)))
  xdotool mousemove $((ox + ow / 2 + offset)) $((qy + 2 + row * ROW_PITCH + ROW_PITCH / 2))
  sleep 0.3
  xdotool click 1
  sleep 0.5
  xdotool mousemove 1919 1079
}
close_card() {
  tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot card; terminal_fail "no result view"; }
  sleep 0.5
  terminal_click --class QAbstractButton --within trade_back_data_widget
  sleep 0.5
}

terminal_start
terminal_login
open_trade
choose_account S2001 Up
unlock stock CLIENT_AUTH_REQ client_acc_code S2001
us_picked() { [ "$(tree find --object order_param_combobox --within CAccountInfoStocksWidget | head -n 1 | cut -d' ' -f7-)" = 美股 ]; }
if ! us_picked; then
  terminal_click --object order_param_combobox --within CAccountInfoStocksWidget
  sleep 0.5
  xdotool key Down
  sleep 0.3
  xdotool key Return
  terminal_wait 10 us_picked || terminal_fail "the stock bar did not take 美股"
fi
code_typed stock_ticket "$CODE" "$NAME"
terminal_wait 20 pre_market_is 不允许 || pre_market_is 允许 || terminal_fail "the ticket shows no 盘前交易 for $CODE"

# The wheel over 价格 and 数量 neither of which is taken: both stay.
fill_in stock_ticket "价格" "$PRICE"
fill_in stock_ticket "数量" "$QTY"
# Tab from 数量 leaves both untaken.
xdotool key Tab
sleep 0.3
for caption in 价格 数量; do
  read -r x y w h _ < <(row_edit stock_ticket "$caption") || terminal_fail "no row $caption"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  for notch in 1 2 3; do
    xdotool click 5
    sleep 0.15
  done
done
sleep 0.5
terminal_shot wheel_passed
wheeled="$(ticket_value stock_ticket 价格) $(ticket_value stock_ticket 数量)"
[ "$wheeled" = "$PRICE $QTY" ] || terminal_fail "the wheel passing over 价格 and 数量 left them at $wheeled, not $PRICE $QTY"
echo "the wheel over the untaken 价格 and 数量: still $wheeled"

# Half a share: kept as typed, refused at 买入, nothing sent.
fill_in stock_ticket "数量" "0.5"
xdotool key Tab
sleep 0.3
[ "$(ticket_value stock_ticket 数量)" = "0.5" ] || terminal_fail "数量 typed 0.5 reads $(ticket_value stock_ticket 数量)"
terminal_click --class CPushButton --text "买入" --within stock_ticket
refused_half() { tree find --class CMessageBox > /dev/null 2>&1 && shows_text CMessageBox "数量仅支持整数"; }
terminal_wait 20 refused_half || { terminal_shot half; terminal_fail "买入 of 0.5 $CODE was not refused: $(texts CMessageBox | tr '\n' ' ')"; }
terminal_shot half_refused
tree find --object trade_form_widget > /dev/null 2>&1 && terminal_fail "a form offered 0.5 shares"
xdotool key Return
sleep 1
has_decoded stock ORDER_ACTION_ADD_REQ && terminal_fail "an order went out for 0.5 shares"
echo "0.5 shares: read 0.5, refused at 买入, nothing sent"

# Placed with 允许.
fill_in stock_ticket "数量" "$QTY"
xdotool key Tab
terminal_click --class QAbstractButton --text "允许" --within stock_ticket
terminal_wait 10 pre_market_is 允许 || terminal_fail "允许 did not take"
terminal_click --class CPushButton --text "买入" --within stock_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot place; terminal_fail "no 下单确认 after 买入"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot place_form
form_reads 下单确认 "$PRICE" 允许
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 count_is ORDER_ACTION_ADD_REQ 1 || terminal_fail "no ORDER_ACTION_ADD_REQ"
sent ORDER_ACTION_ADD_REQ product_code="$CODE" qty="$QTY" price="$(/usr/bin/python3 -c "print(float('$PRICE'))")" \
  extended_trading=EXTENDED_TRADING_Y || terminal_fail "the add is not the form's: $(requests stock ORDER_ACTION_ADD_REQ)"
echo "placed: $(requests stock ORDER_ACTION_ADD_REQ)"
close_card
# The trader's choice for his next orders.
terminal_click --class QAbstractButton --text "不允许" --within stock_ticket
terminal_wait 10 pre_market_is 不允许 || terminal_fail "不允许 did not take"

# 改单: the order's own 允许 on the ticket, the form and the update.
xdotool mousemove 1919 1079
tab "订单"
tab "当前挂单"
listed() { cells CPendingOrderStocksPage | grep -F "\"$CODE" > /dev/null; }
terminal_wait 30 listed || { terminal_shot pending; terminal_fail "当前挂单 does not list the $CODE order"; }
sleep 1
order_action left
modifying() { tree find --class CPushButton --text "修改" --within stock_ticket > /dev/null 2>&1; }
terminal_wait 20 modifying || { terminal_shot modify; terminal_fail "改单 left the ticket without 修改"; }
sleep 0.5
terminal_shot modify_ticket
[ "$(pre_market_checked)" = 允许 ] || terminal_fail "the 改单 ticket shows 盘前交易 $(pre_market_checked), the order's is 允许"
fill_in stock_ticket "价格" "$NEW_PRICE"
xdotool key Tab
sleep 0.3
terminal_click --class CPushButton --text "修改" --within stock_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot modify; terminal_fail "no 改单确认 after 修改"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot modify_form
form_reads 改单确认 "$NEW_PRICE" 允许
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 count_is ORDER_ACTION_UPDATE_REQ 1 || terminal_fail "no ORDER_ACTION_UPDATE_REQ"
sent ORDER_ACTION_UPDATE_REQ qty="$QTY" price="$(/usr/bin/python3 -c "print(float('$NEW_PRICE'))")" ||
  terminal_fail "the update is not the form's: $(requests stock ORDER_ACTION_UPDATE_REQ)"
echo "modified: $(requests stock ORDER_ACTION_UPDATE_REQ)"
close_card
terminal_wait 10 pre_market_is 不允许 || terminal_fail "back to a new order the ticket shows $(pre_market_checked), the trader's is 不允许"

# 撤单: 订单撤销确认 at the new price with the order's 允许.
repriced() { cells CPendingOrderStocksPage | grep -F "\"$CODE" | grep -F "$NEW_PRICE" > /dev/null; }
terminal_wait 30 repriced || { terminal_shot pending; terminal_fail "当前挂单 does not show $CODE at $NEW_PRICE"; }
order_action right
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot cancel; terminal_fail "no 订单撤销确认 after 撤单"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot cancel_form
form_reads 订单撤销确认 "$NEW_PRICE" 允许
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 count_is ORDER_ACTION_CANCEL_REQ 1 || terminal_fail "no ORDER_ACTION_CANCEL_REQ"
echo "cancelled: $(requests stock ORDER_ACTION_CANCEL_REQ)"
close_card

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "$CODE placed 允许 at $PRICE, modified to $NEW_PRICE and cancelled: every form and the update named 允许; the wheel and 0.5 changed nothing"
