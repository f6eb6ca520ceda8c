#!/usr/bin/env bash
# The futures ticket in the real terminal: "交易", F1001 chosen in the account bar and unlocked on
# the panel's mask with the fixture trade password (the OMS stand-in, the shipped is_connect_gts),
# the OMS stand-in told to keep orders working; the account bar shows the futures summary under
# 基币汇总-HKD. In the ticket beside the tabs: this month's HSI contract typed into 代码 a key every
# 30 to 150 ms and Return at once over the gold month the ticket opened on, 买入 right after it,
# forms for the HSI contract or not at all, and the box holds it; typed so again, the box takes it, XYZ typed so over it takes XYZ and
# 买入 forms for it, and the HSI contract typed so comes back; a code that matches nothing brings it
# back and says so; the contract held at a last of 0 by the quote stand-in reads its settlement
# price and no change; in 价格 a "-" over 19800 steps a tick down and is told, a
# "." is told as no whole number and ten refused keys leave one tip; 限价单, a price, 2 lots, 买入: the confirmation form shows
# the order (screenshot). A double click on 确定 makes the OMS stand-in decode exactly one
# INSERT_ORDER_REQ for F1001 with that price, vol 2 and BUY (protoc reads its bytes the same way);
# the result view says "委托已经提交成功", and 订单 → 当前挂单 lists one more working order. The
# stand-in's FINISHED and match pushes of it bring the global popup (code, side, price, lots) and
# take the row away. An order of 123,456,789 lots is refused by the stand-in for want of margin; the
# result view tells 委托失败！ and 保证金不足, and 当前挂单 keeps its rows. A 竞价市价单 of 1 lot, the
# contract's last held, goes out as HKEX_AUCTION with no price, its form and result view read 价格:
# 市价, and it fills at once at the book's best ask, told in its popup and in 当日委托's 成交均价. The refused order's lots and the first order's
# price are pasted grouped (123,456,789 and 19,800) and go out as those numbers, a pasted 1,000
# reads 1000 lots and a pasted 1,00 stays as pasted and is told. "-5" typed over a selected
# 12 in 数量 reads -5 and is told; 数量 emptied stays empty and 买入 says 请输入数量 with no form and no order, the
# 买入 after 2 typed is the order above. The link dropped and back: a new login, and its session
# queries the orders and the fills again.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_future_ticket.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

