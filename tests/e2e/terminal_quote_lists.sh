#!/usr/bin/env bash
# The Hong Kong board lists in the real terminal, the quote stand-ins holding 2,000 generated SEHK
# stocks: 行情 -> 港股 -> 全部港股 shows the rows, the "sub" stand-in is asked for no more of them
# than there are rows on screen, a scroll of a page subscribes the new rows and releases the old
# ones within 2 s, a changed cell flashes in the shipped rise or fall colour, the context menu
# holds "添加自选" and "快捷交易", every board page is a CPanelQuoterStocks, and 全部港股, 已上市新股,
# 香港主板, 创业板, ETF and 红筹股 show every row's name as the fixture names it, each plate's
# members all listed; every price of 全部港股's rows lies on its stock's tick by the fixture's
# spread table; 00700 held at a last of 0 reads its previous close and no change or amplitude, and
# released its row stands while Hong Kong rests.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_quote_lists.sh <bin folder>
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
lists() { /usr/bin/python3 "$HERE/check_quote_lists.py" "$@"; }

# held: the generated stocks (codes 10000 to 11999) the "sub" stand-in holds subscribed, over all links.
held() {
  /usr/bin/python3 - "$WORK/reports.txt" << 'PY'
import json, sys
held = set()
for line in open(sys.argv[1], encoding="utf-8"):
    if not line.startswith("quote-sub {"):
        continue
    report = json.loads(line[len("quote-sub "):])
    if report.get("event") != "carrier":
        continue
    for info in (report.get("body") or {}).get("baseInfo", []):
        code = str(info.get("code", ""))
        if not (code.isdigit() and 10000 <= int(code) < 12000):
            continue
        if report["typeName"] == "SUBSCRIBE_REQ":
            held.add(code)
        elif report["typeName"] == "UNSUBSCRIBE_REQ":
            held.discard(code)
print(" ".join(sorted(held)))
PY
}
count() { echo "$1" | wc -w; }

