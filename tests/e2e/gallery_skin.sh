#!/usr/bin/env bash
# NorvaGallery's "skin" page on a virtual screen: the screenshot's background is the theme's
# clr_bk from color.xml and every image cell shows something on it.
#   gallery_skin.sh <bin folder>
set -euo pipefail
BIN=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
unset QT_QPA_PLATFORM
# A home and runtime folder of its own: its log and single-instance guard meet no other terminal.
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  "$0/NorvaGallery" skin > "$1/cells.txt" 2> "$1/stderr.txt" &
  pid=$!
  for _ in $(seq 1 300); do
    grep -q "^ready" "$1/cells.txt" 2>/dev/null && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  # The pointer out of the way, then the window must be mapped under its title.
  xdotool mousemove 1919 1079
  xdotool search --sync --name "NorvaGallery skin" > /dev/null
  sleep 0.5
  import -window root "$1/shot.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK"

if ! grep -q "^ready" "$WORK/cells.txt"; then
  echo "the gallery did not come up"; cat "$WORK/stderr.txt"; exit 1
fi
/usr/bin/python3 "$HERE/check_gallery.py" "$WORK/shot.png" "$WORK/cells.txt" \
  "$BIN/resource/theme/metro_black/color.xml"