source "$HERE/terminal_future_env.sh"
source "$HERE/terminal_ticket_env.sh"
PRICE=19800
# The HSI contract's tick in points, from the fixture: a "-" steps the price down by it.
TICK=$(/usr/bin/python3 -c '
import json, sys
hsi = [i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "HSI@yymm"][0]
print(hsi["priceTick"] // 10 ** hsi["precision"])' "$FIXTURES/broker.json")

terminal_start
# Each login gets a session of its own that ends with its link, as at a real gateway.
terminal_send oms '["sessions", true]'
terminal_login
# F1001's panel, unlocked on its mask with the fixture password.
open_futures oms
# The account bar's futures summary: the base-currency view and its figures.
summary_shown() { shows_text CAccountInfoWidget "基币汇总-HKD" && shows_text CAccountInfoWidget "当前权益"; }
terminal_wait 30 summary_shown || { terminal_shot summary; terminal_fail "the bar shows no 基币汇总-HKD: $(texts CAccountInfoWidget | tr '\n' ' ')"; }
echo "summary: $(texts CAccountInfoWidget | tr '\n' ' ')"
terminal_send oms '["orders", "queued"]'
pending_shown

# 代码, its first use since the start: this month's HSI contract typed a key every 30 to 150 ms and
# Return right after the last key, before any list opened, take it; XYZ typed so over it takes XYZ,
# and 买入 forms for XYZ; the HSI contract typed so comes back.
read -r HSI_CODE HSI_NAME XYZ_CODE XYZ_NAME < <(/usr/bin/python3 -c '
import json, sys
items = {i["code"]: i for i in json.load(open(sys.argv[1]))["instruments"] if i["exchange"] == "HKFE"}
hsi, xyz = items["HSI@yymm"], items["XYZ"]
print(hsi["internal"].replace("@hkfe", sys.argv[3]), hsi["names"][0].replace("@yymm", sys.argv[2]), xyz["internal"], xyz["names"][0])' \
  "$FIXTURES/broker.json" "$(TZ=Asia/Hong_Kong date +%y%m)" "${HSI_MONTH_CODE#HSI}")
# The ticket opens on what the group shows, the first row of 自选 when that is a future (the
# middle office's newest entry, GCmain), else on nothing; the codes below are typed over it.
echo "the ticket opened on '$(code_box hk_future_ticket)'"
# On that gold month, the HSI contract typed so and 买入 pressed right after Return: the press's
# form names the HSI contract, or no form opens (a tip or a question may say why); never gold.
[[ $(code_box hk_future_ticket) == GC* ]] || { terminal_shot gold; terminal_fail "the ticket opened on $(code_box hk_future_ticket), no gold month"; }
read -r bx by bw bh _ < <(tree find --object smartKeyBoardLineEdit --within hk_future_ticket | awk 'NR == 1') ||
  terminal_fail "no 代码 box in hk_future_ticket"
read -r px py pw ph _ < <(tree find --class CPushButton --text 买入 --within hk_future_ticket | awk 'NR == 1') ||
  terminal_fail "no 买入 in hk_future_ticket"
terminal_click_select "$bx" "$by" "$bw" "$bh"
terminal_type_return "$HSI_CODE"
xdotool mousemove $((px + pw / 2)) $((py + ph / 2)) click 1
if tree wait 5 --object trade_form_widget > /dev/null 2>&1; then
  sleep 1
  terminal_shot race_gold_form
  echo "买入 right after $HSI_CODE and Return formed: $(texts trade_form_widget | tr '\n' ' ')"
  form_names "$HSI_CODE" || terminal_fail "买入 right after $HSI_CODE and Return formed for another contract: $(texts trade_form_widget | tr '\n' ' ')"
  terminal_click --class QAbstractButton --text "取消" --within trade_form_widget
  terminal_wait 20 bash -c "! /usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object trade_form_widget > /dev/null 2>&1" ||
    terminal_fail "取消 left the form of the raced 买入 open"
else
  terminal_shot race_gold_none
  echo "买入 right after $HSI_CODE and Return opened no form; the box reads $(code_box hk_future_ticket)"
  if tree find --class CMessageBox > /dev/null 2>&1; then box_ok; fi
fi
hsi_held() { [ "$(code_box hk_future_ticket)" = "$HSI_CODE" ]; }
terminal_wait 10 hsi_held || { terminal_shot race_gold_box; terminal_fail "after $HSI_CODE and Return the box reads $(code_box hk_future_ticket)"; }
code_typed hk_future_ticket "$HSI_CODE" "$HSI_NAME"
code_typed hk_future_ticket "$XYZ_CODE" "$XYZ_NAME" here
terminal_shot ticket_xyz
buy_form_for hk_future_ticket "$XYZ_CODE" form_xyz
code_typed hk_future_ticket "$HSI_CODE" "$HSI_NAME"
# A code that matches nothing, typed so: the box shows the contract the ticket holds again, and says so.
xdotool key ctrl+a
terminal_type_return QQZZX
terminal_wait 5 tip_shown "无匹配的代码" || { terminal_shot code_nothing; terminal_fail "no tip after QQZZX and Return"; }
[ "$(code_box hk_future_ticket)" = "$HSI_CODE" ] && shows_text hk_future_ticket "$HSI_NAME" ||
  { terminal_shot code_nothing; terminal_fail "after QQZZX and Return the box reads $(code_box hk_future_ticket), not $HSI_CODE"; }
terminal_shot code_nothing
echo "代码: $HSI_CODE, $XYZ_CODE over it and $HSI_CODE again, each typed with Return at once, were taken; 买入 formed for $XYZ_CODE; QQZZX brought $HSI_CODE back and was told"
# The HSI contract before its first trade of the day (its last held at 0): the instrument line
# stands on the settlement price, the fixture's, and tells no change worked out from the 0.
read -r HSI_INSTR HSI_SETTLED < <(/usr/bin/python3 -c '
import json, sys
i = next(i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "HSI@yymm")
print(i["code"].replace("@yymm", sys.argv[2]), "%.*f" % (i["precision"], i["price"] / 10 ** i["precision"]))' \
  "$FIXTURES/broker.json" "$(TZ=Asia/Hong_Kong date +%y%m)")
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$HSI_INSTR\",\"last\":0}"
untraded_line() { [ "$(instrument_line hk_future_ticket "$HSI_NAME")" = "$HSI_SETTLED --" ]; }
terminal_wait 10 untraded_line ||
  { terminal_shot ticket_untraded; terminal_fail "$HSI_INSTR at a last of 0: the ticket reads '$(instrument_line hk_future_ticket "$HSI_NAME")', not '$HSI_SETTLED --'"; }
for reads in 1 2 3; do
  sleep 0.7
  untraded_line || { terminal_shot ticket_untraded; terminal_fail "$HSI_INSTR at a last of 0: the ticket read '$(instrument_line hk_future_ticket "$HSI_NAME")' (read $reads)"; }
done
terminal_shot ticket_untraded
echo "$HSI_INSTR at a last of 0, the ticket: $(instrument_line hk_future_ticket "$HSI_NAME")"
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$HSI_INSTR\"}"
traded_line() { [[ $(instrument_line hk_future_ticket "$HSI_NAME") =~ ^[0-9]+\ [+-]?[0-9]+\.[0-9]{2}%$ ]]; }
terminal_wait 10 traded_line || terminal_fail "$HSI_INSTR traded again: the ticket reads '$(instrument_line hk_future_ticket "$HSI_NAME")'"
sleep 1
terminal_shot ticket_contract
# 价格 takes whole points: "-" steps a tick down and says it is no sign, a "." is told as no whole
# number and stays as typed (dropped, the digits after it would make another price), and refused
# keys one after another leave one tip, the last.
fill_row "价格" "$PRICE"
xdotool key minus
terminal_wait 5 tip_shown "“-”为减少一档，不是负号" || { terminal_shot minus; terminal_fail "no tip for - over $PRICE in 价格"; }
[ "$(ticket_value hk_future_ticket 价格)" = "$((PRICE - TICK))" ] ||
  terminal_fail "价格 reads $(ticket_value hk_future_ticket 价格) after - over $PRICE, not $((PRICE - TICK))"
terminal_shot price_minus_tip
xdotool type --delay 80 "."
terminal_wait 5 tip_shown "仅支持整数" || { terminal_shot dot; terminal_fail "no whole-number tip for a . in 价格"; }
[ "$(ticket_value hk_future_ticket 价格)" = "$((PRICE - TICK))." ] || terminal_fail "价格 reads $(ticket_value hk_future_ticket 价格) after a ."
terminal_shot price_dot_tip
xdotool type --delay 60 "abcdefghij"
sleep 0.5
[ "$(tips_on_screen)" = 1 ] || { terminal_shot tips; terminal_fail "$(tips_on_screen) tips after ten refused keys in 价格"; }
terminal_shot price_one_tip
echo "价格: - over $PRICE read $((PRICE - TICK)) and was told, a . was told as no whole number and kept, ten refused keys left one tip"
# The tip lies over the row below until it goes.
tips_gone() { [ "$(tips_on_screen)" = 0 ]; }
terminal_wait 10 tips_gone || terminal_fail "the tip of 价格 stayed"
# Numbers pasted as the ticket writes them are those numbers; one that is no number stays as
# pasted, told, for the press to refuse.
GROUPED_PRICE=$(/usr/bin/python3 -c 'import sys; print(f"{int(sys.argv[1]):,}")' "$PRICE")
paste_into hk_future_ticket "数量" "1,000"
xdotool key Tab
sleep 0.5
[ "$(ticket_value hk_future_ticket 数量)" = "1000" ] || { terminal_shot grouped_lots; terminal_fail "数量 reads $(ticket_value hk_future_ticket 数量) after a pasted 1,000"; }
paste_into hk_future_ticket "数量" "1,00"
xdotool key Tab
terminal_wait 5 tip_shown "请输入 1 到 999999999 之间的整数" || { terminal_shot no_number; terminal_fail "no tip for a pasted 1,00 in 数量"; }
[ "$(ticket_value hk_future_ticket 数量)" = "1,00" ] || terminal_fail "数量 reads $(ticket_value hk_future_ticket 数量) after a pasted 1,00, not what was pasted"
terminal_shot no_number_tip
terminal_wait 10 tips_gone || terminal_fail "the tip of 数量 stayed"
paste_into hk_future_ticket "价格" "$GROUPED_PRICE"
xdotool key Tab
sleep 0.5
[ "$(ticket_value hk_future_ticket 价格)" = "$PRICE" ] || { terminal_shot grouped_price; terminal_fail "价格 reads $(ticket_value hk_future_ticket 价格) after a pasted $GROUPED_PRICE"; }
[ "$(tips_on_screen)" = 0 ] || { terminal_shot grouped_price; terminal_fail "a pasted $GROUPED_PRICE was told: $(tips_on_screen) tips"; }
echo "pasted: 1,000 lots read 1000, 1,00 stayed as pasted and was told, $GROUPED_PRICE read $PRICE"
# "-" typed over a selected 数量 and a digit after it is minus that many, not a step and the digit:
# 12 then "-5" reads -5, told (never 5 or 115).
fill_row "数量" "12"
xdotool key Tab
sleep 0.3
read -r lx ly lw lh _ < <(row_edit hk_future_ticket 数量) || terminal_fail "no ticket row 数量"
terminal_click_select "$lx" "$ly" "$lw" "$lh"
xdotool key --delay 60 minus 5
sleep 0.3
[ "$(ticket_value hk_future_ticket 数量)" = "-5" ] ||
  { terminal_shot minus_selected; terminal_fail "数量 reads $(ticket_value hk_future_ticket 数量) after -5 typed over a selected 12, not -5"; }
terminal_wait 5 tip_shown "请输入 1 到 999999999 之间的整数" || { terminal_shot minus_selected; terminal_fail "no tip for -5 in 数量"; }
terminal_shot minus_selected
terminal_wait 10 tips_gone || terminal_fail "a tip stayed after -5 over 12"
# 数量 emptied stays empty: 买入 says so, no form, no order; the same 买入 with lots typed sends.
terminal_click_select "$lx" "$ly" "$lw" "$lh"
xdotool key BackSpace Tab
sleep 0.5
[ -z "$(ticket_value hk_future_ticket 数量)" ] ||
  { terminal_shot lots_emptied; terminal_fail "an emptied 数量 reads $(ticket_value hk_future_ticket 数量)"; }
terminal_click --class QAbstractButton --text "买入" --within hk_future_ticket
no_lots() { tree find --text "请输入数量" > /dev/null 2>&1; }
terminal_wait 20 no_lots || { terminal_shot lots_emptied; terminal_fail "no word for 买入 with 数量 emptied"; }
terminal_shot lots_emptied_refused
tree find --object trade_form_widget > /dev/null 2>&1 && terminal_fail "the form offered an order with 数量 emptied"
xdotool key Return
sleep 2
has_cmd oms INSERT_ORDER_REQ && terminal_fail "an order went out with 数量 emptied"
echo "数量: -5 over a selected 12 read -5 and was told; emptied, it stayed empty and 买入 said 请输入数量 with nothing sent"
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
form_names "$HSI_CODE" || terminal_fail "the form names no $HSI_CODE"

# A double click on 确定: one order at the OMS stand-in.
confirm_twice
check_insert oms "$PRICE"
order=$(gateway_cmds oms INSERT_ORDER_REQ | awk 'NR == 1')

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
new_row=$(row_titled CPendingOrderPage OMS-1)
echo "the new working order: $new_row"
/usr/bin/python3 - "$new_row" "$PRICE" << 'PY' || terminal_fail "no working buy at $PRICE among: $(titled_rows CPendingOrderPage | tr '\n' ' ')"
import json, sys
row = json.loads(sys.argv[1])
assert (row.get("买卖方向"), row.get("订单类型"), row.get("委托价格")) == ("买入", "限价单", sys.argv[2]), row
PY
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot pending_after

# The gateway fills it: the order's FINISHED push, then its match, as the OMS pushes them. The
# match comes as the global popup with its code, side, price and lots; the row leaves 当前挂单.
/usr/bin/python3 - "$order" > "$WORK/fill.txt" << 'PY'
import json, sys
req = json.loads(sys.argv[1])["inner"]
same = {k: req[k] for k in ("account", "exchange", "instr_code", "precision", "direct") if k in req}
finished = dict(same, order_no="OMS-1", order_type=req["order_type"], price=req["price"], vol=req["vol"],
                match_qty=req["vol"], match_price=req["price"], state="FINISHED")
match = dict(same, order_no="OMS-1", match_no="M-OMS-1", vol=req["vol"], price=req["price"])
print(json.dumps(["reply", 0, {}, 260, "FutureOrderInfo", finished]))
print(json.dumps(["reply", 0, {}, 261, "MatchInfo", match]))
PY
while read -r push; do terminal_send oms "$push"; done < "$WORK/fill.txt"
popup_shown() { shows_text CGlobalMessageDialog "您的委托订单已成交"; }
terminal_wait 30 popup_shown || { terminal_shot fill; terminal_fail "no fill popup: $(texts CGlobalMessageDialog | tr '\n' ' ')"; }
sleep 0.5
terminal_shot fill_popup
# Read once: the popup closes itself after a few seconds.
shown=$(texts CGlobalMessageDialog)
popup=$(tr '\n' ' ' <<< "$shown")
echo "popup: $popup"
for text in "代码:" "$HSI_MONTH_CODE" "方向:" "买入" "价格:" "$PRICE" "数量:" "2"; do
  grep -qxF -- "$text" <<< "$shown" || terminal_fail "the fill popup shows no $text: $popup"
done
tree find --object trade_back_data_widget > /dev/null 2>&1 && terminal_fail "the fill brought the result view too"
terminal_wait 30 rows_are CPendingOrderPage "$FIXTURE_WORKING" ||
  { terminal_shot filled; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows after the fill, not $FIXTURE_WORKING"; }

# 123,456,789 lots, a margin far past the account's available: the OMS stand-in refuses it with the
# back end's 1001 (保证金不足 in the middle office's table) and nothing is queued or filled.
# The lots pasted grouped as the ticket writes them go out as that number.
paste_into hk_future_ticket "数量" "123,456,789"
refused_order oms 123456789 "$FIXTURE_WORKING" pasted

# 竞价市价单, 1 lot, 买入, the contract's last held by the quote stand-ins (and so at the OMS
# stand-in), orders filling as they come: the stand-in fills it at the best ask of the world's book
# around that last (node works it out), which the fill popup and 当日委托's 成交均价 tell, never 0.
MARKET_LAST=$(/usr/bin/python3 -c 'import json, sys; print(next(i["price"] for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "HSI@yymm") + 30)' \
  "$FIXTURES/broker.json")
MARKET_ASK=$(node -e 'const w = require(process.argv[1]); const loaded = w.load(); const m = w.worldMarket(loaded, w.servedFutures(loaded));
const i = loaded.instruments.find((x) => x.exchange === "HKFE" && x.counter === "HSIC5"); const key = `HKFE:${i.code}`;
m.hold(key, Number(process.argv[2])); console.log((m.best(key).ask / 10 ** i.precision).toFixed(i.precision));' \
  "$FIXTURES/../fixture_world.js" "$MARKET_LAST")
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$HSI_INSTR\",\"last\":$MARKET_LAST}"
terminal_send oms '["orders", "filled"]'
read -r tx ty tw th _ < <(tree find --class QComboBox --text "限价单" --within hk_future_ticket | awk 'NR == 1') ||
  terminal_fail "no 订单类型 reading 限价单 in the ticket"
xdotool mousemove $((tx + tw / 2)) $((ty + th / 2))
sleep 0.2
xdotool click 1
sleep 0.5
xdotool key Down
sleep 0.2
xdotool key Return
sleep 0.5
at_market() { tree find --class QComboBox --text "竞价市价单" --within hk_future_ticket > /dev/null 2>&1; }
terminal_wait 10 at_market || { terminal_shot market_kind; terminal_fail "the ticket's 订单类型 reads no 竞价市价单"; }
fill_row "数量" "1"
xdotool key Tab
sleep 0.5
inserts=$(gateway_cmds oms INSERT_ORDER_REQ | wc -l)
terminal_click --class QAbstractButton --text "买入" --within hk_future_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot market_form; terminal_fail "no confirmation form for the market buy"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot market_form
echo "market form: $(texts trade_form_widget | tr '\n' ' ')"
shows_text trade_form_widget "市价" || terminal_fail "the 竞价市价单's form reads no 市价: $(texts trade_form_widget | tr '\n' ' ')"
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
one_more() { [ "$(gateway_cmds oms INSERT_ORDER_REQ | wc -l)" -eq $((inserts + 1)) ]; }
terminal_wait 30 one_more || { terminal_shot market_order; terminal_fail "the market buy did not reach the OMS stand-in"; }
market_order=$(gateway_cmds oms INSERT_ORDER_REQ | tail -n 1)
echo "market buy decoded: $market_order"
/usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])["inner"]
assert inner.get("order_type") == "HKEX_AUCTION" and str(inner.get("price", 0)) in ("0", "None") and str(inner.get("vol")) == "1", inner' \
  "$market_order" || terminal_fail "the market buy went out as $market_order"
terminal_wait 30 popup_shown || { terminal_shot market_fill; terminal_fail "no fill popup for the market buy"; }
shown=$(texts CGlobalMessageDialog)
echo "popup: $(tr '\n' ' ' <<< "$shown")"
terminal_shot market_fill_popup
grep -qxF -- "$MARKET_ASK" <<< "$shown" || terminal_fail "the market buy's popup shows no price $MARKET_ASK: $(tr '\n' ' ' <<< "$shown")"
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot market_result; terminal_fail "no result view after the market buy"; }
terminal_wait 20 shows_text trade_back_data_widget "委托已经提交成功" ||
  { terminal_shot market_result; terminal_fail "the market buy's result view says $(texts trade_back_data_widget | tr '\n' ' ')"; }
card=$(texts trade_back_data_widget)
echo "market result: $(tr '\n' ' ' <<< "$card")"
grep -qxF "市价" <<< "$card" || { terminal_shot market_result; terminal_fail "the market buy's result view reads no 市价"; }
grep -qxF "0" <<< "$card" && { terminal_shot market_result; terminal_fail "the market buy's result view reads a price 0"; }
terminal_shot market_result
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1
# The OMS stand-in numbers the orders it takes: the refused one is none.
MARKET_NO="OMS-$(gateway_cmds oms INSERT_ORDER_REQ | grep -vcF '"vol": 123456789,')"
tab "当日委托"
filled_at() {
  row_titled future_today_order_page "$MARKET_NO" | /usr/bin/python3 -c '
import json, sys
row = json.load(sys.stdin)
sys.exit(0 if row.get("成交均价") and abs(float(row["成交均价"].replace(",", "")) - float(sys.argv[1])) < 1e-9 else 1)' "$MARKET_ASK"
}
terminal_wait 30 filled_at || { terminal_shot market_today; terminal_fail "当日委托's $MARKET_NO reads $(row_titled future_today_order_page "$MARKET_NO"), not filled at $MARKET_ASK"; }
echo "当日委托: $(row_titled future_today_order_page "$MARKET_NO")"
terminal_shot market_today_orders
echo "竞价市价单 bought at $MARKET_ASK, the book's best ask around the held $MARKET_LAST: the popup and 当日委托's 成交均价 tell it"
tab "当前挂单"
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$HSI_INSTR\"}"

# The order-management link dropped and back: the account is logged in again and its new session
# reads everything the gap may have changed (funds, positions, working orders, the day's fills).
session_of() { gateway_cmds oms "$1" | awk -v n="$2" 'NR == n' | /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin)["inner"].get("session_id", ""))'; }
count_of() { gateway_cmds oms "$1" | wc -l; }
logins=$(count_of LOGIN_REQ)
before=$(session_of QUERY_ORDER_REQ "$(count_of QUERY_ORDER_REQ)")
orders=$(count_of QUERY_ORDER_REQ)
fills=$(count_of QUERY_MATCH_REQ)
terminal_send oms '["drop"]'
relogged() { [ "$(count_of LOGIN_REQ)" -gt "$logins" ]; }
terminal_wait 30 relogged || terminal_fail "the OMS stand-in decoded no new login after the link came back"
reread() { [ "$(count_of QUERY_ORDER_REQ)" -gt "$orders" ] && [ "$(count_of QUERY_MATCH_REQ)" -gt "$fills" ]; }
terminal_wait 30 reread || terminal_fail "after the link came back the orders or fills were not queried: $(count_of QUERY_ORDER_REQ) order and $(count_of QUERY_MATCH_REQ) fill queries"
after=$(session_of QUERY_ORDER_REQ "$(count_of QUERY_ORDER_REQ)")
fill_session=$(session_of QUERY_MATCH_REQ "$(count_of QUERY_MATCH_REQ)")
echo "order queries $orders -> $(count_of QUERY_ORDER_REQ), fill queries $fills -> $(count_of QUERY_MATCH_REQ), sessions $before -> $after"
[ "$after" != "$before" ] && [ "$fill_session" = "$after" ] || terminal_fail "the orders were read again with the old session $before (now $after, fills $fill_session)"
terminal_wait 30 rows_are CPendingOrderPage "$FIXTURE_WORKING" ||
  { terminal_shot reconnected; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows after the link came back, not $FIXTURE_WORKING"; }
tree find --object trade_bar_lock > /dev/null 2>&1 || { terminal_shot reconnected; terminal_fail "the account is locked after the link came back"; }
terminal_shot reconnected

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
terminal_check_quiet
echo "F1001 unlocked: $HSI_MONTH_CODE limit buy 2 at $PRICE confirmed by a double click went to the OMS stand-in once as shown, the result view said 委托已经提交成功 and 当前挂单 listed it; its fill came as the popup and the row left"
