#!/usr/bin/env bash
# The stock ticket in the real terminal: from 行情, 00700 typed into the tool bar's code box and
# Return bring 交易 with S2001 and 00700 in the ticket; S2001 unlocked on the panel's mask with the fixture
# trade password. 00388 typed into the ticket's code input a key every 30 to 150 ms and Return at
# once, then 00005 so over it, then 00941 so in the tool bar's box, are taken by the ticket, and
# 买入 forms for 00005 and 00941; 00388 typed over 00005, or into the tool bar's box, and 买入
# clicked without Return leave the ticket's box at its code, empty the tool bar's, and form for the
# ticket's code.
# A code taken from the tool bar's box stands in the ticket's 代码 box with its name beside it, as
# one typed there. 00700 held at a last of 0 by the quote stand-in: the ticket's instrument line reads
# its previous close and no change.
# 00700 typed into the ticket's code input beside the tabs and Return take it, its
# default price on 00700's tick by the fixture's spread table and the confirmation form at it with
# no off-tick warning (取消 closes it); a price, 100 and the blue 买入 show the order; the sell
# direction shows the orange 卖出 and the four ratio radios instead (screenshots). 买入 shows the
# confirmation form; a double click on 确定 makes the trade stand-in decode exactly one
# ORDER_ACTION_ADD_REQ for S2001 with that price and 100 (protoc reads its bytes the same way); its
# reply's order push shows the result view "委托已经提交成功", its trade push (6) the popup
# "您的委托订单已成交". 订单 → 当前挂单: 改单 on the fixture's queued order with a quantity of one and a
# half lots, 修改 and 确定 are refused as a new order of it is (请输入正确数量(每手股数 the fixture's lot))
# and no ORDER_ACTION_UPDATE_REQ goes; 撤单 on it (a buy) with the ticket on 卖出, and 确定, make
# the stand-in decode one ORDER_ACTION_CANCEL_REQ for it; behind the card the ticket holds that
# order's terms together: 买入 with its price and quantity. 当日委托 shows the new order at Hong Kong's time on a
# machine in UTC. A buy of 1,000,000 shares, past the buying power, is refused by the stand-in with
# the back office's error; the result view tells 委托失败！ and 购买力不足, and 当前挂单 keeps its rows.
# Its price and quantity are pasted grouped ("1,000", "1,000,000") and go out as those numbers; a
# pasted 1,000.5 reads 1000.5, a pasted 1,00 stays as pasted and is told. "-" over a good
# quantity steps without a tip, over 0 tells the range; the price keys step on the spread table
# at the band edges 20 and 10 whatever a button took before; "-" over 0.001 stays and tells the
# range. 价格 emptied stays empty and 买入 says 请输入价格 with no form and no order; the 买入 with the
# price typed is the order above. 美股 picked in the account bar leaves 00700's ticket at Hong
# Kong's buying power. Right after the login the sell ratios are checked against a lock and a login
# again (locked_sell_ratios).
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_stock_ticket.sh <bin folder>
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_ticket_env.sh"

FIXTURE="$HERE/../peers/fixtures/trade_accounts.json"
TRADE_PASSWORD=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["password"])' "$FIXTURE")
QUEUED=$(/usr/bin/python3 -c '
import json, sys
orders = json.load(open(sys.argv[1]))["stockReplies"]["QryClientOrderRsp"]["orders"]
print(next(o["order_no"] for o in orders if o.get("exchange_code") == "SEHK" and o["order_status"] == "QUEUED"))' "$FIXTURE")
# The cancel card's rows as the fixture's queued order gives them: code, side, price (3 decimals), quantity.
read -r QUEUED_CODE QUEUED_SIDE QUEUED_PRICE QUEUED_QTY < <(/usr/bin/python3 -c '
import json, sys
o = next(o for o in json.load(open(sys.argv[1]))["stockReplies"]["QryClientOrderRsp"]["orders"] if o["order_no"] == sys.argv[2])
print(o["product_code"], {"BUY": "买入", "SELL": "卖出"}[o["bs_flag"]], "%.3f" % o["price"], o["qty"])' "$FIXTURE" "$QUEUED")
PRICE=350.2
ROW_PITCH=25
# The lot of the queued order's stock, and a quantity of one and a half of it.
read -r QUEUED_LOT ODD_QTY < <(/usr/bin/python3 -c '
import json, sys
lot = next(i["lotSize"] for i in json.load(open(sys.argv[1]))["instruments"] if i["exchange"] == "SEHK" and i["code"] == sys.argv[2])
print(lot, lot + lot // 2)' "$HERE/../peers/fixtures/broker.json" "$QUEUED_CODE")

current_account() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
combo = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("object") == "order_param_combobox" and n.get("visible") and any(p.get("object") == "trade_account_bar" for p in n["parents"])]
print(combo[0].get("text", "") if combo else "")' "$E2E_HERE"
}
# The decoded stock carriers of a type, one JSON object a line: {"inner": ..., "data": hex}.
stock_cmds() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" << 'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if not line.startswith("trade cmd /stock "):
        continue
    try:
        cmd = json.loads(line[len("trade cmd /stock "):])
    except ValueError:
        continue
    if isinstance(cmd, dict) and cmd.get("carrier", {}).get("type") == sys.argv[2]:
        print(json.dumps({"inner": cmd.get("inner"), "data": cmd["carrier"].get("data", "")}, ensure_ascii=False))
PY
}
has_stock_cmd() { [ -n "$(stock_cmds "$1")" ]; }
# texts OBJECT: the texts shown inside that object, one a line.
texts() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n.get("text") and any(p.get("object") == sys.argv[2] or widget_tree.short(p.get("class", "")) == sys.argv[2] for p in n["parents"]):
        print(n["text"])' "$E2E_HERE" "$1"
}
shows_text() {
  local shown
  shown=$(texts "$1")
  grep -qF -- "$2" <<< "$shown"
}
# shown_button OBJECT TEXT: a visible button of that text inside the object.
shown_button() { tree find --class CPushButton --text "$2" --within "$1" > /dev/null 2>&1; }
# fill_row CAPTION TEXT: a click into the input of the ticket row of that caption, all selected, then the text.
fill_row() { fill_in stock_ticket "$1" "$2"; }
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
# pending_row NUMBER: the index of that order among the visible rows of 当前挂单; fails when absent.
pending_row() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if "cells" in n and n.get("visible") and any(p.get("object") == "CPendingOrderStocksPage" for p in n["parents"]):
        rows = [r for r in n["cells"] if any(c.strip() for c in r)]
        for i, r in enumerate(rows):
            if sys.argv[2] in [c.strip() for c in r]:
                print(i)
                sys.exit(0)
sys.exit(1)' "$E2E_HERE" "$1"
}
# pending_rows: the number of visible rows of 当前挂单.
pending_rows() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
print(sum(len([r for r in n["cells"] if any(c.strip() for c in r)]) for n in widget_tree.walk(json.load(sys.stdin))
          if "cells" in n and n.get("visible") and any(p.get("object") == "CPendingOrderStocksPage" for p in n["parents"])))' "$E2E_HERE"
}
popup_says() { tree find --text "$1" --within CGlobalMessageDialog > /dev/null 2>&1 || tree find --text "$1" > /dev/null 2>&1; }

