#!/usr/bin/env bash
# The US and forex lists in the real terminal: 行情 -> 美股 -> 纳斯达克 shows its stocks in code
# order, the "sub" stand-in holds each visible stock subscribed for its intraday quotes and for its
# pre-market and post-market snapshots, each stock's session columns show the world's session
# prices and their change from the regular close each follows, a pushed pre-market snapshot changes the
# row's pre-market columns and leaves the post-market ones; 外汇 -> 外汇Major lists the majors only, in symbol order,
# with the pushes' time in Beijing time, the zone the status bar names, on a machine in UTC, and
# EURUSD held at its fixture price reads its bid under 卖价 and its ask under 买价; a double-click on
# EURUSD opens its page, which says 交易中 on a weekday (forex trades from Monday to Friday: the run
# is pinned to a Wednesday) and whose grid tells the same two prices
# under the same words; the US and forex pages are their lists. 全部美股's US funds, SPY, QQQ and
# DIA, read their previous close, 52-week range and amplitude from the fixture world.
#   terminal_quote_us_forex.sh <bin folder>
set -euo pipefail
# Every market time is shown in Beijing time whatever the machine's zone: the run is in UTC.
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
# Its clock: pinned at the default moment, a Wednesday evening in Beijing, inside the forex week.
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
lists() { /usr/bin/python3 "$HERE/check_quote_us_forex.py" "$@"; }

# column PAGE COLUMN: the column's texts of the rows on screen, one a line.
column() {
  lists cells "$1" | /usr/bin/python3 -c 'import json, sys
for line in sys.stdin:
    print(json.loads(line)[int(sys.argv[1])])' "$2"
}
# row PAGE CODE: the cells of the code's row as one JSON list.
row() { lists cells "$1" | grep "^\[\"$2\"" || true; }
rows_on() { [ -n "$(lists cells "$1")" ]; }

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
sleep 1

# 美股 -> 纳斯达克: the rows in code order.
click_tab quote_market_row quote_tab_3000
click_tab quote_category_row_3000 quote_tab_3005
terminal_wait 20 rows_on quote_page_3005 || { terminal_shot us_rows; terminal_fail "no rows on 纳斯达克"; }
codes=$(column quote_page_3005 0 | tr '\n' ' ')
echo "纳斯达克 rows: $codes"
[ "$codes" = "AAPL AMZN MSFT NVDA QQQ TSLA " ] || terminal_fail "纳斯达克 shows [$codes], not its stocks in code order"

# Each visible stock: the intraday request and the pre-market and post-market snapshot requests.
all_held() { lists sessions "$WORK/reports.txt" $codes | awk '$2 != 1 || $3 != 1 || $4 != 1 { bad = 1 } END { exit bad }'; }
terminal_wait 15 all_held || { lists sessions "$WORK/reports.txt" $codes; terminal_fail "a visible stock lacks a session's subscription"; }
lists sessions "$WORK/reports.txt" $codes | sed 's/^/held (intraday pre post): /'

# The session columns of each stock, 盘前价 .. 盘后涨跌额, as the fixture world makes them: each
# session's price at this moment (the world's, its path on the stock's grid) and its change and
# ratio from the one base each session counts from (a pre-market's 昨收, a post-market's
# that day's), never blank or 0.00, with the decimals of the stock's tick.
# session_fits CODE [PRE PRICE RATIO CHANGE]: the code's row (JSON cells on standard input) fits;
# with PRE the pre-market three are those texts.
session_fits() {
  /usr/bin/python3 -c '
import json, math, subprocess, sys
peers, code, given = sys.argv[1], sys.argv[2], sys.argv[4:]
sys.path.insert(0, sys.argv[3])
from price_grid import shown_change, shown_price
cells = json.loads(sys.stdin.read() or "[]")[5:11]
world = json.loads(subprocess.run(["node", peers + "/world_figures.js", code], check=True, capture_output=True, text=True).stdout)
scale = 10 ** world["precision"]
sign = lambda v, text: "+" + text if v > 0 else text
# A US price and its change with the decimals of its tick, as every screen reads them.
def texts(last, base):
    change, ratio = last - base, math.floor((last - base) / base * 10000 + 0.5)
    return [shown_price(world["exchange"], last / scale), sign(ratio, f"{ratio / 100:.2f}%"),
            sign(change, shown_change(world["exchange"], last / scale, change / scale))]
(pre_last, pre_base), (post_last, post_base) = world["sessions"]
pre = cells[0:3] == given if given else cells[0:3] == texts(pre_last, pre_base)
ok = len(cells) == 6 and pre and cells[3:6] == texts(post_last, post_base)
print(code, cells, "fits" if ok else "does not fit its session figures %s" % (texts(pre_last, pre_base) + texts(post_last, post_base)))
sys.exit(0 if ok else 1)' "$HERE/../peers" "$1" "$HERE" "${@:2}"
}
sessions_shown() {
  local code
  for code in $codes; do
    row quote_page_3005 "$code" | session_fits "$code" > /dev/null || return 1
  done
}
terminal_wait 15 sessions_shown || {
  terminal_shot us_sessions
  for code in $codes; do row quote_page_3005 "$code" | session_fits "$code" || true; done
  terminal_fail "a stock's session columns are not its session figures"
}
for code in $codes; do row quote_page_3005 "$code" | session_fits "$code"; done