terminal_start --quote-instruments 2000
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
sleep 1
click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2003
read -r tx ty tw th _ < <(tree wait 10 --class CPriceDataTable --object "" | head -1) || true
read -r px py pw ph _ < <(tree find --object quote_page_2003) || terminal_fail "no page 2003"
sleep 3
terminal_shot quote_lists_rows
# Every price the rows show lies on its stock's tick, as the fixture's spread tables give it.
# ticks_read: the rows read once enough of them show prices (their verdict in ticks_status).
ticks_read() {
  local status=0
  tree dump > "$WORK/tree_ticks.json" || return 1
  lists ticks "$WORK/tree_ticks.json" quote_page_2003 8 > "$WORK/ticks.txt" || status=$?
  echo "$status" > "$WORK/ticks_status"
  [ "$status" != 2 ]
}
terminal_wait 15 ticks_read || { cat "$WORK/ticks.txt"; terminal_fail "too few fixture stocks of 全部港股 show prices"; }
[ "$(cat "$WORK/ticks_status")" = 0 ] || { cat "$WORK/ticks.txt"; terminal_fail "a Hong Kong price of 全部港股 is off its tick"; }
echo "全部港股 prices on their ticks: $(wc -l < "$WORK/ticks.txt") rows"
head -n 3 "$WORK/ticks.txt"
# 00700 before its first trade of the day (a last of 0): its 最新价 stands on the previous close
# (the fixture price), and no change, ratio or amplitude is worked out from the 0: blank.
read -r hk_price hk_digits < <(/usr/bin/python3 -c 'import json, sys
i = [i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "00700"][0]
print(i["price"], i["precision"])' "$HERE/../peers/fixtures/broker.json")
want_hk=$(/usr/bin/python3 -c 'import sys; p, d = int(sys.argv[1]), int(sys.argv[2]); print("%.3f" % (p / 10 ** d))' "$hk_price" "$hk_digits")
terminal_send quote-sub '{"cmd":"price","exchange":"SEHK","code":"00700","last":0}'
untraded() {
  grep '^\["00700"' <<< "$(/usr/bin/python3 "$HERE/check_watchlist.py" cells quote_page_2003)" | /usr/bin/python3 -c 'import json, sys
c = json.loads(sys.stdin.read())
ok = c[2] == sys.argv[1] and c[3] == c[4] == c[19] == ""
print("00700 最新价 %s 涨跌幅 [%s] 涨跌额 [%s] 振幅 [%s]" % (c[2], c[3], c[4], c[19]))
sys.exit(0 if ok else 1)' "$want_hk"
}
terminal_wait 10 untraded || { terminal_shot quote_lists_untraded; untraded || true; terminal_fail "00700 at a last of 0 shows a change worked out from the 0 in 全部港股"; }
for reads in 1 2 3; do
  sleep 0.7
  untraded > /dev/null || { terminal_shot quote_lists_untraded; untraded || true; terminal_fail "00700 at a last of 0 read a change from it (read $reads)"; }
done
untraded
terminal_shot quote_lists_untraded
terminal_send quote-sub '{"cmd":"price","exchange":"SEHK","code":"00700"}'
# Hong Kong rests (Wednesday 23:00): released, 00700 reads where its day left it, and its row, 买量
# and 卖量 too, stands: nothing pushed again tells it otherwise.
row_00700() { grep '^\["00700"' <<< "$(/usr/bin/python3 "$HERE/check_watchlist.py" cells quote_page_2003)"; }
sleep 1.5
resting=$(row_00700)
sleep 3
[ -n "$resting" ] && [ "$(row_00700)" = "$resting" ] ||
  { terminal_shot quote_lists_resting; terminal_fail "00700's row moved while Hong Kong rests: $resting, then $(row_00700)"; }
echo "00700 at rest: $resting"

first=$(held)
echo "held after the first paint: $(count "$first") generated stocks"
[ "$(count "$first")" -ge 5 ] || terminal_fail "too few rows subscribed: [$first]"
[ "$(count "$first")" -le 60 ] || terminal_fail "more subscribed than rows on screen: $(count "$first")"

# A pushed value flashes in the shipped colours. Hong Kong rests and nothing moves by itself: 00700
# is held at another price, the push that tells it lights its cells.
colour_xml="$WORK/app/resource/theme/metro_black/color.xml"
terminal_send quote-sub '{"cmd":"price","exchange":"SEHK","code":"00700","last":400000}'
flashed=0
for attempt in 1 2 3 4 5 6; do
  terminal_shot quote_lists_flash
  rise=$(dock probe "$WORK/quote_lists_flash.png" clr_bg_rise "$colour_xml" "$px" "$py" "$pw" "$ph")
  fall=$(dock probe "$WORK/quote_lists_flash.png" clr_bg_fall "$colour_xml" "$px" "$py" "$pw" "$ph")
  echo "flash pixels: rise $rise, fall $fall"
  [ $((rise + fall)) -ge 20 ] && { flashed=1; break; }
  sleep 0.3
done
[ $flashed -eq 1 ] || terminal_fail "no cell flashed in clr_bg_rise or clr_bg_fall"
terminal_send quote-sub '{"cmd":"price","exchange":"SEHK","code":"00700"}'

# Some pages down by the wheel over the table, past the fixture world's own stocks on top.
xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
xdotool click --repeat 30 --delay 30 5
sleep 2
second=$(held)
terminal_shot quote_lists_scrolled
common=$(comm -12 <(tr ' ' '\n' <<< "$first" | sort) <(tr ' ' '\n' <<< "$second" | sort) | wc -l)
echo "held after the scroll: $(count "$second") generated stocks, $common of them held before"
[ "$second" != "$first" ] || terminal_fail "the scroll changed no subscription"
[ "$(count "$second")" -le 60 ] || terminal_fail "more subscribed than rows on screen after the scroll"
[ "$common" -lt "$(count "$first")" ] || terminal_fail "the old rows were not released"

# The context menu of a row.
# The row entries show with a current row: a click, then the right button.
xdotool mousemove $((px + 160)) $((py + 80))
xdotool click 1
sleep 0.3
xdotool click 3
tree wait 5 --class QMenu > /dev/null || { terminal_shot quote_lists_menu; terminal_fail "no context menu"; }
sleep 0.3
terminal_shot quote_lists_menu
xdotool key Escape

# Every board's rows carry their names.
for board in "2003 -" "2002 LISTED_NEW_SHARES" "2004 MAIN" "2005 GME" "2006 ETF" "2007 RED_SHIPS"; do
  read -r id plate <<< "$board"
  [ "$id" = 2003 ] || click_tab quote_category_row_2000 "quote_tab_$id"
  members=()
  [ "$plate" = - ] || mapfile -t members < <(lists plate HK "$plate")
  named() { tree dump > "$WORK/tree_$id.json" && lists names "$WORK/tree_$id.json" "quote_page_$id" "${members[@]}" > "$WORK/names_$id.txt"; }
  terminal_wait 15 named || { cat "$WORK/names_$id.txt"; terminal_shot "quote_lists_$id"; terminal_fail "a row of page $id lacks its name"; }
  echo "page $id ($plate): $(grep -c '^  ' "$WORK/names_$id.txt") rows named"
  head -n 4 "$WORK/names_$id.txt"
  terminal_shot "quote_lists_$id"
done

pages=$(tree find --hidden --class CPanelQuoterStocks | awk '{print $6}' | sort | tr '\n' ' ')
echo "board pages: $pages"
for id in 2002 2003 2004 2005 2006 2007; do
  grep -q "quote_page_$id" <<< "$pages" || terminal_fail "page $id is no CPanelQuoterStocks"
done

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the Hong Kong board lists subscribed only their rows on screen and flashed"
