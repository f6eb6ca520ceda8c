#!/usr/bin/env bash
# The stock ticket reads each instrument's own price, on its instrument line and in 价格, whatever
# the instrument before it: 00700 typed into the tool bar's code box brings 交易 with S2001, which
# is unlocked; then SPY, QQQ, UEC and DJI, each after 00700, HSI and AAPL, each handed by the tool
# bar's code box; then SPY after 00700 by a double-click on its row of 行情 › 美股 › 全部美股, QQQ
# after AAPL and AAPL after HSI by 快捷交易 from the menu of the row right-clicked (another row
# left-clicked before: the menu's row is the one traded). Each is held by the quote stand-in at a
# last of its own (the fixture price and a tenth more, on its grid; for AAPL, which has figures of
# the US extended sessions, in its session's snapshot too), so the instrument line and 价格 read
# that last with its market's decimals (two in the US, three in Hong Kong; the line an index's with
# its own precision, as the lists show it), never the price of the instrument before it.
# SPY's detail grid beside the ticket, a US fund's, reads its previous close, amplitude and 52-week
# range as the fixture world gives them.
# The quick buy/sell box over the chart reads SPY's held last on both halves (not its book's best
# bid) and trades its instrument at its price: its buy half opens 下单确认 for SPY at that last. A
# click on a level of the 买卖盘口 beside the ticket puts that level's price into 价格. Once the
# held price moves away from 价格, each half of SPY and 00700 opens its form at the half's price
# and 确定 sends that price; 00700's 竞价市价盘 keeps its market order, and the ticket's own 卖出 of
# it forms 预估总金额 as the quantity at the price now less the fee.
# Its clock: pinned where the US session is not the regular one: a Saturday 17:00 in Beijing (the
# US market suspended, which the terminal follows as its post-market), or with "post_market" a
# Wednesday 06:00 in Beijing (Tuesday after the US close).
#   terminal_ticket_prices.sh <bin folder> [post_market]
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
if [ "${2:-}" = post_market ]; then
  TERMINAL_CLOCK="Wed 06:00"
else
  TERMINAL_CLOCK="Sat 17:00"
fi
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_ticket_env.sh"
source "$HERE/terminal_trade_env.sh"
source "$HERE/terminal_quote_env.sh"
BROKER="$HERE/../peers/fixtures/broker.json"

