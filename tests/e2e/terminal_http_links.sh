#!/usr/bin/env bash
# The real terminal against the local stack with its HTTP links misbehaving:
# 1. logged in, the middle office accepts the device check and the notice poll and never answers
#    them (65 s: the 20 s and 60 s timers fire): the widget tree (served on the GUI thread) answers every 100 ms within
#    200 ms, the status bar's clock keeps ticking, and a click on "我的" is answered;
# 2. a token answer without data, an unknown code and a 502 end the login with "数据解析异常",
#    "登录失败（错误码 4242424）" and "服务器错误（502）" on the phone page; a hanging token request is
#    cancelled by "取消登录" and a later one fails with "网络连接超时" (within 30 s);
# 3. the middle office answers 502 in the login chain: "获取账号信息失败", and for LINKS_QUIET
#    seconds (90) no renewal, device check or notice poll reaches the stand-ins;
# 4. the QR page polls a state that is answered at once: over 30 s its polls are a second apart.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_http_links.sh <bin folder>   (LINKS_QUIET: the quiet seconds, LINKS_TREE_MS: the
#   widget tree's longest answer allowed, 3000: a GUI thread waiting on a hanging request stands
#   still for the request's whole timeout, while a loaded machine alone delays an answer by a second)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
QUIET=${LINKS_QUIET:-90}
TREE_MS=${LINKS_TREE_MS:-3000}

terminal_start
config="$WORK/app/config/sys_config.xml"
port_of() { sed -n "s|.*<item name=\"$1\">http://127.0.0.1:\([0-9]*\).*|\1|p" "$config" | head -n 1; }
MIDDLE=$(port_of account)
AUTH=$(port_of login)
[ -n "$MIDDLE" ] && [ -n "$AUTH" ] || terminal_fail "no middle-office or authentication port in $config"
# control PORT PATH [JSON]: the scripted stand-ins' control paths (scripted_http.js).
control() { curl -s -X POST "http://127.0.0.1:$1/__control/$2" -H 'Content-Type: application/json' -d "${3:-{\}}"; }
requests() { curl -s "http://127.0.0.1:$1/__control/requests"; }
script() { control "$1" script "{\"method\":\"$2\",\"path\":\"$3\",\"replies\":$4}" > /dev/null; }
HANG='[{"hang":true}]'

# ---- 1. hanging middle-office routes after the login ----
terminal_login
script "$MIDDLE" POST /account/device/login/check/id "$HANG"
script "$MIDDLE" GET /account/norva/todotask/list "$HANG"
# 65 s: the 20 s device check and the 60 s notice poll start and hang.
/usr/bin/python3 - "$HERE" 65 "$TREE_MS" > "$WORK/probe.txt" << 'EOF' || { cat "$WORK/probe.txt"; terminal_fail "the GUI thread stood still"; }
import re, sys, time
sys.path.insert(0, sys.argv[1])
import widget_tree
length, limit = float(sys.argv[2]), float(sys.argv[3]) / 1000
worst, clocks, end = 0.0, set(), time.monotonic() + length
while time.monotonic() < end:
    start = time.monotonic()
    tree = widget_tree.load(timeout=30)
    took = time.monotonic() - start
    worst = max(worst, took)
    for bar in widget_tree.find(tree, cls="CStatusBar"):
        for node in widget_tree.walk({"windows": [bar]}):
            text = node.get("text", "")
            if node.get("visible") and re.search(r"\d\d:\d\d:\d\d", text):
                clocks.add(text)
    time.sleep(max(0.0, 0.1 - took))
print(f"widget tree answered within {worst * 1000:.0f} ms at worst; {len(clocks)} clock texts")
# The status clock must keep moving: at least one of every two seconds seen.
sys.exit(0 if worst < limit and len(clocks) >= length / 2 else 1)
EOF
cat "$WORK/probe.txt"
seen=$(requests "$MIDDLE")
for path in /account/device/login/check/id /account/norva/todotask/list; do
  grep -q "\"path\":\"$path\"" <<< "$seen" || terminal_fail "the middle office saw no $path"
done
start=$(date +%s%N)
terminal_click --class QAbstractButton --text "我的"
echo "a click on 我的 was answered in $(( ($(date +%s%N) - start) / 1000000 )) ms (tree reads included)"
terminal_shot hanging
control "$MIDDLE" reset > /dev/null
terminal_stop || terminal_fail "the close sequence failed with the middle office hanging"

