#!/usr/bin/env bash
# The real terminal against a hostile middle office whose every list holds 100,000 elements,
# started ten times, each time logged in and ended by SIGTERM one second after its main window,
# while the flooded lists are still being read and the watch-list adds still run: every start ends
# with 0 within its time, with no crash dump and nothing asked for once the network is released,
# and nothing unexpected on the console.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_hostile_signal.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
FLOOD=${HOSTILE_FLOOD:-100000}
STARTS=${HOSTILE_STARTS:-10}
CLOSE_S=${HOSTILE_CLOSE_S:-20}
DUMPS="$TERMINAL_LOG_DIR/../dump"

terminal_start --middle-office-flood "$FLOOD"
for start in $(seq 1 "$STARTS"); do
  if [ "$start" -gt 1 ]; then
    terminal_launch
    terminal_wait 60 terminal_has CLoginDialog || terminal_fail "no login dialog at start $start"
    sleep 0.5
  fi
  terminal_login
  pid=$TERMINAL
  kill -TERM "$pid"
  started=$SECONDS
  status=0
  terminal_wait_end 60 || status=$?
  signal_s=$((SECONDS - started))
  if [ $status -ne 0 ]; then
    cat "$DUMPS"/* 2> /dev/null | head -n 60 || true
    terminal_fail "start $start: SIGTERM after the login ended the terminal with $status, not 0"
  fi
  [ -z "$(ls -A "$DUMPS" 2> /dev/null)" ] || terminal_fail "start $start: a crash dump was written: $(ls "$DUMPS")"
  [ $signal_s -le "$CLOSE_S" ] || terminal_fail "start $start: the close by SIGTERM took ${signal_s} s, more than ${CLOSE_S} s"
  late=$(terminal_log | grep "\]\[$pid\]\[" | sed -n '/ CNetEngine Release time = /,$p' | grep -E "api:|fix file|download" | head -n 3 || true)
  [ -z "$late" ] || terminal_fail "start $start: requests after the network was released: $late"
  echo "start $start: SIGTERM one second after the main window ended the terminal with 0 in ${signal_s} s"
done
terminal_check_quiet
echo "$STARTS starts against $FLOOD elements in every middle-office list, each ended by SIGTERM with 0"
