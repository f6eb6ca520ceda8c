#!/usr/bin/env bash
# The MT5 ticket in the real terminal: "交易", M3001 chosen in the account bar and unlocked on the
# panel's mask with the fixture trade password. In the ticket beside the tabs: EURUSD typed into
# 品种 and taken with Return, priced by the quote stand-in; " 0.3 " pasted into 交易量 is taken as
# 0.3 without a tip; 0.15 stays as typed and 买入 refuses it by name; 0.1 lots with 止损 and 止盈
# on either side of the bid, 买入: the confirmation form
# shows the order (screenshots of the ticket and the form). A double click on 确定 makes the trade
# stand-in decode exactly one /mt5 ORDER_ACTION_ADD_REQ for M3001 with volume 1000 and those stops
# (protoc reads its bytes the same way); the answer and its 601-603 pushes show the result view, the
# fill popup with the stops and the new position in 持仓, and 当日成交 lists the deal with its
# stops. 平仓 on position 600's row and OK in its dialog send one ORDER_ACTION_ADD_REQ
# naming position 600 at the bid the dialog shows, its card the price the stand-in dealt at (its
# market held a little below); 1,000 pasted into its 交易量 is told with the 0.57 it holds and its button
# names the profit of those 0.57 at the bid. USDJPY's position shows its open time, 09:45 of
# today in Hong Kong, on a machine in UTC. A buy with 止损 over the bid and 止盈 under it is refused
# by the stand-in with 10016: the result view tells 委托失败! and 错误止损水平或价格。, and 持仓 keeps
# its count. A buy of 1,000 lots, pasted grouped and sent as that
# number, past the free margin, is refused by the stand-in with 10019; the result view tells
# 委托失败! and 没有足够的钱款。, and 持仓 keeps its count. A pasted 1,00 in 交易量 stays as pasted,
# told by a tip naming the least volume; 交易量 emptied stays empty and 买入 says
# 请输入交易量 with nothing sent.
# The run is in UTC at an hour when Beijing already has the next day (the terminal and the
# stand-ins on one faketime clock there). 改单 of the fixture's buy limit: 价位 0 leaves 修改
# disabled; 期限 指定 offers Beijing's today and its next minute; the calendar does not take
# Beijing's day before (the machine's today) and takes the next; that day typed into the date
# leaves 修改 disabled, its hint telling the expiry's rule; the new price with the next day goes
# out as its Beijing instant and the card tells it. 改单 again, 当天 then 指定 at Beijing's first
# minute ahead, and 改单确认 left open past it: 确定 tells the rule and sends nothing.
# The pending kind's 期限 指定 shows its whole date beside the calendar button, at 1920 x 1080 and at
# 1366 x 768. A sell limit under the Bid held by the quote stand-in is refused at 交易 with the
# bound it must keep (the Bid and the fixture's stop level) and nothing is sent.
#   terminal_mt5_ticket.sh <bin folder>
set -euo pipefail
export TZ=UTC
# Its clock: pinned at Wednesday 02:00 in Beijing (Tuesday 18:00 UTC), the run and all it starts.
TERMINAL_CLOCK="Wed 02:00"
source "$(dirname "$0")/terminal_clock.sh"
terminal_clock_pin "$0" "$@"
# On that clock already: no hours to add to the run's own now.
SHIFT_HOURS=0
# beijing [FORMAT [DAYS]]: the run's Beijing time (DAYS added) in strftime's FORMAT (a date).
beijing() {
  /usr/bin/python3 -c 'import datetime, sys
now = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=int(sys.argv[1]) + 8)
print((now + datetime.timedelta(days=int(sys.argv[3]))).strftime(sys.argv[2]))' "$SHIFT_HOURS" "${1:-%Y-%m-%d}" "${2:-0}"
}
MACHINE_DAY=$(date -u -d "$SHIFT_HOURS hours" +%F)
[ "$(beijing)" != "$MACHINE_DAY" ] || { echo "FAILED: the run's clock is Beijing's day"; exit 1; }
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"
source "$HERE/terminal_ticket_env.sh"

ROW_PITCH=25

