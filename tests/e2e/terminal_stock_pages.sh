#!/usr/bin/env bash
# The stock pages in the real terminal: "交易", the stock account S2001 unlocked on the panel's mask
# with the fixture trade password at the trade stand-in. The stock tab page shows 持仓, 订单 and
# 交易历史; 订单 → 当日委托 lists only the fixture's Hong Kong orders of the day (no US order, nor
# SO-1, which names no instrument); an order pushed by the stand-in adds a row within a second and
# counts in 当前挂单; 当日成交 lists the Hong Kong deal; 交易历史 → 历史委托 → 查询 makes the stand-in
# decode MULTI_ORDER_REQ for S2001 from today − 6 to today and lists its Hong Kong orders of the
# range, 历史成交 → 查询 MULTI_TRADE_REQ and its executed one. The screenshots show the nested tabs
# and the blue 60 × 30 "查询" button. The run is in UTC at an hour when Beijing already has the next
# day (the terminal and the stand-ins on one faketime clock there): the trading day is Beijing's,
# and 我的 → 美股 → 交易历史 lists HO-3, the US fill of the Beijing day before, in 历史委托 and 历史成交.
# 当日委托 lists its rows newest first. Every price of these lists reads at its market's decimals,
# three in Hong Kong and two in the US (the US 当前挂单 under 我的), as the tickets give them.
#   terminal_stock_pages.sh <bin folder>
set -euo pipefail
export TZ=UTC
# Its clock: pinned at Wednesday 02:00 in Beijing (Tuesday 18:00 UTC), the run and all it starts.
TERMINAL_CLOCK="Wed 02:00"
source "$(dirname "$0")/terminal_clock.sh"
terminal_clock_pin "$0" "$@"
# On that clock already: no hours to add to the run's own now.
SHIFT_HOURS=0
# beijing_today [DAYS]: the run's Beijing date (DAYS added), as the fixture's days are dated.
beijing_today() {
  /usr/bin/python3 -c 'import datetime, sys
now = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=int(sys.argv[1]) + 8)
print((now.date() + datetime.timedelta(days=int(sys.argv[2]))).isoformat())' "$SHIFT_HOURS" "${1:-0}"
}
[ "$(beijing_today)" != "$(date -u -d "$SHIFT_HOURS hours" +%F)" ] || { echo "FAILED: the run's clock is Beijing's day"; exit 1; }
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"

FIXTURE="$FIXTURES/trade_accounts.json"
# hk LIST [FILTER]: the Hong Kong order numbers of a stock reply of the fixture (FILTER: a Python test
# on the order o), sorted and comma-joined.
hk() {
  /usr/bin/python3 -c '
import json, sys
orders = json.load(open(sys.argv[1]))["stockReplies"][sys.argv[2]]["orders"]
test = eval("lambda o: " + (sys.argv[3] if len(sys.argv) > 3 else "True"))
print(",".join(sorted(o["order_no"] for o in orders if o.get("exchange_code") == "SEHK" and test(o))))' "$FIXTURE" "$@"
}
# hk_codes LIST [FILTER]: the same orders' codes as the pages show them ("00700.HK"), sorted.
hk_codes() {
  /usr/bin/python3 -c '
import json, sys
orders = json.load(open(sys.argv[1]))["stockReplies"][sys.argv[2]]["orders"]
test = eval("lambda o: " + (sys.argv[3] if len(sys.argv) > 3 else "True"))
print(",".join(sorted(o["product_code"] + ".HK" for o in orders if o.get("exchange_code") == "SEHK" and test(o))))' "$FIXTURE" "$@"
}
TODAY_HK=$(hk QryClientOrderRsp)
PENDING_HK=$(hk QryClientOrderRsp 'o["order_status"] in ("NEW", "WFA", "PRO", "QUEUED", "PEX")')
DEALS_HK=$(hk QryClientTradeRsp)
HISTORY_HK=$(hk MultiOrderRsp)
HISTORY_DEALS_HK=$(hk MultiTradeRsp 'o.get("exec_qty", 0) > 0')

