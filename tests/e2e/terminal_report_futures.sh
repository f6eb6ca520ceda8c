#!/usr/bin/env bash
# The futures page in the real terminal: a double-click on HSImain in 香港期货 -> 全部期货 shows the
# page with header, grid, order book, contract attributes and ticks, the history stand-in asked
# for 40 ticks of it from now and again from the first pushed one; the ticks grow with the
# pushes; five levels then ten show 5 and 10 rows a side of the pushed book; a click on
# "   关联行情" opens the related contracts, and a double-click on a dated HSI contract there
# switches the page to it, asked for its history so.
# The contract attributes are the fixture's (name, underlying, the last trading day of the contract
# the main one follows) and the page asks the middle office for the instrument's news. The run is
# in UTC: the page shows nothing in the machine's zone.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_report_futures.sh <bin folder>
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
fut() { /usr/bin/python3 "$HERE/check_report_futures.py" "$@"; }
label() { tree find --object "$1" | head -1 | cut -d' ' -f7-; }
header_is() { [ "$(tree find --object quote_detail_code | head -1 | cut -d' ' -f7-)" = "$1" ]; }
header_left() { local shown; shown=$(tree find --object quote_detail_code | head -1 | cut -d' ' -f7-); [ -n "$shown" ] && [ "$shown" != "$1" ]; }

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
}

# The rows a side of the book shows, and whether their prices step evenly away from the middle
# as the stand-in's book does (bids falling, asks rising, none "--").
book_side() { fut book | awk -v side="$1" '$1 == side' ; }
book_ok() {
  local n=$1 side
  for side in 买 卖; do
    book_side "$side" | awk -v n="$n" -v side="$side" '
      { if ($3 == "--" || $3 == "") bad = 1; p[NR] = $3 + 0 }
      END {
        if (NR != n || bad) exit 1
        for (i = 2; i <= NR; i++) {
          d = (side == "买") ? p[i - 1] - p[i] : p[i] - p[i - 1]
          if (d <= 0 || (i > 2 && (d - step > 1e-6 || step - d > 1e-6))) exit 1
          step = d
        }
      }' || return 1
  done
}

choose_levels() {
  local text=$1 bx by bw bh
  read -r bx by bw bh _ < <(tree find --object position_level_button) || terminal_fail "no level button"
  click_at $((bx + bw / 2)) $((by + bh / 2))
  tree wait 20 --object position_level_selector > /dev/null || { terminal_shot levels; terminal_fail "the level selector did not open"; }
  read -r bx by bw bh _ < <(tree find --class CLabel --text "$text" | head -1) || terminal_fail "no $text in the selector"
  click_at $((bx + bw / 2)) $((by + bh / 2))
}

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot futures_page; terminal_fail "no quote dock after 行情"; }
click_tab quote_market_row quote_tab_4000
click_tab quote_category_row_4000 quote_tab_4001

terminal_wait 30 fut rowxy quote_page_4001 HSImain > /dev/null || { terminal_shot futures_rows; terminal_fail "HSImain is not on 全部期货"; }
read -r x y < <(fut rowxy quote_page_4001 HSImain)
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
terminal_wait 30 header_is HSImain || { terminal_shot futures_open; terminal_fail "the header shows [$(label quote_detail_code)] after the double-click on HSImain"; }
tree wait 20 --class CFutureQuotePageWidget > /dev/null || terminal_fail "HSImain is not on the futures page"
for part in quote_detail_widget quote_detail_info_base position_widget tick_by_tick contract_attribute; do
  [ -n "$(tree find --object "$part")" ] || { terminal_shot futures_parts; terminal_fail "no $part on the futures page"; }
done
[ -n "$(tree find --class CSimpleTextWidget --text "合约属性")" ] || terminal_fail "no 合约属性 title"
[ -n "$(tree find --text "最后交易日")" ] || terminal_fail "no 最后交易日 row in the contract attributes"

# The attributes from the quote stand-in's served futures: HSImain is "恒指主连" on the Hang Seng
# index and follows the front month until its roll, its last trading day HKFE's: the business day
# before that month's last one.
attribute() { fut attributes | awk -F'\t' -v title="$1" '$1 == title { print $2 }'; }
read -r _ _ _ _ next_last < <(month_of HSImain)
terminal_wait 20 bash -c "[ -n \"\$(/usr/bin/python3 '$HERE/check_report_futures.py' attributes | grep '^标的')\" ]" ||
  { terminal_shot futures_attributes; terminal_fail "the contract attributes show no 标的 row"; }
fut attributes | sed 's/^/attribute: /'
for row in "合约名称=恒指主连" "合约代码=HSImain" "标的=恒生指数" "最后交易日=$next_last" "交易所=香港期货交易所" \
  "所在时区=CCT"; do
  shown=$(attribute "${row%%=*}")
  [ "$shown" = "${row#*=}" ] || { terminal_shot futures_attributes; terminal_fail "${row%%=*} shows [$shown], not [${row#*=}]"; }
