#!/usr/bin/env bash
# Clicks, buttons and figures of the real terminal at its least size, 1480 x 728, and at 1920 x 1080,
# in 简体中文, on a Wednesday 23:00 in Beijing (New York's regular session), a case a row:
#   us_line   AAPL's page header and the watch lists show no pre-market line (盘前价 / 盘前) while
#             the regular session trades, nor a line of dashes without a caption under the price;
#             its detail grid reads 流通市值 whole
#   hotspot   美股热点 keeps its index ETF tabs and their minute chart beside the histogram
#   recent    交易's side list, 最近浏览 › 外汇: EURUSD reads the 卖价 and 买价 the quote stand-in
#             holds it at (its held last and three points above); 最近浏览 › 全部: a double-click
#             on its second row opens that instrument, then on top of the list
#   decimals  TSLA in 交易, held by the quote stand-in a tenth above its fixture price: the quick
#             box, 最近浏览, the ticket's line and the instrument page's header read that last with
#             its tick's two decimals, the header its change from the fixture price and the detail
#             grid that price as 昨收 alike; 00700 in the quick box with three
#   pad       the quick box over the chart reads 65891's quantity (its lot of 10000) whole
#   send      each ticket's send button (S2001 on 港股; on 美股 with 卖出 chosen; F1001; M3001's
#             市价 and 挂单 order kinds) lies whole inside its ticket's scroll area, or the area's
#             bar shows, and the wheel over the area brings it whole
#   modify    S2001's 订单 › 当前挂单, 改单 on the fixture's queued order: the ticket reads 改单中
#             and lies whole across the trading widget's view
#   calendar  M3001's 历史订单 › 历史持仓: a start day picked in the calendar closes it, and the
#             first click on 查询 sends one MULTI_TRADE_REQ from that day
#   pad_keys  the quick box over the chart, "0.5" typed into its quantity on TSLA (S2001 美股) and
#             GCF7 (F1001), "0" on TSLA: the cell reads what was typed, its buy half is refused by
#             name in a box, no form opens and the stand-ins decode no order
#   wheels    the focus on the chart, one notch of the wheel over each drop-down of each ticket
#             (S2001 on 港股 and, AAPL in it, 美股; F1001; M3001's 市价 and 挂单), of the account bar
#             and over the quick box's quantity: none changes, and the notch over the ticket's first
#             drop-down scrolls a ticket that has more below than it shows
# Screenshots clicks_*.png are kept to be looked at.
#   terminal_least_size_controls.sh <bin folder>
set -euo pipefail
# The trader's machine keeps Hong Kong time, the day the history query is dated in.
export TZ=Asia/Hong_Kong
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"
source "$HERE/terminal_quote_env.sh"
source "$HERE/terminal_ticket_env.sh"

# window W H: the main window made that large.
window() {
  WIDTH=$1 HEIGHT=$2
  xdotool windowsize "$MAIN_ID" "$1" "$2"
  terminal_wait 10 bash -c "/usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object MainWnd | awk '{ exit !(\$3 == $1 && \$4 == $2) }'" ||
    terminal_fail "the main window did not take $1 x $2"
  sleep 1
}
rest() { xdotool mousemove "$((WIDTH - 1))" "$((HEIGHT - 1))"; sleep 0.3; }

# look CHECK ARGS: one check of the widget tree (check_least_size.py), its findings printed.
look() {
  tree dump > "$WORK/tree_look.json"
  /usr/bin/python3 "$E2E_HERE/check_least_size.py" "$WORK/tree_look.json" "$@"
}

# typed CODE: CODE typed into the tool bar's code box, offered in its list, and Return.
typed() {
  toolbar_typed "$1"
  xdotool key Return
  sleep 1
  rest
}
page_of() { [ "$(tree find --object quote_detail_code | head -n 1 | cut -d' ' -f7-)" = "$1" ]; }
# row_to BUTTON: a scrolling trade row moved by the wheel (5: to its end, where the ticket
# stands; 4: to its start); row_end and row_start.
row_to() {
  local x y w h
  read -r x y w h _ < <(tree find --object trade_row_scroll 2> /dev/null) || return 0
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  for _ in $(seq 1 40); do xdotool click "$1"; done
  sleep 0.5
}
row_end() { row_to 5; }
row_start() { row_to 4; }

