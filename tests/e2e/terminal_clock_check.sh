#!/usr/bin/env bash
# The runs' clocks (terminal_clock.sh): a pinned moment reads as that day and minute in Beijing
# whatever clock the run starts on, the machine's or an outer faked one (ctest under faketime); on
# the terminal's clock, also inside an outer one, and on the run's own, a 1 s wait on a monotonic condition
# variable (as Qt's and the web engine's waits are) waits 1 s and returns a few times at most.
#   terminal_clock_check.sh <build folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_clock.sh"
PROBE="$1/tests/e2e/clock_wait/clock_wait_probe"
[ -x "$PROBE" ] || { echo "FAILED: no $PROBE"; exit 1; }
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# beijing_on ASSIGNMENTS...: the day and minute a process on that clock reads in Beijing.
beijing_on() { env "$@" TZ=Asia/Shanghai date '+%a %H:%M'; }
for moment in "Sat 12:00" "Wed 06:00" "Wed 10:30" "Wed 12:30" "Wed 23:00" "Mon 00:00"; do
  for outer in "" "+3d" "-11h"; do
    if [ -n "$outer" ]; then
      mapfile -t outer_clock < <(terminal_clock_env "$outer")
      offset=$(env "${outer_clock[@]}" bash -c "source '$HERE/terminal_clock.sh'; terminal_clock_offset '$moment'")
    else
      offset=$(terminal_clock_offset "$moment")
    fi
    mapfile -t clock < <(terminal_clock_env "+$offset")
    shown=$(beijing_on "${clock[@]}")
    # The minute pinned, or the next when the run's second ticked over it.
    next=$(env "${clock[@]}" TZ=Asia/Shanghai date -d '-1 minute' '+%a %H:%M')
    [ "$shown" = "$moment" ] || [ "$next" = "$moment" ] ||
      fail "pinned at $moment (outer clock ${outer:-none}), a process reads $shown"
  done
done

# waits_right LABEL COMMAND...: the probe's 1 s wait under COMMAND returns a few times, in 1 s.
waits_right() {
  local label=$1 returns ms
  shift
  read -r returns ms < <("$@" "$PROBE" 1000)
  echo "$label: $returns returns in $ms ms"
  [ "$returns" -le 5 ] && [ "$ms" -ge 950 ] && [ "$ms" -le 3000 ] ||
    fail "$label: a 1 s monotonic wait returned $returns times in $ms ms"
}
mapfile -t clock < <(terminal_clock_env "+$(terminal_clock_offset "Sat 12:00")")
terminal_clock_runner "+$(terminal_clock_offset "Sat 12:00")"
waits_right "the machine's clock" env
waits_right "the terminal's clock" env "${clock[@]}"
waits_right "the run's own clock" "${TERMINAL_CLOCK_RUNNER[@]}"
# The run's own tools sleep on it (Python's absolute sleeps on the monotonic clock).
"${TERMINAL_CLOCK_RUNNER[@]}" /usr/bin/python3 -c 'import time; [time.sleep(0.01) for _ in range(5)]' ||
  fail "Python's sleep fails on the run's own clock"
# A run pinned inside an outer faked clock.
mapfile -t outer_clock < <(terminal_clock_env "+2d")
waits_right "a run's clock inside an outer one" env "${outer_clock[@]}" env "${clock[@]}"
# Under the run's wrapper every process opens the wrapper's one clock segment, not one of its own
# (a bare preload names one after each process's pid, and a later process of that pid removes it
# from under the processes still using it).
own=$("${TERMINAL_CLOCK_RUNNER[@]}" /usr/bin/python3 -c 'import os
print(sum(name.endswith("_%d" % os.getpid()) for name in os.environ.get("FAKETIME_SHARED", "").split()))')
[ "$own" = 0 ] || fail "a process on the run's clock made a clock segment of its own"
# Segments left stale by processes ended unwound, under every pid the next wrappers may get, stop
# none of them.
first=$(($(cat /proc/sys/kernel/ns_last_pid 2> /dev/null || echo $$) + 1))
stale=()
for pid in $(seq "$first" $((first + 400))); do
  [ -e "/dev/shm/sem.faketime_sem_$pid" ] || { : > "/dev/shm/sem.faketime_sem_$pid" && stale+=("/dev/shm/sem.faketime_sem_$pid"); }
done
for _ in 1 2 3; do
  "${TERMINAL_CLOCK_RUNNER[@]}" true || fail "the run's clock does not start beside a stale clock segment of its pid"
done
# Only those still empty: a wrapper that removed one may hold its own live segment under that name now.
for file in "${stale[@]}"; do [ -s "$file" ] || rm -f "$file"; done
# What the fix would cost, told for the record: libfaketime's monotonic fix left on.
read -r returns ms < <(env "${clock[@]}" FAKETIME_FORCE_MONOTONIC_FIX=1 "$PROBE" 1000)
echo "with libfaketime's monotonic fix: $returns returns in $ms ms"
[ $failed -eq 0 ] && echo "the runs' clocks pin their moment and wait as the true one"
exit $failed
