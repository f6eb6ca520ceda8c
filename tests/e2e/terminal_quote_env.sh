# Sourced after terminal_env.sh by the runs that walk the quote dock's tabs:
#   dock ARGS...          check_quote_dock.py
#   click_tab ROW OBJECT  a click on the tab, then the page must be the row's current one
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