# us_line: in the regular session AAPL's page and the lists beside it label no price 盘前.
us_line() {
  typed AAPL
  terminal_wait 30 page_of AAPL || { terminal_shot "clicks_us_$WIDTH"; terminal_fail "AAPL typed opened no page of it"; }
  sleep 2
  look no_line quote_detail_widget "盘前价|盘后价" ||
    { terminal_shot "clicks_us_$WIDTH"; terminal_fail "AAPL's header shows an extended-session line in the regular session"; }
  look no_line CWatchListBase "盘前|盘后" ||
    { terminal_shot "clicks_us_$WIDTH"; terminal_fail "a watch list labels a price 盘前 or 盘后 in the regular session"; }
  look no_dashes || { terminal_shot "clicks_us_$WIDTH"; terminal_fail "AAPL's header shows a line of dashes without a caption in the regular session"; }
  look grid_title 14 || { terminal_shot "clicks_us_$WIDTH"; terminal_fail "at $WIDTH x $HEIGHT AAPL's detail grid cuts the title 流通市值"; }
  terminal_shot "clicks_us_$WIDTH"
}

# hotspot: 美股热点 with its index ETF tabs whole and their minute chart in its upper area.
hotspot() {
  open_us_hotspot
  sleep 2
  rest
  terminal_wait 10 look hotspot "道琼斯指数ETF|纳指100ETF" > /dev/null ||
    { terminal_shot "clicks_hotspot_$WIDTH"; look hotspot "道琼斯指数ETF|纳指100ETF" || true
      terminal_fail "at $WIDTH x $HEIGHT 美股热点 lacks its index ETF tabs or their minute chart"; }
  look hotspot "道琼斯指数ETF|纳指100ETF"
  terminal_shot "clicks_hotspot_$WIDTH"
}

