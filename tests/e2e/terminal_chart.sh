#!/usr/bin/env bash
# The chart panel of the trade view in the real terminal against the local stack: "00700" typed into
# the tool bar's code box and Return bring the trade view, whose first chart page draws 00700's
# candles from the quote stand-in's K-lines (a screenshot with candle pixels in the pushed rise and
# fall colours inside the page); the layout button and "四图组合" show four chart pages; the side bar
# on 行情 for more than 10 s leaves no web view in the widget tree, and 交易 loads them again;
# "一图组合" leaves index0 alone 10 s later.
#   terminal_chart.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"
check() { /usr/bin/python3 "$HERE/check_tv_terminal.py" "$@"; }
views() { tree find --hidden --class QWebEngineView 2> /dev/null | awk '{print $6}' | grep -c '^index[0-3]$' || true; }

# The pages answer through the web engine's debugging port (page_eval.js).
DEVTOOLS=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:$DEVTOOLS
page() { node "$HERE/page_eval.js" "$DEVTOOLS" /index0.html "$1"; }

terminal_start
terminal_login
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 00700
sleep 1.5
xdotool key Return
tree wait 60 --class QWebEngineView --object index0 > /dev/null ||
  { terminal_shot no_chart; terminal_fail "the trade view shows no chart page index0"; }
read -r cx cy cw ch _ < <(tree find --class QWebEngineView --object index0)
echo "chart page index0 at $cx,$cy ${cw}x$ch"
# The page asks for its history, the terminal the stand-in for the bars, and the page draws them.
drawn=
for n in $(seq 1 30); do
  sleep 2
  xdotool mousemove 1919 1079
  terminal_shot chart
  if check candles "$WORK/chart.png" "$cx" "$cy" "$cw" "$ch" 30; then drawn=1; break; fi
done
[ -n "$drawn" ] || terminal_fail "the first chart page drew no candles of 00700"
grep '"typeName":"QUERY_KLINE_REQ"' "$WORK/reports.txt" | grep -q '"code":"00700"' ||
  terminal_fail "the quote stand-in was asked for no K-lines of 00700"
periods=$(grep '"typeName":"SUBSCRIBE_KLINE_REQ"' "$WORK/reports.txt" | grep '"code":"00700"' |
  sed 's/.*"peroidType":"\([A-Z_]*\)".*/\1/' | sort -u | tr '\n' ' ')
echo "K-line periods of 00700 subscribed: $periods"
[ "$periods" = "DAY FIFTEEN_MIN FIVE_MIN HOUR MINUTE THIRTY_MIN WEEK " ] || terminal_fail "the seven periods of 00700 were not subscribed: $periods"

# The quote stand-ins garble every K-line answer (cut short, no longer decoding), and 00005 typed
# into the code box: the chart of 00005 tells that its bars could not load and shows no bar of
# 00700's; the answers whole again, 00700 draws its candles once more.
garble() {
  local side
  for side in quote-sub quote-history; do
    terminal_send "$side" "{\"cmd\":\"script\",\"type\":11,\"mode\":\"$1\"}"
  done
}
garble cut
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 00005
sleep 1.5
xdotool key Return
told=
for n in $(seq 1 30); do
  sleep 2
  state=$(page '({ status: document.getElementById("status").textContent,
    history: window.__log.filter((e) => e.fetch === "history").slice(-1)[0] || null })' || true)
  echo "chart page after 00005: $state"
  if grep -q '"status":"加载失败"' <<< "$state" && grep -q '"symbol":"SEHK|00005"' <<< "$state"; then told=1; break; fi
done
xdotool mousemove 1919 1079
terminal_shot chart_failed
[ -n "$told" ] || terminal_fail "the chart of 00005 does not tell that its bars could not load: $state"
read -r cx cy cw ch _ < <(tree find --class QWebEngineView --object index0)
# Below the bid and ask box that floats over the chart in the same colours.
read -r _ oy _ oh _ < <(tree find --class CCustomSellOrBuyWidget) || { oy=$cy; oh=0; }
below=$((oy + oh > cy ? oy + oh : cy))
if check candles "$WORK/chart_failed.png" "$cx" "$below" "$cw" $((cy + ch - below)) 10; then
  terminal_fail "the chart of 00005 still shows candles after its K-lines could not load"
fi
garble answer
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 00700
sleep 1.5
xdotool key Return
drawn=
for n in $(seq 1 30); do
  sleep 2
  xdotool mousemove 1919 1079
  terminal_shot chart_again
  if check candles "$WORK/chart_again.png" "$cx" "$cy" "$cw" "$ch" 30; then drawn=1; break; fi
done
[ -n "$drawn" ] || terminal_fail "00700 drew no candles once the K-line answers were whole again"

# Four charts from the layout chooser.
terminal_click --object xub_tv_button_110
tree wait 20 --object xub_tv_layout_selector > /dev/null || { terminal_shot chooser; terminal_fail "no layout chooser"; }
terminal_shot chooser
terminal_click --text "四图组合"
for page in index1 index2 index3; do
  tree wait 60 --class QWebEngineView --object $page > /dev/null ||
    { terminal_shot four; terminal_fail "no chart page $page in the four-chart layout"; }
done
drawn=
for n in $(seq 1 30); do
  sleep 2
  xdotool mousemove 1919 1079
  terminal_shot four
  all=1
  for page in index0 index1 index2 index3; do
    read -r x y w h _ < <(tree find --class QWebEngineView --object $page)
    check candles "$WORK/four.png" "$x" "$y" "$w" "$h" 10 > /dev/null || all=
  done
  if [ -n "$all" ]; then drawn=1; break; fi
done
[ -n "$drawn" ] || terminal_fail "not every one of the four chart pages drew candles"
echo "four chart pages: $(views) web views"

# Away from the trade view for more than 10 s: the views go; back again, they come back.
terminal_click --class QAbstractButton --text "行情"
sleep 13
left=$(views)
echo "web views 13 s after 行情: $left"
[ "$left" = 0 ] || { tree find --hidden --class QWebEngineView; terminal_fail "$left chart web views left 13 s after 行情"; }
terminal_click --class QAbstractButton --text "交易"
tree wait 60 --class QWebEngineView --object index0 > /dev/null || terminal_fail "交易 brought no chart page back"
for page in index1 index2 index3; do
  tree wait 60 --class QWebEngineView --object $page > /dev/null || terminal_fail "交易 did not bring $page back"
done
terminal_shot back

# Back to one chart: 10 s later the other three views are gone.
terminal_click --object xub_tv_button_110
tree wait 20 --object xub_tv_layout_selector > /dev/null || terminal_fail "no layout chooser the second time"
terminal_click --text "一图组合"
sleep 13
left=$(views)
echo "web views 13 s after 一图组合: $left"
[ "$left" = 1 ] || { tree find --hidden --class QWebEngineView; terminal_fail "$left chart web views 13 s after 一图组合"; }
tree find --class QWebEngineView --object index0 > /dev/null || terminal_fail "the one chart left is not index0"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "00700 drew its candles in the trade view's chart, four charts from the chooser, no view 13 s after 行情, all back on 交易, index0 alone 13 s after 一图组合"