has_row() { grep -qF "\"$2\"" <<< "$(cells "$1")"; }
# What the fixture gives the rows this run checks: USDJPY's open price and time, and the buy limit
# that is modified (its number, side, volume and symbol).
read -r JPY_OPEN JPY_TIME LIMIT_NO LIMIT_LOTS LIMIT_SYMBOL LIMIT_DIGITS < <(/usr/bin/python3 - "$FIXTURES/trade_accounts.json" "$SHIFT_HOURS" << 'PY'
import json, sys, datetime
d = json.load(open(sys.argv[1]))["mt5Replies"]
p = next(p for p in d["QueryPositionRsp"]["positions"] if p["symbol"] == "USDJPY")
# "@epoch HH:MM:SS": that time of today in Hong Kong, the server's exchange time whatever the
# machine's zone (UTC here); the pages tell it in Beijing time, the same clock.
clock = datetime.datetime.strptime(p["time_create"].split(" ", 1)[1], "%H:%M:%S").time()
beijing = datetime.timezone(datetime.timedelta(hours=8))
now = datetime.datetime.now(beijing) + datetime.timedelta(hours=int(sys.argv[2]))
opened = datetime.datetime.combine(now.date(), clock)
o = next(o for o in d["QryClientOrderRsp"]["orders"] if o["type"] == 2)
print("{:,.{}f}".format(p["price_open"], p["digits"]), opened.strftime("%Y-%m-%d_%H:%M:%S"),
      o["order"], "%.2f" % (int(o["volume_intial"]) / 10000), o["symbol"], o["digits"])
PY
)
JPY_TIME=${JPY_TIME/_/ }
MODIFIED_PRICE=1.07
EXPIRY_RULE=过期时间必须晚于当前时间
MODIFIED_TEXT=$(printf "%.${LIMIT_DIGITS}f" "$MODIFIED_PRICE")
mt5_count() { decoded mt5 "$1" | wc -l; }
mt5_count_is() { [ "$(mt5_count "$1")" = "$2" ]; }
# in_modify CLASS [TEXT]: "x y w h enabled text" of the first visible widget of that class (and
# text) in the modify dialog; 1 when there is none.
in_modify() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if not n.get("visible") or not any(widget_tree.short(p.get("class", "")) == "CTradeModifyOrderDlg" for p in n["parents"]):
        continue
    if sys.argv[2] not in [widget_tree.short(c) for c in n["classes"]]:
        continue
    if len(sys.argv) > 3 and n.get("text", "") != sys.argv[3]:
        continue
    print(*n["rect"], 1 if n.get("enabled") else 0, n.get("text", ""))
    sys.exit(0)
sys.exit(1)' "$E2E_HERE" "$@"
}
modify_enabled() { [ "$(in_modify QAbstractButton 修改 | cut -d' ' -f5)" = 1 ]; }
expiry_date() { in_modify CSoftCalendarLineEdit | cut -d' ' -f6-; }
expiry_time() { in_modify CSoftTimeLineEdit | cut -d' ' -f6-; }
expiry_date_is() { [ "$(expiry_date | cut -c1-10)" = "$1" ]; }
# modify_limit SHOT: 挂单, then 改单 in the row of the fixture's buy limit: its modify dialog (SHOT
# when it does not come).
modify_limit() {
  tab "挂单"
  terminal_wait 30 has_row CPendingOrderMt5Page "$LIMIT_NO" || { terminal_shot "$1"; terminal_fail "挂单 does not list $LIMIT_NO"; }
  sleep 1
  local row_index qy ox ow
  row_index=$(cells CPendingOrderMt5Page | grep -nF "\"$LIMIT_NO\"" | cut -d: -f1 | awk 'NR == 1')
  read -r _ qy _ _ < <(tree find --class CBaseHpfTablePanel --within CPendingOrderMt5Page | awk 'NR == 1' | cut -d' ' -f1-4)
  read -r ox _ ow _ < <(header CPendingOrderMt5Page "操作")
  xdotool mousemove $((ox + ow / 2 - ow / 5)) $((qy + 2 + (row_index - 1) * ROW_PITCH + ROW_PITCH / 2))
  sleep 0.3
  xdotool click 1
  tree wait 30 --class CTradeModifyOrderDlg > /dev/null || { terminal_shot "$1"; terminal_fail "no modify dialog after 改单 on $LIMIT_NO"; }
  sleep 1
}
# calendar_day DATE: the middle of that day's cell in the open calendar pad (Monday first, a
# header row of day names, a month whose first falls on a Monday opens on the week before).
calendar_day() {
  tree dump | /usr/bin/python3 -c '
import datetime, json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
views = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
         and "QTableView" in [widget_tree.short(c) for c in n["classes"]]
         and any(widget_tree.short(p.get("class", "")) == "CSoftCalendarWidget" for p in n["parents"])]
if not views:
    sys.exit(1)
x, y, w, h = views[0]["rect"]
shown = datetime.date.fromisoformat(sys.argv[2])
day = datetime.date.fromisoformat(sys.argv[3])
first = shown.replace(day=1)
column = first.weekday()
start = first - datetime.timedelta(days=column + (7 if column == 0 else 0))
index = (day - start).days
if not 0 <= index < 42:
    sys.exit(1)
