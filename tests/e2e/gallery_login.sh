#!/usr/bin/env bash
# NorvaGallery's "login" page on a virtual screen against the local stack of stand-ins (on ports
# of its own): the 775 x 500 dialog with the banner on the left, "个人登录" pressed and "手机号"
# underlined in the shipped skin; xdotool types a fixture phone and password (both brighter than
# the empty fields' hints were), ticks the agreement and presses Return; the logging-in page shows the account, the dialog ends with 1, and the log
# has " AUTO LOGIN:" and neither the password nor a token.
#   gallery_login.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

gallery_start_stack
terminal_mark "$WORK/start"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" login > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery login"
  # No saved user: the e-mail page comes first; the tab leads to the phone page.
  gallery_click_cell "$1/log.txt" tab_phone
  for _ in $(seq 1 50); do grep -q "^phone_ready" "$1/log.txt" && break; sleep 0.1; done
  # The cells of the laid-out phone page are the last ones.
  grep -B 11 "^phone_ready" "$1/log.txt" | grep "^cell " > "$1/cells.txt"
  xdotool mousemove 1919 1079
  sleep 0.5
  import -window root "$1/before.png"
  gallery_click_cell "$1/cells.txt" phone
  xdotool type --delay 60 13800138000
  gallery_click_cell "$1/cells.txt" password
  xdotool type --delay 60 Abcdefg1
  sleep 0.3
  import -window root "$1/typed.png"
  gallery_click_cell "$1/cells.txt" agreement
  gallery_click_cell "$1/cells.txt" password
  xdotool key Return
  for _ in $(seq 1 50); do grep -q "^page 0x10000006" "$1/log.txt" && break; sleep 0.1; done
  xdotool mousemove 1919 1079
  sleep 0.3
  import -window root "$1/welcome.png"
  for _ in $(seq 1 600); do grep -q "^login " "$1/log.txt" && break; kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK/log.txt" "$NORVA_GALLERY_SHOTS/"; fi
THEME="$BIN/resource/theme/metro_black"
/usr/bin/python3 "$HERE/check_login.py" "$WORK/before.png" "$WORK/welcome.png" "$WORK/log.txt" "$WORK/cells.txt" \
  "$(find "$THEME" -name norva_login_banner.png | head -n 1)" \
  "$(find "$THEME" -name icon_perorbus_button.png | head -n 1)" "$THEME/color.xml" "$HOME" "$WORK/start" \
  "$WORK/typed.png" ||
  { grep -v "^cell " "$WORK/log.txt"; tail -n 20 "$WORK/stderr.txt"; exit 1; }
