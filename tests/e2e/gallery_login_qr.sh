#!/usr/bin/env bash
# NorvaGallery's "login" page on a virtual screen against the local stack of stand-ins: xdotool
# clicks "二维码"; the prompt above the code is light on the dark panel with its two lines apart; the
# code area of a screenshot, given a white border, decodes with zbarimg to the address the
# authentication stand-in served; nothing logs in until the stand-in's phone scans the code
# (POST /__control/scan); once the stand-in confirms the scan the dialog ends
# with 1 and the last saved user is a QR user (type "3") without a password.
#   gallery_login_qr.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/gallery_env.sh" "$1"

gallery_start_stack
AUTH_PORT=$(sed -n 's/^up auth //p' "$WORK/stack_err.txt" | tail -n 1)
[ -n "$AUTH_PORT" ] || { echo "no authentication stand-in"; cat "$WORK/stack_err.txt"; exit 1; }

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -u
  source "$2/gallery_wait.sh"
  NORVA_GALLERY_CONFIG="$1/cfg" "$0/NorvaGallery" login > "$1/log.txt" 2> "$1/stderr.txt" &
  pid=$!
  gallery_wait_ready "$1/log.txt" $pid "NorvaGallery login"
  xdotool mousemove 1919 1079
  gallery_click_cell "$1/log.txt" tab_qr
  xdotool mousemove 1919 1079
  # The code shows until it is scanned.
  for _ in $(seq 1 100); do
    grep -q "^qr_ready" "$1/log.txt" && grep -q "^qrcode " "$1/log.txt" && break
    sleep 0.05
  done
  sleep 0.2
  import -window root "$1/qr.png"
  # Unscanned, the code logs nobody in.
  sleep 3
  grep -q "^saved " "$1/log.txt" && echo "unscanned" > "$1/unscanned.txt"
  for i in $(seq 1 600); do
    grep -q "^saved " "$1/log.txt" && break
    kill -0 $pid 2>/dev/null || break
    [ $((i % 10)) = 1 ] && curl -s -X POST "http://127.0.0.1:$3/__control/scan" > /dev/null
    sleep 0.1
  done
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  exit 0
' "$BIN" "$WORK" "$HERE" "$AUTH_PORT"

gallery_check_ready
if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK"/*.png "$WORK/log.txt" "$NORVA_GALLERY_SHOTS/"; fi
fail() { echo "$1"; grep -v "^cell " "$WORK/log.txt"; tail -n 20 "$WORK/stderr.txt"; exit 1; }

[ ! -e "$WORK/unscanned.txt" ] || fail "an unscanned code logged in"
served=$(grep -m 1 "^qrcode " "$WORK/log.txt" | cut -d " " -f 2-)
[ -n "$served" ] || fail "no QR code was served"
read -r _ _ x y w h < <(grep "^cell qr_code " "$WORK/log.txt" | tail -n 1)
[ "$w" = 144 ] && [ "$h" = 144 ] || fail "the code area is $w x $h"
convert "$WORK/qr.png" -crop "${w}x${h}+${x}+${y}" +repage -bordercolor white -border 20 "$WORK/code.png"
decoded=$(zbarimg --raw -q "$WORK/code.png" || true)
[ "$decoded" = "$served" ] || fail "the code area reads \"$decoded\", the stand-in served \"$served\""
# The prompt above the code: light on the dark panel, its two lines apart.
read -r _ _ px py pw ph < <(grep "^cell qr_prompt " "$WORK/log.txt" | tail -n 1)
prompt=$(PYTHONPATH="$HERE" /usr/bin/python3 - "$WORK/qr.png" "$px" "$py" "$pw" "$ph" <<'EOF2'
import sys
from check_controls import pixel, read_image
shot = read_image(sys.argv[1], False)
x, y, w, h = (int(v) for v in sys.argv[2:6])
grey = [[sum(pixel(shot, px, py)) / 765 for px in range(x, x + w)] for py in range(y, y + h)]
peak = max(max(row) for row in grey)
back = grey[0][0]
ink = [max(row) > (peak + back) / 2 for row in grey]
runs = sum(1 for i, on in enumerate(ink) if on and (i == 0 or not ink[i - 1]))
gap = 0
if runs == 2:
    first_end = next(i for i in range(1, len(ink)) if ink[i - 1] and not ink[i])
    gap = next(i for i in range(first_end, len(ink)) if ink[i]) - first_end
print(f"{peak:.2f} {runs} {gap}")
EOF2
)
read -r peak runs gap <<< "$prompt"
/usr/bin/python3 -c "import sys; sys.exit(0 if float('$peak') >= 0.6 else 1)" ||
  fail "the QR prompt peaks at grey $peak on the panel"
[ "$runs" = 2 ] && [ "$gap" -ge 3 ] || fail "the QR prompt shows $runs line runs, $gap rows apart"
grep -q "^login 1$" "$WORK/log.txt" || fail "the dialog did not end with 1"
grep -q "^saved 3 1$" "$WORK/log.txt" || fail "the last saved user is not a QR user without a password"
echo "QR login: \"$decoded\" decoded, logged in, saved as type 3"
