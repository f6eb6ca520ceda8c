#!/usr/bin/env bash
# The real terminal against the local stack: the fixture phone user logs in through the dialog and
# the main window of the shipped layout comes up (its widget tree: tool bar, side bar with its five
# buttons, status bar "已连接" with the HK and US market states filled, the layout's quote dock
# and watch-list outline); the quote stand-in reports the user's login, the history one a link. A second start
# ends with 255 and the first raises its window over another; the close button and "确定" end it
# with 0 after every release step, the layout file written. Ended on 我的 and started again, the side
# bar marks 我的 and its 行情 shows the quotes.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_main.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

terminal_start
terminal_login
terminal_wait 30 /usr/bin/python3 "$HERE/check_terminal.py" main > "$WORK/main_check.txt" ||
  { cat "$WORK/main_check.txt"; terminal_shot main; terminal_fail "the main window is not the shipped one"; }
cat "$WORK/main_check.txt"
terminal_shot main
grep -q '^quote-sub .*"typeName":"LOGIN_REQ","body":{"userName":"8613800138000"' "$WORK/reports.txt" ||
  terminal_fail "the quote stand-in reports no login of 8613800138000"
grep -q '^quote-history {"event":"connection"' "$WORK/reports.txt" || terminal_fail "no link to the history stand-in"

# A second start hands over: the first window comes up over another one.
xmessage -name cover -geometry 600x400+300+200 "over the terminal" 2> /dev/null 7>&- &
cover=$!
terminal_wait 10 bash -c 'xdotool search --onlyvisible --name "^cover$" > /dev/null' || terminal_fail "no cover window"
status=0
"${TERMINAL_ON_CLOCK[@]}" timeout 60 "$WORK/app/NorvaPylon" >> "$WORK/second.txt" 2>&1 7>&- || status=$?
[ $status -eq 255 ] || terminal_fail "the second start ended with $status, not 255"
terminal_wait 10 bash -c "grep -rqs 'message from a second start: running' \"$TERMINAL_LOG_DIR\"" ||
  terminal_fail "the first instance logged no hand-over"
sleep 1
terminal_shot raised
# xwininfo lists the top-level windows top-most first: the main window above the cover.
main_id=$(xdotool search --onlyvisible --name "^Norva Pylon$" | head -n 1)
cover_id=$(xdotool search --onlyvisible --name "^cover$" | head -n 1)
order=$(xwininfo -root -children | awk -v main="$(printf '0x%x' "$main_id")" -v cover="$(printf '0x%x' "$cover_id")" \
  '$1 == main { print "main" } $1 == cover { print "cover" }' | tr '\n' ' ')
kill $cover 2> /dev/null
wait $cover 2> /dev/null || true
[ "$order" = "main cover " ] || terminal_fail "the main window was not raised over the cover (top first: $order)"

# The trader ends on 我的: the next start opens there.
terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot mine; terminal_fail "no account overview after 我的"; }

first=$TERMINAL
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
terminal_log | /usr/bin/python3 "$HERE/check_terminal.py" release - "$first" || terminal_fail "release steps"
# What the terminal writes for its user lies in the user's data folder, never beside the executable.
layout="$HOME/.local/share/Norva Holdings Group/NorvaPylon/appData/users/Config.xml"
[ -s "$layout" ] && [ "$layout" -nt "$WORK/start" ] || terminal_fail "the close sequence wrote no $layout"
[ -z "$(find "$WORK/app" -newer "$WORK/start" -type f)" ] || terminal_fail "files beside the executable were written"

# Started again on 我的: the side bar marks 我的, and its 行情 shows the quotes.
# marked: the side bar's checked buttons, one text a line.
marked() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n.get("checked") and any(widget_tree.short(p.get("class", "")) == "CMainSideBar" for p in n["parents"]):
        print(n.get("text", ""))' "$E2E_HERE"
}
terminal_launch
terminal_wait 60 terminal_has CLoginDialog || terminal_fail "no login dialog on the second start"
terminal_login
tree wait 40 --object panel_self > /dev/null || { terminal_shot restart; terminal_fail "the start after 我的 does not show 我的"; }
sleep 1
terminal_shot side_bar_restart
[ "$(marked)" = "我的" ] || terminal_fail "after a start on 我的 the side bar marks [$(marked | tr '\n' ' ')]"
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quotes; terminal_fail "行情 did not show the quotes"; }
[ "$(marked)" = "行情" ] || terminal_fail "after 行情 the side bar marks [$(marked | tr '\n' ' ')]"
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the second close ended with $status, not 0"
echo "the main window came up, a second start handed over with 255, the close sequence ended with 0; started again on 我的 the side bar marked it and its 行情 showed the quotes"
