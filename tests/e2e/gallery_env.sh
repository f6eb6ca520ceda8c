# Sourced by the gallery scripts with the bin folder as $1: BIN and a scratch WORK folder, and a
# home and runtime folder of its own (its log and single-instance guard meet no other terminal).
BIN=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
unset QT_QPA_PLATFORM
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
E2E=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The local stack of stand-ins, every one on a free port of its own, from a copy of the shipped
# configuration in $WORK/cfg (the gallery's NORVA_GALLERY_CONFIG); extra arguments go to
# serve_all.js. STACK is its process; it ends with the script.
gallery_start_stack() {
  local files installer
  mkdir -p "$WORK/cfg/config"
  read -r files installer < <(/usr/bin/python3 "$E2E/local_ports.py" "$BIN/config/sys_config.xml" \
    "$WORK/cfg/config/sys_config.xml" 18030 18012)
  node "$E2E/../peers/serve_all.js" --config "$WORK/cfg/config/sys_config.xml" "$@" \
    --files-port "$files" --installer-port "$installer" > "$WORK/stack.txt" 2> "$WORK/stack_err.txt" &
  STACK=$!
  trap 'kill $STACK 2>/dev/null; wait $STACK 2>/dev/null; rm -rf "$WORK"' EXIT
  for _ in $(seq 1 300); do
    grep -q "^listening" "$WORK/stack.txt" && break
    kill -0 $STACK 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q "^listening" "$WORK/stack.txt"; then
    echo "the stand-ins did not come up"; cat "$WORK/stack_err.txt"; exit 1
  fi
}
# After the virtual screen: fails the script unless the page came up.
gallery_check_ready() {
  if ! grep -q "^ready" "$WORK/log.txt"; then
    echo "the gallery did not come up"; cat "$WORK/stderr.txt"; exit 1
  fi
}
