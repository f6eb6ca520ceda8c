#!/usr/bin/env bash
# NorvaGallery's "quote-widgets" page on a virtual screen against the local stack of stand-ins:
# the page logs the fixture user in and subscribes SEHK 00700; two screenshots a second apart show
# the ten bid and ten ask rows of the stand-in's order-book pushes with other figures and a tick
# view that grew; the pointer moved from bid row 2 to row 3 gives the hover notices; real clicks open the gear popup, choose "五档", open it again and close it with a
# click outside.
#   gallery_quote_widgets.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

# The stand-ins in Hong Kong's morning session: 00700 trades and its ticks arrive (after the close
# and at the weekend the market rests and prints none).
export NORVA_STACK_FAKETIME="+$(terminal_clock_offset "Wed 10:30")"
gallery_start_stack --reports

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  # Waits up to $2 tenths of a second for a line matching $1 in file $3.
  wait_for() {
    for _ in $(seq 1 "$2"); do grep -q "$1" "$3" && return 0; sleep 0.1; done
    return 1
  }
  last_ticks() { grep "^ticks " "$1/log.txt" | tail -n 1 | cut -d" " -f2; }
  NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" quote-widgets > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery quote-widgets"
  if wait_for "^widgets ready" 300 "$1/log.txt" && wait_for "^book " 100 "$1/log.txt" &&
     wait_for "^ticks [3-9]" 100 "$1/log.txt"; then
    xdotool mousemove 1919 1079
    sleep 0.3
    import -window root "$1/first.png"
    grep "^book " "$1/log.txt" | tail -n 1 > "$1/first_book.txt"
    last_ticks "$1" > "$1/first_ticks.txt"
    sleep 1.2
    import -window root "$1/second.png"
    grep "^book " "$1/log.txt" | tail -n 1 > "$1/second_book.txt"
    last_ticks "$1" > "$1/second_ticks.txt"
    # The pointer over bid row 2 (the third level), then row 3, then away.
    read -r _ _ bx by bw bh < <(grep "^cell bid " "$1/log.txt" | tail -n 1)
    xdotool mousemove $((bx + bw / 2)) $((by + 2 * 20 + 10))
    sleep 0.4
    xdotool mousemove $((bx + bw / 2)) $((by + 3 * 20 + 10))
    sleep 0.4
    xdotool mousemove 1919 1079
    sleep 0.4
    gallery_click_cell "$1/log.txt" gear_button
    if wait_for "^gear shown" 30 "$1/log.txt"; then
      import -window root "$1/gear.png"
      gallery_click_cell "$1/log.txt" gear_5
      wait_for "^gear selected 5" 30 "$1/log.txt"
      gallery_click_cell "$1/log.txt" gear_button
      sleep 0.5
      # Outside the popup and the page: the popup closes without a choice.
      xdotool mousemove 1500 900
      sleep 0.2
      xdotool click 1
      sleep 0.5
    fi
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/" 2>/dev/null || true; fi
/usr/bin/python3 "$HERE/check_quote_widgets.py" "$WORK" "$BIN/resource/theme/metro_black/color.xml"
