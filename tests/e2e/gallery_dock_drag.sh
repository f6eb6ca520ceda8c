#!/usr/bin/env bash
# NorvaGallery's "dock" page on a virtual screen with real pointer drags: the one-tab "trade" set
# is torn off by its header band and, while it floats over the desktop, its window opacity is read
# with xprop; released there it becomes a new mapped top-level window. Then it is dragged by its
# header back over the left strip of the main window, photographed there (the red indicator) and
# released (the extra window is gone, the left column is "trade").
#   gallery_dock_drag.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  # "<id> <x> <y> <width> <height>" of every viewable child of the root window, into
  # mapped_<name>.txt.
  mapped() {
    local id info
    for id in $(xwininfo -root -children | sed -n "s/^ *\(0x[0-9a-f]*\) .*/\1/p"); do
      info=$(xwininfo -id "$id")
      echo "$info" | grep -q "IsViewable" || continue
      echo "$id $(echo "$info" | sed -n "s/^ *\(Absolute upper-left [XY]\|Width\|Height\): *\(-\?[0-9]*\)$/\2/p" | tr "\n" " ")"
    done > "$1/mapped_$2.txt"
  }
  # Until mapped_<name>.txt holds <count> windows (at most 20 s on a loaded machine).
  mapped_until() {
    for _ in $(seq 1 100); do
      mapped "$1" "$2"
      [ "$(wc -l < "$1/mapped_$2.txt")" -eq "$3" ] && return 0
      sleep 0.2
    done
    return 0
  }
  # Until the log holds a line equal to the text (at most 20 s).
  log_until() {
    for _ in $(seq 1 100); do
      grep -qxF "$2" "$1/log.txt" && return 0
      sleep 0.2
    done
    return 0
  }
  # Pointer from where it is to x y in steps, the button held.
  drag_to() {
    local x0 y0 i
    eval "$(xdotool getmouselocation --shell | grep -E "^(X|Y)=")"
    x0=$X; y0=$Y
    for i in 1 2 3 4 5 6 7 8 9 10; do
      xdotool mousemove $((x0 + ($1 - x0) * i / 10)) $((y0 + ($2 - y0) * i / 10))
      sleep 0.1
    done
  }
  "$0/NorvaGallery" dock > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery dock"
  mapped "$1" start
  count=$(wc -l < "$1/mapped_start.txt")
  read -r _ _ x y w h < <(grep "^cell trade_band " "$1/log.txt")
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.3
  xdotool mousedown 1
  drag_to $((x + w / 2 + 30)) $((y + h / 2 + 60))
  drag_to 1500 850
  # The floating element: the one window more, its opacity as Qt set it.
  mapped_until "$1" floating $((count + 1))
  read -r fid _ < <(grep -v -F -f "$1/mapped_start.txt" "$1/mapped_floating.txt" | head -n 1)
  xprop -id "${fid:-0}" _NET_WM_WINDOW_OPACITY > "$1/opacity.txt" 2>&1
  xdotool mouseup 1
  log_until "$1" "columns quoterList,customerCode | report"
  mapped_until "$1" released $((count + 1))
  # The new window: the one line that was not there at the start.
  read -r _ wx wy _ < <(grep -v -F -f "$1/mapped_start.txt" "$1/mapped_released.txt" | head -n 1)
  wx=${wx:-0}; wy=${wy:-0}
  echo "floating $wx $wy" >> "$1/log.txt"
  # Its tab set lies below the frame margin (20) and the title bar (33).
  xdotool mousemove $((wx + 20 + 120)) $((wy + 20 + 33 + h / 2))
  sleep 0.3
  xdotool mousedown 1
  drag_to $((wx + 160)) $((wy + 140))
  read -r _ mx my mw mh < <(grep "^window " "$1/log.txt")
  drag_to $((mx + 10)) $((my + 420))
  sleep 1
  import -window root "$1/over_strip.png"
  xdotool mouseup 1
  log_until "$1" "columns trade | quoterList,customerCode | report"
  xdotool mousemove 1919 1079
  mapped_until "$1" dropped "$count"
  import -window root "$1/dropped.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/"; fi
/usr/bin/python3 "$HERE/check_dock_drag.py" "$WORK"
