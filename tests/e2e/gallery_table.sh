#!/usr/bin/env bash
# NorvaGallery's "table" page on a virtual screen: 5,000 fed rows in the complete table. A real click
# on the volume header cell must sort (the page logs the first rows after it); a right click on the
# body and "复制数据" must put the whole table on the clipboard, which xclip reads and python's csv
# parses into 5,001 lines; the filter icon of the market column must open the filter popup with the
# column's four values.
#   gallery_table.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  "$0/NorvaGallery" table > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery table"
  import -window root "$1/before.png"
  gallery_click_cell "$1/log.txt" hcell4
  sleep 0.5
  import -window root "$1/sorted.png"
  # The context menu over the body, then its copy entry where the page says it is.
  read -r _ _ x y w h < <(grep "^cell body " "$1/log.txt")
  xdotool mousemove $((x + w / 2)) $((y + 60))
  sleep 0.3
  xdotool click 3
  for _ in $(seq 1 50); do grep -q "^menu_copy" "$1/log.txt" && break; sleep 0.1; done
  read -r _ mx my mw mh < <(grep "^menu_copy " "$1/log.txt" | tail -n 1)
  xdotool mousemove $((mx + mw / 2)) $((my + mh / 2))
  sleep 0.3
  xdotool click 1
  sleep 0.5
  xclip -o -selection clipboard > "$1/clipboard.txt" 2> "$1/xclip.txt" || true
  # The market cell: its filter icon shows at the right edge while the pointer is over the cell.
  read -r _ _ x y w h < <(grep "^cell hcell2 " "$1/log.txt")
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.3
  xdotool mousemove $((x + w - 9)) $((y + 8))
  sleep 0.3
  xdotool click 1
  for _ in $(seq 1 30); do grep -q "^filter" "$1/log.txt" && break; sleep 0.1; done
  sleep 0.3
  import -window root "$1/filter.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/"; fi
/usr/bin/python3 "$HERE/check_table.py" "$WORK/log.txt" "$WORK/clipboard.txt"