# A pre-market snapshot of AAPL at the level the terminal subscribed.
level=$(lists level "$WORK/reports.txt" AAPL) || terminal_fail "no intraday snapshot subscription of AAPL"
before=$(row quote_page_3005 AAPL)
echo "AAPL before: $before"
terminal_send quote-sub "{\"cmd\":\"push\",\"type\":56,\"body\":{\"commonInfo\":{\"exchange\":36,\"instrCode\":\"AAPL\",\"precision\":3},\"sessionType\":1,\"subQuoteType\":$level,\"last\":231500,\"riseFall\":1630,\"rFRatio\":71,\"sourceUpdateTime\":$(date +%s)000000000}}"
pre_shown() { row quote_page_3005 AAPL | session_fits AAPL 231.50 +0.71% +1.63 > /dev/null; }
terminal_wait 10 pre_shown || { terminal_shot us_pre; row quote_page_3005 AAPL; terminal_fail "the pre-market snapshot did not reach columns 5-7 alone"; }
after=$(row quote_page_3005 AAPL)
echo "AAPL after the pre-market push: $after"
terminal_shot quote_us_pre_market

# 美股 -> 全部美股: the US funds (US equities marked as ETFs, their snapshots carrying a fund's part)
# read their 昨收, 52周最高, 52周最低 and 振幅 as a share reads its own, each held at its fixture
# price: the previous close is that price, the 52-week range the year's bars' (the world's, to the
# moment), the amplitude the day's range so far (its trades and the held last) over the close.
FUNDS="SPY QQQ DIA"
# fund_figures: "CODE EXCHANGE SCALED CLOSE HIGH52 LOW52 AMPLITUDE" a line, from the fixture world at
# this moment, each held at its fixture price.
fund_figures() {
  # shellcheck disable=SC2046
  node "$HERE/../peers/world_figures.js" $(printf '%s=close ' $FUNDS) | /usr/bin/python3 -c 'import json, sys
sys.path.insert(0, sys.argv[1])
from price_grid import shown_price
for f in map(json.loads, sys.stdin):
    d, at = 10 ** f["precision"], f["exchange"]
    print(f["code"], at, f["close"], shown_price(at, f["close"] / d), shown_price(at, f["high52"] / d),
          shown_price(at, f["low52"] / d), "%.2f%%" % (f["amplitude"] / 100))' "$HERE"
}
declare -A FUND_WANT
while read -r code exchange scaled close high52 low52 amplitude; do
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"$exchange\",\"code\":\"$code\",\"last\":$scaled}"
done < <(fund_figures)
# The figures as the world gives them at the moment they are read: the day's range grows as it trades.
fund_want() {
  while read -r code exchange scaled close high52 low52 amplitude; do
    FUND_WANT[$code]="$close $high52 $low52 $amplitude"
  done < <(fund_figures)
}
click_tab quote_category_row_3000 quote_tab_3002
terminal_wait 20 rows_on quote_page_3002 || { terminal_shot us_all_rows; terminal_fail "no rows on 全部美股"; }
# fund_cells CODE: its 昨收, 52周最高, 52周最低 and 振幅 on 全部美股 (columns 18, 22, 23 and 25).
fund_cells() {
  row quote_page_3002 "$1" | /usr/bin/python3 -c 'import json, sys
cells = json.loads(sys.stdin.read() or "[]")
print(" ".join(cells[c] for c in (18, 22, 23, 25)) if len(cells) > 25 else "")'
}
funds_read() {
  local code
  fund_want
  for code in $FUNDS; do
    [ "$(fund_cells "$code")" = "${FUND_WANT[$code]}" ] || return 1
  done
}
terminal_wait 20 funds_read || {
  terminal_shot us_all_funds
  for code in $FUNDS; do echo "$code: 昨收 52周最高 52周最低 振幅 [$(fund_cells "$code")], the fixture's [${FUND_WANT[$code]}]"; done
  terminal_fail "a US fund's row of 全部美股 does not read its fund's figures"
}
for code in $FUNDS; do echo "全部美股 $code: 昨收 52周最高 52周最低 振幅 $(fund_cells "$code")"; done
terminal_shot quote_us_all_funds
for code in $FUNDS; do
  read -r _ exchange _ < <(fund_figures | grep "^$code ")
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"$exchange\",\"code\":\"$code\"}"
done