# held CODE: "EXCHANGE SCALED TEXT NAME LINE" of the fixture's CODE held a tenth above its price, on
# its grid (its tick), TEXT with its market's decimals; LINE as the instrument line reads it: an
# index's with its own precision, as the lists show it, a stock's as TEXT.
held() {
  /usr/bin/python3 -c '
import json, sys
i = next(i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == sys.argv[2])
tick = max(1, i["priceTick"])
scaled = round(i["price"] * 1.1 / tick) * tick
digits = 3 if i["exchange"] == "SEHK" else 2
line = i["precision"] if i["category"] == "INDEX" else digits
print(i["exchange"], scaled, "%.*f" % (digits, scaled / 10 ** i["precision"]), i["names"][0],
      "%.*f" % (line, scaled / 10 ** i["precision"]))' "$BROKER" "$1"
}
# us_session: the US session the terminal follows now: the trade status the stand-ins give DIA at
# this moment (the run's clock is theirs), read as the terminal reads it (the suspension as the
# post-market, the extended sessions as themselves, anything else regular). Told, not checked:
# every price is held in every session.
us_session() {
  node -e '
const world = require(process.argv[1]);
const status = world.marketStatus(world.load().markets, "NYSE", new Date());
const session = { US_PRE_MARKET: 1, TRADE_SUSPEND: 2, US_POST_MARKET: 2 }[status] || 0;
console.log(session);' "$HERE/../peers/fixture_world.js"
}
shown_button() { tree find --class CPushButton --text "$2" --within "$1" > /dev/null 2>&1; }
hold() { terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"$1\",\"code\":\"$2\",\"last\":$3}"; }
release() { terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"$1\",\"code\":\"$2\"}"; }
line_price() { instrument_line stock_ticket "$1" | awk '{print $1}'; }
# reads NAME PRICE LINE: 价格 reads PRICE and the line LINE.
reads() { [ "$(line_price "$1")" = "$3" ] && [ "$(ticket_value stock_ticket 价格)" = "$2" ]; }
# toolbar CODE: CODE typed into the tool bar's code box and Return.
toolbar() {
  toolbar_typed "$1"
  xdotool key Return
  sleep 0.5
  xdotool mousemove 1919 1079
}
# us_list: 行情 › 美股 › 全部美股.
us_list() {
  terminal_click --class QAbstractButton --text "行情"
  tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
  sleep 1
  click_tab quote_market_row quote_tab_3000
  click_tab quote_category_row_3000 quote_tab_3002
  rows_on() { /usr/bin/python3 "$HERE/check_report_futures.py" rowxy quote_page_3002 "$1" > /dev/null 2>&1; }
  terminal_wait 20 rows_on SPY || { terminal_shot us_rows; terminal_fail "no SPY on 全部美股"; }
}
# list_row CODE [BUTTON [REPEAT]]: a click on the row of CODE in 全部美股.
list_row() {
  local x y
  read -r x y < <(/usr/bin/python3 "$HERE/check_report_futures.py" rowxy quote_page_3002 "$1") ||
    terminal_fail "$1 is not on 全部美股"
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool click --repeat "${3:-1}" --delay 80 "${2:-1}"
}
# double_clicked CODE: 全部美股, a double-click on the row of CODE.
double_clicked() {
  us_list
  list_row "$1" 1 2
}
# quick_traded CODE: 全部美股, a click on another row (SPY, or AAPL for SPY), then 快捷交易 from the
# menu of CODE's row, right-clicked: the menu's last entry.
quick_traded() {
  us_list
  list_row "$([ "$1" = SPY ] && echo AAPL || echo SPY)"
  sleep 0.5
  list_row "$1" 3
  tree wait 5 --class QMenu > /dev/null || { terminal_shot "menu_$1"; terminal_fail "no menu on the row of $1"; }
  sleep 0.5
  terminal_shot "menu_$1"
  xdotool key Up
  sleep 0.2
  xdotool key Return
}
# handed CODE [AFTER [ROAD]]: CODE (after AFTER) in the ticket by the ROAD (toolbar: the tool bar's
# code box, the default; double_clicked; quick_traded): 交易 shows it, the line and 价格 read its own
# price.
handed() {
  local code=$1 road=${3:-toolbar} exchange scaled text name session
  read -r exchange scaled text name line < <(held "$code")
  session=$(us_session)
  in_ticket() { [ "$(code_box stock_ticket)" = "$1" ] && shows_text stock_ticket "$2"; }
  "$road" "$code"
  terminal_wait 30 /usr/bin/python3 "$HERE/check_search.py" side 交易 > /dev/null ||
    { terminal_shot "road_$code"; terminal_fail "$road $code did not bring 交易"; }
  terminal_wait 30 in_ticket "$code" "$name" || { terminal_shot "ticket_$code"; terminal_fail "$road $code did not reach the ticket: $(texts stock_ticket | tr '\n' ' ')"; }
  terminal_wait 20 reads "$name" "$text" "$line" ||
    { terminal_shot "ticket_$code"; terminal_fail "${2:+after $2, }$code ($road, session $session) reads '$(instrument_line stock_ticket "$name")' and 价格 $(ticket_value stock_ticket 价格), not $line and $text"; }
  sleep 1.5
  reads "$name" "$text" "$line" ||
    { terminal_shot "ticket_$code"; terminal_fail "${2:+after $2, }$code then read '$(instrument_line stock_ticket "$name")' and 价格 $(ticket_value stock_ticket 价格)"; }
  terminal_shot "ticket_$code${2:+_after_$2}_$road"
  echo "${2:+after $2, }$code ($road, US session $session): the line '$(instrument_line stock_ticket "$name")', 价格 $(ticket_value stock_ticket 价格)"
}

terminal_start
terminal_login
for code in 00700 SPY QQQ UEC DJI HSI AAPL; do
  read -r exchange scaled _ < <(held "$code")
  hold "$exchange" "$code" "$scaled"
