#!/usr/bin/env bash
# The real terminal against the local stack: what it writes for its user lies in the user's data
# folder (folders 0700, files 0600), nothing beside the executable is written. The stand-ins started
# again with new sessions refuse the quote login: the status bar reads "未连接" with the refusal as
# its reason, and "行情中心连接成功" is not said again. "确定" ends the terminal without an "已断线"
# message, and a start 0.1 s after it shows its login dialog within 15 s.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_saved.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

DATA="$HOME/.local/share/Norva Holdings Group/NorvaPylon"
connection() { /usr/bin/python3 "$HERE/check_terminal.py" connection 2> /dev/null || true; }
reason() { /usr/bin/python3 "$HERE/check_terminal.py" reason 2> /dev/null || true; }
reads() { [ "$(connection)" = "$1" ]; }
refused() { reads "未连接" && [[ "$(reason)" == *"token invalid"* ]]; }
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
said_connected() { terminal_log | grep -c "行情中心连接成功" || true; }

terminal_start
terminal_login
terminal_wait 30 reads "已连接" || terminal_fail "the status bar reads $(connection), not 已连接"
connected=$(said_connected)

# New sessions: the same ports, another token.
kill -KILL "$STACK"
wait "$STACK" 2> /dev/null || true
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  sleep 1
  gallery_run_stack && break
  wait "$STACK" 2> /dev/null || true
  [ $attempt -lt 10 ] || terminal_fail "the stack did not come up again on its ports"
done
terminal_wait 30 refused || terminal_fail "after new sessions the status bar reads $(connection) ($(reason))"
terminal_shot refused
echo "after new sessions: $(connection) ($(reason))"
[ "$(said_connected)" = "$connected" ] || terminal_fail "the refused login was announced as 行情中心连接成功"
# The refused token also expires the login; this run goes on without logging in again.
if tree wait 10 --class QAbstractButton --text "取消" > /dev/null 2>&1; then
  terminal_click --class QAbstractButton --text "取消"
fi

# "确定", and a start right after it.
read -r x y w h _ < <(tree find --class CMainToolBar) || terminal_fail "no tool bar to close"
read -r x y w h _ < <(tree find --class QAbstractButton | awk -v top="$y" -v bottom="$((y + h))" \
  '$2 >= top && $2 < bottom' | sort -n -k1 | tail -n 1) || terminal_fail "no close button"
xdotool mousemove $((x + w / 2)) $((y + h / 2))
sleep 0.2
xdotool click 1
read -r x y w h _ < <(tree wait 20 --class QAbstractButton --text "确定") || terminal_fail "no 确定"
first=$TERMINAL
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
clicked=$(now_ms)
sleep 0.1
terminal_launch
second=$TERMINAL
( while ! terminal_gone "$first"; do sleep 0.02; done; now_ms > "$WORK/ended" ) 7>&- &
toast=
while [ ! -e "$WORK/ended" ]; do
  [ $(($(now_ms) - clicked)) -lt 30000 ] || terminal_fail "the closing terminal did not end in 30 s"
  if timeout 1 /usr/bin/python3 "$E2E_HERE/widget_tree.py" find --text "已断线" --contains > /dev/null 2>&1; then
    toast=yes
  fi
  sleep 0.05
done
took=$(($(cat "$WORK/ended") - clicked))
wait "$first" || terminal_fail "the close sequence ended with $?, not 0"
echo "the closing terminal ended $took ms after 确定"
[ -z "$toast" ] || terminal_fail "the close announced 已断线"
[ $took -le 5000 ] || terminal_fail "the closing terminal took $took ms"
TERMINAL=$second
terminal_wait 15 terminal_has CLoginDialog || terminal_fail "the start right after the close shows no login dialog in 15 s"
terminal_shot second_start
echo "the start 0.1 s after 确定 shows its login dialog"

layout="$DATA/appData/users/Config.xml"
[ -s "$layout" ] && [ "$layout" -nt "$WORK/start" ] || terminal_fail "the close wrote no $layout"
[ -z "$(find "$WORK/app" -newer "$WORK/start" -type f)" ] || terminal_fail "files beside the executable were written"
open=$(find "$DATA" \( -type d ! -perm 0700 \) -o \( -type f ! -perm 0600 \) -print)
[ -z "$open" ] || terminal_fail "not the user's alone: $open"
echo "every folder of the data folder is 0700 and every file 0600; nothing beside the executable was written"
