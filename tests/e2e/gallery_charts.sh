#!/usr/bin/env bash
# NorvaGallery's "charts" page on a virtual screen against the local stack of stand-ins: the page
# logs the fixture user in, shows SEHK 00700's minute chart fed by the quote stand-in's minute day
# (the world's current trading day, then its newest minute a second) and asks the HK rise/fall
# buckets once a second; two screenshots 61 seconds apart show the chart holding the world's day
# (grown by a minute while Hong Kong trades) and the histogram's eleven bars.
#   gallery_charts.sh <bin folder>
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
  last_points() { grep "^minchart points " "$1/log.txt" | tail -n 1 | cut -d" " -f3; }
  NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" charts > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery charts"
  if wait_for "^charts ready" 300 "$1/log.txt" && wait_for "^minchart points [1-9][0-9]" 100 "$1/log.txt" &&
     wait_for "^cell bar_10 " 100 "$1/log.txt"; then
    sleep 0.5
    import -window root "$1/first.png"
    last_points "$1" > "$1/first_points.txt"
    date +%s%3N >> "$1/first_points.txt"
    sleep 61
    import -window root "$1/second.png"
    last_points "$1" > "$1/second_points.txt"
    date +%s%3N >> "$1/second_points.txt"
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/" 2>/dev/null || true; fi
/usr/bin/python3 "$HERE/check_charts.py" "$WORK" "$BIN/resource/theme/metro_black/color.xml"
