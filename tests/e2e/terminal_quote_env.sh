# Sourced after terminal_env.sh by the runs that walk the quote dock's tabs:
#   dock ARGS...          check_quote_dock.py
#   click_tab ROW OBJECT  a click on the tab, then the page must be the row's current one
#   open_us_hotspot       行情, 美股, 美股热点: the US board's page current
dock() { /usr/bin/python3 "$E2E_HERE/check_quote_dock.py" "$@"; }

click_tab() {
  local object x y _
  read -r object x y _ < <(dock tabs "$1" | grep "^$2 ") || terminal_fail "no tab $2 in $1"
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool click 1
  terminal_wait 20 bash -c "[ \"\$(/usr/bin/python3 '$E2E_HERE/check_quote_dock.py' current '$1')\" = '$2' ]" ||
    { terminal_shot "tab_$2"; terminal_fail "$2 is not current in $1 after its click"; }
}

open_us_hotspot() {
  terminal_click --class QAbstractButton --text "行情"
  tree wait 30 --class CQuoteWidget > /dev/null || terminal_fail "no quote dock after 行情"
  sleep 1
  click_tab quote_market_row quote_tab_3000
  click_tab quote_category_row_3000 quote_tab_3001
}