# recent: 交易's side list, 最近浏览 › 外汇: EURUSD (the only forex pair viewed, its first row) reads
# the 卖价 and 买价 the stand-in holds it at.
read -r FX_HELD FX_BID FX_ASK < <(/usr/bin/python3 -c 'import json, sys
i = [i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "EURUSD"][0]
p, d = i["price"], i["precision"]
held = p - round(p * 0.0008)
print(held, "%.*f" % (d, held / 10 ** d), "%.*f" % (d, (held + 3) / 10 ** d))' "$FIXTURES/broker.json")
forex_row() {
  /usr/bin/python3 "$E2E_HERE/check_outline.py" cells recently_list_5 | head -n 1
}
recent() {
  click_tab outline_tabs outline_tab_recently
  sleep 0.5
  # 全部 first, its second row double-clicked: that instrument opens and stays, on top of the list.
  local name px py
  name=$(/usr/bin/python3 "$E2E_HERE/check_outline.py" cells recently_list_0 | sed -n 2p |
    /usr/bin/python3 -c 'import json, sys; print(json.loads(sys.stdin.read())[0])')
  [ -n "$name" ] || terminal_fail "最近浏览 › 全部 has no second row"
  read -r px py _ < <(tree find --class CBaseHpfTablePanel --within recently_list_0 | head -n 1)
  xdotool mousemove $((px + 40)) $((py + 50 + 25))
  sleep 0.3
  xdotool click --repeat 2 --delay 80 1
  opened() { [ "$(tree find --object quote_detail_name | head -n 1 | cut -d' ' -f7-)" = "$name" ]; }
  terminal_wait 10 opened && sleep 1.5 && opened ||
    { terminal_shot clicks_recent_double; terminal_fail "a double-click on 最近浏览's $name opened $(tree find --object quote_detail_name | head -n 1 | cut -d' ' -f7-)"; }
  on_top() { /usr/bin/python3 "$E2E_HERE/check_outline.py" cells recently_list_0 | head -n 1 | grep -qF "\"$name\""; }
  terminal_wait 10 on_top || { terminal_shot clicks_recent_double; terminal_fail "$name double-clicked is not on top of 最近浏览"; }
  echo "最近浏览: $name double-clicked opened and is on top"
  rest
  terminal_shot clicks_recent_double
  read -r x y w h _ < <(tree find --object recently_market_tabs | head -n 1) || terminal_fail "no market tabs in 最近浏览"
  # Its second tab: 外汇.
  xdotool mousemove $((x + w * 3 / 4)) $((y + h / 2)) click 1
  sleep 1
  rest
  reads() { [[ "$(forex_row)" == *"\"$FX_BID\""*"\"$FX_ASK\""* ]]; }
  terminal_wait 20 reads || { terminal_shot clicks_recent; terminal_fail "最近浏览 › 外汇 reads EURUSD as $(forex_row), not 卖价 $FX_BID 买价 $FX_ASK"; }
  echo "最近浏览 › 外汇: $(forex_row)"
  terminal_shot clicks_recent
}

# decimals: TSLA held a tenth above its fixture price (on its grid): its last as every screen reads
# it (price_grid.shown_price: a US stock's tick's two decimals) in the quick box, 最近浏览, the
# ticket's line and the page's header, the header's change from the fixture price, the grid's 昨收
# that price; 00700's in the quick box with three.
box_prices() { texts CCustomSellOrBuyWidget | grep -F '<font' | sed 's/<[^>]*>//g' | paste -sd' ' -; }
label_of() { tree find --object "$1" | head -n 1 | cut -d' ' -f7-; }
grid_cell() { /usr/bin/python3 "$E2E_HERE/check_report_grids.py" cells | awk -F'|' -v t="$1" '$2 == t { print $3; exit }'; }
decimals() {
  local name line recent sell buy exchange held text change close
  read -r name exchange held text change close < <(/usr/bin/python3 -c 'import json, sys
sys.path.insert(0, sys.argv[2])
from price_grid import shown_change, shown_price
i = next(i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "TSLA")
tick, d, at = max(1, i["priceTick"]), 10 ** i["precision"], i["exchange"]
held = round(i["price"] * 1.1 / tick) * tick
print(i["names"][0], at, held, shown_price(at, held / d), "+" + shown_change(at, held / d, (held - i["price"]) / d),
      shown_price(at, i["price"] / d))' "$FIXTURES/broker.json" "$E2E_HERE")
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"$exchange\",\"code\":\"TSLA\",\"last\":$held}"
  account S2001 美股
  typed TSLA
  click_tab outline_tabs outline_tab_recently
  reads() {
    read -r sell buy <<< "$(box_prices)"
    line=$(instrument_line stock_ticket "$name" | awk '{print $1}')
    recent=$(/usr/bin/python3 "$E2E_HERE/check_outline.py" cells recently_list_0 | grep -F "\"$name\"" | head -n 1 |
      /usr/bin/python3 -c 'import json, sys; print(json.loads(sys.stdin.read())[1])' 2> /dev/null)
    [ "$sell $buy $line $recent" = "$text $text $text $text" ] && [ "$(label_of quote_detail_price)" = "$text" ] &&
      [ "$(label_of quote_detail_change)" = "$change" ] && [ "$(grid_cell 昨收)" = "$close" ]
  }
  terminal_wait 20 reads || { terminal_shot clicks_decimals
    terminal_fail "TSLA held at $text reads $(box_prices) in the quick box, $line on the ticket's line, $recent in 最近浏览, $(label_of quote_detail_price) $(label_of quote_detail_change) in its page's header and 昨收 $(grid_cell 昨收): not $text, $change and $close"; }
  echo "TSLA held at $text: the quick box $(box_prices), the ticket's line $line, 最近浏览 $recent, the header $(label_of quote_detail_price) $(label_of quote_detail_change), 昨收 $(grid_cell 昨收)"
  terminal_shot clicks_decimals
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"$exchange\",\"code\":\"TSLA\"}"
  account S2001 港股
  typed 00700
  three() { read -r sell buy <<< "$(box_prices)"; [[ "$sell" =~ ^[0-9]+\.[0-9]{3}$ ]]; }
  terminal_wait 20 three || { terminal_shot clicks_decimals_hk; terminal_fail "00700 reads $(box_prices) in the quick box, not with three decimals"; }
}

# account ACCOUNT [MARKET]: 交易 with ACCOUNT chosen (unlocked the first time) and, for S2001,
# its stock bar on MARKET.
account() {
  case $1 in
    S2001) choose_account S2001 Up ;;
    F1001) [ "$(current_account)" = F1001 ] || choose_futures || terminal_fail "the selector shows $(current_account), not F1001" ;;
    M3001) choose_account M3001 Down ;;
  esac
  sleep 1
  if tree find --object trade_bar_unlock > /dev/null 2>&1; then
    case $1 in
      S2001) unlock stock CLIENT_AUTH_REQ client_acc_code S2001 ;;
      F1001) unlock oms LOGIN_REQ account F1001 ;;
      M3001) unlock mt5 LOGIN_REQ client_acc_code M3001 ;;
    esac
  fi
  local market=${2:--} shown
  if [ "$market" != - ]; then
    shown=$(tree find --object order_param_combobox --within CAccountInfoStocksWidget | head -n 1 | cut -d' ' -f7-)
    if [ "$shown" != "$market" ]; then
      terminal_click --object order_param_combobox --within CAccountInfoStocksWidget
      sleep 0.5
      xdotool key "$([ "$market" = 美股 ] && echo Down || echo Up)" Return
      sleep 2
    fi
  fi
  rest
}