# 外汇 -> 外汇Major: the majors only, in symbol order, the time in Beijing time.
click_tab quote_market_row quote_tab_6000
click_tab quote_category_row_6000 quote_tab_6002
terminal_wait 20 rows_on quote_page_6002 || { terminal_shot fx_rows; terminal_fail "no rows on 外汇Major"; }
symbols=$(column quote_page_6002 0 | tr '\n' ' ')
echo "外汇Major rows: $symbols"
[ "$symbols" = "AUDUSD EURUSD GBPUSD USDJPY " ] || terminal_fail "外汇Major shows [$symbols], not the majors in symbol order"
timed() { column quote_page_6002 6 | grep -q .; }
terminal_wait 15 timed || { terminal_shot fx_time; terminal_fail "no pushed time on 外汇Major"; }
sleep 1
lists cells quote_page_6002 | sed 's/^/外汇Major: /'
# The run's now read at UTC+8, whatever this machine's zone.
now=$(date '+%s')
beijing() { /usr/bin/python3 -c 'import sys, calendar, time
now = int(sys.argv[1])
for text in filter(None, (line.strip() for line in sys.stdin)):
    shown = calendar.timegm(time.strptime(text, sys.argv[2])) - 8 * 3600
    if abs(shown - now) > 120:
        sys.exit(f"time {text} is not now in Beijing time ({time.strftime(sys.argv[2], time.gmtime(now + 8 * 3600))})")
print("times within 2 min of", time.strftime(sys.argv[2], time.gmtime(now + 8 * 3600)), "Beijing time")' "$1" "$2"; }
column quote_page_6002 6 | beijing "$now" "%Y-%m-%d %H:%M:%S" || terminal_fail "the forex time is not Beijing time"
# EURUSD held at its fixture price with a 3-point spread: the bid is the fixture price, the ask
# three points above. 卖价 is the bid (the trader sells at it), 买价 the ask, here and on its page.
FX_SPREAD=3
read -r fx_price fx_bid fx_ask < <(/usr/bin/python3 -c 'import json, sys
i = [i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "EURUSD"][0]
p, d = i["price"], i["precision"]
print(p, "%.*f" % (d, p / 10 ** d), "%.*f" % (d, (p + int(sys.argv[2])) / 10 ** d))' "$HERE/../peers/fixtures/broker.json" "$FX_SPREAD")
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"EURUSD\",\"last\":$fx_price,\"spread\":$FX_SPREAD}"
fx_words() { lists cells quote_page_6002 | /usr/bin/python3 -c 'import json, sys
rows = [json.loads(line) for line in sys.stdin if line.strip()]
row = [r for r in rows if r and r[0] == "EURUSD"]
print(row[0][1], row[0][2]) if row else print("")'; }
listed() { [ "$(fx_words)" = "$fx_bid $fx_ask" ]; }
terminal_wait 10 listed || { terminal_shot fx_words; terminal_fail "外汇Major's EURUSD shows 卖价 买价 [$(fx_words)], not the bid and ask $fx_bid $fx_ask"; }
echo "外汇Major EURUSD 卖价 $fx_bid 买价 $fx_ask"
# The status bar names the zone and shows its time (the terminal's own clock, not shifted).
clock=$(tree find --text "北京时间" --contains | head -1 | cut -d' ' -f7-)
echo "status bar: $clock"
[[ "$clock" == 北京时间* ]] || terminal_fail "the status bar names no 北京时间: [$clock]"
sed 's/^北京时间 *//' <<< "$clock" | beijing "$(date '+%s')" "%Y-%m-%d %H:%M:%S" || terminal_fail "the status bar's clock is not Beijing time"
terminal_shot quote_forex_major


# A market's pages are in the tree while it is the current market (hidden ones with --hidden).
fx_pages=$(tree find --hidden --class CPanelQuoterForex | awk '{print $6}' | sort | tr '\n' ' ')
click_tab quote_market_row quote_tab_3000
us_pages=$(tree find --hidden --class CPanelQuoterUsStocks | awk '{print $6}' | sort | tr '\n' ' ')
echo "US pages: $us_pages"
echo "forex pages: $fx_pages"
for id in 3002 3003 3004 3005 3006 3007; do
  grep -q "quote_page_$id" <<< "$us_pages" || terminal_fail "page $id is no CPanelQuoterUsStocks"
done
for id in 6001 6002 6003 6004 6005; do
  grep -q "quote_page_$id" <<< "$fx_pages" || terminal_fail "page $id is no CPanelQuoterForex"
done

# EURUSD's page, opened from 外汇Major: its header's state is the stand-in's for a weekday, 交易中.
click_tab quote_market_row quote_tab_6000
click_tab quote_category_row_6000 quote_tab_6002
terminal_wait 20 rows_on quote_page_6002 || { terminal_shot fx_rows_again; terminal_fail "no rows on 外汇Major again"; }
read -r x y < <(/usr/bin/python3 "$HERE/check_report_futures.py" rowxy quote_page_6002 EURUSD) ||
  terminal_fail "EURUSD is not on 外汇Major"
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
header() { tree find --object "$1" | head -1 | cut -d' ' -f7-; }
terminal_wait 30 bash -c "[ \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --object quote_detail_code | head -1 | cut -d' ' -f7-)\" = EURUSD ]" ||
  { terminal_shot forex_page; terminal_fail "the header shows [$(header quote_detail_code)] after the double-click on EURUSD"; }
tree wait 20 --class CForexQuotePageWidget > /dev/null || terminal_fail "EURUSD is not on the forex page"
terminal_wait 20 bash -c "[ \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --object quote_detail_status | head -1 | cut -d' ' -f7-)\" = 交易中 ]" ||
  { terminal_shot forex_status; terminal_fail "EURUSD's page says [$(header quote_detail_status)] on a weekday, not 交易中"; }
echo "EURUSD page: $(header quote_detail_status), $(header quote_detail_time)"
# Its time is the last push's, Beijing time too (the header names the zone CCT).
year=$(/usr/bin/python3 -c 'import sys, time; print(time.gmtime(int(sys.argv[1]) + 8 * 3600).tm_year)' "$now")
[[ "$(header quote_detail_time)" == *"(CCT)" ]] || terminal_fail "the page's time names no CCT: $(header quote_detail_time)"
header quote_detail_time | sed "s/(CCT)\$//; s|^|$year/|" | beijing "$now" "%Y/%m/%d %H:%M:%S" ||
  terminal_fail "the page's time is not Beijing time"
# The page's detail grid tells the same prices under the same words as the list.
grid_words() { /usr/bin/python3 "$HERE/check_report_grids.py" cells | awk -F'|' '$2 == "卖价" || $2 == "买价" { printf "%s=%s ", $2, $3 }'; }
gridded() { [ "$(grid_words)" = "卖价=$fx_bid 买价=$fx_ask " ]; }
terminal_wait 15 gridded || { terminal_shot forex_grid; /usr/bin/python3 "$HERE/check_report_grids.py" cells; terminal_fail "EURUSD's grid shows [$(grid_words)], not 卖价=$fx_bid 买价=$fx_ask"; }
echo "EURUSD grid: $(grid_words)"
terminal_send quote-sub '{"cmd":"price","exchange":"FX","code":"EURUSD"}'
terminal_shot quote_forex_page

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the US lists routed the pre-market snapshot to its columns, the forex majors stood in order in Beijing time and EURUSD traded"
