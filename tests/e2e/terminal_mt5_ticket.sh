#!/usr/bin/env bash
# The MT5 ticket in the real terminal: "交易", M3001 chosen in the account bar and unlocked on the
# panel's mask with the fixture trade password. In the ticket beside the tabs: EURUSD typed into
# 品种 and taken with Return, priced by the quote stand-in; " 0.3 " pasted into 交易量 is taken as
# 0.3 without a tip; 0.1 lots, 买入: the confirmation form
# shows the order (screenshots of the ticket and the form). A double click on 确定 makes the trade
# stand-in decode exactly one /mt5 ORDER_ACTION_ADD_REQ for M3001 with volume 1000 (protoc reads
# its bytes the same way); the answer and its 601-603 pushes show the result view and the new
# position in 持仓. 平仓 on position 600's row and OK in its dialog send one ORDER_ACTION_ADD_REQ
# naming position 600. USDJPY's position shows its open time, 09:45 of today in Hong Kong, on a
# machine in UTC. A buy of 1,000 lots, pasted grouped and sent as that number, past the free margin,
# is refused by the stand-in with 10019; the result view tells 委托失败! and 没有足够的钱款。, and
# 持仓 keeps its count. A pasted 1,00 in 交易量 is refused with a tip and leaves the last value.
# The pending kind's 期限 指定 shows its whole date beside the calendar button, at 1920 x 1080 and at
# 1366 x 768.
#   terminal_mt5_ticket.sh <bin folder>
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"
source "$HERE/terminal_trade_env.sh"
source "$HERE/terminal_ticket_env.sh"

ROW_PITCH=25

has_row() { grep -qF "\"$2\"" <<< "$(cells "$1")"; }
# What the fixture gives the rows this run checks: USDJPY's open price and time, and the buy limit
# that is modified (its number, side, volume and symbol).
read -r JPY_OPEN JPY_TIME LIMIT_NO LIMIT_LOTS LIMIT_SYMBOL LIMIT_DIGITS < <(/usr/bin/python3 - "$FIXTURES/trade_accounts.json" << 'PY'
import json, sys, datetime
d = json.load(open(sys.argv[1]))["mt5Replies"]
p = next(p for p in d["QueryPositionRsp"]["positions"] if p["symbol"] == "USDJPY")
# "@epoch HH:MM:SS": that time of today in Hong Kong, the server's exchange time whatever the
# machine's zone (UTC here); the pages tell it in Beijing time, the same clock.
clock = datetime.datetime.strptime(p["time_create"].split(" ", 1)[1], "%H:%M:%S").time()
beijing = datetime.timezone(datetime.timedelta(hours=8))
opened = datetime.datetime.combine(datetime.datetime.now(beijing).date(), clock)
o = next(o for o in d["QryClientOrderRsp"]["orders"] if o["type"] == 2)
print("{:,.{}f}".format(p["price_open"], p["digits"]), opened.strftime("%Y-%m-%d_%H:%M:%S"),
      o["order"], "%.2f" % (int(o["volume_intial"]) / 10000), o["symbol"], o["digits"])
PY
)
JPY_TIME=${JPY_TIME/_/ }
MODIFIED_PRICE=1.07
MODIFIED_TEXT=$(printf "%.${LIMIT_DIGITS}f" "$MODIFIED_PRICE")
mt5_count() { decoded mt5 "$1" | wc -l; }
mt5_count_is() { [ "$(mt5_count "$1")" = "$2" ]; }

terminal_start
terminal_login
open_trade
choose_account M3001 Down
tree wait 30 --object mt5_order_ticket > /dev/null || { terminal_shot mt5; terminal_fail "no MT5 ticket"; }
tree wait 20 --class QAbstractButton --text "解锁交易" --within mt5_order_ticket > /dev/null ||
  { terminal_shot locked; terminal_fail "the locked ticket shows no 解锁交易"; }

refuse_wrong_password mt5 LOGIN_REQ "密码错误"
unlock mt5 LOGIN_REQ client_acc_code M3001
xdotool mousemove 1919 1079
terminal_wait 40 tab_is "持仓" "持仓(2)" || { terminal_shot positions; terminal_fail "the positions tab reads $(tab_text 持仓)"; }
# USDJPY's position tells its open price and time, never 0.000 or 1970.
terminal_wait 30 cell_is CPostionMt5Page 601 3 "$JPY_OPEN" ||
  { terminal_shot positions; terminal_fail "601's open price reads '$(cell CPostionMt5Page 601 3)', not $JPY_OPEN"; }
