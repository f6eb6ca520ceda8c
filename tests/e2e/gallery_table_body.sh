#!/usr/bin/env bash
# NorvaGallery's "table-body" page on a virtual screen: a header over 1,000 rows that a worker
# thread feeds. Two screenshots 1 s apart must differ in the fed cells and not in the header; a
# real drag of the third header cell onto the first must log the drop at slot 0 (31) and move the
# column; a click on row 5 must log its selection (39) and paint it in the shipped selection colour.
#   gallery_table_body.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  "$0/NorvaGallery" table-body > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery table-body"
  import -window root "$1/fed1.png"
  sleep 1
  import -window root "$1/fed2.png"
  # The third header cell dragged onto the first in small real steps.
  read -r _ _ x2 y2 w2 h2 < <(grep "^cell hcell2 " "$1/log.txt")
  read -r _ _ x0 y0 w0 h0 < <(grep "^cell hcell0 " "$1/log.txt")
  from=$((x2 + w2 / 2)); to=$((x0 + w0 / 2)); y=$((y2 + h2 / 2))
  xdotool mousemove $from $y
  sleep 0.3
  xdotool mousedown 1
  for x in $(seq $((from - 8)) -8 $to) $to; do xdotool mousemove $x $y; sleep 0.03; done
  sleep 0.5
  xdotool mouseup 1
  sleep 0.5
  import -window root "$1/dropped.png"
  gallery_click_cell "$1/log.txt" row5
  xdotool mousemove 1919 1079  # off the table: no hover colour over the row
  sleep 0.5
  import -window root "$1/selected.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK/log.txt" "$NORVA_GALLERY_SHOTS/"; fi
/usr/bin/python3 "$HERE/check_table_body.py" "$WORK/fed1.png" "$WORK/fed2.png" "$WORK/dropped.png" \
  "$WORK/selected.png" "$WORK/log.txt"
