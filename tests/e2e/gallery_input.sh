#!/usr/bin/env bash
# NorvaGallery's "input" page on a virtual screen, with real clicks and the real focus changes they
# make: the digit edit is clicked, its icon opens the digit pad, the keys 1, "." and 5 take the focus
# into the pad and write "1.5", a click on the plain edit closes the pad; then the date edit's icon
# opens the calendar pad, a click on a day writes that date and closes the pad; opened again, "今天"
# writes today and closes it. The viewable top-level windows (xwininfo) are listed after every step, the open
# calendar is photographed.
#   gallery_input.sh <bin folder>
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
  "$0/NorvaGallery" input > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery input"
  mapped "$1" start
  gallery_click_cell "$1/log.txt" digits
  gallery_click_cell "$1/log.txt" digits_icon
  sleep 0.5
  mapped "$1" digits_open
  for key in 1 dot 5; do gallery_click_cell "$1/log.txt" "digit_$key"; done
  mapped "$1" digits_typed
  gallery_click_cell "$1/log.txt" other
  sleep 0.3
  mapped "$1" digits_left
  gallery_click_cell "$1/log.txt" date_icon
  sleep 0.5
  mapped "$1" calendar_open
  xdotool mousemove 1919 1079
  sleep 0.3
  import -window root "$1/calendar.png"
  gallery_click_cell "$1/log.txt" cal_day
  sleep 0.3
  mapped "$1" calendar_day
  gallery_click_cell "$1/log.txt" date_icon
  sleep 0.5
  gallery_click_cell "$1/log.txt" cal_today
  sleep 0.3
  mapped "$1" calendar_today
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/"; fi
THEME="$BIN/resource/theme/metro_black"
/usr/bin/python3 "$HERE/check_input.py" "$WORK" "$THEME"