terminal_start
terminal_login
# From 行情, 00700 typed into the tool bar's code box and taken with Return brings the trade view
# with S2001 in the account bar and 00700 in the ticket.
search() { /usr/bin/python3 "$HERE/check_search.py" "$@"; }
search side 行情 || terminal_fail "the shipped layout does not open on 行情"
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 00700
listed() { search list 00700 > "$WORK/list.txt" 2>&1; }
terminal_wait 30 listed || { cat "$WORK/list.txt"; terminal_shot toolbar; terminal_fail "the tool bar's list does not offer 00700"; }
xdotool key Return
terminal_wait 30 search side 交易 || { terminal_shot typed; terminal_fail "the typed code did not bring the trade view"; }
is_stock() { [ "$(current_account)" = S2001 ]; }
terminal_wait 30 is_stock || { terminal_shot typed; terminal_fail "the account bar shows $(current_account), not S2001"; }
typed_in_ticket() { shows_text stock_ticket 00700 && shows_text stock_ticket 腾讯控股; }
terminal_wait 30 typed_in_ticket || { terminal_shot typed; terminal_fail "the ticket took no 00700: $(texts stock_ticket | tr '\n' ' ')"; }
terminal_shot typed_code
echo "ticket after the tool bar's code: $(texts stock_ticket | tr '\n' ' ')"
# The code the tool bar's choice gave the ticket stands with its name beside it, as one typed there.
read -r HK_NAME HK_CLOSE < <(/usr/bin/python3 -c '
import json, sys
i = next(i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "00700")
print(i["names"][0], "%.*f" % (i["precision"], i["price"] / 10 ** i["precision"]))' "$HERE/../peers/fixtures/broker.json")
[ "$(code_box_name stock_ticket)" = "$HK_NAME" ] ||
  { terminal_shot typed_code; terminal_fail "the 代码 box shows '$(code_box_name stock_ticket)' beside 00700, not $HK_NAME"; }
# 00700 before its first trade of the day (its last held at 0): the instrument line stands on the
# previous close, the fixture's price, and tells no change worked out from the 0; its next trade
# brings the change back.
terminal_send quote-sub '{"cmd":"price","exchange":"SEHK","code":"00700","last":0}'
untraded_line() { [ "$(instrument_line stock_ticket "$HK_NAME")" = "$HK_CLOSE --" ]; }
terminal_wait 10 untraded_line ||
  { terminal_shot ticket_untraded; terminal_fail "00700 at a last of 0: the ticket reads '$(instrument_line stock_ticket "$HK_NAME")', not '$HK_CLOSE --'"; }
for reads in 1 2 3; do
  sleep 0.7
  untraded_line || { terminal_shot ticket_untraded; terminal_fail "00700 at a last of 0: the ticket read '$(instrument_line stock_ticket "$HK_NAME")' (read $reads)"; }
done
terminal_shot ticket_untraded
echo "00700 at a last of 0, the ticket: $(instrument_line stock_ticket "$HK_NAME")"
terminal_send quote-sub '{"cmd":"price","exchange":"SEHK","code":"00700"}'
traded_line() { [[ $(instrument_line stock_ticket "$HK_NAME") =~ ^[0-9]+\.[0-9]{3}\ [+-]?[0-9]+\.[0-9]{2}%$ ]]; }
terminal_wait 10 traded_line || terminal_fail "00700 traded again: the ticket reads '$(instrument_line stock_ticket "$HK_NAME")'"
terminal_click --class QAbstractButton --text "交易"
tree wait 40 --object trade_account_bar > /dev/null || { terminal_shot trade; terminal_fail "no account bar"; }
sleep 1
# S2001 is the selector's first.
for attempt in 1 2 3 4; do
  [ "$(current_account)" = S2001 ] && break
  terminal_click --object order_param_combobox --within trade_account_bar
  sleep 1
  xdotool key Up
  sleep 0.3
  xdotool key Return
  sleep 1.5
done
[ "$(current_account)" = S2001 ] || terminal_fail "the selector shows $(current_account), not S2001"
tree wait 40 --object stock_ticket > /dev/null || { terminal_shot stock; terminal_fail "no stock ticket beside the tabs"; }
terminal_click --object trade_bar_unlock
tree wait 30 --class CTradeAccountLoginNewWidget > /dev/null || { terminal_shot unlock; terminal_fail "no login form after the padlock"; }
sleep 0.5
# A wrong password first: the form tells it in the broker's words, not the gateway's English.
terminal_click --class CLineEdit --within trade_mask_layer
xdotool type --delay 40 "${TRADE_PASSWORD}-wrong"
terminal_click --class QAbstractButton --text "登录" --within trade_mask_layer
refused() { grep -q "^登录失败，原因：" <<< "$(texts trade_mask_layer)"; }
terminal_wait 30 refused || { terminal_shot wrong_password; terminal_fail "no refusal after a wrong password: $(texts trade_mask_layer | tr '\n' ' ')"; }
refusal=$(texts trade_mask_layer | grep "^登录失败，原因：" | head -1)
echo "wrong password: $refusal"
grep -q "[A-Za-z]" <<< "$refusal" && terminal_fail "the refusal is not in Chinese: $refusal"
grep -q "连接失败" <<< "$refusal" && terminal_fail "a wrong password told as a connection failure: $refusal"
terminal_shot wrong_password
terminal_click --class CLineEdit --within trade_mask_layer
xdotool key ctrl+a BackSpace
xdotool type --delay 40 "$TRADE_PASSWORD"
terminal_click --class QAbstractButton --text "登录" --within trade_mask_layer
terminal_wait 40 has_stock_cmd CLIENT_AUTH_REQ || terminal_fail "the trade stand-in decoded no CLIENT_AUTH_REQ"
terminal_wait 40 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --object trade_bar_lock > /dev/null 2>&1" ||
  { terminal_shot login; terminal_fail "no lock padlock after the login"; }
terminal_wait 30 shown_button stock_ticket "买入" || { terminal_shot ticket; terminal_fail "the ticket shows no 买入 after the login"; }
xdotool mousemove 1919 1079

# The sell ratios act on the live sellable quantity only. Logged in, 全部 on 00700 puts the
# fixture's sellable quantity into 数量; locked by the bar's padlock (CLIENT_LOGOUT_REQ), 全部 and
# 1/2 leave a typed 数量 as it is; logged in again (CLIENT_AUTH_REQ once more), 数量 still holds what
# was typed and 全部 puts the sellable quantity again. Then back to 买入 with one lot.
locked_sell_ratios() {
  local sellable auths typed=300
  sellable=$(/usr/bin/python3 -c 'import json, sys
print(next(p["avail_sell_qty"] for p in json.load(open(sys.argv[1]))["stockReplies"]["PortfolioRsp"]["product"] if p["product_code"] == "00700"))' "$FIXTURE")
  quantity_is() { [ "$(ticket_value stock_ticket 数量)" = "$1" ]; }
  ratio() {
    fill_row "数量" "$typed"
    xdotool key Tab
    sleep 0.3
    terminal_click --class QRadioButton --text "$1" --within stock_ticket
    sleep 0.5
  }
  terminal_click --class QRadioButton --text "卖出" --within stock_ticket
  terminal_wait 20 shown_button stock_ticket "卖出" || terminal_fail "no 卖出 after the sell direction"
  ratio "全部"
  terminal_wait 10 quantity_is "$sellable" || { terminal_shot ratio_live; terminal_fail "全部 put $(ticket_value stock_ticket 数量), not the sellable $sellable"; }
  terminal_click --object trade_bar_lock
  terminal_wait 30 has_stock_cmd CLIENT_LOGOUT_REQ || { terminal_shot ratio_lock; terminal_fail "no CLIENT_LOGOUT_REQ after the padlock"; }
  tree wait 30 --object trade_bar_unlock > /dev/null || { terminal_shot ratio_lock; terminal_fail "no unlock padlock after the lock"; }
  sleep 1
  local each
  for each in "全部" "1/2"; do
    ratio "$each"
    quantity_is "$typed" || { terminal_shot ratio_locked; terminal_fail "locked, $each put $(ticket_value stock_ticket 数量) into 数量"; }
  done
  xdotool mousemove 1919 1079
  sleep 0.3
  terminal_shot ratio_locked
  auths=$(stock_cmds CLIENT_AUTH_REQ | wc -l)
  terminal_click --object trade_bar_unlock
  tree wait 30 --class CTradeAccountLoginNewWidget > /dev/null || { terminal_shot ratio_unlock; terminal_fail "no login form after the padlock"; }
  sleep 0.5
  terminal_click --class CLineEdit --within trade_mask_layer
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 "$TRADE_PASSWORD"
  terminal_click --class QAbstractButton --text "登录" --within trade_mask_layer
  relogged() { [ "$(stock_cmds CLIENT_AUTH_REQ | wc -l)" -gt "$auths" ]; }
  terminal_wait 30 relogged || terminal_fail "no CLIENT_AUTH_REQ after the padlock"
  tree wait 30 --object trade_bar_lock > /dev/null || { terminal_shot ratio_unlock; terminal_fail "no lock padlock after the login"; }
  sleep 1
  quantity_is "$typed" || { terminal_shot ratio_again; terminal_fail "logged in again, 数量 reads $(ticket_value stock_ticket 数量), not the typed $typed"; }
  terminal_click --class QRadioButton --text "卖出" --within stock_ticket
  ratio "全部"
  terminal_wait 10 quantity_is "$sellable" || { terminal_shot ratio_again; terminal_fail "logged in again, 全部 put $(ticket_value stock_ticket 数量), not $sellable"; }
  xdotool mousemove 1919 1079
  sleep 0.3
  terminal_shot ratio_again
  echo "sell ratios: 全部 put $sellable logged in, nothing locked, $sellable again after the login"
  terminal_click --class QRadioButton --text "买入" --within stock_ticket
  terminal_wait 20 shown_button stock_ticket "买入" || terminal_fail "no 买入 after the buy direction"
  xdotool mousemove 1919 1079
}
locked_sell_ratios

# A code typed a key every 30 to 150 ms and Return right after its last key, before any list
# opened, is taken by the ticket, and 买入 forms for it: 00388 over 00700 in the ticket's 代码, then
# 00005 over it in the box that kept the focus, then 00941 in the tool bar's box.
read -r HKEX_CODE HKEX_NAME HSBC_CODE HSBC_NAME HSBC_LOT CMCC_CODE CMCC_NAME CMCC_LOT < <(/usr/bin/python3 -c '
import json, sys
items = {i["code"]: i for i in json.load(open(sys.argv[1]))["instruments"] if i["exchange"] == "SEHK"}
print("00388", items["00388"]["names"][0], end=" ")
for code in ("00005", "00941"):
    print(code, items[code]["names"][0], items[code]["lotSize"], end=" ")
print()' "$HERE/../peers/fixtures/broker.json")
code_typed stock_ticket "$HKEX_CODE" "$HKEX_NAME"
code_typed stock_ticket "$HSBC_CODE" "$HSBC_NAME" here
fill_row "数量" "$HSBC_LOT"
xdotool key Tab
sleep 0.3
# 00388 typed into 代码 again, and 买入 clicked without Return: the box gives the text up and reads
# 00005 again, and the form is for 00005, the code the ticket holds.
read -r x y w h _ < <(tree find --object smartKeyBoardLineEdit --within stock_ticket | awk 'NR == 1') ||
  terminal_fail "no 代码 box in stock_ticket"
xdotool mousemove $((x + w / 2)) $((y + h / 2))
sleep 0.2
xdotool click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 60 "$HKEX_CODE"
[ "$(code_box stock_ticket)" = "$HKEX_CODE" ] || terminal_fail "the box reads $(code_box stock_ticket) after $HKEX_CODE typed"
buy_form_for stock_ticket "$HSBC_CODE" form_typed_code
[ "$(code_box stock_ticket)" = "$HSBC_CODE" ] && shows_text stock_ticket "$HSBC_NAME" ||
  { terminal_shot code_left; terminal_fail "after 买入 without Return the box reads $(code_box stock_ticket), not $HSBC_CODE"; }
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
terminal_type_return "$CMCC_CODE"
toolbar_taken() {
  [ "$(code_box stock_ticket)" = "$CMCC_CODE" ] && [ "$(code_box_name stock_ticket)" = "$CMCC_NAME" ] &&
    shows_text stock_ticket "$CMCC_NAME"
}
terminal_wait 20 toolbar_taken ||
  { terminal_shot toolbar_code; terminal_fail "Return right after $CMCC_CODE in the tool bar left the ticket on $(code_box stock_ticket) ($(code_box_name stock_ticket)): $(texts stock_ticket | tr '\n' ' ')"; }
terminal_shot toolbar_code
search field "" || terminal_fail "the tool bar's box kept $CMCC_CODE"
fill_row "数量" "$CMCC_LOT"
xdotool key Tab
sleep 0.3
# 00388 typed into the tool bar's box, and 买入 clicked without Return: the box, holding nothing,
# empties, and the ticket keeps 00941 and forms for it.
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 "$HKEX_CODE"
search field "$HKEX_CODE" || terminal_fail "the tool bar's box does not read $HKEX_CODE after it was typed"
buy_form_for stock_ticket "$CMCC_CODE" form_toolbar_code
search field "" || { terminal_shot toolbar_left; terminal_fail "the tool bar's box kept $HKEX_CODE after 买入 without Return"; }
[ "$(code_box stock_ticket)" = "$CMCC_CODE" ] || terminal_fail "the ticket's box reads $(code_box stock_ticket), not $CMCC_CODE"
echo "$HKEX_CODE and $HSBC_CODE in the ticket's box and $CMCC_CODE in the tool bar's, typed with Return at once, were taken; 买入 formed for $HSBC_CODE and $CMCC_CODE"
xdotool mousemove 1919 1079

# 代码: 00700 typed over the code the ticket's code input holds, its list waited for, and taken
# with Return.
terminal_click --class CStockCodeLineEdit --within stock_ticket
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 80 "00700"
listed() { tree find --class CStockCodeSmartKeyboardWidget > /dev/null 2>&1; }
terminal_wait 20 listed || { terminal_shot code_list; terminal_fail "the ticket's code input offers no list for 00700"; }
sleep 1.5
xdotool key Return
code_taken() {
  tree find --object stock_ticket > /dev/null 2>&1 && shows_text stock_ticket "腾讯"
}
terminal_wait 30 code_taken || { terminal_shot code; terminal_fail "the ticket took no 00700: $(texts stock_ticket | tr '\n' ' ')"; }
tree find --class CStockCodeLineEdit --within stock_ticket | grep -q 00700 ||
  echo "code input: $(tree find --class CStockCodeLineEdit --within stock_ticket)"
sleep 2
# The default price, the quote's, lies on 00700's grid by the fixture's spread table, and the
# confirmation form of an order at it warns of no off-tick price.
on_tick() {
  /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import price_grid
item = next(i for i in json.load(open(sys.argv[2], encoding="utf-8"))["instruments"] if i["code"] == "00700")
sys.exit(0 if float(sys.argv[3] or 0) > 0 and price_grid.text_on_grid(item, sys.argv[3]) else 1)' \
    "$HERE" "$HERE/../peers/fixtures/broker.json" "$(ticket_value stock_ticket 价格)"
}
priced() { [ -n "$(ticket_value stock_ticket 价格)" ] && [ "$(ticket_value stock_ticket 价格)" != "0.000" ]; }
terminal_wait 20 priced || { terminal_shot default_price; terminal_fail "the ticket shows no default price for 00700"; }
default_price=$(ticket_value stock_ticket 价格)
on_tick || { terminal_shot default_price; terminal_fail "the default price $default_price of 00700 is off its tick"; }
fill_row "数量" "100"
xdotool key Tab
sleep 0.3
terminal_click --class CPushButton --text "买入" --within stock_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot default_form; terminal_fail "no confirmation form at the default price"; }
sleep 1
xdotool mousemove 1919 1079
sleep 0.3
terminal_shot default_price_form
form=$(texts trade_form_widget | tr '\n' ' ')
echo "default price $default_price, form: $form"
grep -q "整数倍" <<< "$form" && terminal_fail "the form at the default price $default_price warns: $form"
form_names 00700 || terminal_fail "the form at the default price names no 00700: $form"
terminal_click --class QAbstractButton --text "取消" --within trade_form_widget
terminal_wait 20 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --object trade_form_widget > /dev/null 2>&1" ||
  { terminal_shot default_cancel; terminal_fail "取消 left the confirmation form open"; }
# A fourth decimal stays as typed (cut, it would be another price), told where it was typed.
fill_row "价格" "350.2345"
terminal_wait 5 tip_shown "仅支持小数点后3位" || { terminal_shot cut; terminal_fail "no tip for the fourth decimal of 价格"; }
[ "$(ticket_value stock_ticket 价格)" = "350.2345" ] || terminal_fail "价格 reads $(ticket_value stock_ticket 价格) after 350.2345"
terminal_shot price_cut_tip
# Refused keys one after another leave one tip, the last.
xdotool type --delay 60 "abcdefghij"
sleep 0.5
[ "$(tips_on_screen)" = 1 ] || { terminal_shot tips; terminal_fail "$(tips_on_screen) tips after ten refused keys in 价格"; }
terminal_shot price_one_tip
# The tip lies over the row below; a click there goes through it: the trader need not wait it out.
# One more refused key first: the tip's three seconds begin anew.
xdotool type "k"
sleep 0.3
read -r tip_x tip_y tip_w tip_h _ < <(tree find --class CMessageTip | head -1)
read -r edit_x edit_y edit_w edit_h _ < <(row_edit stock_ticket 数量) || terminal_fail "no ticket row 数量"
left=$((tip_x > edit_x ? tip_x : edit_x)) top=$((tip_y > edit_y ? tip_y : edit_y))
right=$((tip_x + tip_w < edit_x + edit_w ? tip_x + tip_w : edit_x + edit_w))
bottom=$((tip_y + tip_h < edit_y + edit_h ? tip_y + tip_h : edit_y + edit_h))
[ $((right - left)) -ge 6 ] && [ $((bottom - top)) -ge 6 ] ||
  { terminal_shot tip_over; terminal_fail "the tip of 价格 does not lie over 数量"; }
at_x=$(((left + right) / 2)) at_y=$(((top + bottom) / 2))
xdotool mousemove "$at_x" "$at_y"
sleep 0.2
xdotool click 1
sleep 0.3
[ "$(tips_on_screen)" = 1 ] || terminal_fail "the tip of 价格 went before the click through it was tried"
xdotool key ctrl+a
sleep 0.2
xdotool type --delay 60 "200"
sleep 0.3
[ "$(ticket_value stock_ticket 数量)" = "200" ] ||
  { terminal_shot tip_click; terminal_fail "a click through the tip over 数量 did not reach it: 数量 reads $(ticket_value stock_ticket 数量)"; }
tips_gone() { [ "$(tips_on_screen)" = 0 ]; }
terminal_wait 10 tips_gone || terminal_fail "the tip of 价格 stayed"
# "-" over 200 steps down a lot and tells nothing: 100 is a good quantity. At 0 it cannot go on,
# and the range says why.
xdotool key Tab
sleep 0.3
fill_row "数量" "-"
sleep 0.5
[ "$(ticket_value stock_ticket 数量)" = "100" ] || terminal_fail "数量 reads $(ticket_value stock_ticket 数量) after - over 200, not 100"
[ "$(tips_on_screen)" = 0 ] || { terminal_shot minus; terminal_fail "a - from 200 to 100 in 数量 was told: $(tips_on_screen) tips"; }
max_count=$(/usr/bin/python3 -c '
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
m = re.search(r"trade_stock_max_count[^0-9]*([0-9]+)", text)
print(m.group(1) if m else "")' "$HERE/../../assets/config/sys_config.xml")
xdotool key minus
sleep 0.3
[ "$(ticket_value stock_ticket 数量)" = "0" ] || terminal_fail "数量 reads $(ticket_value stock_ticket 数量) after - over 100, not 0"
xdotool key minus
minus_tip() { tip_shown "请输入 0 到 ${max_count} 之间的整数"; }
terminal_wait 5 minus_tip || { terminal_shot minus; terminal_fail "no tip for - over 0 in 数量 (0 to ${max_count})"; }
terminal_shot quantity_minus_tip
terminal_wait 10 tips_gone || terminal_fail "the tip of 数量 stayed"
# The price keys step by the spread table at the price in the cell, as the buttons do, not by the
# tick a button took last: the up button from 20.00 takes 20 to 100's 0.05, then 20.00 typed and
# "-" is 19.98 on 10 to 20's 0.02; 9.99 "+" "+" crosses 10 onto 0.02.
spread_steps() {
  /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import price_grid
item = next(i for i in json.load(open(sys.argv[2], encoding="utf-8"))["instruments"] if i["code"] == "00700")
bands = price_grid.HK_SPREAD_BANDS[item["spread"]]
# Up from a price: the band it lies in; down: the band of the prices just below it.
step = lambda p, down: next(t for upper, t in bands if (p <= upper + 1e-10 if down else p < upper - 1e-10))
print(*[step(float(p), d == "down") for p, d in zip(sys.argv[3::2], sys.argv[4::2])])' \
    "$HERE" "$HERE/../peers/fixtures/broker.json" "$@"
}
read -r up_at_20 down_at_20 up_at_999 up_at_10 < <(spread_steps 20 up 20 down 9.99 up 10 up)
after_keys() { /usr/bin/python3 -c 'import sys; print("%.3f" % (float(sys.argv[1]) + sum(float(s) for s in sys.argv[2:])))' "$@"; }
fill_row "价格" "20.00"
read -r px py pw ph _ < <(row_edit stock_ticket 价格) || terminal_fail "no ticket row 价格"
xdotool mousemove $((px + pw - ph / 2 - 1)) $((py + ph / 2))
sleep 0.2
xdotool click 1
sleep 0.3
[ "$(ticket_value stock_ticket 价格)" = "$(after_keys 20 "$up_at_20")" ] ||
  { terminal_shot price_up; terminal_fail "价格 reads $(ticket_value stock_ticket 价格) after the up button over 20.00"; }
fill_row "价格" "20.00"
xdotool key minus
sleep 0.3
[ "$(ticket_value stock_ticket 价格)" = "$(after_keys 20 "-$down_at_20")" ] ||
  { terminal_shot price_minus; terminal_fail "价格 reads $(ticket_value stock_ticket 价格) after - over 20.00, not $(after_keys 20 "-$down_at_20")"; }
[ "$(tips_on_screen)" = 0 ] || { terminal_shot price_minus; terminal_fail "a - over 20.00 in 价格 was told: $(tips_on_screen) tips"; }
fill_row "价格" "9.99"
xdotool key plus
sleep 0.3
xdotool key plus
sleep 0.3
[ "$(ticket_value stock_ticket 价格)" = "$(after_keys 9.99 "$up_at_999" "$up_at_10")" ] ||
  { terminal_shot price_plus; terminal_fail "价格 reads $(ticket_value stock_ticket 价格) after + + over 9.99, not $(after_keys 9.99 "$up_at_999" "$up_at_10")"; }
terminal_shot price_keys
echo "价格 keys: 20.00 - read $(after_keys 20 "-$down_at_20"), 9.99 + + read $(after_keys 9.99 "$up_at_999" "$up_at_10")"
# A number pasted as the ticket writes it is that number; one that is no number stays as pasted,
# told, for the press to refuse (the last value in its place would go unseen).
paste_into stock_ticket "价格" "1,000.5"
xdotool key Tab
sleep 0.5
[ "$(ticket_value stock_ticket 价格)" = "1000.5" ] || { terminal_shot grouped_price; terminal_fail "价格 reads $(ticket_value stock_ticket 价格) after a pasted 1,000.5"; }
[ "$(tips_on_screen)" = 0 ] || { terminal_shot grouped_price; terminal_fail "a pasted 1,000.5 was told: $(tips_on_screen) tips"; }
paste_into stock_ticket "价格" "1,00"
xdotool key Tab
terminal_wait 5 tip_shown "请输入 0.001 到 10000000.000 之间的浮点数" || { terminal_shot no_number; terminal_fail "no tip for a pasted 1,00 in 价格"; }
[ "$(ticket_value stock_ticket 价格)" = "1,00" ] || terminal_fail "价格 reads $(ticket_value stock_ticket 价格) after a pasted 1,00, not what was pasted"
terminal_shot no_number_tip
paste_into stock_ticket "数量" "1,000"
xdotool key Tab
sleep 0.5
[ "$(ticket_value stock_ticket 数量)" = "1000" ] || { terminal_shot grouped_quantity; terminal_fail "数量 reads $(ticket_value stock_ticket 数量) after a pasted 1,000"; }
terminal_wait 10 tips_gone || terminal_fail "the tip of 价格 stayed"
# 美股 picked in the account bar with 00700 still in the ticket: the bar shows the US buying power,
# the ticket keeps Hong Kong's (the fixture's avail_pp in HKD; the US one is it over the USD rate).
read -r HK_POWER US_POWER < <(/usr/bin/python3 -c '
import json, sys
replies = json.load(open(sys.argv[1]))["stockReplies"]
pp = replies["PortfolioRsp"]["avail_pp"]
usd = next(c["rate"] for c in replies["CcyEnqRsp"]["ccy"] if c["ccy"] == "USD")
print(f"{pp:,.2f}", f"{pp / usd:,.2f}")' "$FIXTURE")
pick_market() {
  terminal_click --object order_param_combobox --within CAccountInfoStocksWidget
  sleep 0.5
  xdotool key "$1"
  sleep 0.2
  xdotool key Return
  sleep 1
}
ticket_power() { texts stock_ticket | grep -A1 -x "购买力：" | tail -1; }
pick_market Down
us_bar() { shows_text CAccountInfoStocksWidget "$US_POWER"; }
terminal_wait 20 us_bar || { terminal_shot us_market; terminal_fail "the bar shows no US buying power $US_POWER after 美股: $(texts CAccountInfoStocksWidget | tr '\n' ' ')"; }
hk_ticket() { shows_text stock_ticket 腾讯控股 && [ "$(ticket_power)" = "$HK_POWER" ]; }
terminal_wait 10 hk_ticket || { terminal_shot us_market; terminal_fail "00700's ticket shows 购买力 $(ticket_power), not Hong Kong's $HK_POWER, after 美股"; }
xdotool mousemove 1919 1079
sleep 0.3
terminal_shot us_market_ticket
echo "美股 in the bar: the bar's buying power $US_POWER, 00700's ticket $(ticket_power)"
pick_market Up
hk_bar() { shows_text CAccountInfoStocksWidget "$HK_POWER"; }
terminal_wait 20 hk_bar || { terminal_shot hk_market; terminal_fail "the bar shows no $HK_POWER after 港股 again"; }
# "-" at the lowest price stays on it and says the range: 0.000 is no price.
fill_row "价格" "0.001"
xdotool key minus
terminal_wait 5 tip_shown "请输入 0.001 到 10000000.000 之间的浮点数" || { terminal_shot price_bottom; terminal_fail "no tip for - over 0.001 in 价格"; }
[ "$(ticket_value stock_ticket 价格)" = "0.001" ] || { terminal_shot price_bottom; terminal_fail "价格 reads $(ticket_value stock_ticket 价格) after - over 0.001"; }
terminal_shot price_bottom
terminal_wait 10 tips_gone || terminal_fail "the tip of 价格 stayed"
# 价格 emptied stays empty: 买入 says so, with no form and no order; the 买入 below, with the
# price typed, sends it.
read -r ex ey ew eh _ < <(row_edit stock_ticket 价格) || terminal_fail "no ticket row 价格"
terminal_click_select "$ex" "$ey" "$ew" "$eh"
xdotool key BackSpace Tab
sleep 0.5
[ -z "$(ticket_value stock_ticket 价格)" ] || { terminal_shot price_emptied; terminal_fail "an emptied 价格 reads $(ticket_value stock_ticket 价格)"; }
terminal_click --class CPushButton --text "买入" --within stock_ticket
no_price() { tree find --text "请输入价格" > /dev/null 2>&1; }
terminal_wait 20 no_price || { terminal_shot price_emptied; terminal_fail "no word for 买入 with 价格 emptied"; }
terminal_shot price_emptied_refused
tree find --object trade_form_widget > /dev/null 2>&1 && terminal_fail "the form offered an order with 价格 emptied"
xdotool key Return
sleep 2
has_stock_cmd ORDER_ACTION_ADD_REQ && terminal_fail "an order went out with 价格 emptied"
echo "价格: - over 0.001 stayed and told the range; emptied, it stayed empty and 买入 said 请输入价格 with nothing sent"
# Tab in 价格 moves on: the next keys land in 数量, 价格 keeps its text.
fill_row "价格" "$PRICE"
xdotool key Tab
sleep 0.3
xdotool type --delay 60 "100"
sleep 0.3
tabbed="$(ticket_value stock_ticket 价格) $(ticket_value stock_ticket 数量)"
[ "$tabbed" = "350.200 100" ] || [ "$tabbed" = "$PRICE 100" ] ||
  { terminal_shot tab; terminal_fail "after Tab in 价格 and a typed 100, 价格 and 数量 read $tabbed"; }
echo "Tab in 价格, then 100: $tabbed"
xdotool key Tab
sleep 0.5
xdotool mousemove 1919 1079
sleep 0.3
shown_button stock_ticket "买入" || terminal_fail "no 买入 button on the buy side"
shown_button stock_ticket "卖出" && terminal_fail "the buy side shows the 卖出 button"
shows_text stock_ticket "35,020.00" || terminal_fail "the amount reads not 35,020.00: $(texts stock_ticket | tr '\n' ' ')"
terminal_shot ticket_buy
echo "ticket: $(texts stock_ticket | tr '\n' ' ')"

# The sell direction: the orange 卖出 and the four ratios; back to buy.
terminal_click --class QRadioButton --text "卖出" --within stock_ticket
sell_side() { shown_button stock_ticket "卖出" && tree find --class QRadioButton --text "1/4" --within stock_ticket > /dev/null 2>&1; }
terminal_wait 20 sell_side || { terminal_shot sell; terminal_fail "the sell side shows no 卖出 button and ratios"; }
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot ticket_sell
terminal_click --class QRadioButton --text "买入" --within stock_ticket
terminal_wait 20 shown_button stock_ticket "买入" || terminal_fail "no 买入 after the buy direction"
fill_row "数量" "100"
xdotool key Tab
sleep 0.3

terminal_click --class CPushButton --text "买入" --within stock_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot form; terminal_fail "no confirmation form after 买入"; }
sleep 1
xdotool mousemove 1919 1079
sleep 0.3
terminal_shot confirm_form
echo "form: $(texts trade_form_widget | tr '\n' ' ')"
shows_text trade_form_widget "350.200" || terminal_fail "the form does not show the price $PRICE"

# A double click on 确定: one order at the trade stand-in.
read -r fx fy fw fh _ < <(tree find --class QAbstractButton --text "确定" --within trade_form_widget | awk 'NR == 1')
xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2))
sleep 0.2
xdotool click --repeat 2 --delay 80 1
terminal_wait 30 has_stock_cmd ORDER_ACTION_ADD_REQ || { terminal_shot insert; terminal_fail "the trade stand-in decoded no ORDER_ACTION_ADD_REQ"; }
sleep 3
count=$(stock_cmds ORDER_ACTION_ADD_REQ | wc -l)
order=$(stock_cmds ORDER_ACTION_ADD_REQ | awk 'NR == 1')
echo "decoded ($count): $order"
[ "$count" -eq 1 ] || terminal_fail "$count ORDER_ACTION_ADD_REQ for one double click"
/usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])["inner"]
want = {"client_acc_code": "S2001", "product_code": "00700", "exchange_code": "SEHK", "price": sys.argv[2], "qty": "100",
        "bs_flag": "BUY", "order_type": "ENHANCED_PRICE_LMT_ODR", "order_validity": "GFD", "reference": "PC"}