# The send buttons, a row a case: the account, the stock market (- none), the button, and what is
# chosen first (sell: 卖出 over the ticket; 市价 or 挂单: that MT5 order kind, the first or the
# second of its list).
SEND_CASES=(
  "S2001 港股 买入 -"
  "S2001 美股 卖出 sell"
  "F1001 - 买入 -"
  "M3001 - 买入 市价"
  "M3001 - 交易 挂单"
)
sends() {
  local account market button first x y w h kind
  for row in "${SEND_CASES[@]}"; do
    read -r account market button first <<< "$row"
    account "$account" "$market"
    row_end
    case $first in
      sell)
        # A US stock in the ticket: its ratio rows and 可买数量 shown under 卖出.
        typed AAPL
        row_end
        terminal_click --class CRadioButton --text 卖出 --within stock_ticket ;;
      市价 | 挂单)
        read -r x y w h _ kind < <(tree find --class QComboBox --within mt5_ticket_area | head -n 1) || terminal_fail "no order kind in the MT5 ticket"
        if [ "${kind#* }" != "$first" ]; then
          xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
          sleep 0.8
          xdotool key "$([ "$first" = 挂单 ] && echo Down || echo Up)" Return
        fi ;;
    esac
    sleep 1.5
    rest
    # At rest: whole, or the bar tells that the ticket scrolls.
    look send "$button" or_bar || { terminal_shot "clicks_send_${account}_${button}_$WIDTH"
      terminal_fail "at $WIDTH x $HEIGHT $account's $button is not whole and its ticket shows no bar"; }
    read -r x y w h _ < <(tree find --class QScrollArea --within tradingWidget | head -n 1)
    xdotool mousemove $((x + 40)) $((y + h - 30))
    for _ in 1 2 3 4 5; do xdotool click 5; done
    terminal_wait 5 look send "$button" > /dev/null ||
      { terminal_shot "clicks_send_${account}_${button}_$WIDTH"; look send "$button" || true
        terminal_fail "at $WIDTH x $HEIGHT the wheel does not bring $account's $button whole"; }
    terminal_shot "clicks_send_${account}_${button}_$WIDTH"
    for _ in 1 2 3 4 5; do xdotool click 4; done
    row_start
  done
}

