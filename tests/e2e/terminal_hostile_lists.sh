#!/usr/bin/env bash
# The real terminal against a hostile middle office whose every list holds 100,000 elements (the
# watch-lists, the accounts, the error codes, the brokers, the notices, the version list...): the
# login reaches the main window in the time of an ordinary one, the log names the lists cut to
# their bound with an error, and the close ends the terminal with 0 within its time, with nothing
# unexpected on the console. Then started again and ended by SIGTERM right after its login, while
# the watch-list adds and the K-line repair still run: the same clean end.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_hostile_lists.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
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

terminal_launch
terminal_wait 30 terminal_has CLoginDialog || terminal_fail "no login dialog at the second start"
terminal_login
pid=$TERMINAL
kill -TERM "$pid"
started=$SECONDS
status=0
terminal_wait_end 60 || status=$?
signal_s=$((SECONDS - started))
[ $status -eq 0 ] || terminal_fail "SIGTERM after the login ended the terminal with $status, not 0"
[ $signal_s -le "$CLOSE_S" ] || terminal_fail "the close by SIGTERM took ${signal_s} s, more than ${CLOSE_S} s"
# Nothing is asked for once the network is released: no request after the release step.
late=$(terminal_log | grep "\]\[$pid\]\[" | sed -n '/ CNetEngine Release time = /,$p' | grep -E "api:|fix file|download" | head -n 3 || true)
[ -z "$late" ] || terminal_fail "requests after the network was released: $late"
terminal_check_quiet

echo "with $FLOOD elements in every middle-office list the login took ${login_s} s, $cut lists were cut, the close ${close_s} s, by SIGTERM ${signal_s} s"
