#!/usr/bin/env bash
# NorvaGallery's "watchlists" page on a virtual screen against the local stack of stand-ins: the
# fixture user's watch-list from the middle office in the forex mini watch-list (EURUSD with its
# pushed prices) and in an all-markets list one row high. The quote stand-in's reports show that the
# one-row list keeps only its row on screen subscribed, and that after a scroll of the wheel over it
# the new row is subscribed and the old one released within two seconds. Three rows then clicked in
# the one-row list (the wheel bringing each) are on top of the recently viewed list, newest first,
# and a second start of the page in the same HOME lists them in the same order. The one-row list's
# stocks (00700 and AAPL) are held at their previous closes once the page is up: the row on screen
# reads that price, pushed, whether or not its market trades at the moment.
#   gallery_watchlists.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

# The stand-ins on a Wednesday evening in Beijing, inside the forex week: forex prices move (at the
# weekend they rest). Hong Kong rests then and a US stock moves among three prices: the list's
# stocks are held, so that its row on screen reads a pushed price it did not read before.
export NORVA_STACK_FAKETIME="+$(terminal_clock_offset "Wed 23:00")"
gallery_stack_input
gallery_start_stack --stdin --reports
holds=$(/usr/bin/python3 "$HERE/check_watchlists.py" holds "$HERE/../peers/fixtures/broker.json")

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  wait_for() {
    for _ in $(seq 1 "$2"); do grep -q "$1" "$3" && return 0; sleep 0.1; done
    return 1
  }
  NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" watchlists > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery watchlists"
  if wait_for "^watchlists ready" 400 "$1/log.txt"; then
    # Past the grace of the rows added off screen.
    sleep 2
    echo "$3" > "$1/stack.in"
    sleep 2
    import -window root "$1/watchlists.png"
    grep -c "" "$1/stack.txt" > "$1/before_scroll.txt"
    read -r _ _ x y w h < <(grep "^cell one_rows " "$1/log.txt")
    xdotool mousemove $((x + w / 2)) $((y + 6))
    sleep 0.3
    xdotool click 5
    sleep 2.5
    grep -c "" "$1/stack.txt" > "$1/after_scroll.txt"
    import -window root "$1/scrolled.png"
    # The row on screen, the next one, then the first: three instruments opened.
    for wheel in 0 5 4; do
      xdotool mousemove $((x + w / 4)) $((y + 6))
      sleep 0.2
      [ $wheel -eq 0 ] || { xdotool click $wheel; sleep 0.3; }
      [ $wheel -eq 4 ] && { xdotool click 4; sleep 0.3; }
      xdotool click 1
      sleep 0.7
    done
    sleep 2
    import -window root "$1/recent.png"
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  # The page again, in the same HOME: the recently viewed list reads what the first one stored.
  NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" watchlists > "$1/log2.txt" 2> "$1/stderr2.txt" &
  pid=$!
  if wait_for "^watchlists ready" 400 "$1/log2.txt" && wait_for "^rows recent" 100 "$1/log2.txt"; then
    sleep 1
    import -window root "$1/restarted.png"
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE" "$holds"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/" 2>/dev/null || true; fi
/usr/bin/python3 "$HERE/check_watchlists.py" "$WORK" "$HERE/../peers/fixtures/broker.json"
