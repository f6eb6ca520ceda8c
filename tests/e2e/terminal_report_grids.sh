#!/usr/bin/env bash
# The detail grids in the real terminal: a double-click on EURUSD in 外汇 -> 全部外汇 shows the forex
# page with bid, ask, high, low and spread filled and following the stand-in's pushes; a
# double-click on 00700 in 港股 -> 全部港股 shows the Hong Kong stock grid titled from the
# quote-field file with its fold button, and a click on the button opens the grid from three rows
# to all of them and a second one folds it again.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_report_grids.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
grids() { /usr/bin/python3 "$HERE/check_report_grids.py" "$@"; }
label() { tree find --object "$1" | head -1 | cut -d' ' -f7-; }

# A double-click on the row of a code in a list page, until the header shows it.
open_row() {
  local page=$1 code=$2 x y
  terminal_wait 20 grids rowxy "$page" "$code" > /dev/null || { terminal_shot "rows_$page"; terminal_fail "$code is not on $page"; }
  read -r x y < <(grids rowxy "$page" "$code") || terminal_fail "$code left $page before its double-click"
  xdotool mousemove "$x" "$y"
  sleep 0.2
  # The view changes under the pointer between the two clicks, and xdotool may then end non-zero
  # though both clicks went out; the header check below tells whether the double-click worked.
  xdotool click --repeat 2 --delay 80 1 || true
  terminal_wait 15 bash -c "[ \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --object quote_detail_code | head -1 | cut -d' ' -f7-)\" = '$code' ]" ||
    { terminal_shot "open_$code"; terminal_fail "the header shows [$(label quote_detail_code)] after the double-click on $code"; }
}

value() { grids cells | awk -F'|' -v id="$1" '$1 == id { print $3 }'; }

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot grids; terminal_fail "no quote dock after 行情"; }

# 外汇 -> 全部外汇, EURUSD.
click_tab quote_market_row quote_tab_6000
click_tab quote_category_row_6000 quote_tab_6001
open_row quote_page_6001 EURUSD
# What of EURUSD the "sub" stand-in's link holds after the double-click, as it decoded the requests
# (the list on screen already holds the snapshot and book: the proxy asks for the basic information
# alone). Held, not asked after the mark: a list not yet let go may still hold the basic information,
# and the page then shares it without a request of its own.
asked() {
  /usr/bin/python3 - "$WORK/reports.txt" << 'PY'
import json, sys
held = {}
for line in open(sys.argv[1], encoding="utf-8"):
    if not line.startswith("quote-sub {"):
        continue
    report = json.loads(line[len("quote-sub "):])
    body = report.get("body") or {}
    if report.get("event") != "carrier" or not any(i.get("code") == "EURUSD" for i in body.get("baseInfo", [])):
        continue
    key = (report.get("conn"), body.get("childType"), body.get("sessionType", "INTRADAY"))
    if report.get("typeName") == "SUBSCRIBE_REQ":
        held[key] = True
    elif report.get("typeName") == "UNSUBSCRIBE_REQ":
        held.pop(key, None)
last = max((k[0] for k in held), default=None)
seen = {(c, s) for (n, c, s) in held if n == last}
print(" ".join(sorted(f"{c}/{s}" for c, s in seen)))
sys.exit(0 if ("SUB_BASIC", "INTRADAY") in seen else 1)
PY
}
terminal_wait 10 asked > /dev/null || { asked || true; terminal_fail "no intraday SUB_BASIC of EURUSD held at the stand-in after the double-click"; }
echo "EURUSD held at the stand-in: $(asked)"
tree wait 10 --class CForexQuotePageWidget > /dev/null || terminal_fail "EURUSD is not on the forex page"
filled() { grids cells | awk -F'|' '$3 == "--" || $3 == "" { bad = 1 } END { exit bad || NR != 5 }'; }
terminal_wait 20 filled || { grids cells || true; terminal_shot grids_forex; terminal_fail "the forex grid is not filled"; }
grids cells | sed 's/^/forex cell: /'
first=$(grids cells | tr '\n' ' ')
bid=$(value 1); ask=$(value 4); spread=$(value 3)
[[ "$bid" =~ ^[0-9]+\.[0-9]{5}$ && "$ask" =~ ^[0-9]+\.[0-9]{5}$ ]] || terminal_fail "bid [$bid] and ask [$ask] are not prices of five decimals"
[[ "$spread" =~ ^[0-9]+$ ]] || terminal_fail "the spread [$spread] is not the wire's integer"
moved() { [ "$(grids cells | tr '\n' ' ')" != "$first" ]; }
terminal_wait 15 moved || terminal_fail "the forex grid did not follow the pushes"
echo "after a push: $(grids cells | tr '\n' ' ')"
terminal_shot report_grid_forex

