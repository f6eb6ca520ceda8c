#!/usr/bin/env bash
# NorvaGallery's "choosers" page on a virtual screen: real clicks on the second radio button and on
# the second button of the group; the page logs the radio's 73 and 74 and the group's 5, and the
# group button's pixels change.
#   gallery_choosers.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  "$0/NorvaGallery" choosers > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery choosers"
  import -window root "$1/before.png"
  for cell in invert market; do
    read -r _ _ x y w h < <(grep "^cell $cell " "$1/log.txt")
    xdotool mousemove $((x + 10)) $((y + h / 2))
    sleep 0.3
    xdotool click 1
    sleep 0.3
  done
  xdotool mousemove 1919 1079
  sleep 0.5
  import -window root "$1/after.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

if ! grep -q "^ready" "$WORK/log.txt"; then
  echo "the gallery did not come up"; cat "$WORK/stderr.txt"; exit 1
fi
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK/before.png" "$WORK/after.png" "$WORK/log.txt" "$NORVA_GALLERY_SHOTS/"; fi
/usr/bin/python3 "$HERE/check_choosers.py" "$WORK/before.png" "$WORK/after.png" "$WORK/log.txt"
