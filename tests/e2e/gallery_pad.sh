#!/usr/bin/env bash
# NorvaGallery's "pad" page on a virtual screen against the local stack of stand-ins (serve_all.js,
# every one on a free port of its own, named by a copy of the shipped configuration): the page
# logs the fixture user in and sets SEHK 00700 on the order side pad; the quote stand-in reports
# the pad's subscription within 2 s, the pad shows prices, a real click on the buy half is logged,
# and the page's delete button makes the stand-in report the withdrawal.
#   gallery_pad.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

gallery_start_stack --reports

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  # Waits up to $2 tenths of a second for a line matching $1 in file $3.
  wait_for() {
    for _ in $(seq 1 "$2"); do grep -q "$1" "$3" && return 0; sleep 0.1; done
    return 1
  }
  subscribed() { grep "^quote-sub " "$1/stack.txt" | grep "\"$2\"" | grep -c "\"00700\""; }
  NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" pad > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery pad"
  if wait_for "^pad ready" 300 "$1/log.txt"; then
    # The subscription within 2 s of the pad getting its instrument.
    for _ in $(seq 1 20); do
      [ "$(subscribed "$1" SUBSCRIBE_REQ)" -gt 0 ] && { echo "subscribed" > "$1/subscribed.txt"; break; }
      sleep 0.1
    done
    wait_for "^prices [0-9]" 100 "$1/log.txt"
    sleep 0.3
    xdotool mousemove 1919 1079
    sleep 0.3
    import -window root "$1/pad.png"
    grep "^prices" "$1/log.txt" | tail -n 1 > "$1/shot_prices.txt"
    grep "^cell pad_" "$1/log.txt" | tail -n 4 > "$1/shot_cells.txt"
    gallery_click_cell "$1/log.txt" pad_buy
    gallery_click_cell "$1/log.txt" delete
    for _ in $(seq 1 30); do
      [ "$(subscribed "$1" UNSUBSCRIBE_REQ)" -gt 0 ] && { echo "withdrawn" > "$1/withdrawn.txt"; break; }
      sleep 0.1
    done
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/" 2>/dev/null || true; fi
/usr/bin/python3 "$HERE/check_pad.py" "$WORK" "$BIN/resource/theme/metro_black/color.xml"
