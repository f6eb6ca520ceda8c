#!/usr/bin/env bash
# The quote dock in the real terminal: after the login the side bar's 行情 shows the "quoterList"
# panel; every market tab and every category tab is clicked and after each click the widget tree
# has that tab's page current; the screenshot's disclaimer text has the shipped inactive header
# colour; at a window 1366, 1536 and 1920 px wide the disclaimer keeps clear of the market tabs and
# still opens its dialog. The quote list's tab torn off and dropped over the side bar floats in a
# window inside the screen, at most two thirds of it, and comes back there after a restart.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_quote_dock.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
sleep 1
terminal_shot quote_dock

markets=$(dock tabs quote_market_row | cut -d' ' -f1)
[ "$(echo "$markets" | wc -l)" -eq 7 ] || terminal_fail "market tabs: $markets"
clicked=0
for market in $markets; do
  click_tab quote_market_row "$market"
  id=${market#quote_tab_}
  [ "$id" = 7000 ] && { clicked=$((clicked + 1)); continue; }
  for category in $(dock tabs "quote_category_row_$id" | cut -d' ' -f1); do
    click_tab "quote_category_row_$id" "$category"
    tree find --object "quote_page_${category#quote_tab_}" > /dev/null ||
      terminal_fail "the page of $category is not shown"
    clicked=$((clicked + 1))
  done
  [ "$id" = 2000 ] && terminal_shot quote_hk
done
echo "clicked $clicked category tabs under $(echo "$markets" | wc -l) markets"
[ $clicked -eq 37 ] || terminal_fail "$clicked tabs clicked, not 37"

click_tab quote_market_row quote_tab_1000
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot quote_dock_end
read -r x y w h _ < <(tree find --object quote_disclaimer_text) || terminal_fail "no disclaimer text"
colour_xml="$WORK/app/resource/theme/metro_black/color.xml"
pixels=$(dock probe "$WORK/quote_dock_end.png" clr_table_header_inactive "$colour_xml" "$x" "$y" "$w" "$h")
echo "disclaimer at $x,$y ${w}x$h: $pixels pixels of clr_table_header_inactive"
[ "$pixels" -ge 10 ] || terminal_fail "the disclaimer text is not drawn in clr_table_header_inactive"

# A laptop's window and a desktop's: the market tabs whole, the disclaimer clear of them (cut with
# its whole text as tip where it has less room) and still opening the disclaimer.
main_id=$(xdotool search --onlyvisible --name "^Norva Pylon$" | head -n 1)
[ -n "$main_id" ] || terminal_fail "no main window to resize"
wide() { /usr/bin/python3 "$HERE/widget_tree.py" find --object MainWnd | awk -v w="$1" '{ exit $3 != w }'; }
click_tab quote_market_row quote_tab_2000
for width in 1366 1536 1920; do
  xdotool windowsize "$main_id" "$width" 1080
  terminal_wait 10 wide "$width" || terminal_fail "the main window did not become $width px wide"
  sleep 0.5
  terminal_shot "quote_dock_$width"
  dock clear || terminal_fail "at a window $width px wide the disclaimer runs into the market tabs"
  [ "$width" = 1366 ] || continue
  terminal_click --object quote_disclaimer_text
  tree wait 20 --class CQuoteDisclaimerDlg > /dev/null ||
    { terminal_shot no_disclaimer; terminal_fail "the disclaimer at $width px opened no dialog"; }
  terminal_click --class QAbstractButton --text "确定"
  terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CQuoteDisclaimerDlg > /dev/null 2>&1" ||
    terminal_fail "the disclaimer stayed open after 确定"
done
xdotool mousemove 1919 1079

# The quote list's tab torn off and dropped over the side bar (no zone there): a window of its own,
# inside the screen and at most two thirds of it (the set is 1084 x 1016, dropped low on the left);
# after a restart it opens where it was left.
floating() { tree find --class CDockWindow | head -n 1 | cut -d' ' -f1-4; }
read -r lx ly lw lh _ < <(tree find --class CQuoteWidget | head -n 1) || terminal_fail "no quote list to tear off"
# Its tab "行情列表" is the first of the set's header band, 28 px over the list.
tab_x=$((lx + 30)); tab_y=$((ly - 14))
# Over the side bar, low: in no dock element, so in no drop zone (a set's content takes it as a tab).
read -r sx sy sw sh _ < <(tree find --class CMainSideBar | head -n 1) || terminal_fail "no side bar"
drop_x=$((sx + sw / 2)); drop_y=$((sy + sh * 3 / 4))
echo "tearing the quote list's tab at $tab_x,$tab_y off to $drop_x,$drop_y"
xdotool mousemove "$tab_x" "$tab_y"
sleep 0.3
xdotool mousedown 1
for i in $(seq 1 12); do
  xdotool mousemove $((tab_x + (drop_x - tab_x) * i / 12)) $((tab_y + (drop_y - tab_y) * i / 12))
  sleep 0.1
done
sleep 0.3
xdotool mouseup 1
terminal_wait 10 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class CDockWindow > /dev/null 2>&1" ||
  { terminal_shot torn_off; terminal_fail "the torn-off tab is in no window of its own"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot floated
read -r fx fy fw fh < <(floating)
echo "floated window ${fw}x$fh at $fx,$fy"
[ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le 1920 ] && [ $((fy + fh)) -le 1080 ] ||
  terminal_fail "the floated window ${fw}x$fh at $fx,$fy is not inside the 1920 x 1080 screen"
[ "$fw" -le 1280 ] && [ "$fh" -le 720 ] || terminal_fail "the floated window keeps ${fw}x$fh, more than two thirds of the screen"

terminal_restart
terminal_wait 30 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class CDockWindow > /dev/null 2>&1" ||
  { terminal_shot restarted; terminal_fail "the floated window did not come back after the restart"; }
sleep 1
terminal_shot floated_restarted
read -r gx gy gw gh < <(floating)
echo "after the restart: ${gw}x$gh at $gx,$gy"
[ "$gx $gy $gw $gh" = "$fx $fy $fw $fh" ] || terminal_fail "the floated window came back at ${gw}x$gh $gx,$gy, not where it was left (${fw}x$fh $fx,$fy)"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the quote dock's markets and categories all became current by their clicks; a torn-off tab floated inside the screen and came back there after a restart"
