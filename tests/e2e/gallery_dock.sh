#!/usr/bin/env bash
# NorvaGallery's "dock" page on a virtual screen: the example layout in a dock area 1,201 pixels
# wide, photographed, then a real click on the second tab of the left tab set and a second
# photograph. The check finds the 1-pixel gap at x 700 between the two columns, the placeholder's
# title changed in the left panel area, the clicked tab filled with the active colour and
# "panelState customerCode 2" in the log.
#   gallery_dock.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  "$0/NorvaGallery" dock > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery dock"
  import -window root "$1/before.png"
  gallery_click_cell "$1/log.txt" left_tab2
  xdotool mousemove 1919 1079
  sleep 0.5
  import -window root "$1/after.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK/log.txt" "$NORVA_GALLERY_SHOTS/"; fi
/usr/bin/python3 "$HERE/check_dock.py" "$WORK/before.png" "$WORK/after.png" "$WORK/log.txt"