got = {k: str(inner.get(k)) for k in want}
sys.exit(0 if got == want else "decoded %s, not %s" % (got, want))' "$order" "$PRICE" || terminal_fail "ORDER_ACTION_ADD_REQ is not the order the form showed"
hex=$(/usr/bin/python3 -c 'import json, sys; print(json.loads(sys.argv[1])["data"])' "$order")
decoded=$(/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]))' "$hex" |
  protoc -I"$HERE/../../proto/Trade/ayers" --decode=norva.ayers_gateway.OrderActionAddReq ayers_data.proto)
echo "protoc: $(echo "$decoded" | tr '\n' ' ')"
for line in "price: $PRICE" "qty: 100" "bs_flag: BUY" "order_type: ENHANCED_PRICE_LMT_ODR" 'client_acc_code: "S2001"' 'product_code: "00700"'; do
  grep -qxF -- "$line" <<< "$decoded" || terminal_fail "protoc does not read '$line'"
done

# The reply's order push: the result view; the trade push: the popup.
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot result; terminal_fail "no result view after the order"; }
terminal_wait 20 shows_text trade_back_data_widget "委托已经提交成功" ||
  { terminal_shot result; terminal_fail "the result view says $(texts trade_back_data_widget | tr '\n' ' ')"; }
# A limit buy under 00700's market stays working at the stand-in (no trade push) until its fill
# control fills it at its price; the stand-in numbers it after the fixture's orders.
NEW_ORDER=SO-$(/usr/bin/python3 -c '
import json, sys
replies = json.load(open(sys.argv[1]))["stockReplies"]
print(max(int(o["order_no"][3:]) for name in ("QryClientOrderRsp", "QryClientTradeRsp") for o in replies[name]["orders"]) + 1)' "$FIXTURE")
sleep 3
popup_says "您的委托订单已成交" && { terminal_shot filled_at_once; terminal_fail "a limit buy at $PRICE under the market filled at once"; }
terminal_send trade "[\"fill\", \"/stock\", \"$NEW_ORDER\"]"
terminal_wait 20 popup_says "您的委托订单已成交" || { terminal_shot popup; terminal_fail "no popup for the trade push"; }
# The popup tells the fill: its price and quantity.
popup_fill() { shows_text CGlobalMessageDialog "350.200" && shows_text CGlobalMessageDialog "100"; }
terminal_wait 20 popup_fill || { terminal_shot popup; terminal_fail "the popup reads $(texts CGlobalMessageDialog | tr '\n' ' ')"; }
echo "popup: $(texts CGlobalMessageDialog | tr '\n' ' ')"
sleep 0.5
terminal_shot order_result
echo "result: $(texts trade_back_data_widget | tr '\n' ' ')"
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1

# 订单 → 当前挂单: 改单 on the fixture's queued order to one and a half lots: refused at 确定 as a
# new order of it is, nothing sent; 取消 leaves the change.
xdotool mousemove 1919 1079
tab "订单"
tab "当前挂单"
terminal_wait 30 pending_row "$QUEUED" > /dev/null || { terminal_shot pending; terminal_fail "当前挂单 does not list $QUEUED"; }
sleep 1
row=$(pending_row "$QUEUED")
read -r qx qy qw qh < <(tree find --class CBaseHpfTablePanel --within CPendingOrderStocksPage | awk 'NR == 1' | cut -d' ' -f1-4)
read -r ox _ ow _ < <(tree find --class QAbstractButton --text "操作" --within CPendingOrderStocksPage | awk 'NR == 1' | cut -d' ' -f1-4) ||
  terminal_fail "no 操作 column"
terminal_shot pending
xdotool mousemove $((ox + ow / 2 - ow / 5)) $((qy + 2 + row * ROW_PITCH + ROW_PITCH / 2))
sleep 0.3
xdotool click 1
modifying() { tree find --class CPushButton --text "修改" --within stock_ticket > /dev/null 2>&1; }
terminal_wait 20 modifying || { terminal_shot modify; terminal_fail "改单 on $QUEUED left the ticket without 修改"; }
[ "$(ticket_value stock_ticket 数量)" = "$QUEUED_QTY" ] || terminal_fail "the ticket took $(ticket_value stock_ticket 数量) of $QUEUED, not $QUEUED_QTY"
fill_in stock_ticket "数量" "$ODD_QTY"
xdotool key Tab
sleep 0.5
terminal_click --class CPushButton --text "修改" --within stock_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot odd_modify; terminal_fail "修改 of $ODD_QTY showed no confirmation"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot odd_modify_form
echo "modify form: $(texts trade_form_widget | tr '\n' ' ')"
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
# The box of 确定, not the form's warning, which says the same.
lot_refused() { tree find --class CMessageBox > /dev/null 2>&1 && shows_text CMessageBox "请输入正确数量(每手股数$QUEUED_LOT)"; }
terminal_wait 20 lot_refused || { terminal_shot odd_modify; terminal_fail "确定 of $ODD_QTY for $QUEUED was not refused for its lot: $(texts CMessageBox | tr '\n' ' ')"; }
sleep 0.5
terminal_shot odd_modify_refused
sleep 2
has_stock_cmd ORDER_ACTION_UPDATE_REQ && terminal_fail "a change of $ODD_QTY shares went to the stand-in"
xdotool key Return
sleep 0.5
tree find --object trade_form_widget > /dev/null 2>&1 || terminal_fail "the refusal closed the form"
terminal_click --class QAbstractButton --text "取消" --within trade_form_widget
sleep 0.5
terminal_click --class CPushButton --text "取消" --within stock_ticket
sleep 0.5
modifying && terminal_fail "取消 left the ticket in its change"
has_stock_cmd ORDER_ACTION_UPDATE_REQ && terminal_fail "a change went to the stand-in after 取消"
echo "改单 of $QUEUED to $ODD_QTY: refused for the lot of $QUEUED_LOT, nothing sent"

# 撤单 on the fixture's queued order, then 确定, with the ticket on 卖出 before.
terminal_click --class QRadioButton --text "卖出" --within stock_ticket
terminal_wait 20 shown_button stock_ticket "卖出" || terminal_fail "no 卖出 button after the sell direction"
xdotool mousemove $((ox + ow / 2 + ow / 5)) $((qy + 2 + row * ROW_PITCH + ROW_PITCH / 2))
sleep 0.3
xdotool click 1
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot cancel; terminal_fail "撤单 on $QUEUED showed no confirmation"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot cancel_form
echo "cancel form: $(texts trade_form_widget | tr '\n' ' ')"
has_stock_cmd ORDER_ACTION_CANCEL_REQ && terminal_fail "a cancel went before 确定"
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_stock_cmd ORDER_ACTION_CANCEL_REQ || { terminal_shot cancel; terminal_fail "no ORDER_ACTION_CANCEL_REQ at the trade stand-in"; }
sleep 1
cancels=$(stock_cmds ORDER_ACTION_CANCEL_REQ)
echo "decoded: $cancels"
[ "$(echo "$cancels" | wc -l)" -eq 1 ] || terminal_fail "more than one cancel"
[[ $cancels == *"\"order_no\": \"$QUEUED\""* ]] || terminal_fail "the cancel was not for $QUEUED"
# The cancel's card tells the whole order: its code, side, price and quantity, none blank or 0.
cancel_card() { shows_text trade_back_data_widget "撤单响应成功"; }
terminal_wait 20 cancel_card || { terminal_shot cancel_result; terminal_fail "no cancel card: $(texts trade_back_data_widget | tr '\n' ' ')"; }
sleep 0.5
terminal_shot cancel_result
card=$(texts trade_back_data_widget)
echo "cancel card: $(tr '\n' ' ' <<< "$card")"
for value in "$QUEUED_CODE" "$QUEUED_SIDE" "$QUEUED_PRICE" "$QUEUED_QTY"; do
  grep -qxF -- "$value" <<< "$card" || terminal_fail "the cancel card does not show $value"
done
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 0.5
# The ticket behind it took the cancelled order's side with its price and quantity.
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot cancelled_ticket
ticket_terms="$(ticket_value stock_ticket "价格") $(ticket_value stock_ticket "数量")"
echo "ticket after 撤单: $ticket_terms, $(texts stock_ticket | tr '\n' ' ')"
[ "$ticket_terms" = "$QUEUED_PRICE $QUEUED_QTY" ] || terminal_fail "the ticket holds $ticket_terms, not $QUEUED_PRICE $QUEUED_QTY"
[ "$QUEUED_SIDE" = "买入" ] || terminal_fail "the fixture's queued order is no buy"
shown_button stock_ticket "买入" || terminal_fail "the ticket shows no 买入 for the cancelled buy"
shown_button stock_ticket "卖出" && terminal_fail "the ticket kept 卖出 under the cancelled buy's price and quantity"

# 当日委托: the new order has its time and its type, and a number no fixture order has.
today_row() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
fixture = {o["order_no"] for o in json.load(open(sys.argv[2]))["stockReplies"]["QryClientOrderRsp"]["orders"]}
for n in widget_tree.walk(json.load(sys.stdin)):
    if "cells" in n and n.get("visible") and any(p.get("object") == "CTodayOrderStocksPage" for p in n["parents"]):
        for r in n["cells"]:
            cells = [c.strip() for c in r]
            if "00700.HK" in cells and not fixture.intersection(cells) and any(c.startswith("SO-") for c in cells):
                print("\t".join(cells))
                sys.exit(0)
sys.exit(1)' "$E2E_HERE" "$FIXTURE"
}
tab "当日委托"
terminal_wait 30 today_row > /dev/null || { terminal_shot today_orders; terminal_fail "当日委托 lists no new 00700 order under a number of its own"; }
row_text=$(today_row)
echo "当日委托 new row: $row_text"
terminal_shot today_orders
# Its 委托时间 is the exchange's, Hong Kong's, on a machine in UTC: within two minutes of now there.
/usr/bin/python3 - "$row_text" << 'PY' || terminal_fail "the new order's time is not Hong Kong's now"
import datetime, re, sys
now = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=8))).replace(tzinfo=None)
times = [datetime.datetime.strptime(t, "%Y-%m-%d %H:%M:%S")
         for t in re.findall(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", sys.argv[1])]
print(f"委托时间 {[str(t) for t in times]}, Hong Kong now {now:%Y-%m-%d %H:%M:%S}, the machine {datetime.datetime.now():%H:%M:%S}")
sys.exit(0 if times and all(abs((t - now).total_seconds()) < 120 for t in times) else 1)
PY
grep -qF "增强限价盘" <<< "$row_text" || terminal_fail "the new order's type is not 增强限价盘"
grep -qF "未知" <<< "$row_text" && terminal_fail "the new order shows 未知"

# A buy beyond the buying power: the stand-in refuses it as the back office does, nothing is
# filled, and the result view tells the failure in the back office's words.
# Both pasted as the ticket writes them, and sent as those numbers.
BIG_QTY=1000000
BIG_PRICE=1000
tab "当前挂单"
pending_before=$(pending_rows)
paste_into stock_ticket "价格" "1,000"
xdotool key Tab
sleep 0.3
paste_into stock_ticket "数量" "1,000,000"
xdotool key Tab
sleep 0.3
terminal_click --class CPushButton --text "买入" --within stock_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot big_form; terminal_fail "no confirmation form for $BIG_QTY shares"; }
sleep 1
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
two_orders() { [ "$(stock_cmds ORDER_ACTION_ADD_REQ | wc -l)" -eq 2 ]; }
terminal_wait 30 two_orders || { terminal_shot big_order; terminal_fail "the order of $BIG_QTY shares did not reach the stand-in"; }
big=$(stock_cmds ORDER_ACTION_ADD_REQ | awk 'NR == 2')
/usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])["inner"]
sys.exit(str(inner.get("qty")) != sys.argv[2] or float(inner.get("price", 0)) != float(sys.argv[3]))' "$big" "$BIG_QTY" "$BIG_PRICE" ||
  terminal_fail "the second order is not $BIG_QTY shares at $BIG_PRICE: $big"
