#!/usr/bin/env bash
# NorvaGallery's "dock" page on a virtual screen with real pointer drags: the one-tab "trade" set
# is torn off by its header band and released over the desktop (a new mapped top-level window),
# then dragged by its header back over the left strip of the main window, photographed there
# (the red indicator) and released (the extra window is gone, the left column is "trade").
#   gallery_dock_drag.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  # "<id> WxH+X+Y" of every viewable child of the root window.
  mapped() {
    local id
    for id in $(xwininfo -root -children | sed -n "s/^ *\(0x[0-9a-f]*\) .*/\1/p"); do
      xwininfo -id "$id" | grep -q "IsViewable" || continue
      echo "$id $(xwininfo -id "$id" | sed -n "s/^ *-geometry \([^ ]*\).*/\1/p")"
    done > "$1/mapped_$2.txt"
  }
  # Pointer from where it is to x y in steps, the button held.
  drag_to() {
    local x0 y0 i
    eval "$(xdotool getmouselocation --shell | grep -E "^(X|Y)=")"
    x0=$X; y0=$Y
    for i in 1 2 3 4 5 6 7 8 9 10; do
      xdotool mousemove $((x0 + ($1 - x0) * i / 10)) $((y0 + ($2 - y0) * i / 10))
      sleep 0.08
    done
  }
  "$0/NorvaGallery" dock > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery dock"
  mapped "$1" start
  read -r _ _ x y w h < <(grep "^cell trade_band " "$1/log.txt")
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.3
  xdotool mousedown 1
  drag_to $((x + w / 2 + 30)) $((y + h / 2 + 60))
  drag_to 1500 850
  xdotool mouseup 1
  sleep 0.8
  mapped "$1" released
  import -window root "$1/released.png"
  # The new window: the one line that was not there at the start.
  read -r _ geometry < <(grep -v -F -f "$1/mapped_start.txt" "$1/mapped_released.txt" | head -n 1)
  wx=$(echo "$geometry" | sed "s/.*+\([0-9-]*\)+\([0-9-]*\)$/\1/")
  wy=$(echo "$geometry" | sed "s/.*+\([0-9-]*\)+\([0-9-]*\)$/\2/")
  echo "floating $wx $wy" >> "$1/log.txt"
  # Its tab set lies below the frame margin (20) and the title bar (33).
  xdotool mousemove $((wx + 20 + 120)) $((wy + 20 + 33 + h / 2))
  sleep 0.3
  xdotool mousedown 1
  drag_to $((wx + 160)) $((wy + 140))
  read -r _ mx my mw mh < <(grep "^window " "$1/log.txt")
  drag_to $((mx + 10)) $((my + 420))
  sleep 0.5
  import -window root "$1/over_strip.png"
  xdotool mouseup 1
  sleep 0.8
  xdotool mousemove 1919 1079
  sleep 0.5
  mapped "$1" dropped
  import -window root "$1/dropped.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/"; fi
/usr/bin/python3 "$HERE/check_dock_drag.py" "$WORK"
