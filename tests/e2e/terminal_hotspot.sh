#!/usr/bin/env bash
# The hot-spot boards in the real terminal, its zone New York: 行情 -> 港股 -> 港股热点 shows six
# cards of five rows and the rise/fall bars, the "sub" stand-in gets seven queries a second while
# the board is shown and none once 全部港股 is chosen, the time label reads the UTC+8 time; 美股 ->
# 美股热点 paints its minute chart and asks for session 2 after "盘后跌涨幅"; a double-click on a
# gainers row makes the report panel show that instrument. On both boards every ranking table lists
# the five codes the fixture ranks first for it, in that order, all its columns inside its width,
# and the gainers show the change their fixture prices give; 08083, the top gainer, shows the same in
# 全部港股; the names read as the fixture names them, whole, a long one cut only with its tip. In a
# laptop's window of 1280 x 720, 1366 x 768 and 1536 x 864 beside the instrument page each card
# still shows its five rows, no scroll bar over them, every figure and title whole, the rankings
# and the gainers' changes as the fixture gives them; from 1366 x 768 up a name of four characters
# reads whole.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_hotspot.sh <bin folder>
set -euo pipefail
export TZ=America/New_York
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
spot() { /usr/bin/python3 "$HERE/check_hotspot.py" "$@"; }
label() { tree find --object "$1" | head -1 | cut -d' ' -f7-; }

# rate SECONDS: the queries the "sub" stand-in gets over that long from now.
# board TABLE...: each table's rows in the fixture's ranking order, its columns within its width,
# the gainers' change ratios those of the fixture.
board() {
  local table want shown inside
  tree dump > "$WORK/tree_board.json"
  for table in "$@"; do
    want=$(spot expected "$table" | tr '\n' ' ')
    shown=$(spot rows "$WORK/tree_board.json" "hotspotTable_$table" | tr '\n' ' ')
    [ "$shown" = "$want" ] || { echo "table $table lists [$shown], the fixture ranks [$want]"; return 1; }
    inside=$(spot columns "$WORK/tree_board.json" "hotspotTable_$table" | awk '
      $1 == "table" { left = $2; right = $2 + $3; next } { x[++n] = $1; w[n] = $2 }
      END { bad = 0; for (i = 1; i <= n; ++i) if (w[i] > 0 && (x[i] < left || x[i] + w[i] > right)) bad++;
            print n, bad }')
    read -r count outside <<< "$inside"
    [ "$count" -ge 4 ] && [ "$outside" -eq 0 ] ||
      { echo "table $table: $count columns, $outside of them outside its width"; return 1; }
  done
}
# ratios TABLE [SESSION]: the gainers' 涨跌幅 cells against the changes their fixture prices give.
ratios() {
  /usr/bin/python3 - "$WORK/tree_board.json" "hotspotTable_$1" "$HERE" "${2:-0}" << 'PY'
import sys
sys.path.insert(0, sys.argv[3])
import check_hotspot
rows = (check_hotspot.node_of(sys.argv[1], sys.argv[2]) or {}).get("cells", [])
bad = 0
for cells in rows:
    want = check_hotspot.change_texts(cells[0], int(sys.argv[4]))
    print(" ", " | ".join(cells))
    if not any(text in cells[3] for text in want):
        print(f"  {cells[0]}: 涨跌幅 [{cells[3]}], its fixture price gives one of {want}")
        bad += 1
sys.exit(1 if bad or not rows else 0)
PY
}
# listed TREE_JSON PAGE CODE: the first change ratio cell of CODE's row in the page's list.
listed() {
  /usr/bin/python3 - "$@" "$HERE" << 'PY'
import json, sys
sys.path.insert(0, sys.argv[4])
import check_quote_lists
for table in check_quote_lists.page_tables(json.load(open(sys.argv[1], encoding="utf-8")), sys.argv[2]):
    for cells in table.get("cells", []):
        if cells and cells[0].strip() == sys.argv[3]:
            print(next((c for c in cells[2:] if c.strip().endswith("%")), ""))
            sys.exit(0)
sys.exit(1)
PY
}

rate() {
  local from
  from=$(spot lines "$WORK/reports.txt")
  sleep "$1"
  spot queries "$WORK/reports.txt" "$from" | wc -l
}

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot hotspot; terminal_fail "no quote dock after 行情"; }
sleep 1
click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2001
tree wait 10 --class CPanelHKSHotSpot --object quote_page_2001 > /dev/null || terminal_fail "page 2001 is no CPanelHKSHotSpot"

