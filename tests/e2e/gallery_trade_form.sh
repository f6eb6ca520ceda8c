#!/usr/bin/env bash
# NorvaGallery's "trade-form" page on a virtual screen against the local stack of stand-ins: the
# page logs the fixture user in, then the middle office's stock account at the socket.io gateway,
# and shows two stock confirmation forms; the buy's fee is the gateway's answer to the form's
# ORDER_CHARGE_REQ (decoded here by protoc from the bytes the gateway saw), the second form warns in
# the shipped warning panel, and xdotool clicks the buy's "确定".
#   gallery_trade_form.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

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
  NORVA_GALLERY_TRADE_PASSWORD="$3" NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" trade-form \
    > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery trade-form"
  if wait_for "^forms ready" 400 "$1/log.txt"; then
    wait_for "^form a 45.60 " 100 "$1/log.txt"
    wait_for "^form b .*每手股数" 50 "$1/log.txt"
    sleep 0.5
    import -window root "$1/forms.png"
    grep "^cell warning_b " "$1/log.txt" | tail -n 1 > "$1/warning_cell.txt"
    gallery_click_cell "$1/log.txt" ok_a
    wait_for "^sent 5000001" 50 "$1/log.txt"
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE" "$PASSWORD"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/" 2>/dev/null || true; fi
IMAGE=$(find "$BIN/resource/theme/metro_black" -name "norva_trade_title_bg.png" | head -n 1)
/usr/bin/python3 "$HERE/check_trade_form.py" "$WORK" "$PASSWORD" "$IMAGE" "$HERE/../../proto/Trade/ayers"
