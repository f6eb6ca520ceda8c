# Sourced by terminal_env.sh first of all, with the run's own arguments: the run, and all it starts
# (the stand-ins, the virtual screen, the terminal and its web engine), on one clock, so that its
# verdict does not hang on the moment CI happens to start it.
#   TERMINAL_CLOCK="DAY HH:MM"  set by the run before it sources terminal_env.sh: the next such
#       moment in Beijing (DAY one of Mon .. Sun), the hour its expectations assume; unset, the
#       default below, a Wednesday in the US regular session (Hong Kong closed for the day, Hong
#       Kong futures in their night session, forex trading).
#   TERMINAL_CLOCK=machine  the machine's clock: the run computes what it expects from the moment.
#   NORVA_E2E_CLOCK="DAY HH:MM"  overrides every pinned run's moment (to walk the suite through the
#       week).
# The run is started again under libfaketime, the wall clock moved by a whole number of seconds
# from the true one. The terminal and the stand-ins it starts keep the true monotonic clock (timers
# and time-outs keep their length) and its timed waits wait (FAKETIME_FORCE_MONOTONIC_FIX=0: without
# it libfaketime 0.9.10 returns every wait on a monotonic condition variable at once, and a terminal
# on that clock spins on its cores).
# Beside the run's own faked clock an outer one (ctest under faketime) changes nothing.
TERMINAL_CLOCK_DEFAULT="Wed 23:00"
TERMINAL_FAKETIME_LIB=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1

# terminal_clock_env OFFSET: the environment assignments (for env) that put a process on the
# clock OFFSET (a faketime offset, "+93600") with the true monotonic clock, as the terminal and the
# stand-ins run.
terminal_clock_env() {
  printf '%s\n' "LD_PRELOAD=$TERMINAL_FAKETIME_LIB" "FAKETIME=$1" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    FAKETIME_FORCE_MONOTONIC_FIX=0 "ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}:verify_asan_link_order=0"
}

# terminal_clock_runner OFFSET: TERMINAL_CLOCK_RUNNER, the command prefix that runs the run's own
# shell and tools on the clock OFFSET. Their monotonic clock moves with the wall clock (and
# libfaketime's fix of waits on it stays on), since libfaketime turns an absolute sleep on the true
# one (Python's time.sleep) into EINVAL; the terminal is never on that clock (its waits on the
# monotonic clock that the preload does not see would wait for the offset). faketime's wrapper, off
# any outer faked clock, holds the one clock segment that every process below it opens: a bare
# preload makes one in each process, named by its pid, and a later process of that pid removes it
# from under those still using it. The wrapper names its segment after its own pid: one left by an
# earlier process of that pid, ended unwound, is stale and would stop it ("sem_open: File
# exists"), so the shell that becomes the wrapper removes it first.
terminal_clock_runner() {
  TERMINAL_CLOCK_RUNNER=(env -u LD_PRELOAD -u FAKETIME -u FAKETIME_SHARED FAKETIME_DONT_FAKE_MONOTONIC=0
    FAKETIME_FORCE_MONOTONIC_FIX=1 bash -c 'rm -f "/dev/shm/sem.faketime_sem_$$" "/dev/shm/faketime_shm_$$"
exec faketime -f "$0" "$@"' "$1")
}

# terminal_clock_offset "DAY HH:MM": seconds from the true now (whatever clock this shell is on) to
# the next such moment in Beijing, a whole minute.
terminal_clock_offset() {
  env -u LD_PRELOAD -u FAKETIME /usr/bin/python3 -c '
import datetime, math, sys, time
day, clock = sys.argv[1].split()
days = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
if day not in days:
    sys.exit("no day " + day)
hour, minute = (int(x) for x in clock.split(":"))
now = time.time()
beijing = datetime.timezone(datetime.timedelta(hours=8))
here = datetime.datetime.fromtimestamp(now, beijing)
at = (here + datetime.timedelta(days=(days.index(day) - here.weekday()) % 7)).replace(
    hour=hour, minute=minute, second=0, microsecond=0)
if at < here:
    at += datetime.timedelta(days=7)
print(math.ceil(at.timestamp() - now))' "$1"
}

# terminal_clock_pin SCRIPT ARGS...: starts SCRIPT again on its moment's clock, once.
terminal_clock_pin() {
  local moment=${TERMINAL_CLOCK:-$TERMINAL_CLOCK_DEFAULT}
  [ "$moment" = machine ] || moment=${NORVA_E2E_CLOCK:-$moment}
  if [ "$moment" = machine ]; then
    # Under an outer faked clock its preload comes before the sanitizer's runtime in whatever the
    # run starts, and a sanitizer build would refuse to start for it.
    [[ "${LD_PRELOAD:-}" != *faketime* ]] ||
      export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}:verify_asan_link_order=0"
    return 0
  fi
  if [ "${TERMINAL_CLOCK_PINNED:-}" = "$moment" ]; then
    return 0
  fi
  local offset
  offset=$(terminal_clock_offset "$moment") || { echo "FAILED: no clock for '$moment'"; exit 1; }
  echo "the run's clock: $moment in Beijing, $offset s ahead of the machine's" \
    "($(env -u LD_PRELOAD -u FAKETIME date -u -d "$offset seconds" '+%a %F %H:%M UTC'))"
  # The stand-ins and the terminal are started on the same offset, by their own wrappers.
  export TERMINAL_CLOCK_PINNED="$moment" NORVA_STACK_FAKETIME="+$offset" NORVA_TERMINAL_FAKETIME="+$offset"
  terminal_clock_runner "+$offset"
  exec "${TERMINAL_CLOCK_RUNNER[@]}" bash "$@"
}

# terminal_mark FILE: FILE stamped now for -nt and -newer beside the terminal's files: at the true
# time, as they are written (a touch on the run's faked clock would stamp the faked time).
terminal_mark() {
  env -u LD_PRELOAD touch "$1"
}