# pad: 65891 (a lot of 10000) in the quick box over the chart, its quantity whole.
PAD_LOT=$(/usr/bin/python3 -c 'import json, sys
print(next(i["lotSize"] for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "65891"))' \
  "$FIXTURES/broker.json")
pad() {
  account S2001 港股
  typed 65891
  terminal_wait 20 look pad "$PAD_LOT" > /dev/null ||
    { terminal_shot "clicks_pad_$WIDTH"; look pad "$PAD_LOT" || true; terminal_fail "at $WIDTH x $HEIGHT the quick box cuts 65891's quantity $PAD_LOT"; }
  look pad "$PAD_LOT"
  terminal_shot "clicks_pad_$WIDTH"
}

# modify: 改单 on the fixture's queued order in 当前挂单 brings the ticket, 改单中, into view.
QUEUED=$(fixture 'next(o["order_no"] for o in d["stockReplies"]["QryClientOrderRsp"]["orders"] if o.get("exchange_code") == "SEHK" and o["order_status"] == "QUEUED")')
modify() {
  local index px qy pw ox ow ax x right
  account S2001 港股
  tab 订单 shown
  tab 当前挂单 shown
  pending() { cells CPendingOrderStocksPage | grep -nF "\"$QUEUED\"" | head -n 1 | cut -d: -f1; }
  terminal_wait 30 test -n "$(pending)" || { terminal_shot clicks_pending; terminal_fail "当前挂单 does not list $QUEUED"; }
  index=$(pending)
  read -r px qy pw _ _ < <(tree find --class CBaseHpfTablePanel --within CPendingOrderStocksPage | head -n 1)
  read -r ox _ ow _ < <(header CPendingOrderStocksPage 操作) || terminal_fail "no 操作 column in 当前挂单"
  read -r ax _ < <(tree find --object trade_account_bar | head -n 1)
  # 改单, the left of the cell; where the account bar lies over the rest, the part in sight.
  x=$((ox + ow / 2 - ow / 5))
  right=$((px + pw < ax ? px + pw : ax))
  [ "$x" -lt "$right" ] || x=$(((ox + right) / 2))
  [ "$x" -gt "$ox" ] || terminal_fail "当前挂单's 操作 column is out of sight"
  xdotool mousemove "$x" $((qy + 2 + (index - 1) * 25 + 12))
  sleep 0.3
  xdotool click 1
  sleep 1
  rest
  terminal_wait 10 look modify > /dev/null ||
    { terminal_shot clicks_modify; look modify || true; terminal_fail "at $WIDTH x $HEIGHT 改单 on $QUEUED leaves the ticket out of view"; }
  look modify
  terminal_shot clicks_modify
  row_start
  tab 持仓 shown
}

# calendar: M3001's 历史持仓, a start day picked: the calendar closes and one 查询 asks from it.
calendar() {
  local ix iy iw ih day dx dy before
  account M3001
  row_start
  tab 历史订单 shown
  tab 历史持仓 shown
  read -r ix iy iw ih _ < <(tree wait 20 --class CPushButton --within CHisPositionMt5Page_start_date | head -n 1) ||
    terminal_fail "no calendar button in 历史持仓's start date"
  xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
  terminal_wait 10 terminal_has CSoftCalendarWidget || { terminal_shot clicks_calendar; terminal_fail "no calendar after the start date's button"; }
  sleep 0.5
  # A day it takes: the second last before the one shown.
  read -r day dx dy < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
days = next(n["days"] for n in widget_tree.walk(json.load(sys.stdin)) if n.get("days"))
chosen = [d for d in days if d[5]]
d = chosen[-3]
print(d[0], d[1] + d[3] // 2, d[2] + d[4] // 2)' "$E2E_HERE") || terminal_fail "no day to pick in the calendar"
  terminal_shot clicks_calendar
  xdotool mousemove "$dx" "$dy" click 1
  sleep 0.5
  look calendar || { terminal_shot clicks_calendar_picked; terminal_fail "the calendar stays open after $day was picked"; }
  [ "$(tree find --object CHisPositionMt5Page_start_date | head -n 1 | cut -d' ' -f7-)" = "$day" ] ||
    terminal_fail "the start date reads $(tree find --object CHisPositionMt5Page_start_date | head -n 1 | cut -d' ' -f7-), not $day"
  before=$(requests mt5 MULTI_TRADE_REQ | wc -l)
  read -r ix iy iw ih _ < <(tree find --object CHisPositionMt5Page_query_button | head -n 1) || terminal_fail "no 查询 on 历史持仓"
  xdotool mousemove $((ix + 12)) $((iy + ih / 2)) click 1
  asked() { [ "$(requests mt5 MULTI_TRADE_REQ | wc -l)" -gt "$before" ]; }
  terminal_wait 10 asked || { terminal_shot clicks_query; terminal_fail "the first click on 查询 after the pick sent nothing"; }
  sleep 1
  [ "$(requests mt5 MULTI_TRADE_REQ | wc -l)" -eq $((before + 1)) ] || terminal_fail "one click on 查询 sent $(( $(requests mt5 MULTI_TRADE_REQ | wc -l) - before )) queries"
  [[ $(requests mt5 MULTI_TRADE_REQ | tail -n 1) == *"\"from_trade_date\": \"$day\""* ]] ||
    terminal_fail "查询 asked $(requests mt5 MULTI_TRADE_REQ | tail -n 1), not from $day"
  echo "calendar: $day picked, the pad closed, 查询 asked from it at the first click"
  rest
  terminal_shot clicks_query
  tab 持仓 shown
}

# pad_cell: "X Y W H TEXT" of the quick box's quantity. wheel_controls: "WHERE X Y W H TEXT" of
# every drop-down shown in the account bar (bar) and in the ticket's scroll area (ticket), and of
# the quick box's quantity (pad), in tree order.
wheel_controls() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if not n.get("visible"):
        continue
    classes = [widget_tree.short(c) for c in n["classes"]]
    up = lambda test: any(test(p) for p in n["parents"])
    if "QComboBox" in classes and up(lambda p: p.get("object") == "trade_account_bar"):
        where = "bar"
    elif "QComboBox" in classes and up(lambda p: p.get("object") == "tradingWidget") and up(
            lambda p: "QScrollArea" in [widget_tree.short(c) for c in p.get("classes", [])]):
        where = "ticket"
    elif "QLineEdit" in classes and up(lambda p: widget_tree.short(p.get("class", "")) == "CCustomSellOrBuyWidget"):
        where = "pad"
    else:
        continue
    print(where, *n["rect"], n.get("text", ""))' "$E2E_HERE"
}
wheel_texts() { wheel_controls | cut -d' ' -f1,6-; }
pad_cell() { wheel_controls | awk '$1 == "pad" { $1 = ""; sub(/^ /, ""); print; exit }'; }
ticket_area() { tree find --class QScrollArea --within tradingWidget | head -n 1 | cut -d' ' -f1-4; }
# notch_at X Y: one notch of the wheel down, the pointer there.
notch_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool click 5
  sleep 0.6
}
# focus_chart: a click into the chart, where the trader's focus rests.
focus_chart() {
  local x y w h
  read -r x y w h _ < <(tree find --object xub_chart_panel | head -n 1) || terminal_fail "no chart in 交易"
  xdotool mousemove $((x + w / 3)) $((y + h * 2 / 3)) click 1
  sleep 0.5
}
# in_view X Y: the point inside the ticket's scroll area and the trading widget's view.
in_view() {
  local ax ay aw ah tx tw
  read -r ax ay aw ah < <(ticket_area)
  read -r tx _ tw _ < <(tree find --object tradingWidget | head -n 1)
  [ "$1" -gt "$ax" ] && [ "$1" -lt $((ax + aw)) ] && [ "$2" -gt "$ay" ] && [ "$2" -lt $((ay + ah - 4)) ] &&
    [ "$1" -gt "$tx" ] && [ "$1" -lt $((tx + tw)) ]
}

