#!/usr/bin/env bash
# The quote dock in the real terminal: after the login the side bar's 行情 shows the "quoterList"
# panel; every market tab and every category tab is clicked and after each click the widget tree
# has that tab's page current; the screenshot's disclaimer text has the shipped inactive header
# colour.
#   terminal_quote_dock.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"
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

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the quote dock's markets and categories all became current by their clicks"