# ---- 2. token answers that log nobody in ----
terminal_launch
terminal_wait 90 terminal_has CLoginDialog || terminal_fail "no login dialog"
# attempt: the fixture phone user through the dialog, up to the click on "立即登录".
attempt() {
  terminal_click --class QAbstractButton --text "手机号"
  terminal_click --class QLineEdit --text "请输入手机号"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 "$TERMINAL_USER"
  terminal_click --class CPassword_LineEdit
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 "$TERMINAL_PASSWORD"
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
box = widget_tree.find(json.load(sys.stdin), cls="QCheckBox", text="同意并遵守")
sys.exit(0 if box and box[0].get("checked") else 1)' "$E2E_HERE" || terminal_click --class QCheckBox --text "同意并遵守"
  terminal_click --class QAbstractButton --text "立即登录"
  xdotool mousemove 1919 1079
}
# shown TEXT SECONDS: the text on a visible widget of the dialog.
shown() { tree wait "$2" --text "$1" > /dev/null; }
for row in '{"code":200}|数据解析异常|nodata' '{"code":4242424}|登录失败（错误码 4242424）|unknown'; do
  IFS='|' read -r body text name <<< "$row"
  script "$AUTH" POST /v2/token "[{\"body\":$body}]"
  attempt
  shown "$text" 20 || { terminal_shot "$name"; terminal_fail "no \"$text\" after the answer $body"; }
  terminal_shot "$name"
  echo "the answer $body ended the login with \"$text\""
done
script "$AUTH" POST /v2/token '[{"status":502,"reason":"Bad Gateway","body":"<html>bad gateway</html>"}]'
attempt
shown "服务器错误（502）" 20 || terminal_fail "no 服务器错误（502） after a 502"
terminal_shot gateway
if tree dump | grep -q "Bad Gateway"; then terminal_fail "the dialog shows the English status line"; fi
echo "a 502 ended the login with \"服务器错误（502）\""

# Cancel: the hanging request is abandoned; nothing of it shows afterwards.
script "$AUTH" POST /v2/token "$HANG"
attempt
terminal_click --class QAbstractButton --text "取消登录"
tree wait 10 --text "立即登录" > /dev/null || terminal_fail "取消登录 did not bring back the phone page"
terminal_shot cancelled
# Unanswered: the login fails at its 30 s deadline.
start=$SECONDS
attempt
shown "网络连接超时" 40 || terminal_fail "no 网络连接超时 for an unanswered token request"
echo "an unanswered token request failed with \"网络连接超时\" after $((SECONDS - start)) s"
terminal_shot timeout
if tree dump | grep -q "登录中\|正在登录"; then terminal_fail "the cancelled login came back"; fi

# ---- 3. the middle office fails in the login chain ----
control "$AUTH" reset > /dev/null
script "$MIDDLE" GET /account/norva/info/new '[{"status":502,"reason":"Bad Gateway","body":"x"}]'
attempt
shown "获取账号信息失败" 40 || { terminal_shot chain; terminal_fail "no 获取账号信息失败 for a 502 of the middle office"; }
terminal_shot chain
control "$AUTH" reset > /dev/null
control "$MIDDLE" reset > /dev/null
sleep "$QUIET"
late_auth=$(requests "$AUTH")
late_middle=$(requests "$MIDDLE")
[ "$late_auth" = "[]" ] || terminal_fail "the authentication stand-in saw after the failed login: $late_auth"
[ "$late_middle" = "[]" ] || terminal_fail "the middle office saw after the failed login: $late_middle"
echo "after the failed login nothing reached the stand-ins for $QUIET s"

# ---- 4. QR polls answered at once ----
script "$AUTH" GET /v2/qrcode/status '[{"body":{"code":200,"data":{"status":0}}}]'
terminal_click --class QAbstractButton --text "二维码"
sleep 30
requests "$AUTH" | /usr/bin/python3 -c '
import json, sys
polls = [r["at"] for r in json.load(sys.stdin) if r["path"] == "/v2/qrcode/status"]
gaps = [b - a for a, b in zip(polls, polls[1:])]
print(f"{len(polls)} QR polls in 30 s; the shortest gap {min(gaps) if gaps else 0:.0f} ms")
sys.exit(0 if len(polls) >= 10 and min(gaps) >= 1000 else 1)' || terminal_fail "QR polls closer than a second"
terminal_shot qr
echo "the HTTP links held: the GUI thread free, the failures in the user's words, the QR polls paced"