done
/usr/bin/python3 "$HERE/check_search.py" side 行情 || terminal_fail "the shipped layout does not open on 行情"
toolbar 00700
terminal_wait 30 /usr/bin/python3 "$HERE/check_search.py" side 交易 || { terminal_shot typed; terminal_fail "the typed code did not bring the trade view"; }
is_stock() { [ "$(current_account)" = S2001 ]; }
terminal_wait 30 is_stock || { terminal_shot typed; terminal_fail "the account bar shows $(current_account), not S2001"; }
tree wait 40 --object stock_ticket > /dev/null || { terminal_shot stock; terminal_fail "no stock ticket beside the tabs"; }
unlock stock CLIENT_AUTH_REQ client_acc_code S2001
terminal_wait 30 shown_button stock_ticket "买入" || { terminal_shot ticket; terminal_fail "the ticket shows no 买入 after the login"; }
echo "US session followed now: $(us_session)"
handed 00700
for code in SPY QQQ UEC DJI; do
  handed 00700
  handed "$code" 00700
done
handed HSI
handed AAPL HSI
handed SPY AAPL
# A list's double-click and 快捷交易 on a row right-clicked after another one left-clicked.
handed 00700
handed SPY 00700 double_clicked
handed AAPL
handed QQQ AAPL quick_traded
handed HSI
handed AAPL HSI quick_traded
handed 00700
handed SPY 00700

# SPY's detail grid beside the ticket is a US fund's and reads the fund's figures as the fixture
# world gives them at the moment: its previous close (the fixture price), its amplitude (the day's
# range so far, stretched to the held last, over the close) and its 52-week range (the year's bars').
spy_want() {
  local scaled
  read -r _ scaled _ < <(held SPY)
  read -r SPY_CLOSE SPY_AMPLITUDE SPY_HIGH52 SPY_LOW52 < <(node "$HERE/../peers/world_figures.js" "SPY=$scaled" |
    /usr/bin/python3 -c 'import json, sys
sys.path.insert(0, sys.argv[1])
from price_grid import shown_price
f = json.loads(sys.stdin.read())
d, at = 10 ** f["precision"], f["exchange"]
print(shown_price(at, f["close"] / d), "%.2f%%" % (f["amplitude"] / 100), shown_price(at, f["high52"] / d),
      shown_price(at, f["low52"] / d))' "$HERE")
}
grid_cell() { /usr/bin/python3 "$HERE/check_report_grids.py" cells | awk -F'|' -v t="$1" '$2 == t { print $3; exit }'; }
fund_grid() {
  spy_want
  [ "$(grid_cell 昨收)" = "$SPY_CLOSE" ] && [ "$(grid_cell 振幅)" = "$SPY_AMPLITUDE" ] &&
    [ "$(grid_cell 52周最高)" = "$SPY_HIGH52" ] && [ "$(grid_cell 52周最低)" = "$SPY_LOW52" ]
}
terminal_wait 20 fund_grid ||
  { terminal_shot spy_grid; terminal_fail "SPY's grid reads 昨收 $(grid_cell 昨收), 振幅 $(grid_cell 振幅), 52周 $(grid_cell 52周最高) / $(grid_cell 52周最低), not $SPY_CLOSE, $SPY_AMPLITUDE, $SPY_HIGH52 / $SPY_LOW52"; }
echo "SPY's grid: 昨收 $(grid_cell 昨收), 振幅 $(grid_cell 振幅), 52周 $(grid_cell 52周最高) / $(grid_cell 52周最低)"

# The quick box's buy half: 下单确认 for SPY 买入 at SPY's held last, the price 价格 reads.
read -r _ _ SPY_PRICE SPY_NAME _ < <(held SPY)
# inside CLASS OUTER: "x y w h" of each visible widget of CLASS (not of a class derived from it) inside a widget of class OUTER,
# left to right, top to bottom.
inside() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
rects = [n["rect"] for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
         and widget_tree.short(n["classes"][0]) == sys.argv[2]
         and any(widget_tree.short(p.get("class", "")) == sys.argv[3] for p in n["parents"])]
for r in sorted(rects):
    print(*r)' "$E2E_HERE" "$1" "$2"
}
box_half() { inside CPushButton CCustomSellOrBuyWidget | awk -v i="$1" 'NR == i'; }
# Both halves read SPY's held last (its ticket's two decimals, the last ones enlarged), not the best
# bid of its book.
box_prices() {
  tree dump | /usr/bin/python3 -c '
import json, re, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
print(" ".join(re.sub("<[^>]*>", "", n.get("text", "")) for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
      and widget_tree.short(n["classes"][0]) == "CLabel"
      and any(widget_tree.short(p.get("class", "")) == "CCustomSellOrBuyWidget" for p in n["parents"])))' "$E2E_HERE"
}
SPY_BOX="$(/usr/bin/python3 -c 'import sys; print("%.2f" % float(sys.argv[1]))' "$SPY_PRICE")"
box_reads() { [ "$(box_prices)" = "$SPY_BOX $SPY_BOX" ]; }
terminal_wait 20 box_reads || { terminal_shot quick_box; terminal_fail "the quick box reads $(box_prices), not SPY's $SPY_BOX on both halves"; }
sleep 1.5
box_reads || { terminal_shot quick_box; terminal_fail "the quick box then read $(box_prices), not SPY's $SPY_BOX"; }
echo "the quick box reads $(box_prices)"
read -r bx by bw bh _ < <(box_half 2) || { terminal_shot quick_box; terminal_fail "no quick buy/sell box over the chart"; }
xdotool mousemove $((bx + bw / 2)) $((by + bh - 8))
sleep 0.2
xdotool click 1
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot quick_box; terminal_fail "no confirmation form after the quick box's buy half"; }
sleep 1
xdotool mousemove 1919 1079
sleep 0.3
terminal_shot quick_box_form
form=$(texts trade_form_widget | tr '\n' ' ')
echo "the quick box's form: $form"
form_names SPY || terminal_fail "the quick box's form names no SPY: $form"
grep -qF -- " $SPY_PRICE " <<< " $form " || terminal_fail "the quick box's form is not at SPY's $SPY_PRICE: $form"
grep -qF "买入" <<< "$form" || terminal_fail "the quick box's buy half formed no 买入: $form"
terminal_click --class QAbstractButton --text "取消" --within trade_form_widget
terminal_wait 20 bash -c "! /usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object trade_form_widget > /dev/null 2>&1" ||
  { terminal_shot quick_box_cancel; terminal_fail "取消 left the quick box's form open"; }