# pad_keys ACCOUNT MARKET CODE TYPED REFUSAL STAND-IN REQUEST: TYPED into the quick box's quantity on
# CODE reads TYPED; its buy half is refused with REFUSAL, and the stand-in decodes no REQUEST.
pad_keys() {
  local typed=$4 refusal=$5 x y w h before shown shot
  shot="pad_keys_${3}_$4"
  account "$1" "$2"
  typed "$3"
  sleep 2
  read -r x y w h _ < <(pad_cell) || terminal_fail "no quantity in the quick box"
  terminal_click_select "$x" "$y" "$w" "$h"
  xdotool type --delay 120 "$typed"
  sleep 0.5
  shown=$(pad_cell | cut -d' ' -f5-)
  terminal_shot "${shot}_typed"
  [ "$shown" = "$typed" ] || terminal_fail "the quick box's quantity reads '$shown' after '$typed' was typed"
  before=$(requests "$6" "$7" | wc -l)
  read -r x y w h < <(quick_box | sed -n 2p)
  xdotool mousemove $((x + w / 2)) $((y + h * 3 / 4)) click 1
  tree wait 10 --class CMessageBox > /dev/null || { terminal_shot "$shot"; terminal_fail "the buy half said nothing of '$typed' on $3"; }
  sleep 0.5
  terminal_shot "$shot"
  shown=$(texts CMessageBox | tr '\n' ' ')
  echo "$3: '$typed' in the quick box stays so; its buy half told: $shown"
  grep -qF -- "$refusal" <<< "$shown" || terminal_fail "the buy half over '$typed' told '$shown', not '$refusal'"
  box_ok
  sleep 2
  [ -z "$(tree find --object trade_form_widget 2> /dev/null)" ] || terminal_fail "a confirmation form opened for '$typed' on $3"
  [ "$(requests "$6" "$7" | wc -l)" = "$before" ] || terminal_fail "'$typed' went out: $(requests "$6" "$7" | tail -n 1)"
  read -r x y w h _ < <(pad_cell)
  terminal_click_select "$x" "$y" "$w" "$h"
  xdotool type --delay 60 1
  focus_chart
}

