#!/usr/bin/env bash
# The futures lists in the real terminal: 行情 -> 香港期货 -> 全部期货 shows the main contracts above
# and the related contracts of the first one below, both subscribed at the "sub" stand-in and
# ticking; a click on the second main row makes the stand-in see the old related contracts
# released and, within 2 s, the new ones subscribed; a drag of the split line resizes both panes;
# the high and low columns stay readable over their flash; every futures page is a CPanelQuoter;
# 环球期货 -> 芝加哥CME lists ESmain by its name with its named contracts under 相关合约, and
# 环球期货 -> 全部期货 names every main contract.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_quote_futures.sh <bin folder>
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
lists() { /usr/bin/python3 "$HERE/check_quote_lists.py" "$@"; }
futures() { /usr/bin/python3 "$HERE/check_quote_futures.py" "$@"; }

# held ROOT: the HKFE futures codes starting with ROOT the "sub" stand-in holds subscribed.
held() { futures held "$WORK/reports.txt" "$1"; }
# released_after N ROOT: the ROOT codes released after report line N.
released_after() { futures released "$WORK/reports.txt" "$1" "$2"; }
lines() { wc -l < "$WORK/reports.txt"; }

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
sleep 1
click_tab quote_market_row quote_tab_4000
click_tab quote_category_row_4000 quote_tab_4001

# The two tables of page 4001, main above.
read -r px py pw ph _ < <(tree find --object quote_page_4001) || terminal_fail "no page 4001"
# The dock's pages stand one over another, all visible: the tables are taken by their page.
mapfile -t tables < <(tree find --class CPriceDataTable --within quote_page_4001 | sort -n -k2)
[ "${#tables[@]}" -eq 2 ] || terminal_fail "page 4001 shows ${#tables[@]} tables, not 2"
read -r mx my mw mh _ <<< "${tables[0]}"
read -r rx ry rw rh _ <<< "${tables[1]}"
echo "main table $mx,$my ${mw}x$mh; related table $rx,$ry ${rw}x$rh"
sleep 3
terminal_shot quote_futures_rows
[ -n "$(tree find --class CSimpleTextWidget --text "期货主连")" ] || terminal_fail "no caption 期货主连"
[ -n "$(tree find --class CSimpleTextWidget --text "相关合约")" ] || terminal_fail "no caption 相关合约"

main=$(held "" | tr ' ' '\n' | grep main | tr '\n' ' ')
hsi=$(held HSI | tr ' ' '\n' | grep -v main | tr '\n' ' ')
echo "held main contracts: $main; held HSI related: $hsi"
grep -q "HSImain" <<< "$main" && grep -q "MHImain" <<< "$main" || terminal_fail "the main contracts are not subscribed: [$main]"
[ "$(wc -w <<< "$hsi")" -ge 3 ] || terminal_fail "the related contracts of HSImain are not subscribed: [$hsi]"
[ -z "$(held MHI | tr ' ' '\n' | grep -v main)" ] || terminal_fail "MHI contracts subscribed before their click"

# Ticking: the related table's pixels change between two screenshots.
import -window root -crop "${rw}x${rh}+${rx}+${ry}" "$WORK/related_a.png"
sleep 1.2
import -window root -crop "${rw}x${rh}+${rx}+${ry}" "$WORK/related_b.png"
changed=$(compare -metric AE "$WORK/related_a.png" "$WORK/related_b.png" null: 2>&1 || true)
echo "related table pixels changed in 1.2 s: $changed"
[ "${changed%% *}" -gt 50 ] 2> /dev/null || terminal_fail "the related table does not tick ($changed pixels changed)"

