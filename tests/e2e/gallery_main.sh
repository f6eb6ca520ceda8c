#!/usr/bin/env bash
# NorvaGallery's "main" page on a virtual screen against the local stack of stand-ins (on ports of
# its own, log level 8): the fixture user logs in through the facade, the start routine goes on
# from the accepted login with the shipped default layout and the main window comes up at least
# 1480 x 728 with its bars in the shipped images; a second start ends with 255 and raises it; the
# close button and "确定" end it with 0 after every release step, the layout file written. Then
# "切换账号" and "确定" end a second run with 0 and a new process of the binary takes the guard and
# runs the start routine to its login dialog.
#   gallery_main.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

gallery_start_stack
# The layout file lies in the user's data folder (a fresh home here); beside the executable
# nothing is written.
USERS="$HOME/.local/share/Norva Holdings Group/NorvaPylon/appData/users"
terminal_mark "$WORK/start"
sed -i 's|<item name="log_level">[0-9]*</item>|<item name="log_level">8</item>|' "$WORK/cfg/config/sys_config.xml"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  wait_for() {
    for _ in $(seq 1 "$2"); do grep -q "$1" "$3" && return 0; sleep 0.1; done
    return 1
  }
  NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" main > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  echo "firstpid $pid" >> "$1/status.txt"
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery main"
  if wait_for "^main ready" 600 "$1/log.txt"; then
    xwininfo -name "Norva Pylon" > "$1/xwininfo.txt" 2>&1 || true
    xdotool mousemove 1919 1079
    sleep 0.5
    import -window root "$1/main.png"
    # A second start hands over and ends with -1.
    NORVA_GALLERY_CONFIG="$1/cfg" timeout 60 "$0/NorvaGallery" main > "$1/second.txt" 2>&1
    echo "second $?" >> "$1/status.txt"
    # The close button asks "是否确定退出软件？"; Return takes its default, "确定".
    gallery_click_cell "$1/log.txt" close_button
    sleep 1
    xdotool key Return
    for _ in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  fi
  kill $pid 2>/dev/null
  wait $pid
  echo "first $?" >> "$1/status.txt"

  NORVA_GALLERY_MAIN_COMMAND=10008 NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" main > "$1/switch.txt" 2>&1 &
  pid=$!
  if wait_for "^main ready" 600 "$1/switch.txt"; then
    sleep 2
    xdotool key Return
    for _ in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  fi
  kill $pid 2>/dev/null
  wait $pid
  echo "switch $?" >> "$1/status.txt"
  # The new process: its own lines in the log, up to the login step.
  logs="$HOME/.local/share/Norva Holdings Group/NorvaPylon/log"
  for _ in $(seq 1 300); do
    next=$(grep -rhE "no web popup in this build|web popup created" "$logs" 2>/dev/null | sed -n "s/.*\]\[\([0-9]*\)\]\[.*/\1/p" | tail -n 1)
    [ -n "$next" ] && break
    sleep 0.1
  done
  echo "restarted ${next:-none}" >> "$1/status.txt"
  [ -n "$next" ] && { kill "$next" 2>/dev/null; for _ in $(seq 1 100); do kill -0 "$next" 2>/dev/null || break; sleep 0.1; done; }
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/" 2>/dev/null || true; fi
THEME="$BIN/resource/theme/metro_black"
status=0
/usr/bin/python3 "$HERE/check_main.py" "$WORK" "$THEME" "$HOME" "$USERS/Config.xml" || status=1
if [ -e "$BIN/appData/users/Config.xml" ] && [ "$BIN/appData/users/Config.xml" -nt "$WORK/start" ]; then
  echo "the layout file beside the executable was written"; status=1
fi
[ $status -eq 0 ] || { grep -v "^cell " "$WORK/log.txt"; tail -n 20 "$WORK/stderr.txt"; exit 1; }