print(int(x + (index % 7 + 0.5) * w / 7), int(y + (index // 7 + 1.5) * h / 7))' "$E2E_HERE" "$1" "$2"
}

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
terminal_wait 30 titled_is CPostionMt5Page 601 开仓价 "$JPY_OPEN" ||
  { terminal_shot positions; terminal_fail "601's open price reads '$(titled CPostionMt5Page 601 开仓价)', not $JPY_OPEN"; }
titled_is CPostionMt5Page 601 时间 "$JPY_TIME" || terminal_fail "601's time reads '$(titled CPostionMt5Page 601 时间)', not $JPY_TIME"
echo "601: opened at $JPY_OPEN, $JPY_TIME"
terminal_wait 30 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class QAbstractButton --text 买入 --within mt5_order_ticket > /dev/null 2>&1" ||
  { terminal_shot ticket; terminal_fail "the ticket shows no 买入 after the login"; }

# 品种: EURUSD typed and taken with Return; the quote stand-in prices it.
terminal_click --class CStockCodeLineEdit --within mt5_order_ticket
sleep 0.5
xdotool key ctrl+a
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
# 交易量 emptied stays empty: 买入 says so by its name, with no form and nothing sent.
read -r vx vy vw vh _ < <(row_edit mt5_order_ticket 交易量) || terminal_fail "no ticket row 交易量"
terminal_click_select "$vx" "$vy" "$vw" "$vh"
xdotool key BackSpace Tab
sleep 0.5
[ -z "$(ticket_value mt5_order_ticket 交易量)" ] || terminal_fail "an emptied 交易量 reads $(ticket_value mt5_order_ticket 交易量)"
terminal_click --class QAbstractButton --text "买入" --within mt5_order_ticket
emptied_volume() { tree find --text "请输入交易量" > /dev/null 2>&1; }
terminal_wait 20 emptied_volume || { terminal_shot volume_emptied; terminal_fail "no word for 买入 with 交易量 emptied"; }
terminal_shot volume_emptied
tree find --object trade_form_widget > /dev/null 2>&1 && terminal_fail "the form showed an order with 交易量 emptied"
xdotool key Return
sleep 1
has_decoded mt5 ORDER_ACTION_ADD_REQ && terminal_fail "an order with 交易量 emptied went to the stand-in"
# A pasted volume loses the spaces around it, as a typed one does: taken, and no tip.
paste_into mt5_order_ticket 交易量 " 0.3 "
[ "$(ticket_value mt5_order_ticket 交易量)" = "0.3" ] || { terminal_shot volume_paste; terminal_fail "交易量 reads [$(ticket_value mt5_order_ticket 交易量)] after a pasted ' 0.3 '"; }
[ "$(tips_on_screen)" = 0 ] || { terminal_shot volume_paste; terminal_fail "a pasted ' 0.3 ' was told: $(tips_on_screen) tips"; }
terminal_shot volume_pasted
fill_in mt5_order_ticket 交易量 0.15
# A second decimal of the lots stays as typed (cut, it would be another volume), told where it
# was typed; 买入 refuses it by name and sends nothing.
terminal_wait 5 tip_shown "仅支持小数点后1位" || { terminal_shot volume_cut; terminal_fail "no tip for a second decimal of 交易量"; }
[ "$(ticket_value mt5_order_ticket 交易量)" = "0.15" ] || terminal_fail "交易量 reads $(ticket_value mt5_order_ticket 交易量) after 0.15"
terminal_shot volume_cut_tip
xdotool key Tab
sleep 0.5
terminal_click --class QAbstractButton --text "买入" --within mt5_order_ticket
refused_decimals() { tree find --text "交易量仅支持小数点后1位" > /dev/null 2>&1; }
terminal_wait 20 refused_decimals || { terminal_shot volume_decimals; terminal_fail "no word for 买入 with 0.15 in 交易量"; }
terminal_shot volume_decimals_refused
tree find --object trade_form_widget > /dev/null 2>&1 && terminal_fail "the form showed an order of 0.15 lots"
xdotool key Return
sleep 1
has_decoded mt5 ORDER_ACTION_ADD_REQ && terminal_fail "an order of 0.15 lots went to the stand-in"
fill_in mt5_order_ticket 交易量 0.1
xdotool key Tab
sleep 0.5
xdotool mousemove 1919 1079

# Stops on either side of the bid held at 1.10500, past the symbol's stop level: the deal and its
# popup tell them.
STOP_LOSS=1.09500
TAKE_PROFIT=1.11500
fill_in mt5_order_ticket 止损 "$STOP_LOSS"
xdotool key Tab
fill_in mt5_order_ticket 止盈 "$TAKE_PROFIT"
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
got = {k: str(inner.get(k)) for k in ("client_acc_code", "symbol", "volume", "type_fill", "price_sl", "price_tp")}
want = {"client_acc_code": "M3001", "symbol": "EURUSD", "volume": "1000", "type_fill": "ORDER_FILL_IOC",
        "price_sl": str(float(sys.argv[2])), "price_tp": str(float(sys.argv[3]))}
ok = got == want and inner.get("type", "OP_BUY") == "OP_BUY" and float(inner.get("price_order", 0)) > 1.1
sys.exit(0 if ok else "decoded %s" % inner)' "$order" "$STOP_LOSS" "$TAKE_PROFIT" ||
  terminal_fail "ORDER_ACTION_ADD_REQ is not a 0.1 EURUSD buy at the ask with its stops"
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
for stop in "$STOP_LOSS" "$TAKE_PROFIT"; do
  texts CGlobalMessageDialog | grep -qxF "$stop" || terminal_fail "the fill popup does not tell the stop $stop"
done
terminal_wait 30 tab_is "持仓" "持仓(3)" || { terminal_shot positions; terminal_fail "the positions tab reads $(tab_text 持仓) after the buy"; }
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1
new_position=$(cells CPostionMt5Page | grep -vF '"600"' | grep -vF '"601"' | awk 'NR == 1')
echo "positions: $(cells CPostionMt5Page | tr '\n' ' ')"
[ -n "$new_position" ] || terminal_fail "持仓 lists no position beside 600 and 601"
terminal_shot positions_after
# 当日成交 lists the deal with the stops it opened with.
tab "当日成交"
bought_stops() {
  titled_rows CTodayDealMt5Page | /usr/bin/python3 -c '
import json, sys
for line in sys.stdin:
    row = json.loads(line)
    if row.get("开仓单号") not in ("600", "601") and row.get("交易品种") == "EURUSD":
        print(row.get("止损", ""), row.get("止盈", ""))
        break'
}
stops_listed() { [ "$(bought_stops)" = "$STOP_LOSS $TAKE_PROFIT" ]; }
terminal_wait 30 stops_listed || { terminal_shot deal_stops; terminal_fail "当日成交 lists the buy with stops '$(bought_stops)', not $STOP_LOSS $TAKE_PROFIT"; }
echo "当日成交: the buy with 止损 and 止盈 $(bought_stops)"
tab "持仓"
sleep 1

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
# More than 600 holds, pasted: told with the volume it holds, 平仓 disabled, and the button names
# the profit of the whole position at the bid of 1.10500, from the fixture.
read -r HELD_LOTS HELD_BUTTON < <(/usr/bin/python3 -c '
import json, sys
p = next(p for p in json.load(open(sys.argv[1]))["mt5Replies"]["QueryPositionRsp"]["positions"] if p["position"] == "600")
lots = int(p["volume"]) / 10000
print("%.2f" % lots, "平仓/当前盈利(%.2f)" % round((1.105 - p["price_open"]) * lots * p["rate_profit"] * p["contract_size"], 2))' "$FIXTURES/trade_accounts.json")
close_button() { in_close QAbstractButton | cut -d' ' -f5-; }
in_close() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n.get("object") == "mt5_ok" and any(widget_tree.short(p.get("class", "")) == "CTradeCloseDlg" for p in n["parents"]):
        print(*n["rect"], 1 if n.get("enabled") else 0, n.get("text", ""))
        sys.exit(0)
sys.exit(1)' "$E2E_HERE"
}
held_told() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
sys.exit(0 if any(n.get("visible") and " 到 %s " % sys.argv[2] in n.get("text", "") and any(
    widget_tree.short(p.get("class", "")) == "CMessageTip" for p in n["parents"]) for n in widget_tree.walk(json.load(sys.stdin))) else 1)' "$E2E_HERE" "$1"
}
paste_into CTradeCloseDlg "   交易量" "1,000"
xdotool key Tab
terminal_wait 5 held_told "$HELD_LOTS" || { terminal_shot close_too_much; terminal_fail "1,000 lots of a $HELD_LOTS position are not told: $(tips_on_screen) tips"; }
terminal_shot close_too_much
echo "close of 1,000: $(close_button)"
[ "$(close_button)" = "0 $HELD_BUTTON" ] || terminal_fail "the close of 1,000 shows '$(close_button)', not a disabled $HELD_BUTTON"
paste_into CTradeCloseDlg "   交易量" "$HELD_LOTS"
xdotool key Tab
sleep 0.5
[ "$(close_button)" = "1 $HELD_BUTTON" ] || terminal_fail "the close of $HELD_LOTS shows '$(close_button)', not $HELD_BUTTON"
# The stand-in's market a little below the bid the dialog shows: the close asks the dialog's bid
# and its card tells the price it dealt at.
DEALT=1.10497
terminal_send trade "[\"market\",\"/mt5\",\"EURUSD\",$DEALT]"
sleep 0.5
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
# It asks the bid the dialog showed at the press, 1.10500, not the position's own price.
/usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])["inner"]
sys.exit(0 if abs(float(inner.get("price_order", 0)) - 1.105) < 1e-9 else "price_order %s" % inner.get("price_order"))' "$close" ||
  terminal_fail "the close does not ask the bid 1.10500"