# wheels NAME SEND: the focus on the chart, one notch down over each drop-down and the quick box's
# quantity changes none of them; over the ticket's first, the ticket at its top, the notch scrolls
# it when its button SEND is not whole.
wheels() {
  local before after where x y w h text i n ax ay aw ah moved first
  row_end
  focus_chart
  before=$(wheel_texts)
  n=$(wc -l <<< "$before")
  first=$(grep -n '^ticket ' <<< "$before" | head -n 1 | cut -d: -f1)
  [ -n "$first" ] || terminal_fail "$1: no drop-down in the ticket"
  for i in $(seq 1 "$n"); do
    read -r where x y w h text < <(wheel_controls | sed -n "${i}p")
    if [ "$where" = ticket ] && ! in_view $((x + w / 2)) $((y + h / 2)); then
      # Below the fold: the ticket brought down to it over its captions first.
      read -r ax ay aw ah < <(ticket_area)
      for _ in 1 2 3 4 5; do
        notch_at $((ax + 30)) $((ay + ah - 30))
        read -r where x y w h text < <(wheel_controls | sed -n "${i}p")
        in_view $((x + w / 2)) $((y + h / 2)) && break
      done
      in_view $((x + w / 2)) $((y + h / 2)) || { terminal_shot "clicks_wheel_$1"; terminal_fail "$1: '$text' never came into view"; }
    fi
    notch_at $((x + w / 2)) $((y + h / 2))
    after=$(wheel_texts)
    [ "$after" = "$before" ] || { terminal_shot "clicks_wheel_$1"
      terminal_fail "$1: a notch over $where '$text' changed the controls: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | tr '\n' ' ')"; }
    read -r _ _ moved _ < <(wheel_controls | sed -n "${i}p")
    echo "$1: a notch over $where '$text' (y $y) changed nothing; it lies at y $moved after"
    if [ "$i" = "$first" ]; then
      terminal_shot "clicks_wheel_$1"
      if ! look send "$2" > /dev/null 2>&1 && [ "$moved" -ge "$y" ]; then
        terminal_fail "$1: the notch over '$text' did not scroll the ticket (y $y, then $moved)"
      fi
    fi
  done
}

