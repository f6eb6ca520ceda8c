#!/usr/bin/env bash
# NorvaGallery's "bars" page on a virtual screen: the tool, side and status bars in the shipped
# skin; real clicks on the settings button, the menu's "退出软件", a side-bar button, the close
# button and the notices' dismiss button, and a code typed into the search box with Return.
#   gallery_bars.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  "$0/NorvaGallery" bars > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery bars"
  sleep 1.2
  import -window root "$1/shot.png"
  gallery_click_cell "$1/log.txt" settings
  sleep 0.5
  import -window root "$1/menu.png"
  for _ in $(seq 1 30); do grep -q "^cell quit " "$1/log.txt" && break; sleep 0.1; done
  gallery_click_cell "$1/log.txt" quit
  gallery_click_cell "$1/log.txt" trade
  gallery_click_cell "$1/log.txt" close
  gallery_click_cell "$1/log.txt" search
  xdotool type --delay 30 "SEHK|00700"
  xdotool key Return
  sleep 0.3
  gallery_click_cell "$1/log.txt" dismiss
  sleep 0.5
  import -window root "$1/dismissed.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/"; fi
/usr/bin/python3 "$HERE/check_bars.py" "$WORK" "$BIN/resource/theme/metro_black"