close_card() { shows_text trade_back_data_widget "已平仓"; }
terminal_wait 30 close_card || { terminal_shot close_card; terminal_fail "no close card: $(texts trade_back_data_widget | tr '\n' ' ')"; }
card=$(texts trade_back_data_widget)
echo "close card: $(tr '\n' ' ' <<< "$card")"
grep -qxF "$DEALT" <<< "$card" || { terminal_shot close_card; terminal_fail "the close card does not tell the dealt $DEALT"; }
xdotool mousemove 1919 1079
sleep 1
terminal_shot after_close
if tree find --object trade_back_data_widget > /dev/null 2>&1; then
  terminal_click --class QAbstractButton --within trade_back_data_widget
  sleep 1
fi

# A buy with 止损 over the bid and 止盈 under it: the stand-in refuses the stops as an MT5 server
# does (10016), the result view tells it, and 持仓 keeps its count.
open_positions=$(tab_text 持仓)
fill_in mt5_order_ticket 止损 "$TAKE_PROFIT"
xdotool key Tab
fill_in mt5_order_ticket 止盈 "$STOP_LOSS"
xdotool key Tab
sleep 0.5
xdotool mousemove 1919 1079
refused_buy mt5_order_ticket mt5 ORDER_ACTION_ADD_REQ "委托失败!" "错误止损水平或价格。"
sleep 1
[ "$(tab_text 持仓)" = "$open_positions" ] || terminal_fail "持仓 reads $(tab_text 持仓) after the refused stops, not $open_positions"
for caption in 止损 止盈; do
  fill_in mt5_order_ticket "$caption" 0
  xdotool key Tab