# numbers OBJECT TITLE [WITHIN]: the sorted, comma-joined texts of the column of that title of the
# visible table inside the page of that object name (and inside WITHIN, when named); "-" when the
# page is not shown.
numbers() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
if not [n for n in nodes if n.get("object") == sys.argv[2] and n.get("visible")]:
    print("-")
    sys.exit(0)
inside = [n for n in nodes if "cells" in n and n.get("visible") and any(p.get("object") == sys.argv[2] for p in n["parents"])
          and (not sys.argv[4] or any(p.get("object") == sys.argv[4] for p in n["parents"]))]
best = []
for n in inside:
    titles = n.get("titles", [])
    if sys.argv[3] not in titles:
        continue
    column = titles.index(sys.argv[3])
    cells = [r[column].strip() for r in n["cells"] if len(r) > column and r[column].strip()]
    if len(cells) > len(best):
        best = cells
print(",".join(sorted(best)))' "$E2E_HERE" "$1" "$2" "${3:-}"
}
numbers_are() { [ "$(numbers "$1" "$2")" = "$3" ]; }
# prices OBJECT KEY TITLE [WITHIN]: "key=text" of the column of that title for each row of the
# visible table inside the page (inside WITHIN), the key the row's text in the column titled KEY,
# sorted, comma-joined.
prices() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
best = {}
for n in widget_tree.walk(json.load(sys.stdin)):
    titles = n.get("titles", [])
    if "cells" in n and n.get("visible") and any(p.get("object") == sys.argv[2] for p in n["parents"]) \
            and (not sys.argv[5] or any(p.get("object") == sys.argv[5] for p in n["parents"])) \
            and sys.argv[3] in titles and sys.argv[4] in titles:
        key, column = titles.index(sys.argv[3]), titles.index(sys.argv[4])
        rows = {r[key].strip(): r[column].strip() for r in n["cells"] if len(r) > max(key, column) and r[key].strip()}
        if len(rows) > len(best):
            best = rows
print(",".join(sorted(f"{k}={v}" for k, v in best.items())))' "$E2E_HERE" "$1" "$2" "$3" "${4:-}"
}
prices_are() { [ "$(prices "$1" "$2" "$3" "${5:-}")" = "$4" ]; }
# fixture_prices LIST KEY FIELD MARKET [FILTER]: "key=price" of the orders of a stock reply of the
# fixture in that market (HK or US), FIELD at the market's decimals (3 in Hong Kong, 2 in the US, as
# the tickets give a price), KEY "order_no" or "code" (the code as the pages show it), sorted.
fixture_prices() {
  /usr/bin/python3 -c '
import json, sys
orders = json.load(open(sys.argv[1]))["stockReplies"][sys.argv[2]]["orders"]
key, field, us = sys.argv[3], sys.argv[4], sys.argv[5] == "US"
test = eval("lambda o: " + (sys.argv[6] if len(sys.argv) > 6 else "True"))
mine = lambda o: o.get("exchange_code") in (("NASDAQ", "NYSE", "AMEX") if us else ("SEHK",))
name = lambda o: o["order_no"] if key == "order_no" else o["product_code"] + (".US" if us else ".HK")
print(",".join(sorted("%s=%.*f" % (name(o), 2 if us else 3, o[field]) for o in orders if mine(o) and test(o))))' "$FIXTURE" "$@"
}
# tab_texts: the texts of the visible tabs, comma-joined.
tab_texts() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
print(",".join(n.get("text", "") for n in widget_tree.walk(json.load(sys.stdin))
               if "CBaseTabPage" in [widget_tree.short(c) for c in n["classes"]] and n.get("visible") and n.get("tab")))' "$E2E_HERE"
}
# check_dates TYPE [N]: the Nth (default first) decoded request of TYPE carried S2001, its session and
# Beijing's today − 6 to today.
check_dates() {
  local query
  query=$(requests stock "$1" | sed -n "${2:-1}p")
  echo "decoded $1: $query"
  /usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])
