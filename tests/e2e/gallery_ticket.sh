#!/usr/bin/env bash
# NorvaGallery's "ticket" page on a virtual screen against the local stack of stand-ins: the page
# logs the fixture user in and shows the ticket panel with its stock page current; xdotool types
# 00700 into the stock page's code entry and chooses it with Return; the page's last price follows
# the quote stand-in's pushes in two screenshots apart, in the shipped rise, fall or flat colour:
# after the first one 00700 is held at a price it does not reach on its own (1 % over its previous
# close), so the second reads another push whether or not the market moved it meanwhile.
#   gallery_ticket.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

# The stand-ins in Hong Kong's morning session: its prices move (after the close and at the
# weekend they rest).
export NORVA_STACK_FAKETIME="+$(terminal_clock_offset "Wed 10:30")"
gallery_stack_input
gallery_start_stack --stdin --reports
# 1 % over 00700's previous close, on its grid (HK$0.20 there).
hold=$(/usr/bin/python3 -c 'import json, sys
item = next(i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "00700")
tick = item["priceTick"]
print("quote-sub " + json.dumps({"cmd": "price", "exchange": item["exchange"], "code": item["code"],
      "last": item["price"] * 101 // 100 // tick * tick}, separators=(",", ":")))' "$HERE/../peers/fixtures/broker.json")

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  wait_for() {
    for _ in $(seq 1 "$2"); do grep -q "$1" "$3" && return 0; sleep 0.1; done
    return 1
  }
  last_price() { grep "^last [0-9]" "$1/log.txt" | tail -n 1 | cut -d" " -f2; }
  NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" ticket > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery ticket"
  if wait_for "^ticket ready" 300 "$1/log.txt"; then
    gallery_click_cell "$1/log.txt" stock_code
    xdotool type --delay 120 00700
    sleep 1.2
    xdotool key Return
    sleep 0.5
    import -window root "$1/typed.png"
    if wait_for "^last [0-9]" 100 "$1/log.txt"; then
      sleep 0.5
      xdotool mousemove 1919 1079
      sleep 0.3
      import -window root "$1/ticket_1.png"
      grep "^last [0-9]" "$1/log.txt" | tail -n 1 > "$1/shot_1.txt"
      # The price the first shot recorded, not one read before it: a push may land in between.
      first=$(cut -d" " -f2 "$1/shot_1.txt")
      grep "^cell stock_" "$1/log.txt" | tail -n 3 > "$1/cells_1.txt"
      echo "$3" > "$1/stack.in"
      # A push of the market may land before the held one: then once more.
      for _ in 1 2 3 4 5; do
        for _ in $(seq 1 150); do
          [ "$(last_price "$1")" != "$first" ] && break
          sleep 0.1
        done
        sleep 0.3
        import -window root "$1/ticket_2.png"
        grep "^last [0-9]" "$1/log.txt" | tail -n 1 > "$1/shot_2.txt"
        grep "^cell stock_" "$1/log.txt" | tail -n 3 > "$1/cells_2.txt"
        [ "$(cut -d" " -f2 "$1/shot_2.txt")" != "$first" ] && break
      done
    fi
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE" "$hold"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/" 2>/dev/null || true; fi
/usr/bin/python3 "$HERE/check_ticket.py" "$WORK" "$BIN/resource/theme/metro_black/color.xml"