# A click on the best bid of the 买卖盘口 beside the ticket puts its price into 价格: SPY's book
# stands a step (its tenth of a percent on its grid) below its held last.
SPY_BID=$(/usr/bin/python3 -c '
import json, sys
i = next(i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "SPY")
tick = max(1, i["priceTick"])
held = round(i["price"] * 1.1 / tick) * tick
step = tick * max(1, round(max(1, round(i["price"] / 1000)) / tick))
print("%.2f" % (round((held - step) / tick) * tick / 10 ** i["precision"]))' "$BROKER")
fill_in stock_ticket 价格 1
price_is() { [ "$(ticket_value stock_ticket 价格)" = "$1" ]; }
terminal_wait 10 price_is 1.00 || terminal_wait 1 price_is 1 || terminal_fail "价格 took no typed 1: $(ticket_value stock_ticket 价格)"
best_bid() {
  inside CBuySellItem CPositionWidget | awk 'NR == 1'
}
read -r lx ly lw lh _ < <(best_bid) || { terminal_shot order_book; terminal_fail "no level in the 买卖盘口"; }
xdotool mousemove $((lx + lw / 2)) $((ly + lh / 2))
sleep 0.2
xdotool click 1
terminal_wait 10 price_is "$SPY_BID" ||
  { terminal_shot order_book; terminal_fail "a click on the best bid of the 买卖盘口 left 价格 at $(ticket_value stock_ticket 价格), not $SPY_BID"; }
xdotool mousemove 1919 1079
sleep 0.3
terminal_shot order_book_price
echo "the best bid of SPY's 买卖盘口 clicked: 价格 $(ticket_value stock_ticket 价格)"

# The quick box while the price moves: each instrument held again a hundredth above (on its grid)
# the last the ticket's 价格 took; both halves follow it, 价格 keeps its own, each half's 下单确认
# reads the half's price and side, and 确定 sends that price (the trade stand-in's decoded order).
# A market order (00700's 竞价市价盘) keeps its own: its form reads 市价, its order no half's price.
# moved CODE: "EXCHANGE SCALED TEXT BOX WIRE" of CODE held a hundredth above its held last, on its
# grid; TEXT at its market's decimals, BOX as the box reads the price (as every screen does), WIRE
# the price as a number.
moved() {
  /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[3])
from price_grid import shown_price
i = next(i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == sys.argv[2])
tick = max(1, i["priceTick"])
held = round(i["price"] * 1.1 / tick) * tick
scaled = round(held * 1.01 / tick) * tick
price = scaled / 10 ** i["precision"]
digits = 3 if i["exchange"] == "SEHK" else 2
print(i["exchange"], scaled, "%.*f" % (digits, price), shown_price(i["exchange"], price), repr(price))' "$BROKER" "$1" "$HERE"
}
added() { requests stock ORDER_ACTION_ADD_REQ | wc -l; }
# pick_type FROM STEPS TO: the ticket's 类型 list, reading FROM, opened and moved STEPS down to TO.
pick_type() {
  local x y w h
  read -r x y w h _ < <(tree find --class QComboBox --text "$1" --within stock_ticket | awk 'NR == 1') ||
    terminal_fail "no 类型 list reading $1 in the ticket"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.5
  for _ in $(seq "$2"); do
    xdotool key Down
    sleep 0.1
  done
  xdotool key Return
  sleep 0.5
  xdotool mousemove 1919 1079
  picked() { tree find --class QComboBox --text "$1" --within stock_ticket > /dev/null 2>&1; }
  terminal_wait 10 picked "$3" || { terminal_shot type_list; terminal_fail "the 类型 list did not take $3"; }
}
# fast_case CODE HALF (1 sell, 2 buy) [market]: CODE's quick box half pressed after its price moved;
# its form and what 确定 sends.
fast_case() {
  local code=$1 half=$2 market=${3:-} exchange scaled text box wire side before form
  read -r exchange scaled text box wire < <(moved "$code")
  side=$([ "$half" = 1 ] && echo 卖出 || echo 买入)
  local ticket_price
  ticket_price=$(ticket_value stock_ticket 价格)
  hold "$exchange" "$code" "$scaled"
  box_moved() { [ "$(box_prices)" = "$box $box" ]; }
  terminal_wait 20 box_moved || { terminal_shot "fast_${code}_$half"; terminal_fail "$code's quick box reads $(box_prices), not its moved $box"; }
  [ "$(ticket_value stock_ticket 价格)" = "$ticket_price" ] ||
    terminal_fail "$code's 价格 followed the quote to $(ticket_value stock_ticket 价格): the case needs it apart"
  before=$(added)
  read -r bx by bw bh _ < <(box_half "$half") || terminal_fail "no half $half in the quick box"
  xdotool mousemove $((bx + bw / 2)) $((by + bh - 8))
  sleep 0.2
  xdotool click 1
  tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot "fast_${code}_$half"; terminal_fail "no form after $code's half $half"; }
  sleep 1
  xdotool mousemove 1919 1079
  sleep 0.3
  terminal_shot "fast_${code}_${side}${market:+_market}"
  form=$(texts trade_form_widget | tr '\n' ' ')
  echo "$code, $side half at $box (价格 $ticket_price${market:+, 竞价市价盘}): $form"
  form_names "$code" || terminal_fail "the form of $code's half names no $code: $form"
  grep -qF "$side" <<< "$form" || terminal_fail "$code's $side half formed no $side: $form"
  if [ -n "$market" ]; then
    grep -qF "市价" <<< "$form" || terminal_fail "$code's market order's form reads no 市价: $form"
    grep -qF -- " $text " <<< " $form " && terminal_fail "$code's market order's form took the half's $text: $form"
  else
    grep -qF -- " $text " <<< " $form " || terminal_fail "$code's $side half's form is not at its $text: $form"
  fi
  terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
  sent_one() { [ "$(added)" -gt "$before" ]; }
  terminal_wait 30 sent_one || { terminal_shot "fast_${code}_sent"; terminal_fail "确定 on $code's form sent no ORDER_ACTION_ADD_REQ"; }
  local order
  order=$(requests stock ORDER_ACTION_ADD_REQ | tail -n 1)
  echo "sent: $order"
  /usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])