want = {"client_acc_code": "S2001", "session_no": "7001", "from_trade_date": sys.argv[2], "to_trade_date": sys.argv[3]}
sys.exit(0 if all(inner.get(k) == v for k, v in want.items()) else 1)' "$query" "$(beijing_today -6)" "$(beijing_today)" ||
    terminal_fail "$1 did not carry S2001 and its session from $(beijing_today -6) to $(beijing_today)"
}
# us LIST: the US order numbers of a stock reply of the fixture, sorted and comma-joined.
us() {
  /usr/bin/python3 -c '
import json, sys
orders = json.load(open(sys.argv[1]))["stockReplies"][sys.argv[2]]["orders"]
print(",".join(sorted(o["order_no"] for o in orders if o.get("exchange_code") in ("NASDAQ", "NYSE", "AMEX"))))' "$FIXTURE" "$1"
}
# us_numbers OBJECT COLUMN: as numbers, in the US summary of 我的.
us_numbers() { numbers "$1" "$2" self_us_summary; }
us_numbers_are() { [ "$(us_numbers "$1" "$2")" = "$3" ]; }
# decoded_count TYPE N: the trade stand-in decoded N requests of TYPE under /stock.
decoded_count() { [ "$(requests stock "$1" | wc -l)" -ge "$2" ]; }
# newest_first OBJECT TITLE: the visible rows of the page's table read down by the time column of
# that title are newest first.
newest_first() {
  titled_rows "$1" | /usr/bin/python3 -c '
import json, sys
times = [json.loads(line)[sys.argv[1]] for line in sys.stdin]
print("times down the page:", times)
sys.exit(0 if times and times == sorted(times, reverse=True) else 1)' "$2"
}

terminal_start
terminal_login
open_trade
# S2001 is the selector's first.
choose_account S2001 Up
tree wait 30 --object stock_main_tabs > /dev/null || { terminal_shot stock; terminal_fail "no stock tab page"; }
terminal_shot stock_locked

unlock stock CLIENT_AUTH_REQ client_acc_code S2001
sleep 1
xdotool mousemove 1919 1079
tabs=$(tab_texts)
echo "tabs: $tabs"
# 持仓 carries the count of the positions.
for want in '持仓\(([0-9]*)\)\?' 订单 交易历史; do
  echo ",$tabs," | grep -q ",$want," || terminal_fail "no main tab $want among $tabs"
done

# 订单 → 当日委托: the Hong Kong orders of the day only.
tab "订单"
tab "当日委托"
terminal_wait 30 numbers_are CTodayOrderStocksPage 委托编号 "$TODAY_HK" ||
  { terminal_shot orders; terminal_fail "当日委托 lists $(numbers CTodayOrderStocksPage 委托编号), not $TODAY_HK"; }
codes=$(numbers CTodayOrderStocksPage 证券代码)
echo "当日委托 lists $TODAY_HK: $codes"
[[ $codes != *.US* ]] || terminal_fail "a US order shows on the Hong Kong page: $codes"
terminal_shot today_orders
# One more Hong Kong order pushed by the trade stand-in.
pushed=$(beijing_today)
terminal_send trade '["notice", "/stock", 5, "QryClientOrderSubRsp", {"order_no": "SO-PUSH", "client_acc_code": "S2001", "product_code": "00700", "exchange_code": "SEHK", "bs_flag": "SELL", "price": 351.4, "qty": 100, "order_status": "QUEUED", "order_type": "ENHANCED_PRICE_LMT_ODR", "order_validity": "GFD", "create_time": "'"$pushed"' 11:20:00", "updated_time": "'"$pushed"' 11:20:00"}]'
start=$SECONDS
want=$(echo "$TODAY_HK,SO-PUSH" | tr ',' '\n' | sort | paste -sd, -)
terminal_wait 10 numbers_are CTodayOrderStocksPage 委托编号 "$want" || { terminal_shot pushed; terminal_fail "the pushed order did not show"; }
echo "the pushed order showed after $((SECONDS - start)) s"
[ $((SECONDS - start)) -le 1 ] || terminal_fail "the pushed order took $((SECONDS - start)) s"
sleep 0.5
terminal_shot today_orders_pushed
newest_first CTodayOrderStocksPage 委托时间 || terminal_fail "当日委托 does not list the newest order first"

