#!/usr/bin/env bash
# NorvaGallery's "controls" page on a virtual screen: a real click on the toggle button turns its
# pixels into the checked picture of the shipped image and the page logs code 5 with l 4.
#   gallery_controls.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  "$0/NorvaGallery" controls > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery controls"
  import -window root "$1/before.png"
  gallery_click_cell "$1/log.txt" toggle
  xdotool mousemove 1919 1079
  sleep 0.5
  import -window root "$1/after.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
IMAGE=$(find "$BIN/resource/theme/metro_black" -name "img_btn_small_normal.png" | head -n 1)
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK/before.png" "$WORK/after.png" "$WORK/log.txt" "$NORVA_GALLERY_SHOTS/"; fi
/usr/bin/python3 "$HERE/check_controls.py" "$WORK/before.png" "$WORK/after.png" "$WORK/log.txt" "$IMAGE"