code, side, wire, market = sys.argv[2], sys.argv[3], float(sys.argv[4]), sys.argv[5]
assert inner.get("product_code") == code, "product %s" % inner.get("product_code")
assert inner.get("bs_flag") == side, "side %s" % inner.get("bs_flag")
price = float(inner.get("price") or 0)
if market:
    assert inner.get("order_type") == "AT_AUCTION_MKT", "type %s" % inner.get("order_type")
    assert abs(price - wire) > 1e-9, "the market order went at the price of the half, %s" % price
else:
    assert abs(price - wire) < 1e-9, "price %s, not that of the half, %s" % (price, wire)' \
    "$order" "$code" "$([ "$half" = 1 ] && echo SELL || echo BUY)" "$wire" "$market" ||
    terminal_fail "the order of $code's $side half is not what its half showed: $order"
  # Whatever the stand-in answered: its card put away.
  if tree wait 20 --object trade_back_data_widget > /dev/null 2>&1; then
    sleep 0.5
    terminal_click --class QAbstractButton --within trade_back_data_widget
  fi
  terminal_wait 20 bash -c "! /usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object trade_back_data_widget > /dev/null 2>&1" ||
    { terminal_shot "fast_${code}_card"; terminal_fail "the card after $code's order stayed"; }
  release "$exchange" "$code"
  hold "$exchange" "$code" "$(held "$code" | awk '{print $2}')"
}
fast_case SPY 1
fast_case SPY 2
handed 00700
fast_case 00700 2
pick_type 增强限价盘 3 竞价市价盘
fast_case 00700 1 market

