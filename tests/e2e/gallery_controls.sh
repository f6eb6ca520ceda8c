#!/usr/bin/env bash
# NorvaGallery's "controls" page on a virtual screen: a real click on the toggle button turns its
# pixels into the checked picture of the shipped image and the page logs code 5 with l 4.
#   gallery_controls.sh <bin folder>
set -euo pipefail
BIN=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
unset QT_QPA_PLATFORM
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  "$0/NorvaGallery" controls > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  for _ in $(seq 1 300); do
    grep -q "^ready" "$1/log.txt" 2>/dev/null && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  xdotool mousemove 1919 1079
  xdotool search --sync --name "NorvaGallery controls" > /dev/null
  sleep 0.5
  import -window root "$1/before.png"
  read -r _ _ x y w h < <(grep "^cell toggle " "$1/log.txt")
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.3
  xdotool click 1
  sleep 0.3
  xdotool mousemove 1919 1079
  sleep 0.5
  import -window root "$1/after.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK"

if ! grep -q "^ready" "$WORK/log.txt"; then
  echo "the gallery did not come up"; cat "$WORK/stderr.txt"; exit 1
fi
IMAGE=$(find "$BIN/resource/theme/metro_black" -name "img_btn_small_normal.png" | head -n 1)
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK/before.png" "$WORK/after.png" "$WORK/log.txt" "$NORVA_GALLERY_SHOTS/"; fi
/usr/bin/python3 "$HERE/check_controls.py" "$WORK/before.png" "$WORK/after.png" "$WORK/log.txt" "$IMAGE"