refused_card() { shows_text trade_back_data_widget "委托失败！" && shows_text trade_back_data_widget "购买力不足"; }
terminal_wait 20 refused_card || { terminal_shot big_refused; terminal_fail "the refusal is not told: $(texts trade_back_data_widget | tr '\n' ' ')"; }
sleep 0.5
xdotool mousemove 1919 1079
terminal_shot big_refused
echo "refused card: $(texts trade_back_data_widget | tr '\n' ' ')"
shows_text trade_back_data_widget "委托已经提交成功" && terminal_fail "the refused order is also told as submitted"
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1
[ "$(pending_rows)" = "$pending_before" ] || terminal_fail "当前挂单 changed after the refusal: $pending_before -> $(pending_rows)"

# Whole figures, one number. HSI handed to the ticket, held by the quote stand-in at a five-digit
# last: 价格 takes it with Hong Kong's three decimals and shows it whole, its text ending inside the
# room its step buttons leave. AAPL held at a last with three decimals: the instrument line reads
# it with the US market's two, as 价格 does.
read -r WHOLE_HSI_NAME WHOLE_HSI_LAST WHOLE_HSI_PRICE WHOLE_US_NAME WHOLE_US_LAST WHOLE_US_PRICE < <(/usr/bin/python3 -c '
import json, sys
items = {i["code"]: i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["exchange"] in ("SEHK", "NASDAQ")}
hsi, aapl = items["HSI"], items["AAPL"]
# Five digits before the point, two after it at the index precision; three after it for AAPL.
hsi_last = 2000744 * 10 ** (hsi["precision"] - 2)
aapl_last = 233020 * 10 ** (aapl["precision"] - 3)
print(hsi["names"][0], hsi_last, "%.3f" % (hsi_last / 10 ** hsi["precision"]),
      aapl["names"][0], aapl_last, "%.2f" % (aapl_last / 10 ** aapl["precision"]))' "$HERE/../peers/fixtures/broker.json")
# price_room: "TEXT END ROOM" of the 价格 input of the ticket.
price_room() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible") and any(p.get("object") == "stock_ticket" for p in n["parents"])]
caption = [n for n in nodes if n.get("text") == "价格"]
if not caption:
    sys.exit(1)
cx, cy, cw, ch = caption[0]["rect"]
edits = [n for n in nodes if "QLineEdit" in [widget_tree.short(c) for c in n["classes"]]
         and abs((n["rect"][1] + n["rect"][3] / 2) - (cy + ch / 2)) < 14 and n["rect"][0] > cx]
if not edits or "textEnd" not in edits[0]:
    sys.exit(1)
print(edits[0].get("text", ""), edits[0]["textEnd"], edits[0]["roomEnd"])' "$E2E_HERE"
}
price_whole() {
  local text end room
  read -r text end room < <(price_room) || return 1
  [ "$text" = "$WHOLE_HSI_PRICE" ] && [ "$end" -le "$room" ]
}
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"SEHK\",\"code\":\"HSI\",\"last\":$WHOLE_HSI_LAST}"
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"NASDAQ\",\"code\":\"AAPL\",\"last\":$WHOLE_US_LAST}"
code_typed stock_ticket HSI "$WHOLE_HSI_NAME"
terminal_wait 20 price_whole || { terminal_shot ticket_index_price; terminal_fail "价格 of HSI is not a whole $WHOLE_HSI_PRICE: text, its end, its room: $(price_room)"; }
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot ticket_index_price
echo "HSI in the ticket: 价格, where its text ends and its room ends: $(price_room)"
code_typed stock_ticket AAPL "$WHOLE_US_NAME"
us_line() {
  [ "$(ticket_value stock_ticket 价格)" = "$WHOLE_US_PRICE" ] &&
    [[ $(instrument_line stock_ticket "$WHOLE_US_NAME") =~ ^${WHOLE_US_PRICE//./\\.}\ [+-]?[0-9]+\.[0-9]{2}%$ ]]
}
terminal_wait 20 us_line ||
  { terminal_shot ticket_us_line; terminal_fail "AAPL at $WHOLE_US_PRICE: 价格 reads $(ticket_value stock_ticket 价格), the line '$(instrument_line stock_ticket "$WHOLE_US_NAME")'"; }
# The stand-in goes on pushing the held last: each push keeps the two decimals.
for reads in 1 2 3; do
  sleep 0.7
  us_line || { terminal_shot ticket_us_line; terminal_fail "AAPL's line read '$(instrument_line stock_ticket "$WHOLE_US_NAME")' (read $reads)"; }
done
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot ticket_us_line
echo "AAPL in the ticket: 价格 $(ticket_value stock_ticket 价格), the line $(instrument_line stock_ticket "$WHOLE_US_NAME")"
terminal_send quote-sub '{"cmd":"price","exchange":"SEHK","code":"HSI"}'
terminal_send quote-sub '{"cmd":"price","exchange":"NASDAQ","code":"AAPL"}'

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "S2001 unlocked: 00700 typed into the ticket; a limit buy of 100 at $PRICE confirmed by a double click went to the trade stand-in once as shown, the result view and the trade popup told of it; 撤单 on $QUEUED sent its ORDER_ACTION_CANCEL_REQ"