# The ticket's own 卖出 on the 竞价市价盘: its form's 预估总金额 is the quantity at the price now (the
# held last) less the fixture's fee, never the fee alone; 取消 sends nothing.
form_after() { texts trade_form_widget | awk -v t="$1" 'found { print; exit } $0 == t { found = 1 }'; }
read -r _ _ NOW_TEXT _ _ < <(held 00700)
before=$(added)
terminal_click --class QRadioButton --text "卖出" --within stock_ticket
terminal_click --class CPushButton --text "卖出" --within stock_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot market_form; terminal_fail "no form after the ticket's 卖出"; }
QUANTITY=$(form_after 数量)
AMOUNT=$(/usr/bin/python3 -c '
import json, sys
fee = json.load(open(sys.argv[1]))["stockReplies"]["OrderChargeRsp"]["charge"]
print("{:,.2f}".format(int(sys.argv[2]) * float(sys.argv[3]) - fee))' "$FIXTURES/trade_accounts.json" "$QUANTITY" "$NOW_TEXT")
amount_is() { [ "$(form_after 预估总金额)" = "$AMOUNT" ]; }
terminal_wait 20 amount_is ||
  { terminal_shot market_form; terminal_fail "the 竞价市价盘's 预估总金额 reads $(form_after 预估总金额), not $AMOUNT ($QUANTITY at $NOW_TEXT)"; }
[ "$(form_after 价格)" = 市价 ] || terminal_fail "the 竞价市价盘's form reads 价格 $(form_after 价格)"
xdotool mousemove 1919 1079
sleep 0.3
terminal_shot market_form_amount
echo "00700's 竞价市价盘 卖出: 预估总金额 $AMOUNT ($QUANTITY at $NOW_TEXT less the fee $(form_after 预估总费用))"
terminal_click --class QAbstractButton --text "取消" --within trade_form_widget
terminal_wait 20 bash -c "! /usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object trade_form_widget > /dev/null 2>&1" ||
  terminal_fail "取消 left the form open"
[ "$(added)" = "$before" ] || terminal_fail "取消 on the market order's form sent an order"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "each instrument read its own price in the ticket"