done
sleep 0.5

# 挂单: 改单 on the fixture's buy limit, the new price in its dialog, OK and 确定: the card tells
# the whole order.
modify_limit modify
# 价位 0 is no price, as the ticket has it: 修改 stays disabled and nothing goes.
fill_in CTradeModifyOrderDlg 价位 0
xdotool key Tab
sleep 0.5
xdotool mousemove 1919 1079
terminal_shot modify_price_zero
modify_enabled && terminal_fail "修改 is enabled with 价位 0"
terminal_click --class QAbstractButton --text "修改"
sleep 1
tree find --class CTradeModifyOrderDlg > /dev/null 2>&1 || terminal_fail "修改 with 价位 0 closed the dialog"
has_decoded mt5 ORDER_ACTION_MODIFY_REQ && terminal_fail "a modify with 价位 0 went to the stand-in"
fill_in CTradeModifyOrderDlg 价位 "$MODIFIED_PRICE"
xdotool key Tab
sleep 0.5
terminal_wait 10 modify_enabled || { terminal_shot modify_price; terminal_fail "修改 stays disabled at $MODIFIED_PRICE"; }
# 期限 指定: Beijing's today and its first minute ahead, on a machine whose day is still the one before.
read -r vx vy vw vh _ < <(in_modify QComboBox 取消前有效) || terminal_fail "no 期限 取消前有效 in the dialog"
xdotool mousemove $((vx + vw / 2)) $((vy + vh / 2))
sleep 0.2
xdotool click 1
sleep 0.5
xdotool key Down
sleep 0.2
xdotool key Down
sleep 0.2
xdotool key Return
specified() { [ -n "$(expiry_time)" ]; }
terminal_wait 10 specified || { terminal_shot specified; terminal_fail "指定 shows no expiry time"; }
offered_date=$(expiry_date)
offered_time=$(expiry_time)
echo "指定 offers $offered_date $offered_time (Beijing now $(beijing '%Y-%m-%d %H:%M:%S'), the machine's day $MACHINE_DAY)"
[ "${offered_date:0:10}" = "$(beijing)" ] || terminal_fail "指定 offers the day $offered_date, not Beijing's $(beijing)"
/usr/bin/python3 -c 'import datetime, sys
now = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=int(sys.argv[1]) + 8)
first = (now.replace(second=0, microsecond=0) + datetime.timedelta(minutes=1)).strftime("%H:%M")
later = (now.replace(second=0, microsecond=0) + datetime.timedelta(minutes=2)).strftime("%H:%M")
sys.exit(0 if sys.argv[2] in (first, later) else "the first minute ahead is %s, not %s" % (first, sys.argv[2]))' \
  "$SHIFT_HOURS" "$offered_time" || terminal_fail "指定 does not offer Beijing's next minute"
