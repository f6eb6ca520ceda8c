#!/usr/bin/env bash
# The quote list and the instrument page of each kind in the real terminal, read against the fixture
# world: 港股 -> 全部港股 shows 00700's 每手 (its board lot), 02800's 均价 (a fund's average) with no
# 市盈率TTM, the warrant 21358's 昨收 and the CBBC 65891 among its rows; a double-click on 21358 shows
# the warrant grid with its close, lot, dates and terms at its and 00700's prices of the moment; the
# shares 00700 and 08083, the CBBC 65891, the index HSI and the US index DJI chosen in the tool
# bar's search box each show their own grid (a share's counts of shares, market values, P/B,
# dividend, 换手率, 量比 and 委比 its own at its price, volume and book of the moment; the CBBC's
# close, dates and terms at its and 00700's prices of the moment; an index's close, constituent
# counts and turnover), each page subscribed at the quote stand-in under its own exchange.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_report_kinds.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
grids() { /usr/bin/python3 "$HERE/check_report_grids.py" "$@"; }
search() { /usr/bin/python3 "$HERE/check_search.py" "$@"; }
label() { tree find --object "$1" | head -1 | cut -d' ' -f7-; }
header_is() { [ "$(label quote_detail_code)" = "$1" ]; }
FIXTURE="$HERE/../peers/fixtures/broker.json"
# fixture CODE FIELD: the field of the instrument in the fixture world.
fixture() {
  /usr/bin/python3 -c 'import json, sys
item = [i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == sys.argv[2]][0]
print(item[sys.argv[3]])' "$FIXTURE" "$1" "$2"
}
# close CODE: the fixture price as the grids and lists show a previous close, three decimals.
close() {
  /usr/bin/python3 -c 'import json, sys
item = [i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == sys.argv[2]][0]
print("%.3f" % (item["price"] / 10 ** item["precision"]))' "$FIXTURE" "$1"
}

# The grid on screen shows what the fixture gives the instrument's kind.
check_grid() {
  local code=$1
  terminal_wait 20 grids matches "$code" > /dev/null ||
    { grids matches "$code" || true; grids cells || true; terminal_shot "grid_$code"; terminal_fail "the grid of $code does not show the fixture's figures"; }
  grids matches "$code" | sed "s/^/$code cell: /"
}

# The grid opened to all its rows, so that its shot shows every figure (a folded grid shows three).
unfold() {
  local bx by bw bh h
  read -r _ _ _ h _ < <(grids grid) && [ "$h" -le 69 ] || return 0
  read -r bx by bw bh _ < <(tree find --object detail_fold_button) || return 0
  xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
  sleep 0.1
  xdotool click 1
  sleep 0.5
}

# The "sub" stand-in decoded a subscription of the code under that exchange from the terminal.
subscribed() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" "$2" << 'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    if not line.startswith("quote-sub {"):
        continue
    report = json.loads(line[len("quote-sub "):])
    if report.get("typeName") != "SUBSCRIBE_REQ":
        continue
    for info in (report.get("body") or {}).get("baseInfo", []):
        if info.get("code") == sys.argv[2] and info.get("exchange") == sys.argv[3]:
            print(json.dumps(report["body"], ensure_ascii=False))
            sys.exit(0)
sys.exit(1)
PY
}

# CODE typed into the tool bar's search box and chosen with Return: its page shows it.
choose() {
  local code=$1
  terminal_click --class QAbstractButton --text "行情"
  terminal_wait 10 search side 行情 || terminal_fail "the side bar did not go back to 行情"
  terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
  xdotool type --delay 60 "$code"
  sleep 1.2
  search list "$code" > "$WORK/list_$code.txt" || { cat "$WORK/list_$code.txt"; terminal_shot "search_$code"; terminal_fail "the tool bar's list does not offer $code"; }
  head -n 3 "$WORK/list_$code.txt"
  xdotool key Return
  terminal_wait 20 header_is "$code" || { terminal_shot "open_$code"; terminal_fail "the header shows [$(label quote_detail_code)] after $code was chosen"; }
}

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot kinds; terminal_fail "no quote dock after 行情"; }
click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2003

# ---- 全部港股: the lot, a fund's average and ratios, a warrant's close, the CBBC ----
cell() { grids listcell quote_page_2003 "$1" "$2" 2> /dev/null; }
LOT_00700=$(fixture 00700 lotSize)
CLOSE_21358=$(close 21358)
# A fund's 均价: the day's turnover over its volume, as the world gives it at the moment read.
listed() {
  AVERAGE_02800=$(grids average 02800)
  [ "$(cell 00700 18)" = "$LOT_00700" ] && [ "$(cell 02800 13)" = "$AVERAGE_02800" ] && [ -z "$(cell 02800 27)" ] &&
    [ -z "$(cell 02800 28)" ] && [ "$(cell 21358 12)" = "$CLOSE_21358" ] && [ -n "$(cell 65891 1)" ]
}
terminal_wait 20 listed || {
  terminal_shot kinds_list
  terminal_fail "全部港股 shows 00700 每手 [$(cell 00700 18)] (fixture $LOT_00700), 02800 均价 [$(cell 02800 13)] (the world's $AVERAGE_02800) 市盈率TTM [$(cell 02800 27)] 市净率 [$(cell 02800 28)], 21358 昨收 [$(cell 21358 12)] (fixture $CLOSE_21358), 65891 [$(cell 65891 1)]"
}
echo "全部港股: 00700 每手 $(cell 00700 18); 02800 均价 $(cell 02800 13), 市盈率TTM [$(cell 02800 27)]; 21358 昨收 $(cell 21358 12); 65891 $(cell 65891 1) 昨收 $(cell 65891 12)"
terminal_shot kinds_list

# ---- the warrant 21358, opened from the list ----
terminal_wait 20 grids rowxy quote_page_2003 21358 > /dev/null || { terminal_shot rows_21358; terminal_fail "21358 is not on 全部港股"; }
read -r x y < <(grids rowxy quote_page_2003 21358) || terminal_fail "21358 left 全部港股 before its double-click"
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool click --repeat 2 --delay 80 1 || true
terminal_wait 15 header_is 21358 || { terminal_shot open_21358; terminal_fail "the header shows [$(label quote_detail_code)] after the double-click on 21358"; }
tree wait 10 --class CStockQuotePageWidget > /dev/null || terminal_fail "21358 is not on the stock page"
check_grid 21358
terminal_shot kinds_warrant

# ---- two shares and the CBBC, chosen in the tool bar: each its own figures ----
for code in 00700 08083 65891; do
  choose "$code"
  check_grid "$code"
  subscribed "$code" SEHK > /dev/null || terminal_fail "the stand-in decoded no subscription of SEHK $code"
  unfold
  terminal_shot "kinds_$code"
done
choose HSI
check_grid HSI
decoded=$(subscribed HSI SEHK) || terminal_fail "the stand-in decoded no subscription of SEHK HSI"
echo "the stand-in decoded: $decoded"
terminal_shot kinds_hsi
choose DJI
check_grid DJI
subscribed DJI NYSE > /dev/null || terminal_fail "the stand-in decoded no subscription of NYSE DJI"
terminal_shot kinds_dji

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the list and the warrant, CBBC and index pages showed the fixture's figures of each kind"