# 港股 -> 全部港股, 00700: the Hong Kong stock grid, titled from the file, folded to three rows. The
# double-click took the user to the trade view, whose instrument page shows the grids: back to 行情.
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot grids_back; terminal_fail "no quote dock after 行情 again"; }
click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2003
open_row quote_page_2003 00700
tree wait 10 --class CStockQuotePageWidget > /dev/null || terminal_fail "00700 is not on the stock page"
# The page is laid out after it shows: the grid is read once it holds the file's cells, folded.
settled() { read -r _ _ _ h n < <(grids grid) && [ "$n" -eq 22 ] && [ "$h" -eq 69 ]; }
terminal_wait 20 settled || true
read -r gx gy gw gh items < <(grids grid) || terminal_fail "no visible detail grid for 00700"
echo "00700 grid at $gx,$gy ${gw}x$gh with $items cells"
[ "$items" -eq 22 ] || terminal_fail "the Hong Kong stock grid has $items cells, not the file's 22"
titles=$(grids cells | cut -d'|' -f2 | tr '\n' ' ')
echo "titles: $titles"
[[ "$titles" == "最高 今开 成交量 最低 昨收 成交额 振幅 均价 换手率 委比 流通股 市盈率TTM "* ]] ||
  terminal_fail "the titles are not the file's key 6"
# 市盈率TTM: 00700's at its price of the moment, as the world gives it (Hong Kong rests).
PE_00700=$(node "$HERE/../peers/world_figures.js" 00700 | /usr/bin/python3 -c 'import json, sys
print("%.2f" % (json.load(sys.stdin)["stock"]["peTtmRatio"] / 10000))')
terminal_wait 15 bash -c "[ \"\$(/usr/bin/python3 '$HERE/check_report_grids.py' cells | awk -F'|' '\$1 == 12 { print \$3 }')\" = $PE_00700 ]" ||
  { grids cells || true; terminal_fail "the P/E of the stand-in's snapshot ($PE_00700) is not shown"; }
grids cells | sed 's/^/00700 cell: /'
[ "$gh" -eq 69 ] || terminal_fail "the grid is $gh px high, not three rows folded"
read -r bx by bw bh _ < <(tree find --object detail_fold_button) || terminal_fail "no fold button with 22 cells"
terminal_shot report_grid_folded

xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
sleep 0.1
xdotool click 1
opened() { read -r _ _ _ h _ < <(grids grid); [ "$h" -eq $((8 * 23)) ]; }
terminal_wait 10 opened || { grids grid || true; terminal_shot report_grid_open; terminal_fail "the fold button did not open the grid to 8 rows"; }
echo "after the click: $(grids grid)"
terminal_shot report_grid_open
read -r bx by bw bh _ < <(tree find --object detail_fold_button)
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
sleep 0.1
xdotool click 1
folded() { read -r _ _ _ h _ < <(grids grid); [ "$h" -eq 69 ]; }
terminal_wait 10 folded || { grids grid || true; terminal_fail "the second click did not fold the grid"; }
echo "after the second click: $(grids grid)"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the forex and Hong Kong stock grids showed the stand-in's figures and the stock grid folded"