# The tickets the wheel passes over, a row a case: the account, the stock market (- none), a code
# to type (- none), the MT5 order kind (- none) and the send button.
WHEEL_CASES=(
  "S2001 港股 - - 买入"
  "S2001 美股 AAPL - 买入"
  "F1001 - - - 买入"
  "M3001 - - 市价 买入"
  "M3001 - - 挂单 交易"
)
wheel_all() {
  local account market code kind send x y w h shown name
  for row in "${WHEEL_CASES[@]}"; do
    read -r account market code kind send <<< "$row"
    account "$account" "$market"
    [ "$code" = - ] || typed "$code"
    row_end
    if [ "$kind" != - ]; then
      read -r x y w h _ shown < <(tree find --class QComboBox --within mt5_ticket_area | head -n 1) || terminal_fail "no order kind in the MT5 ticket"
      if [ "${shown#* }" != "$kind" ]; then
        xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
        sleep 0.8
        xdotool key "$([ "$kind" = 挂单 ] && echo Down || echo Up)" Return
        sleep 1
      fi
    fi
    name=$account
    [ "$market" = - ] || name=${account}_$market
    [ "$kind" = - ] || name=${account}_$kind
    rest
    wheels "$name" "$send"
    read -r x y w h < <(ticket_area)
    xdotool mousemove $((x + 30)) $((y + h - 30))
    for _ in 1 2 3 4 5; do xdotool click 4; done
    row_start
  done
}

terminal_start
terminal_login
MAIN_ID=$(xdotool search --onlyvisible --name "^Norva Pylon$" | head -n 1)
[ -n "$MAIN_ID" ] || terminal_fail "no main window to resize"
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"EURUSD\",\"last\":$FX_HELD,\"spread\":3}"
window 1480 728
# EURUSD, then AAPL: both among the recently viewed.
typed EURUSD
terminal_wait 30 page_of EURUSD || terminal_fail "EURUSD typed opened no page of it"
us_line
hotspot
open_trade
decimals
recent
pad
pad_keys S2001 美股 TSLA 0.5 数量仅支持整数 stock ORDER_ACTION_ADD_REQ
pad_keys S2001 美股 TSLA 0 "请输入 1 到 1000000 之间的整数" stock ORDER_ACTION_ADD_REQ
pad_keys F1001 - GCF7 0.5 数量仅支持整数 oms INSERT_ORDER_REQ
wheel_all
sends
modify
calendar

window 1920 1080
hotspot
open_trade
pad
sends

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "at 1480 x 728 and 1920 x 1080: no 盘前 line nor a line of dashes in the regular session, 流通市值 whole, 美股热点's index tabs and chart, TSLA's held last alike in the quick box, 最近浏览, the ticket and its page, a double-clicked 最近浏览 row opened, 最近浏览's forex figures, the quick box's quantity (\"0.5\" and \"0\" refused by name, nothing sent), every send button and 改单's ticket in view, no drop-down turned by a passing wheel, the calendar closed on a pick and 查询 answering its first click"
