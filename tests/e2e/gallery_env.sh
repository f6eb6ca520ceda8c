# Sourced by the gallery scripts with the bin folder as $1: BIN and a scratch WORK folder, and a
# home and runtime folder of its own (its log and single-instance guard meet no other terminal).
BIN=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
unset QT_QPA_PLATFORM
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# After the virtual screen: fails the script unless the page came up.
gallery_check_ready() {
  if ! grep -q "^ready" "$WORK/log.txt"; then
    echo "the gallery did not come up"; cat "$WORK/stderr.txt"; exit 1
  fi
}
