#!/usr/bin/env bash
# NorvaGallery's "mt5-dialogs" page on a virtual screen against the local stack of stand-ins: the
# page logs the fixture user in, then the fixture world's MT5 account at the socket.io gateway, and
# opens the close dialog of the gateway's EURUSD position; its Bid and Ask labels follow the quote
# stand-in's pushes in two screenshots apart.
#   gallery_mt5_dialogs.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

# The stand-ins on a Wednesday evening in Beijing, inside the forex week: forex prices move (at the
# weekend they rest).
export NORVA_STACK_FAKETIME="+$(terminal_clock_offset "Wed 23:00")"
gallery_start_stack --reports
PASSWORD=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["password"])' \
  "$HERE/../peers/fixtures/trade_accounts.json")

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  wait_for() {
    for _ in $(seq 1 "$2"); do grep -q "$1" "$3" && return 0; sleep 0.1; done
    return 1
  }
  quote_line() { grep "^quote " "$1/log.txt" | tail -n 1; }
  # Bid and Ask alone: a push may repeat the prices and only recolour them.
  prices() { quote_line "$1" | cut -d" " -f2,3; }
  NORVA_GALLERY_TRADE_PASSWORD="$3" NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" mt5-dialogs \
    > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery mt5-dialogs"
  if wait_for "^close ready" 400 "$1/log.txt" && wait_for "^quote 1\.[0-9]" 150 "$1/log.txt"; then
    for n in 1 2; do
      # The line before and after the grab agree: no push landed in between.
      for _ in $(seq 1 20); do
        before=$(quote_line "$1")
        import -window root "$1/close_$n.png"
        [ "$(quote_line "$1")" = "$before" ] && break
      done
      echo "$before" > "$1/shot_$n.txt"
      shown=$(echo "$before" | cut -d" " -f2,3)
      for _ in $(seq 1 150); do
        [ "$(prices "$1")" != "$shown" ] && break
        sleep 0.1
      done
    done
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE" "$PASSWORD"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/" 2>/dev/null || true; fi
/usr/bin/python3 "$HERE/check_mt5_dialogs.py" "$WORK" "$BIN/resource/theme/metro_black/color.xml" "$PASSWORD"