modify_enabled || terminal_fail "修改 is disabled with 指定 at the offered time"
# The calendar: Beijing's day before (the machine's today) is not taken, the next day is.
read -r dx dy dw dh _ < <(in_modify CSoftCalendarLineEdit) || terminal_fail "no expiry date in the dialog"
icon() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n["parents"] and widget_tree.short(n["parents"][-1].get("class", "")) == "CSoftCalendarLineEdit" \
            and "CPushButton" in [widget_tree.short(c) for c in n["classes"]]:
        x, y, w, h = n["rect"]
        print(x + w // 2, y + h // 2)
        sys.exit(0)
sys.exit(1)' "$E2E_HERE"
}
read -r cx cy < <(icon) || terminal_fail "the expiry date has no calendar icon"
xdotool mousemove "$cx" "$cy"
sleep 0.2
xdotool click 1
pad_open() { calendar_day "$(beijing)" "$(beijing '%Y-%m-%d' 1)" > /dev/null; }
terminal_wait 10 pad_open || { terminal_shot calendar; terminal_fail "the calendar icon opened no calendar"; }
sleep 0.5
terminal_shot modify_calendar
read -r px py < <(calendar_day "$(beijing)" "$MACHINE_DAY")
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool click 1
sleep 0.8
expiry_date_is "$(beijing)" || { terminal_shot calendar_day_before; terminal_fail "the calendar took $MACHINE_DAY, Beijing's day before: $(expiry_date)"; }
NEXT_DAY=$(beijing '%Y-%m-%d' 1)
read -r px py < <(calendar_day "$(beijing)" "$NEXT_DAY")
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool click 1
terminal_wait 5 expiry_date_is "$NEXT_DAY" || { terminal_shot calendar_next_day; terminal_fail "the calendar did not take $NEXT_DAY: $(expiry_date)"; }
# Away from the pad, which then closes.
xdotool mousemove $((dx - 40)) $((dy + dh / 2))
sleep 0.2
xdotool click 1
sleep 0.5
# The machine's day typed into the date: gone in Beijing, so 修改 is disabled.
xdotool mousemove $((dx + 30)) $((dy + dh / 2))
sleep 0.2
xdotool click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 60 "$MACHINE_DAY $offered_time"
xdotool key Tab
sleep 0.5
xdotool mousemove 1919 1079
terminal_shot modify_expiry_gone
expiry_date_is "$MACHINE_DAY" || terminal_fail "the typed day did not stand: $(expiry_date)"
modify_enabled && terminal_fail "修改 is enabled for an expiry on $MACHINE_DAY, gone in Beijing"
# The greyed 修改 says why: the hint tells the expiry's rule.
modify_hint() { tree find --object mt5_hint | awk 'NR == 1' | cut -d' ' -f7-; }
[ "$(modify_hint)" = "$EXPIRY_RULE" ] || terminal_fail "修改 greyed for an expiry gone with the hint '$(modify_hint)', not $EXPIRY_RULE"
terminal_click --class QAbstractButton --text "修改"
sleep 1
has_decoded mt5 ORDER_ACTION_MODIFY_REQ && terminal_fail "a modify expiring on $MACHINE_DAY went to the stand-in"
# The next day again, typed: taken.
xdotool mousemove $((dx + 30)) $((dy + dh / 2))
sleep 0.2
xdotool click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 60 "$NEXT_DAY $offered_time"
xdotool key Tab
sleep 0.5
terminal_wait 10 modify_enabled || { terminal_shot modify_next_day; terminal_fail "修改 is disabled for an expiry on $NEXT_DAY"; }
EXPIRY=$(/usr/bin/python3 -c 'import datetime, sys
at = datetime.datetime.strptime(sys.argv[1] + " " + sys.argv[2], "%Y-%m-%d %H:%M").replace(tzinfo=datetime.timezone(datetime.timedelta(hours=8)))
print(int(at.timestamp()))' "$NEXT_DAY" "$offered_time")
xdotool mousemove 1919 1079
sleep 0.3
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
         and inner.get("type_time") == "ORDER_TIME_SPECIFIED" and str(inner.get("time_expiration")) == sys.argv[4]
         else "decoded %s" % inner)' "$modify" "$LIMIT_NO" "$MODIFIED_PRICE" "$EXPIRY" ||
  terminal_fail "the modify is not $LIMIT_NO at $MODIFIED_PRICE expiring $NEXT_DAY $offered_time Beijing ($EXPIRY)"