done
# The instrument's news asked of the middle office: its code in the "codes" header.
config="$WORK/app/config/sys_config.xml"
MIDDLE=$(sed -n 's|.*<item name="account">http://127.0.0.1:\([0-9]*\).*|\1|p' "$config" | head -n 1)
news_asked() {
  curl -s "http://127.0.0.1:$MIDDLE/__control/requests" | /usr/bin/python3 -c 'import json, sys
for r in json.load(sys.stdin):
    h = r.get("rawHeaders") or []
    codes = [h[i + 1] for i in range(0, len(h) - 1, 2) if h[i].lower() == "codes"]
    if r.get("path", "").endswith("/news/optional/stock") and sys.argv[1] in codes:
        sys.exit(0)
sys.exit(1)' "$1"
}
terminal_wait 20 news_asked HSImain || terminal_fail "the middle office saw no news query of HSImain"

# The first history page: 40 ticks, then the pushed ones.
terminal_wait 30 bash -c "[ \"\$(/usr/bin/python3 '$HERE/check_report_futures.py' ticks)\" -ge 40 ]" ||
  { terminal_shot futures_ticks; terminal_fail "the tick view lists $(fut ticks) ticks, not the 40 of the history page"; }
first=$(fut ticks)
terminal_wait 30 bash -c "[ \"\$(/usr/bin/python3 '$HERE/check_report_futures.py' ticks)\" -gt $first ]" ||
  terminal_fail "the tick count stays at $first"
echo "ticks: $first, then $(fut ticks)"
fut history "$WORK/reports.txt" | sed 's/^/history asked: /'
# Every futures page of the group shows the instrument (the double-click also brings up the
# 交易 layout, whose report panel has a page of its own): a page asks for the newest ticks from now
# and once more from the first pushed one, at most two requests a page. The pages are the proxy's
# subscribers of that name the log lists.
pages=$(terminal_log | grep -o "CFutureQuotePageWidget[0-9][0-9]*" | sort -u | wc -l)
read -r _ count vol _ session < <(fut history "$WORK/reports.txt" | awk '$1 == "HSImain"') ||
  terminal_fail "the history stand-in saw no tick query of HSImain"
[ "$count" -ge 1 ] && [ "$count" -le $((2 * pages)) ] && [ "$vol" -eq 40 ] && [ "$session" = "-" ] ||
  terminal_fail "HSImain's tick history: $count requests of $vol ticks for $pages pages, session [$session], not one or two of 40 a page without a session"

# Five levels, then ten: the rows follow the pushed book.
terminal_wait 30 book_ok 10 || { fut book; terminal_shot futures_book; terminal_fail "the book does not show 10 levels a side of the pushed prices"; }
choose_levels "五档"
terminal_wait 20 book_ok 5 || { fut book; terminal_shot futures_book5; terminal_fail "五档 does not show 5 levels a side"; }
terminal_shot report_futures_five
choose_levels "十档"
terminal_wait 20 book_ok 10 || { fut book; terminal_shot futures_book10; terminal_fail "十档 does not show 10 levels a side"; }
fut book | sed 's/^/book: /'
terminal_shot report_futures_page

# The related contracts.
read -r rx ry rw rh _ < <(tree find --object future_related_title) || terminal_fail "no 关联行情 title"
click_at $((rx + 40)) $((ry + rh / 2))
terminal_wait 20 fut popup > /dev/null || { terminal_shot futures_related; terminal_fail "the related contracts popup did not open"; }
terminal_wait 20 bash -c "[ -n \"\$(/usr/bin/python3 '$HERE/check_report_futures.py' popupcodes | sed -n 1p)\" ]" ||
  { terminal_shot futures_related_rows; terminal_fail "the popup lists no contract"; }
fut popupcodes | sed 's/^/related: /'
name=$(fut popupcodes | sed -n 1p)
digits=$(grep -o '[0-9]\{4\}$' <<< "$name") || terminal_fail "the first related contract [$name] is not a dated one"
target="HSI$digits"
terminal_shot report_futures_related
read -r px py < <(fut popuprow 0)
xdotool mousemove "$px" "$py"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
# The header names a dated contract by its exchange code when the configuration says so
# (show_internal_code): the switch is read from the header leaving HSImain and from the history
# asked for the contract.
terminal_wait 30 header_left HSImain ||
  { terminal_shot futures_switch; terminal_fail "the header still shows HSImain after the double-click on $name"; }
terminal_wait 30 bash -c "/usr/bin/python3 '$HERE/check_report_futures.py' history '$WORK/reports.txt' | grep -q '^$target '" ||
  { terminal_shot futures_switch; terminal_fail "no tick history asked for $target after the double-click on $name"; }
echo "switched to $target (the header shows $(label quote_detail_code))"
terminal_wait 20 news_asked "$target" || terminal_fail "the middle office saw no news query of $target"
sleep 2
fut history "$WORK/reports.txt" | sed 's/^/history asked: /'
bad=$(fut history "$WORK/reports.txt" | awk -v pages="$pages" '$2 > 2 * pages || $3 != 40')
[ -z "$bad" ] || terminal_fail "not one or two requests of 40 ticks per instrument shown a page: $bad"
terminal_shot report_futures_switched

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the futures page showed HSImain's book, ticks and attributes and switched to $target from its related contracts"
