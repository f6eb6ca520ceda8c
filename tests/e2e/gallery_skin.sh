#!/usr/bin/env bash
# NorvaGallery's "skin" page on a virtual screen: the screenshot's background is the theme's
# clr_bk from color.xml and every image cell shows something on it.
#   gallery_skin.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

# Tall enough for every image of the skin, which no longer fit 1080 rows.
xvfb-run -a -s "-screen 0 1920x2400x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  "$0/NorvaGallery" skin > "$1/cells.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/cells.txt" $pid "NorvaGallery skin"
  import -window root "$1/shot.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

if ! grep -q "^ready" "$WORK/cells.txt"; then
  echo "the gallery did not come up"; cat "$WORK/stderr.txt"; exit 1
fi
/usr/bin/python3 "$HERE/check_gallery.py" "$WORK/shot.png" "$WORK/cells.txt" \
  "$BIN/resource/theme/metro_black/color.xml"