modify_card() { shows_text trade_back_data_widget "改单响应成功"; }
terminal_wait 30 modify_card || { terminal_shot modify_card; terminal_fail "no modify card: $(texts trade_back_data_widget | tr '\n' ' ')"; }
sleep 0.5
xdotool mousemove 1919 1079
terminal_shot modify_card
card=$(texts trade_back_data_widget)
echo "modify card: $(tr '\n' ' ' <<< "$card")"
for value in "$LIMIT_NO" "$LIMIT_SYMBOL" "买入限价" "挂单" "$LIMIT_LOTS" "$MODIFIED_TEXT" "指定" "$NEXT_DAY $offered_time:00"; do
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
# A sell limit under the market: 交易 refuses it aloud with the bound it must keep, the Bid the
# quote stand-in holds plus the fixture's stop level, and nothing goes to the trade stand-in.
terminal_send quote-sub '{"cmd":"price","exchange":"FX","code":"EURUSD","last":110500}'
read -r SELL_LIMIT_BOUND < <(/usr/bin/python3 -c '
import json, sys
item = next(i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "EURUSD")
print("%.*f" % (item["precision"], (110500 + item["stopLevel"]) / 10 ** item["precision"]))' "$FIXTURES/broker.json")
SELL_LIMIT_RULE="卖出限价的价位不可低于$SELL_LIMIT_BOUND"
terminal_click --class QComboBox --text "买入限价" --within mt5_order_ticket
sleep 0.5
xdotool key Down
sleep 0.2
xdotool key Return
sell_limit() { tree find --class QComboBox --text "卖出限价" --within mt5_order_ticket > /dev/null 2>&1; }
terminal_wait 10 sell_limit || { terminal_shot sell_limit; terminal_fail "the ticket's 类型 took no 卖出限价"; }
fill_in mt5_order_ticket 价位 1.10400
xdotool key Tab
sleep 1
added_before=$(mt5_count ORDER_ACTION_ADD_REQ)
terminal_click --class QAbstractButton --text "交易" --within mt5_order_ticket
refused_aloud() { tree find --text "$SELL_LIMIT_RULE" > /dev/null 2>&1; }
terminal_wait 10 refused_aloud || { terminal_shot sell_limit_press; terminal_fail "交易 on a sell limit at 1.10400 told no $SELL_LIMIT_RULE"; }
sleep 0.5
terminal_shot sell_limit_refused
xdotool key Return
sleep 1
[ "$(mt5_count ORDER_ACTION_ADD_REQ)" = "$added_before" ] || terminal_fail "the refused sell limit went to the trade stand-in"
tree find --object trade_form_widget > /dev/null 2>&1 && terminal_fail "the refused sell limit formed an order"
echo "交易 on a sell limit at 1.10400 under the Bid 1.10500: $SELL_LIMIT_RULE, nothing sent"
terminal_send quote-sub '{"cmd":"price","exchange":"FX","code":"EURUSD"}'
terminal_click --class QComboBox --text "卖出限价" --within mt5_order_ticket
sleep 0.5
xdotool key Up
sleep 0.2
xdotool key Return
sleep 0.5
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
# "1,00" is no number: it stays as pasted, and is told; 1,000 pasted again for the buy.
open_positions=$(tab_text 持仓)
paste_into mt5_order_ticket 交易量 "1,000"
xdotool key Tab
sleep 0.5
[ "$(ticket_value mt5_order_ticket 交易量)" = "1000" ] || { terminal_shot grouped_volume; terminal_fail "交易量 reads $(ticket_value mt5_order_ticket 交易量) after a pasted 1,000"; }
[ "$(tips_on_screen)" = 0 ] || { terminal_shot grouped_volume; terminal_fail "a pasted 1,000 was told: $(tips_on_screen) tips"; }
paste_into mt5_order_ticket 交易量 "1,00"
xdotool key Tab
# The tip names the least volume an order may carry, one 0.1 lot step or the symbol's minimum
# (ten-thousandths of a lot in the fixture) when more, never 0.0, which 买入 refuses.
LEAST_VOLUME=$(/usr/bin/python3 -c '
import json, math, sys
item = next(i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "EURUSD")
print("%.1f" % max(0.1, math.ceil(item.get("volumeMin", 0) / 10000 / 0.1 - 1e-9) * 0.1))' "$FIXTURES/broker.json")
terminal_wait 5 tip_shown "请输入 $LEAST_VOLUME 到 10000000.0 之间的浮点数" || { terminal_shot no_number; terminal_fail "no tip naming $LEAST_VOLUME for a pasted 1,00 in 交易量"; }
[ "$(ticket_value mt5_order_ticket 交易量)" = "1,00" ] || terminal_fail "交易量 reads $(ticket_value mt5_order_ticket 交易量) after a pasted 1,00, not what was pasted"
terminal_shot no_number_tip
paste_into mt5_order_ticket 交易量 "1,000"
xdotool key Tab
sleep 0.5
[ "$(ticket_value mt5_order_ticket 交易量)" = "1000" ] || terminal_fail "交易量 reads $(ticket_value mt5_order_ticket 交易量) after 1,000 pasted again"
xdotool mousemove 1919 1079
refused_buy mt5_order_ticket mt5 ORDER_ACTION_ADD_REQ "委托失败!" "没有足够的钱款。"
big=$(decoded mt5 ORDER_ACTION_ADD_REQ | tail -n 1)
/usr/bin/python3 -c 'import json, sys; sys.exit(str(json.loads(sys.argv[1])["inner"].get("volume")) != "10000000")' "$big" ||
  terminal_fail "the last order sent is not 1,000 lots: $big"
[ "$(tab_text 持仓)" = "$open_positions" ] || terminal_fail "持仓 reads $(tab_text 持仓) after the refusal, not $open_positions"

# 改单确认 left open past the expiry it shows: 确定 refuses it with the expiry's rule and nothing
# goes, the form staying. 改单 on the modified order, 当天 then 指定: Beijing's today at its first
# minute still ahead; 修改, then the form waits out that minute.
modify_limit modify_again
# Early in a Beijing minute, so that the minute offered is still ahead when 修改 is pressed.
early_in_minute() {
  /usr/bin/python3 -c 'import datetime, sys
now = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=int(sys.argv[1]))
sys.exit(0 if 2 <= now.second <= 30 else 1)' "$SHIFT_HOURS"
}
terminal_wait 70 early_in_minute || terminal_fail "no Beijing minute began"
for choice in "指定 Up" "当天 Down"; do
  read -r shown step <<< "$choice"
  read -r vx vy vw vh _ < <(in_modify QComboBox "$shown") || terminal_fail "no 期限 $shown in the dialog"
  xdotool mousemove $((vx + vw / 2)) $((vy + vh / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.5
  xdotool key "$step"
  sleep 0.2
  xdotool key Return
  sleep 0.5
done
terminal_wait 10 specified || { terminal_shot specified_again; terminal_fail "指定 again shows no expiry time"; }
soon_date=$(expiry_date)
soon_time=$(expiry_time)
[ "${soon_date:0:10}" = "$(beijing)" ] || terminal_fail "当天 then 指定 offers $soon_date, not Beijing's today $(beijing)"
terminal_wait 10 modify_enabled || { terminal_shot modify_soon; terminal_fail "修改 is disabled for $soon_date $soon_time"; }
terminal_click --class QAbstractButton --text "修改"
tree wait 10 --object trade_form_widget > /dev/null || { terminal_shot soon_form; terminal_fail "修改 showed no 改单确认"; }
shows_text trade_form_widget "改单确认" || terminal_fail "the form reads no 改单确认: $(texts trade_form_widget | tr '\n' ' ')"
# Until Beijing's clock is past the chosen minute.
wait_s=$(/usr/bin/python3 -c 'import datetime, sys
at = datetime.datetime.strptime(sys.argv[1][:10] + " " + sys.argv[2], "%Y-%m-%d %H:%M").replace(tzinfo=datetime.timezone(datetime.timedelta(hours=8)))
now = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=int(sys.argv[3]))
print(max(0, int((at - now).total_seconds()) + 2))' "$soon_date" "$soon_time" "$SHIFT_HOURS")
echo "改单确认 for $soon_date $soon_time left open $wait_s s, past it"
[ "$wait_s" -le 125 ] || terminal_fail "the offered minute $soon_time lies $wait_s s ahead"
sleep "$wait_s"
xdotool mousemove 1919 1079
sleep 0.3
terminal_shot soon_form_gone
modifies=$(mt5_count ORDER_ACTION_MODIFY_REQ)
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 10 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class CMessageBox --text '$EXPIRY_RULE' --contains > /dev/null 2>&1 || /usr/bin/python3 '$HERE/widget_tree.py' find --text '$EXPIRY_RULE' > /dev/null 2>&1" ||
  { terminal_shot soon_refused; terminal_fail "确定 past $soon_time was not refused with $EXPIRY_RULE"; }
sleep 0.5
terminal_shot soon_refused
sleep 2
[ "$(mt5_count ORDER_ACTION_MODIFY_REQ)" = "$modifies" ] || terminal_fail "a change expiring $soon_time went to the stand-in after it passed"
xdotool key Return
sleep 0.5
tree find --object trade_form_widget > /dev/null 2>&1 || terminal_fail "the refusal closed 改单确认"
terminal_click --class QAbstractButton --text "取消" --within trade_form_widget
sleep 0.5
[ "$(mt5_count ORDER_ACTION_MODIFY_REQ)" = "$modifies" ] || terminal_fail "a change went to the stand-in after 取消"
echo "改单确认 left open past $soon_date $soon_time: 确定 told $EXPIRY_RULE, nothing sent"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "M3001 refused a wrong password as such, then unlocked; 601 showed its open price and time; an order without volume was refused unsent; 0.1 EURUSD bought through the form went to the trade stand-in once with volume 1000, the result view and 持仓(3) followed, 平仓 on 600 sent one close naming it; the fill popup said 开仓; $LIMIT_NO refused 价位 0 and an expiry on $MACHINE_DAY, gone in Beijing, then modified to $MODIFIED_TEXT expiring $NEXT_DAY $offered_time showed its whole card"