cell_is CPostionMt5Page 601 11 "$JPY_TIME" || terminal_fail "601's time reads '$(cell CPostionMt5Page 601 11)', not $JPY_TIME"
echo "601: opened at $JPY_OPEN, $JPY_TIME"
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

# No volume: 买入 is refused with a message, no form and nothing sent.
fill_in mt5_order_ticket 交易量 0
xdotool key Tab
sleep 0.5
terminal_click --class QAbstractButton --text "买入" --within mt5_order_ticket
refused_volume() { tree find --text "请输入正确的交易量" > /dev/null 2>&1; }
terminal_wait 20 refused_volume || { terminal_shot no_volume; terminal_fail "no message for an order without volume"; }
terminal_shot no_volume
tree find --object trade_form_widget > /dev/null 2>&1 && terminal_fail "the form showed an order without volume"
xdotool key Return
sleep 1
has_decoded mt5 ORDER_ACTION_ADD_REQ && terminal_fail "an order without volume went to the stand-in"
# A pasted volume loses the spaces around it, as a typed one does: taken, and no tip.
paste_into mt5_order_ticket 交易量 " 0.3 "
[ "$(ticket_value mt5_order_ticket 交易量)" = "0.3" ] || { terminal_shot volume_paste; terminal_fail "交易量 reads [$(ticket_value mt5_order_ticket 交易量)] after a pasted ' 0.3 '"; }
[ "$(tips_on_screen)" = 0 ] || { terminal_shot volume_paste; terminal_fail "a pasted ' 0.3 ' was told: $(tips_on_screen) tips"; }
terminal_shot volume_pasted
fill_in mt5_order_ticket 交易量 0.15
# A second decimal of the lots is refused, and told where it was typed.
terminal_wait 5 tip_shown "仅支持小数点后1位" || { terminal_shot volume_cut; terminal_fail "no tip for a second decimal of 交易量"; }
[ "$(ticket_value mt5_order_ticket 交易量)" = "0.1" ] || terminal_fail "交易量 reads $(ticket_value mt5_order_ticket 交易量) after 0.15"
terminal_shot volume_cut_tip
xdotool key Tab
sleep 0.5
xdotool mousemove 1919 1079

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
# The fill's popup: an opening deal, told in Chinese.
fill_popup() { shows_text CGlobalMessageDialog "您的委托订单已成交"; }
terminal_wait 20 fill_popup || { terminal_shot fill; terminal_fail "no popup for the fill"; }
echo "fill popup: $(texts CGlobalMessageDialog | tr '\n' ' ')"
terminal_shot fill_popup
shows_text CGlobalMessageDialog "开仓" || terminal_fail "the fill popup does not say 开仓"
texts CGlobalMessageDialog | grep -qx "IN" && terminal_fail "the fill popup says IN"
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

# 挂单: 改单 on the fixture's buy limit, the new price in its dialog, OK and 确定: the card tells
# the whole order. The close's card goes first.
if tree find --object trade_back_data_widget > /dev/null 2>&1; then
  terminal_click --class QAbstractButton --within trade_back_data_widget
  sleep 1
fi
tab "挂单"
terminal_wait 30 has_row CPendingOrderMt5Page "$LIMIT_NO" || { terminal_shot pending; terminal_fail "挂单 does not list $LIMIT_NO"; }
sleep 1
row_index=$(cells CPendingOrderMt5Page | grep -nF "\"$LIMIT_NO\"" | cut -d: -f1 | awk 'NR == 1')
read -r qx qy qw qh < <(tree find --class CBaseHpfTablePanel --within CPendingOrderMt5Page | awk 'NR == 1' | cut -d' ' -f1-4)
read -r ox _ ow _ < <(header CPendingOrderMt5Page "操作")
xdotool mousemove $((ox + ow / 2 - ow / 5)) $((qy + 2 + (row_index - 1) * ROW_PITCH + ROW_PITCH / 2))
sleep 0.3
xdotool click 1
tree wait 30 --class CTradeModifyOrderDlg > /dev/null || { terminal_shot modify; terminal_fail "no modify dialog after 改单 on $LIMIT_NO"; }
sleep 1
fill_in CTradeModifyOrderDlg 价位 "$MODIFIED_PRICE"
xdotool key Tab
sleep 0.5
terminal_shot modify_dialog
terminal_click --class QAbstractButton --text "修改"
if tree wait 10 --object trade_form_widget > /dev/null 2>&1; then
  sleep 1
  terminal_shot modify_form
  terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
