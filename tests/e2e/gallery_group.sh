#!/usr/bin/env bash
# NorvaGallery's "group" page on a virtual screen: panel group 0 opened from the fixture layout
# file with placeholder panels. xwininfo reads the main window and the floating window where the
# file put them; the page's "switch to 1" and "back to 2" buttons are clicked with xdotool, and
# the main window photographed before and after must be the same picture, the type-1 one not.
#   gallery_group.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"
mkdir -p "$WORK/layout/appData/users"
cp "$HERE/group_layout.xml" "$WORK/layout/appData/users/Config.xml"
export NORVA_GALLERY_LAYOUT="$WORK/layout"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  "$0/NorvaGallery" group > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery group"
  # Every picture is taken with the page focused and the pointer away.
  shoot() {
    xdotool mousemove 20 12 click 1 mousemove 1919 1079
    sleep 0.8
    local main
    main=$(grep "^win main " "$1/log.txt" | tail -1 | cut -d" " -f3)
    import -window "$main" "$1/$3.png"
    grep "^win " "$1/log.txt" | tail -$(grep "^windows " "$1/log.txt" | tail -1 | cut -d" " -f2) |
      while read -r _ kind id _; do
        echo "$kind $(xwininfo -id "$id" | tr "\n" " ")" >> "$1/xwin_$3.txt"
      done
  }
  shoot "$1" "$2" first
  gallery_click_cell "$1/log.txt" switch1
  shoot "$1" "$2" type1
  gallery_click_cell "$1/log.txt" back2
  shoot "$1" "$2" again
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/"; fi
/usr/bin/python3 "$HERE/check_group.py" "$WORK"
