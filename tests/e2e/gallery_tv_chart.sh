#!/usr/bin/env bash
# NorvaGallery's "tv-chart" page on a virtual screen against the local stack of stand-ins: the page
# logs the fixture user in and shows the trade view's chart panel on SEHK 00700 over the shipped
# chart pages and the terminal's chart data server; a screenshot once the first page drew its bars,
# then the four-chart layout and a second screenshot once every page answered its history.
#   gallery_tv_chart.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

gallery_start_stack --reports

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  wait_for() {
    for _ in $(seq 1 "$2"); do grep -q "$1" "$3" && return 0; sleep 0.1; done
    return 1
  }
  mkfifo "$1/in"
  exec 3<> "$1/in"
  QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" tv-chart < "$1/in" \
    > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery tv-chart"
  if wait_for "^tv ready" 600 "$1/log.txt"; then
    import -window root "$1/one.png"
    echo "layout 4" >&3
    if wait_for "^views 4" 200 "$1/log.txt" && wait_for "^history index1 15 [1-9]" 600 "$1/log.txt" &&
       wait_for "^history index2 30 [1-9]" 600 "$1/log.txt" && wait_for "^history index3 1D [1-9]" 600 "$1/log.txt"; then
      sleep 1.5
      import -window root "$1/four.png"
    fi
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/" 2>/dev/null || true; fi
/usr/bin/python3 "$HERE/check_tv_chart.py" "$WORK"