fi
terminal_wait 30 has_decoded mt5 ORDER_ACTION_MODIFY_REQ || { terminal_shot modified; terminal_fail "no ORDER_ACTION_MODIFY_REQ at the stand-in"; }
modify=$(requests mt5 ORDER_ACTION_MODIFY_REQ | awk 'NR == 1')
echo "modify decoded: $modify"
/usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])
sys.exit(0 if str(inner.get("order")) == sys.argv[2] and abs(float(inner.get("price_order", 0)) - float(sys.argv[3])) < 1e-9
         else "decoded %s" % inner)' "$modify" "$LIMIT_NO" "$MODIFIED_PRICE" || terminal_fail "the modify is not $LIMIT_NO at $MODIFIED_PRICE"
modify_card() { shows_text trade_back_data_widget "改单响应成功"; }
terminal_wait 30 modify_card || { terminal_shot modify_card; terminal_fail "no modify card: $(texts trade_back_data_widget | tr '\n' ' ')"; }
sleep 0.5
xdotool mousemove 1919 1079
terminal_shot modify_card
card=$(texts trade_back_data_widget)
echo "modify card: $(tr '\n' ' ' <<< "$card")"
for value in "$LIMIT_NO" "$LIMIT_SYMBOL" "买入限价" "挂单" "$LIMIT_LOTS" "$MODIFIED_TEXT"; do
  grep -qxF -- "$value" <<< "$card" || terminal_fail "the modify card does not show $value"
done
grep -qx "市价" <<< "$card" && terminal_fail "the modify card calls the pending order 市价"
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 0.5
# The ticket keeps nothing of the modified order, in either kind.
summary_kept() { grep -qF "#$LIMIT_NO" <<< "$(texts mt5_order_ticket)"; }
summary_kept && { terminal_shot ticket_after_modify; terminal_fail "the ticket shows the modified order: $(texts mt5_order_ticket | tr '\n' ' ')"; }
terminal_click --class QComboBox --text "市价" --within mt5_order_ticket
sleep 0.5
xdotool key Down
sleep 0.2
xdotool key Return
pending_kind() { tree find --class QAbstractButton --text "交易" --within mt5_order_ticket > /dev/null 2>&1; }
terminal_wait 10 pending_kind || { terminal_shot pending_kind; terminal_fail "the ticket shows no pending kind"; }
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot ticket_pending_after_modify
summary_kept && terminal_fail "the pending ticket shows the modified order: $(texts mt5_order_ticket | tr '\n' ' ')"
echo "ticket after the modify: $(texts mt5_order_ticket | tr '\n' ' ')"
# 期限 指定: its date shows whole, the last digit left of the calendar button, in the shipped
# layout and in a laptop's window of 1366 x 768.
date_whole() {
  tree dump | /usr/bin/python3 -c '
import json, re, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and "CSoftCalendarLineEdit" in [widget_tree.short(c) for c in n["classes"]] \
            and any(p.get("object") == "mt5_order_ticket" for p in n["parents"]):
        buttons = [c["rect"][0] for c in n.get("children", [])
                   if c.get("visible") and "QAbstractButton" in [widget_tree.short(k) for k in c["classes"]]]
        end, room = n.get("textEnd", 1 << 30), n.get("roomEnd", -1)
        print("%s ends at %s, its room at %s, the calendar button at %s" % (n.get("text"), end, room, buttons))
        whole = re.fullmatch(r"\d{4}-\d\d-\d\d", n.get("text", "")) is not None
        sys.exit(0 if whole and buttons and end <= room and end <= min(buttons) else 1)
sys.exit(1)' "$E2E_HERE"
}
terminal_click --class QComboBox --text "取消前有效" --within mt5_order_ticket
sleep 0.5
xdotool key Down
sleep 0.2
xdotool key Down
sleep 0.2
xdotool key Return
expiry_given() { tree find --class QComboBox --text "指定" --within mt5_order_ticket > /dev/null 2>&1; }
terminal_wait 10 expiry_given || { terminal_shot expiry; terminal_fail "期限 reads no 指定"; }
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot ticket_expiry_date
date_whole || { terminal_shot ticket_expiry_date; terminal_fail "the 期限 date is cut: $(date_whole)"; }
echo "期限 date, shipped layout: $(date_whole)"
main_id=$(xdotool search --onlyvisible --name "^Norva Pylon$" | head -n 1)
[ -n "$main_id" ] || terminal_fail "no main window to resize"
xdotool windowsize "$main_id" 1366 768
sleep 2
terminal_shot ticket_expiry_date_laptop
date_whole || { terminal_shot ticket_expiry_date_laptop; terminal_fail "the 期限 date is cut at 1366 x 768: $(date_whole)"; }
echo "期限 date, 1366 x 768: $(date_whole)"
xdotool windowsize "$main_id" 1920 1080
sleep 2
terminal_click --class QComboBox --text "指定" --within mt5_order_ticket
sleep 0.5
xdotool key Up
sleep 0.2
xdotool key Up
sleep 0.2
xdotool key Return
sleep 0.5
terminal_click --class QComboBox --text "挂单" --within mt5_order_ticket
sleep 0.5
xdotool key Up
sleep 0.2
xdotool key Return
terminal_wait 10 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class QAbstractButton --text 买入 --within mt5_order_ticket > /dev/null 2>&1" ||
  { terminal_shot market_kind; terminal_fail "the ticket did not go back to 市价"; }

