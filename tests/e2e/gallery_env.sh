# Sourced by the gallery scripts with the bin folder as $1: BIN and a scratch WORK folder, and a
# home and runtime folder of its own (its log and single-instance guard meet no other terminal).
BIN=$(cd "$1" && pwd)
WORK=$(mktemp -d)
gallery_cleanup() {
  if [ -n "${STACK:-}" ]; then kill "$STACK" 2>/dev/null; wait "$STACK" 2>/dev/null; fi
  rm -rf "$WORK"
}
trap gallery_cleanup EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
unset QT_QPA_PLATFORM
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
E2E=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E/terminal_clock.sh"
# The local stack of stand-ins, every one on a free port of its own, from a copy of the shipped
# configuration in $WORK/cfg (the gallery's NORVA_GALLERY_CONFIG); extra arguments go to
# serve_all.js. STACK is its process; it ends with the script.
gallery_start_stack() {
  local files installer attempt
  mkdir -p "$WORK/cfg/config"
  # A port found free may be taken by another program before the stand-in listens: new ports then.
  for attempt in 1 2 3; do
    read -r files installer < <(/usr/bin/python3 "$E2E/local_ports.py" "$BIN/config/sys_config.xml" \
      "$WORK/cfg/config/sys_config.xml" 18030 18012)
    STACK_ARGS=(--config "$WORK/cfg/config/sys_config.xml" "$@" --files-port "$files" --installer-port "$installer")
    gallery_run_stack && return 0
    grep -q EADDRINUSE "$WORK/stack_err.txt" && [ $attempt -lt 3 ] || break
    wait "$STACK" 2> /dev/null || true
    : > "$WORK/stack_err.txt"
  done
  echo "the stand-ins did not come up"; cat "$WORK/stack_err.txt"; exit 1
}
# The stack's command input: a fifo held open on descriptor 7 (its end would end a --stdin stack),
# $WORK/stack.in, the input of the stacks started after.
gallery_stack_input() {
  mkfifo "$WORK/stack.in"
  exec 7<> "$WORK/stack.in"
  STACK_INPUT="$WORK/stack.in"
}
# The stack of STACK_ARGS (again, after it ended: on the same ports), its input from STACK_INPUT
# when set; its "listening" (and reports to stdout) on $WORK/stack.txt, its stderr added to
# $WORK/stack_err.txt. Fails when it did not come up.
gallery_run_stack() {
  # NORVA_STACK_FAKETIME (a faketime offset such as "+2d") runs the stand-ins on a clock of their own:
  # the wall clock moved, their timers on the true monotonic one, as the terminal's, and their timed
  # waits waiting (libfaketime's monotonic fix would return them at once).
  # The preload itself, not faketime's wrapper: that one refuses to start inside a faked clock.
  local clock=()
  if [ -n "${NORVA_STACK_FAKETIME:-}" ]; then
    mapfile -t clock < <(terminal_clock_env "$NORVA_STACK_FAKETIME")
    clock=(env "${clock[@]}")
  fi
  # Without the script's writer of that input (terminal_env.sh's descriptor 7): the stack sees its end.
  "${clock[@]}" node "$E2E/../peers/serve_all.js" "${STACK_ARGS[@]}" < "${STACK_INPUT:-/dev/null}" > "$WORK/stack.txt" \
    2>> "$WORK/stack_err.txt" 7>&- &
  STACK=$!
  for _ in $(seq 1 300); do
    grep -q "^listening" "$WORK/stack.txt" && break
    kill -0 $STACK 2>/dev/null || break
    sleep 0.1
  done
  grep -q "^listening" "$WORK/stack.txt"
}
# After the virtual screen: fails the script unless the page came up.
gallery_check_ready() {
  if ! grep -q "^ready" "$WORK/log.txt"; then
    echo "the gallery did not come up"; cat "$WORK/stderr.txt"; exit 1
  fi
}