# 当前挂单: the working Hong Kong orders with the pushed one, counted in the title.
want=$(echo "$PENDING_HK,SO-PUSH" | tr ',' '\n' | grep -v '^$' | sort | paste -sd, -)
count=$(echo "$want" | tr ',' '\n' | wc -l)
tab "当前挂单"
terminal_wait 20 numbers_are CPendingOrderStocksPage 委托编号 "$want" ||
  { terminal_shot pending; terminal_fail "当前挂单 lists $(numbers CPendingOrderStocksPage 委托编号), not $want"; }
tabs=$(tab_texts)
[[ $tabs == *"当前挂单($count)"* ]] || terminal_fail "the tabs read $tabs, without 当前挂单($count)"
terminal_shot pending
# Every price at Hong Kong's three decimals, the pushed one's too.
want=$(echo "$(fixture_prices QryClientOrderRsp order_no price HK 'o["order_status"] in ("NEW", "WFA", "PRO", "QUEUED", "PEX")'),SO-PUSH=351.400" |
  tr ',' '\n' | grep -v '^$' | sort | paste -sd, -)
prices_are CPendingOrderStocksPage 委托编号 委托价格 "$want" || terminal_fail "当前挂单's 委托价格 read $(prices CPendingOrderStocksPage 委托编号 委托价格), not $want"
# 当日成交: the Hong Kong deal, its average price at Hong Kong's decimals as every other list.
tab "当日成交"
want=$(hk_codes QryClientTradeRsp)
terminal_wait 20 numbers_are CTodayDealStocksPage 证券代码 "$want" ||
  { terminal_shot deals; terminal_fail "当日成交 lists $(numbers CTodayDealStocksPage 证券代码), not $want ($DEALS_HK)"; }
want=$(fixture_prices QryClientTradeRsp code exec_price HK)
prices_are CTodayDealStocksPage 证券代码 成交均价 "$want" || { terminal_shot deals; terminal_fail "当日成交's 成交均价 read $(prices CTodayDealStocksPage 证券代码 成交均价), not $want"; }
echo "当日成交: $(prices CTodayDealStocksPage 证券代码 成交均价)"
terminal_shot today_deals

# 交易历史 → 历史委托 → 查询.
tab "交易历史"
tab "历史委托"
tree wait 20 --object stock_history_query > /dev/null || terminal_fail "no 查询 on 历史委托"
terminal_shot history_bar
terminal_click --object stock_history_query
terminal_wait 30 has_decoded stock MULTI_ORDER_REQ || terminal_fail "the trade stand-in decoded no MULTI_ORDER_REQ"
check_dates MULTI_ORDER_REQ
[ "$(requests stock MULTI_ORDER_REQ | wc -l)" = 1 ] || terminal_fail "more than one MULTI_ORDER_REQ went out"
terminal_wait 30 numbers_are CHisOrderStocksPage 委托编号 "$HISTORY_HK" ||
  { terminal_shot history; terminal_fail "历史委托 lists $(numbers CHisOrderStocksPage 委托编号), not $HISTORY_HK"; }
sleep 0.5
terminal_shot history_orders
tab "历史成交"
terminal_click --object stock_history_query
terminal_wait 30 has_decoded stock MULTI_TRADE_REQ || terminal_fail "the trade stand-in decoded no MULTI_TRADE_REQ"
check_dates MULTI_TRADE_REQ
want=$(hk_codes MultiTradeRsp 'o.get("exec_qty", 0) > 0')
terminal_wait 30 numbers_are CHisDealStocksPage 证券代码 "$want" ||
  { terminal_shot history_deals; terminal_fail "历史成交 lists $(numbers CHisDealStocksPage 证券代码), not $want ($HISTORY_DEALS_HK)"; }
want=$(fixture_prices MultiTradeRsp code exec_price HK 'o.get("exec_qty", 0) > 0')
prices_are CHisDealStocksPage 证券代码 成交均价 "$want" || terminal_fail "历史成交's 成交均价 read $(prices CHisDealStocksPage 证券代码 成交均价), not $want"
sleep 0.5
terminal_shot history_deals

