#!/usr/bin/env bash
# The real terminal against a hostile middle office whose every list holds 100,000 elements (the
# watch-lists, the accounts, the error codes, the brokers, the notices, the version list...): the
# login reaches the main window in the time of an ordinary one, the log names the lists cut to
# their bound with an error, and the close ends the terminal with 0 within its time. A second run
# closed by SIGTERM right after its login asks the middle office nothing after the release and
# ends with 0; neither writes anything unexpected on the console.
#   terminal_hostile_lists.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"
# HOSTILE_FLOOD=0: the same run against the ordinary stand-in, for the times to compare.
FLOOD=${HOSTILE_FLOOD:-100000}
LOGIN_S=${HOSTILE_LOGIN_S:-60}
CLOSE_S=${HOSTILE_CLOSE_S:-20}

terminal_start --middle-office-flood "$FLOOD"
started=$SECONDS
terminal_login
login_s=$((SECONDS - started))
echo "the main window after ${login_s} s"
[ $login_s -le "$LOGIN_S" ] || terminal_fail "the login took ${login_s} s, more than ${LOGIN_S} s"
sleep 5
terminal_shot main
cut=$(terminal_log | grep -F '[ERR]' | grep -c "holds $FLOOD elements" || true)
echo "lists cut: $cut"
[ "$cut" -gt 0 ] || [ "$FLOOD" = 0 ] || terminal_fail "no list of $FLOOD elements was logged as cut"
terminal_has CMainWindow || terminal_fail "the main window went away"

started=$SECONDS
status=0
terminal_stop || status=$?
close_s=$((SECONDS - started))
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the close took ${close_s} s"
[ $close_s -le "$CLOSE_S" ] || terminal_fail "the close took ${close_s} s, more than ${CLOSE_S} s"
terminal_check_quiet

# Again, closed by SIGTERM as soon as the main window is there: the watch-list adds that follow
# the refused lists are still queued. Nothing asks the middle office after the release, and the
# close ends with 0.
pid_log() { terminal_log | grep "\]\[$1\]\[" || true; }
terminal_launch
timeout 90 xdotool search --sync --onlyvisible --pid "$TERMINAL" > /dev/null || terminal_fail "no window of the terminal"
terminal_wait 30 terminal_has CLoginDialog || terminal_fail "no login dialog"
sleep 0.5
terminal_login
pid=$TERMINAL
kill -TERM "$pid"
status=0
terminal_wait_end 60 || status=$?
[ $status -eq 0 ] || terminal_fail "SIGTERM soon after the login ended the terminal with $status, not 0"
late=$(pid_log "$pid" | sed -n '/CBussinessCenter Release time = /,$p' | grep -E 'api:|optional/add' | grep -v 'not sent' | head -n 3)
[ -z "$late" ] || terminal_fail "the middle office was asked after the release: $late"
echo "SIGTERM soon after the login: 0, $(pid_log "$pid" | grep -c 'not sent: the client is closed' || true) middle-office requests refused after the release"
terminal_check_quiet
echo "with $FLOOD elements in every middle-office list the login took ${login_s} s, $cut lists were cut, the close ${close_s} s"
