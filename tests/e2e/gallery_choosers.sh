#!/usr/bin/env bash
# NorvaGallery's "choosers" page on a virtual screen: real clicks on the second radio button, on the
# second button of the group and on the second tab, and a drag of the slider's handle from 20 to 80;
# then the saved-name box's popup is opened by its arrow and its second row clicked; the page logs
# the radio's 73 and 74, the group's 5, the tab control's 56, the slider's 57 and the row's 71, the
# group button's pixels change, the tab shows the selected-tab image and the slider's fill follows.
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
  gallery_click_cell "$1/log.txt" tab2
  read -r _ _ x y w h < <(grep "^cell tab_content " "$1/log.txt")
  xdotool mousemove $((x + w / 2)) $((y + h / 2))  # off the tab, still over the page: no hover picture
  sleep 0.3
  read -r _ _ x y w h < <(grep "^cell slider_track " "$1/log.txt")
  from=$((x + w * 20 / 100))
  xdotool mousemove $from $((y + h / 2))
  sleep 0.3
  xdotool mousedown 1
  for step in 1 2 3 4 5 6; do xdotool mousemove $((from + w * 10 * step / 100)) $((y + h / 2)); sleep 0.1; done
  xdotool mouseup 1
  sleep 0.3
  # The saved-name list: its arrow opens the popup window, the second row fills the field.
  read -r _ _ x y w h < <(grep "^cell names " "$1/log.txt")
  xdotool mousemove $((x + w - 8)) $((y + h / 2))
  sleep 0.3
  xdotool click 1
  sleep 0.5
  import -window root "$1/popup.png"
  xdotool mousemove $((x + 40)) $((y + h + 25 + 12))
  sleep 0.3
  xdotool click 1
  sleep 0.5
  xdotool mousemove 1919 1079
  sleep 0.5
  import -window root "$1/after.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK/log.txt" "$NORVA_GALLERY_SHOTS/"; fi
THEME="$BIN/resource/theme/metro_black"
/usr/bin/python3 "$HERE/check_choosers.py" "$WORK/before.png" "$WORK/after.png" "$WORK/log.txt" \
  "$(find "$THEME" -name img_tab_page_top_i.png | head -n 1)" "$(find "$THEME" -name img_tab_page_top.png | head -n 1)" \
  "$(find "$THEME" -name img_money_transfer_slider_bg.png | head -n 1)" \
  "$(find "$THEME" -name img_money_transfer_slider_progress.png | head -n 1)"