# 我的 → 美股 → 交易历史: the US fill of the Beijing day before, which the machine's date in UTC
# still calls today.
HISTORY_US=$(us MultiOrderRsp)
terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot mine; terminal_fail "no account overview under 我的"; }
sleep 1
tab "美股" shown
tree wait 30 --object self_us_summary > /dev/null || { terminal_shot mine; terminal_fail "no 美股 under 我的"; }
sleep 1
tab "交易历史" shown
tab "历史委托" shown
terminal_click --object stock_history_query --within self_us_summary
terminal_wait 30 decoded_count MULTI_ORDER_REQ 2 || terminal_fail "美股 历史委托 sent no MULTI_ORDER_REQ"
check_dates MULTI_ORDER_REQ 2
terminal_wait 30 us_numbers_are CHisOrderStocksPage 委托编号 "$HISTORY_US" ||
  { terminal_shot us_history; terminal_fail "美股 历史委托 lists $(us_numbers CHisOrderStocksPage 委托编号), not $HISTORY_US"; }
# US prices at the cents the tickets give them.
want=$(fixture_prices MultiOrderRsp order_no price US)
prices_are CHisOrderStocksPage 委托编号 委托价格 "$want" self_us_summary ||
  terminal_fail "美股 历史委托's 委托价格 read $(prices CHisOrderStocksPage 委托编号 委托价格 self_us_summary), not $want"
want=$(fixture_prices MultiOrderRsp order_no exec_price US)
prices_are CHisOrderStocksPage 委托编号 成交均价 "$want" self_us_summary ||
  terminal_fail "美股 历史委托's 成交均价 read $(prices CHisOrderStocksPage 委托编号 成交均价 self_us_summary), not $want"
sleep 0.5
terminal_shot us_history_orders
tab "历史成交" shown
terminal_click --object stock_history_query --within self_us_summary
terminal_wait 30 decoded_count MULTI_TRADE_REQ 2 || terminal_fail "美股 历史成交 sent no MULTI_TRADE_REQ"
want=$(/usr/bin/python3 -c '
import json, sys
orders = json.load(open(sys.argv[1]))["stockReplies"]["MultiTradeRsp"]["orders"]
print(",".join(sorted(o["product_code"] + ".US" for o in orders if o.get("exchange_code") == "NASDAQ" and o.get("exec_qty", 0) > 0)))' "$FIXTURE")
terminal_wait 30 us_numbers_are CHisDealStocksPage 证券代码 "$want" ||
  { terminal_shot us_history_deals; terminal_fail "美股 历史成交 lists $(us_numbers CHisDealStocksPage 证券代码), not $want"; }
want=$(fixture_prices MultiTradeRsp code exec_price US 'o.get("exec_qty", 0) > 0')
prices_are CHisDealStocksPage 证券代码 成交均价 "$want" self_us_summary ||
  terminal_fail "美股 历史成交's 成交均价 read $(prices CHisDealStocksPage 证券代码 成交均价 self_us_summary), not $want"
sleep 0.5
terminal_shot us_history_deals
# 美股 → 订单 → 当前挂单: the US working order at its cents, as its ticket, form and card give it.
tab "订单" shown
tab "当前挂单" shown
want=$(fixture_prices QryClientOrderRsp order_no price US 'o["order_status"] in ("NEW", "WFA", "PRO", "QUEUED", "PEX")')
terminal_wait 20 prices_are CPendingOrderStocksPage 委托编号 委托价格 "$want" self_us_summary ||
  { terminal_shot us_pending; terminal_fail "美股 当前挂单's 委托价格 read $(prices CPendingOrderStocksPage 委托编号 委托价格 self_us_summary), not $want"; }
echo "美股 当前挂单: $(prices CPendingOrderStocksPage 委托编号 委托价格 self_us_summary)"
terminal_shot us_pending

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "S2001 unlocked: 当日委托 listed $TODAY_HK and the pushed order newest first, 当前挂单 $PENDING_HK with it, 历史委托 asked for the last seven Beijing days and listed $HISTORY_HK, 历史成交 $HISTORY_DEALS_HK; 我的 → 美股 listed $HISTORY_US in 历史委托 and 历史成交"