# 100 lots of EURUSD, a margin far past the free margin: the stand-in answers 10019 as an MT5
# server does and nothing fills; the result view tells the failure and its text.
# The lots pasted grouped as the ticket writes them ("1,000") go out as that number; a pasted
# "1,00" is no number: the last good value stays, and is told.
open_positions=$(tab_text 持仓)
paste_into mt5_order_ticket 交易量 "1,000"
xdotool key Tab
sleep 0.5
[ "$(ticket_value mt5_order_ticket 交易量)" = "1000" ] || { terminal_shot grouped_volume; terminal_fail "交易量 reads $(ticket_value mt5_order_ticket 交易量) after a pasted 1,000"; }
[ "$(tips_on_screen)" = 0 ] || { terminal_shot grouped_volume; terminal_fail "a pasted 1,000 was told: $(tips_on_screen) tips"; }
paste_into mt5_order_ticket 交易量 "1,00"
xdotool key Tab
terminal_wait 5 tip_shown "请输入 0.0 到 10000000.0 之间的浮点数" || { terminal_shot no_number; terminal_fail "no tip for a pasted 1,00 in 交易量"; }
[ "$(ticket_value mt5_order_ticket 交易量)" = "1000" ] || terminal_fail "交易量 reads $(ticket_value mt5_order_ticket 交易量) after a pasted 1,00, not the last 1000"
terminal_shot no_number_tip
xdotool mousemove 1919 1079
refused_buy mt5_order_ticket mt5 ORDER_ACTION_ADD_REQ "委托失败!" "没有足够的钱款。"
big=$(decoded mt5 ORDER_ACTION_ADD_REQ | tail -n 1)
/usr/bin/python3 -c 'import json, sys; sys.exit(str(json.loads(sys.argv[1])["inner"].get("volume")) != "10000000")' "$big" ||
  terminal_fail "the last order sent is not 1,000 lots: $big"
[ "$(tab_text 持仓)" = "$open_positions" ] || terminal_fail "持仓 reads $(tab_text 持仓) after the refusal, not $open_positions"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "M3001 refused a wrong password as such, then unlocked; 601 showed its open price and time; an order without volume was refused unsent; 0.1 EURUSD bought through the form went to the trade stand-in once with volume 1000, the result view and 持仓(3) followed, 平仓 on 600 sent one close naming it; the fill popup said 开仓; $LIMIT_NO modified to $MODIFIED_TEXT showed its whole card"