# The high and low columns readable: text pixels over the flash background. The main table
# scrolled right by its bar until both columns show.
inside() { awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" '$1 >= x && $2 >= y && $1 < x + w && $2 < y + h'; }
read -r bx by bw bh _ < <(tree find --class CScrollBar | inside "$mx" "$my" "$mw" "$mh" | awk '$3 > $4' | head -1) ||
  terminal_fail "no horizontal scroll bar in the main table"
xdotool mousemove $((bx + 40)) $((by + bh / 2))
sleep 0.1
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((bx + 40 + step * bw / 8)) $((by + bh / 2))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
read -r hx hy hw hh _ < <(tree find --class CPushButton --text "最高" | inside "$mx" "$my" "$mw" "$mh" | head -1) ||
  terminal_fail "no 最高 column on screen"
read -r lx ly lw lh _ < <(tree find --class CPushButton --text "最低" | inside "$mx" "$my" "$mw" "$mh" | head -1) ||
  terminal_fail "no 最低 column on screen"
echo "最高 at $hx ($hw px), 最低 at $lx ($lw px), rows from $((hy + hh))"
colour_xml="$WORK/app/resource/theme/metro_black/color.xml"
readable=0
for attempt in 1 2 3 4 5 6 7 8; do
  terminal_shot quote_futures_flash
  verdict=$(futures readable "$WORK/quote_futures_flash.png" "$colour_xml" $((hy + hh)) $((by - 2)) \
    high "$hx" "$hw" low "$lx" "$lw")
  echo "high/low: $verdict"
  [[ $verdict == readable* ]] && { readable=1; break; }
  sleep 0.3
done
[ $readable -eq 1 ] || terminal_fail "no flashed high or low cell of the main table shows its text over its background"

# A click on the second main row: the HSI related contracts released, MHI ones subscribed.
before=$(lines)
start=$SECONDS
xdotool mousemove $((mx + 60)) $((hy + hh + $(futures rowy 1)))
sleep 0.1
xdotool click 1
terminal_wait 2 bash -c "[ -n \"\$(/usr/bin/python3 '$HERE/check_quote_futures.py' held '$WORK/reports.txt' MHI | tr ' ' '\n' | grep -v main)\" ]" ||
  { terminal_shot quote_futures_click; terminal_fail "no MHI contract subscribed within 2 s of the click"; }
echo "MHI related subscribed $((SECONDS - start)) s after the click: $(held MHI)"
gone=$(released_after "$before" HSI)
echo "released after the click: $gone"
for code in $hsi; do
  grep -qw "$code" <<< "$gone" || terminal_fail "$code was not released after the click"
done
[ -z "$(held HSI | tr ' ' '\n' | grep -v main)" ] || terminal_fail "HSI related contracts still held: $(held HSI)"
grep -q HSImain <<< "$(held HSI)" || terminal_fail "HSImain itself was released"
sleep 0.5
terminal_shot quote_futures_clicked

# A drag of the split line (8 px high, below the main pane) down by 120 px.
read -r sx sy sw sh _ < <(tree find --class CSplitContainer --within quote_page_4001 | head -1) ||
  terminal_fail "no split container"
# The main pane is 400 px high; the line lies below it.
line_y=$((sy + 404))
[ "$line_y" -gt $((my + mh)) ] && [ "$line_y" -lt "$ry" ] || terminal_fail "no split line between the tables at $line_y"
xdotool mousemove $((sx + sw / 2)) "$line_y"
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((sx + sw / 2)) $((line_y + step * 20))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
mapfile -t after < <(tree find --class CPriceDataTable --within quote_page_4001 | sort -n -k2)
read -r _ _ _ mh2 _ <<< "${after[0]}"
read -r _ ry2 _ rh2 _ <<< "${after[1]}"
echo "after the drag: main table ${mh} -> ${mh2} px high, related table at $ry -> $ry2, ${rh} -> ${rh2} px high"
[ $((mh2 - mh)) -ge 100 ] && [ $((mh2 - mh)) -le 140 ] || terminal_fail "the main pane did not grow by the drag"
[ $((rh - rh2)) -ge 100 ] && [ $((rh - rh2)) -le 140 ] || terminal_fail "the related pane did not shrink by the drag"
terminal_shot quote_futures_dragged

# A market's pages are in the tree while it is the current market (hidden ones with --hidden).
pages=$(tree find --hidden --class CPanelQuoter | awk '{print $6}' | sort | tr '\n' ' ')
click_tab quote_market_row quote_tab_5000
pages="$pages $(tree find --hidden --class CPanelQuoter | awk '{print $6}' | sort | tr '\n' ' ')"
echo "futures pages: $pages"
for id in 4001 4002 4003 5001 5002 5003 5004 5005 5006; do
  grep -q "quote_page_$id" <<< "$pages" || terminal_fail "page $id is no CPanelQuoter"
done

# 环球期货: the CME page's ESmain by name, its contracts under 相关合约; every main contract named.
for id in 5005 5001; do
  click_tab quote_category_row_5000 "quote_tab_$id"
  named() { tree dump > "$WORK/tree_$id.json" && lists names "$WORK/tree_$id.json" "quote_page_$id" --tables 2 > "$WORK/names_$id.txt"; }
  terminal_wait 20 named || { cat "$WORK/names_$id.txt"; terminal_shot "futures_names_$id"; terminal_fail "page $id lacks a name or its related contracts"; }
  cat "$WORK/names_$id.txt"
  terminal_shot "futures_names_$id"
done
grep -q "^  ESmain 标普500指数主连$" "$WORK/names_5005.txt" || terminal_fail "ESmain is not named 标普500指数主连 on 芝加哥CME"
[ "$(sed -n '/^table 1/,$p' "$WORK/names_5005.txt" | grep -c '^  ES')" -ge 2 ] || terminal_fail "相关合约 of ESmain lists no ES contracts"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the futures lists showed their main and related contracts, swapped on a click and resized by a drag"
