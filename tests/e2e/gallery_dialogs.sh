#!/usr/bin/env bash
# NorvaGallery's "dialogs" page on a virtual screen with real pointer moves: the standard popup's
# focus widget gets the focus, a click on "确定" answers the question box with 1024, the notice
# popup unmaps itself after its 3 s, the popup is dragged by its title and its left edge stops
# at the minimum width, and a double click on the window's title bar fills the screen.
#   gallery_dialogs.sh <bin folder> [folder to keep the screenshot in]
set -euo pipefail
BIN=$(cd "$1" && pwd)
KEEP=${2:-}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
unset QT_QPA_PLATFORM
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  out="$1/out.txt"
  result="$1/result.txt"
  fail() { echo "FAIL: $*" >> "$result"; }
  wait_line() {  # pattern, tenths of a second
    for _ in $(seq 1 "$2"); do grep -q "$1" "$out" 2>/dev/null && return 0; sleep 0.1; done
    return 1
  }
  geometry() {  # x y w h of a window by name
    xwininfo -name "$1" | awk "/Absolute upper-left X/{x=\$4} /Absolute upper-left Y/{y=\$4} /Width:/{w=\$2} /Height:/{h=\$2} END{print x, y, w, h}"
  }
  at() { grep "^at $1 " "$out" | tail -1 | cut -d" " -f3-; }

  "$0/NorvaGallery" dialogs > "$out" 2> "$1/stderr.txt" &
  pid=$!
  wait_line "^at question_ok" 300 || { fail "the question box did not come up"; kill $pid; exit 0; }
  xdotool mousemove 1919 1079
  sleep 0.3
  import -window root "$1/shot.png"
  xwininfo -name "NorvaGallery popup" | grep -q "IsViewable" || fail "the popup is not on the screen"
  # The popup keeps clear of the anchor (the window corner inside its 20 px margin) by 20 and 40 px.
  read -r wx wy ww wh <<< "$(at window)"
  read -r px py pw ph <<< "$(geometry "NorvaGallery popup")"
  [ "$px $py" = "$((wx + ww - 20 - pw - 20)) $((wy + wh - 20 - ph - 40))" ] || fail "popup at $px $py"
  grep -q "^focus price_edit" "$out" || fail "the price field did not get the focus"

  read -r bx by bw bh <<< "$(at question_ok)"
  xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
  wait_line "^question " 50 || fail "the question box did not answer"
  grep -q "^question 1024$" "$out" || fail "the question answered $(grep "^question " "$out")"

  # The popup counts down from 3 s and unmaps itself.
  unmapped=no
  for _ in $(seq 1 60); do
    if xwininfo -name "NorvaGallery popup" | grep -q "IsUnMapped"; then unmapped=yes; break; fi
    sleep 0.1
  done
  [ $unmapped = yes ] || fail "the popup is still mapped"

  # The standard popup dragged by its title bar, then its left edge pulled past the minimum.
  read -r cx cy cw ch <<< "$(geometry "NorvaGallery common")"
  xdotool mousemove $((cx + 150)) $((cy + 20)) mousedown 1
  for step in 1 2 3 4 5; do xdotool mousemove $((cx + 150 + 20 * step)) $((cy + 20 + 12 * step)); sleep 0.05; done
  xdotool mouseup 1
  sleep 0.2
  read -r mx my mw mh <<< "$(geometry "NorvaGallery common")"
  [ "$mx $my" = "$((cx + 100)) $((cy + 60))" ] || fail "dragged popup at $mx $my, not $((cx + 100)) $((cy + 60))"
  xdotool mousemove $((mx + 2)) $((my + 120))
  sleep 0.1
  xdotool mousemove $((mx + 3)) $((my + 120)) mousedown 1
  for step in 1 2 3 4 5 6; do xdotool mousemove $((mx + 3 + 50 * step)) $((my + 120)); sleep 0.05; done
  xdotool mouseup 1
  sleep 0.2
  read -r rx ry rw rh <<< "$(geometry "NorvaGallery common")"
  [ "$rw" = 360 ] && [ $((rx + rw)) = $((mx + mw)) ] || fail "left edge drag gave $rx $ry $rw $rh"

  # A double click on the window title bar fills the available area (no window manager: all of it).
  xdotool mousemove $((wx + 300)) $((wy + 30)) click --repeat 2 --delay 100 1
  sleep 0.5
  read -r fx fy fw fh <<< "$(geometry "NorvaGallery dialogs")"
  [ "$fx $fy $fw $fh" = "0 0 1920 1080" ] || fail "double click gave $fx $fy $fw $fh"
  import -window root "$1/maximised.png"

  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK"

if [ -n "$KEEP" ]; then
  mkdir -p "$KEEP" && cp "$WORK"/*.png "$KEEP"/ 2>/dev/null || true
fi
if [ -s "$WORK/result.txt" ]; then
  cat "$WORK/result.txt"; echo "--- page output"; cat "$WORK/out.txt"; echo "--- stderr"; tail -20 "$WORK/stderr.txt"
  exit 1
fi
echo "dialogs page passed"