# Six cards of five rows.
full=0
for attempt in $(seq 1 20); do
  tree dump > "$WORK/tree_hk.json"
  full=0
  for table in 1500 1502 1503 1504 1505 1506; do
    [ "$(spot rows "$WORK/tree_hk.json" "hotspotTable_$table" | wc -l)" -eq 5 ] && full=$((full + 1))
  done
  [ $full -eq 6 ] && break
  sleep 0.5
done
terminal_shot hotspot_hk
[ $full -eq 6 ] || terminal_fail "only $full of the six cards show five rows"
terminal_wait 10 board 1500 1502 1503 1504 1505 1506 || { board 1500 1502 1503 1504 1505 1506 || true; terminal_fail "a Hong Kong ranking table is not as the fixture ranks it"; }
ratios 1500 || terminal_fail "the Hong Kong gainers do not show the fixture's changes"
board_08083=$(/usr/bin/python3 -c "import json, sys; sys.path.insert(0, '$HERE'); import check_hotspot
print(next((c[3] for c in (check_hotspot.node_of('$WORK/tree_board.json', 'hotspotTable_1500') or {}).get('cells', []) if c and c[0] == '08083'), ''))")
# The names as the trader reads them at the board's default width, against the fixture's: each
# whole, a name longer than four characters possibly cut, and a cut one whole in its tip.
spot names "$WORK/tree_board.json" 1500 1502 1503 1504 1505 1506 > "$WORK/names_hk.txt" ||
  { cat "$WORK/names_hk.txt"; terminal_fail "a Hong Kong name does not read as the fixture names it"; }
cat "$WORK/names_hk.txt"
read -r cut_table cut_row < <(awk '$1 != t { t = $1; n = 0 } { n++ } $NF == "cut" { print $1, n; exit }' "$WORK/names_hk.txt") || true
if [ -n "${cut_row:-}" ]; then
  read -r nx nw < <(spot columns "$WORK/tree_board.json" "hotspotTable_$cut_table" | grep -v '^table' | sort -n | sed -n 2p) ||
    terminal_fail "no 名称 column"
  read -r _ ty _ < <(tree find --object "hotspotTable_$cut_table") || terminal_fail "no table $cut_table"
  # Under the 27 px header, rows of 25 px.
  row_y=$((ty + 27 + 25 * (cut_row - 1) + 12))
  xdotool mousemove $((nx + nw / 2)) "$row_y"
  sleep 0.3
  xdotool mousemove $((nx + nw / 2 + 2)) $((row_y + 1))
  terminal_wait 5 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class CBaseTableTipWidget > /dev/null 2>&1" ||
    { terminal_shot hotspot_tip; terminal_fail "no tip over the cut name of row $cut_row of $cut_table"; }
  echo "the cut name of row $cut_row of $cut_table shows its tip"
  terminal_shot hotspot_tip
  xdotool mousemove 1919 1079
fi
# A laptop's and a desktop's window: every card its five rows as the fixture ranks them, none
# under a scroll bar, every figure and column title whole, a name cut only after its first
# character (with its tip); a tip shown over a cut name before the window is resized goes with
# its cell, never left where the cell was.
main_id=$(xdotool search --onlyvisible --name "^Norva Pylon$" | head -n 1)
[ -n "$main_id" ] || terminal_fail "no main window to resize"
# sized WIDTH HEIGHT TABLE...: the main window that large, its board's tables dumped, each its
# five rows and every text whole.
sized() {
  local width=$1 height=$2
  shift 2
  tree dump > "$WORK/tree_$width.json"
  [ "$(/usr/bin/python3 -c "import json, sys; sys.path.insert(0, '$HERE'); import check_hotspot
print(*(check_hotspot.node_of('$WORK/tree_$width.json', 'MainWnd') or {}).get('rect', [0, 0, 0, 0])[2:4])")" = "$width $height" ] &&
    spot whole "$WORK/tree_$width.json" "$@" > /dev/null &&
    spot rows_whole "$WORK/tree_$width.json" 5 "$@" > /dev/null
}
# tip_over_cut TREE_JSON: the screen point of a cut name in the right column of cards, if any.
tip_over_cut() {
  /usr/bin/python3 - "$1" "$HERE" << 'PY'
import sys
sys.path.insert(0, sys.argv[2])
import check_hotspot
def titles(node):
    for child in node.get("children", []):
        if any(c.endswith("CBaseTableHeader") for c in child.get("classes", [])):
            yield from (cell["rect"] for cell in child.get("children", []) if cell.get("visible") and
                        any(c.endswith("CPushButton") for c in cell.get("classes", [])))
        else:
            yield from titles(child)

for table in ("1503", "1506"):
    node = check_hotspot.node_of(sys.argv[1], "hotspotTable_" + table) or {}
    cells = sorted(titles(node))
    for row, shown in enumerate(node.get("shown", [])):
        if shown[1].endswith("...") and len(cells) > 1:
            # The name column is the second; rows of 25 px under the 27 px header.
            print(table, cells[1][0] + cells[1][2] // 2, node["rect"][1] + 27 + 25 * row + 12)
            sys.exit(0)
sys.exit(1)
PY
}
for size in "1280 720" "1366 768" "1536 864"; do
  read -r width height <<< "$size"
  xdotool windowsize "$main_id" "$width" "$height"
  terminal_wait 10 sized "$width" "$height" 1500 1502 1503 1504 1505 1506 ||
    { terminal_shot "hotspot_hk_$width"; spot whole "$WORK/tree_$width.json" 1500 1502 1503 1504 1505 1506 || true
      spot rows_whole "$WORK/tree_$width.json" 5 1500 1502 1503 1504 1505 1506 || true
      terminal_fail "at a window of $width x $height a card's rows, a figure, name or title are cut on the Hong Kong board"; }
  board 1500 1502 1503 1504 1505 1506 ||
    { terminal_shot "hotspot_hk_$width"; terminal_fail "at $width x $height a Hong Kong ranking table is not as the fixture ranks it"; }
  ratios 1500 || { terminal_shot "hotspot_hk_$width"; terminal_fail "at $width x $height the gainers do not show the fixture's changes"; }
  if [ "$width" -ge 1366 ]; then
    spot fair "$WORK/tree_$width.json" 1500 1502 1503 1504 1505 1506 ||
      { terminal_shot "hotspot_hk_$width"; terminal_fail "at $width x $height a name of four characters is cut"; }
  fi
  echo "at $width x $height: five rows in each card, every figure and title whole, $(spot names "$WORK/tree_$width.json" 1500 1502 1503 1504 1505 1506 | awk '$3 != $4 { n++ } END { print n + 0 }') of 30 names cut"
  terminal_shot "hotspot_hk_$width"
  if [ "$width" = 1366 ] && read -r tip_table tip_x tip_y < <(tip_over_cut "$WORK/tree_$width.json"); then
    xdotool mousemove "$tip_x" "$tip_y"
    sleep 0.3
    xdotool mousemove $((tip_x + 2)) $((tip_y + 1))
    terminal_wait 5 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class CBaseTableTipWidget > /dev/null 2>&1" ||
      terminal_fail "no tip over the cut name of $tip_table at $width px"
    read -r tip_was _ < <(tree find --class CBaseTableTipWidget)
    echo "a tip over a cut name of $tip_table at x $tip_was before the resize"
  fi
done
if [ -n "${tip_was:-}" ]; then
  # The cards moved right under the still cursor: no tip stays where the 1366 px cell was.
  sleep 0.5
  left=$({ tree find --class CBaseTableTipWidget 2> /dev/null || true; } | awk '{ print $1 }' | head -1)
  echo "after the resize to 1536 px: tip at [${left:-none}]"
  [ "${left:-none}" != "$tip_was" ] || terminal_fail "the tip stayed at x $tip_was, where its cell was before the resize"
fi
xdotool windowsize "$main_id" 1920 1080
xdotool mousemove 1919 1079
terminal_wait 10 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --object MainWnd | awk '{ exit \$3 != 1920 }'" ||
  terminal_fail "the main window did not come back to 1920 px"
sleep 1

bars=$(tree find --class CHistogramColItem | wc -l)
echo "the Hong Kong board: six cards of five rows, $bars rise/fall bars"
[ "$bars" -ge 11 ] || terminal_fail "the histogram shows $bars bars, not the stand-in's eleven"

# The time label at UTC+8 while the terminal's zone is New York.
shown=$(label updateTimeLabel)
now=$(TZ=Asia/Hong_Kong date '+%F %H:%M')
before=$(TZ=Asia/Hong_Kong date -d '-1 minute' '+%F %H:%M')
echo "time label: [$shown], Hong Kong now $now, New York $(date '+%F %H:%M')"
[ "$shown" = "更新时间:$now(中国)" ] || [ "$shown" = "更新时间:$before(中国)" ] || terminal_fail "the label is not the UTC+8 time"

sent=$(rate 5)
echo "queries in 5 s while the board is shown: $sent"
[ "$sent" -ge 28 ] && [ "$sent" -le 42 ] || terminal_fail "$sent queries in 5 s, not about seven a second"

# A double-click on the second gainer (not the report panel's 00700) opens it in the report
# panel; the group turns to its trading page as for any list's double-click.
tree dump > "$WORK/tree_hk.json"
first=$(spot rows "$WORK/tree_hk.json" hotspotTable_1500 | sed -n 2p)
read -r tx ty tw th _ < <(tree find --object hotspotTable_1500) || terminal_fail "no gainers table"
xdotool mousemove $((tx + 40)) $((ty + 70))
sleep 0.2
xdotool click --repeat 2 --delay 80 1
terminal_wait 15 bash -c "[ \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --object quote_detail_code | head -1 | cut -d' ' -f7-)\" = '$first' ]" ||
  { terminal_shot hotspot_open; terminal_fail "the report panel does not show $first: [$(label quote_detail_code)]"; }
echo "double-click on $first: the report panel shows $(label quote_detail_code) $(label quote_detail_name)"
terminal_shot hotspot_opened

terminal_click --class QAbstractButton --text "行情"
sleep 1
click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2003
sleep 1.5
after=$(rate 3)
echo "queries in 3 s after 全部港股: $after"
[ "$after" -eq 0 ] || terminal_fail "$after queries after the board was left"
# The board's top gainer, 08083, shows in 全部港股 the change the board showed: both the one its
# fixture price gives.
wanted=$(spot changes 08083 | tr '\n' ' ')
found=""
for attempt in $(seq 1 20); do
  tree dump > "$WORK/tree_list.json"
  shown_list=$(listed "$WORK/tree_list.json" quote_page_2003 08083 || true)
  for want in $wanted; do [[ "$shown_list" == *"$want"* ]] && found=$want; done
  [ -n "$found" ] && break
  sleep 0.5
done
terminal_shot hotspot_list
[ -n "$found" ] || terminal_fail "08083 in 全部港股 shows [$shown_list], not a change its fixture price gives ($wanted)"
echo "08083 in 全部港股: [$shown_list], on the board [$board_08083], its fixture price gives $wanted"

click_tab quote_market_row quote_tab_3000
click_tab quote_category_row_3000 quote_tab_3001
tree wait 10 --class CPanelUSSHotSpot --object quote_page_3001 > /dev/null || terminal_fail "page 3001 is no CPanelUSSHotSpot"
sleep 3
terminal_shot hotspot_us
terminal_wait 10 board 2500 2510 2502 2503 2504 2508 || { board 2500 2510 2502 2503 2504 2508 || true; terminal_fail "a US ranking table is not as the fixture ranks it"; }
ratios 2500 0 || terminal_fail "the US gainers do not show the fixture's changes"
spot names "$WORK/tree_board.json" 2500 2510 2502 2503 2504 2508 > "$WORK/names_us.txt" ||
  { cat "$WORK/names_us.txt"; terminal_fail "a US name does not read as the fixture names it"; }
# The US board at a laptop's window, its minute chart beside the histogram: five rows in each card.
us_tables=(2500 2510 2502 2503 2504 2508)
for size in "1366 768" "1280 720"; do
  read -r width height <<< "$size"
  xdotool windowsize "$main_id" "$width" "$height"
  terminal_wait 10 sized "$width" "$height" "${us_tables[@]}" ||
    { terminal_shot "hotspot_us_$width"; spot whole "$WORK/tree_$width.json" "${us_tables[@]}" || true
      spot rows_whole "$WORK/tree_$width.json" 5 "${us_tables[@]}" || true
      terminal_fail "at a window of $width x $height a card's rows, a figure or title are cut on the US board"; }
  board "${us_tables[@]}" || { terminal_shot "hotspot_us_$width"; terminal_fail "at $width x $height a US ranking table is not as the fixture ranks it"; }
  ratios 2500 0 || { terminal_shot "hotspot_us_$width"; terminal_fail "at $width x $height the US gainers do not show the fixture's changes"; }
  echo "the US board at $width x $height: five rows in each card, every figure and title whole"
  terminal_shot "hotspot_us_$width"
done
xdotool windowsize "$main_id" 1920 1080
terminal_wait 10 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --object MainWnd | awk '{ exit \$3 != 1920 }'" ||
  terminal_fail "the main window did not come back to 1920 px"
sleep 1
read -r cx cy cw ch _ < <(tree find --object hotspotMinChart) || terminal_fail "no minute chart on the US board"
read -r bx by _ < <(tree find --object quote_page_3001) || terminal_fail "no page 3001"
differing=$(spot differing "$WORK/hotspot_us.png" $((cx + cw / 4)) $((cy + ch / 4)) $((cw / 2)) $((ch / 2)) $((bx + 2)) $((by + 2)))
echo "minute chart: $differing per mille of its middle unlike the board background"
[ "$differing" -ge 100 ] || terminal_fail "the minute chart's plot area looks like the board background"

read -r px py pw ph _ < <(tree find --object hotspotTabBar_2510) || terminal_fail "no session tab bar"
# "盘后跌涨幅" is the bar's second tab, in its right half.
xdotool mousemove $((px + pw * 3 / 4)) $((py + ph / 2))
sleep 0.1
xdotool click 1
from=$(spot lines "$WORK/reports.txt")
sleep 3
sessions=$(spot queries "$WORK/reports.txt" "$from" | awk '$1 == "QUERY_STOCK_SORT_REQ" && ($2 == "POST_MARKET" || $2 == 2)' | wc -l)
echo "stock sorts of session 2 in 3 s after 盘后跌涨幅: $sessions"
[ "$sessions" -ge 2 ] || terminal_fail "no session 2 requests after 盘后跌涨幅"
terminal_shot hotspot_us_post

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the hot-spot boards filled, refreshed only while shown and opened a chosen row"
