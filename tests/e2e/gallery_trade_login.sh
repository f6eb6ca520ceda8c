#!/usr/bin/env bash
# NorvaGallery's "trade-login" page on a virtual screen against the local stack of stand-ins: the
# page logs the fixture user in and shows the trade-account login form of the futures accounts;
# xdotool types the fixture trade password into its field and presses Return; the futures account
# (is_connect_gts by the shipped configuration) logs in at the OMS stand-in, whose report decodes
# the LOGIN_REQ, and the form tells its owner (5000000).
#   gallery_trade_login.sh <bin folder>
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
  NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" trade-login > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery trade-login"
  if wait_for "^cell login " 300 "$1/log.txt"; then
    import -window root "$1/form.png"
    gallery_click_cell "$1/log.txt" password
    xdotool type --delay 40 "$3"
    sleep 0.2
    xdotool key Return
    wait_for "^sent 5000000" 50 "$1/log.txt"
    wait_for "^trade status oms 21" 100 "$1/log.txt"
    sleep 0.5
    import -window root "$1/sent.png"
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE" "$PASSWORD"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK"/*.txt "$NORVA_GALLERY_SHOTS/" 2>/dev/null || true; fi
/usr/bin/python3 "$HERE/check_trade_login.py" "$WORK" "$PASSWORD"
