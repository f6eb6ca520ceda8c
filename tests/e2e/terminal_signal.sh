#!/usr/bin/env bash
# The real terminal against the local stack, logged in by a click on "二维码" (the stand-in confirms
# the scan): SIGTERM ends it with 0 after the close sequence's release and save steps (the layout
# file written), and its log is drained: the quit's line and those after it.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_signal.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

terminal_start
terminal_login qr
terminal_shot main
pid=$TERMINAL
kill -TERM "$pid"
status=0
terminal_wait_end 60 || status=$?
[ $status -eq 0 ] || terminal_fail "SIGTERM ended the terminal with $status, not 0"
lines=$(terminal_log | grep "\]\[$pid\]\[" || true)
# The quit's line comes after the signal's, and the loops' last lines after it were written too.
after=$(sed -n '/signal 15 received; quitting/,$p' <<< "$lines")
[ -n "$after" ] || terminal_fail "the log has no line of the signal"
quit=$(sed -n '/Norva_pylon quit/,$p' <<< "$after")
[ -n "$quit" ] || terminal_fail "the log has no quit after the signal: $(tail -n 3 <<< "$lines")"
layout="$HOME/.local/share/Norva Holdings Group/NorvaPylon/appData/users/Config.xml"
[ -s "$layout" ] && [ "$layout" -nt "$WORK/start" ] || terminal_fail "SIGTERM saved no layout file $layout"
grep -q " CUiManager saveLayoutToConfig time = " <<< "$after" || terminal_fail "no save step after the signal"
echo "SIGTERM ended the terminal with 0 and saved the layout; the log has the quit and $(($(wc -l <<< "$quit") - 1)) lines after it"
