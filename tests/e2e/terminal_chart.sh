#!/usr/bin/env bash
# The chart panel of the trade view in the real terminal against the local stack: "00700" typed into
# the tool bar's code box and Return bring the trade view, whose first chart page draws 00700's
# candles from the quote stand-in's K-lines (a screenshot with candle pixels in the pushed rise and
# fall colours inside the page); the futures spread 恒指跨期 (HSIA and the month after next) chosen
# after it draws its own candles under its own code, from the K-lines the stand-in was asked for
# it; from this month's HSI contract's chart, with every K-line answer garbled (cut, then no
# carrier at all), a stock chosen in the tool bar's search box (00005, then 00883) goes to it without
# its candles and says 加载失败 well before the page's own 30 s wait, and the next stock draws once
# the answers are whole; 00388's 日K clicked with the answers cut and late leaves its 1分 candles at
# once, says 加载中… and then 加载失败, and 周K
# draws once they are whole, each week dated by its Monday, the page's newest days and weeks the
# world's of the moment (the day before and the one before that the quote's prices, each week its
# days'); the layout button and "四图组合" show four chart pages; the side bar
# on 行情 for more than 10 s leaves no web view in the widget tree, and 交易 loads them again;
# "一图组合" leaves index0 alone 10 s later. With "faked" the terminal and the stand-ins run on one
# faketime clock at the next Saturday 10:30 in Beijing, every market closed, and the charts draw
# as a trader's do.
#   terminal_chart.sh <bin folder> [faked]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# Its clock: pinned, at the default moment, or with "faked" at a Saturday 10:30 in Beijing.
if [ "${2:-}" = faked ]; then
  TERMINAL_CLOCK="Sat 10:30"
fi
source "$HERE/terminal_env.sh" "$@"
check() { /usr/bin/python3 "$HERE/check_tv_terminal.py" "$@"; }
views() { tree find --hidden --class QWebEngineView 2> /dev/null | awk '{print $6}' | grep -c '^index[0-3]$' || true; }

# The pages answer through the web engine's debugging port (page_eval.js).
DEVTOOLS=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:$DEVTOOLS
page() { node "$HERE/page_eval.js" "$DEVTOOLS" /index0.html "$1"; }

# The tool bar's search box (not a ticket's code box): CODE typed and Return.
search_box() {
  terminal_click --class QLineEdit --text "代码/拼音首字母/名称" --window "Norva Pylon"
  xdotool type --delay 60 "$1"
  sleep 1.5
  xdotool key Return
  CHOSEN_AT=$EPOCHREALTIME
}
# garble MODE [DELAY_MS]: every K-line answer of both quote stand-ins from now on.
garble() {
  local side
  for side in quote-sub quote-history; do
    terminal_send "$side" "{\"cmd\":\"script\",\"type\":11,\"mode\":\"$1\",\"delayMs\":${2:-0}}"
  done
}
# What the first chart page shows: its status line, its title, its last history answer, the
# candle pixels on its canvas and the page's own period buttons.
CHART_STATE='(() => { const c = document.getElementById("chart");
  const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data; let n = 0;
  for (let i = 0; i < d.length; i += 4) {
    if ((d[i] === 240 && d[i + 1] === 72 && d[i + 2] === 72) || (d[i] === 44 && d[i + 1] === 190 && d[i + 2] === 104)) n += 1; }
  return { status: document.getElementById("status").textContent,
    title: (document.querySelector("#bar .title") || {}).textContent, candles: n,
    on: (document.querySelector("#bar button.on") || {}).textContent,
    history: window.__log.filter((e) => e.fetch === "history").slice(-1)[0] || null }; })()'
chart_state() { page "$CHART_STATE" 2> /dev/null || true; }
# The first chart page's place on the screen (cx cy cw ch): the trade view of a future and of a
# stock each lay it out.
chart_box() { read -r cx cy cw ch _ < <(tree find --class QWebEngineView --object index0) || terminal_fail "no chart page index0"; }
# chart_drawn NAME SYMBOL [SECONDS]: the page titled SYMBOL draws its candles within SECONDS (30)
# (screenshot NAME).
chart_drawn() {
  local n state
  for n in $(seq 1 "${3:-30}"); do
    sleep 1
    state=$(chart_state)
    if grep -q "\"title\":\"$2\"" <<< "$state" && ! grep -q '"candles":0,' <<< "$state"; then
      chart_box
      xdotool mousemove 1919 1079
      terminal_shot "$1"
      check candles "$WORK/$1.png" "$cx" "$cy" "$cw" "$ch" 30 > /dev/null && return 0
    fi
  done
  echo "chart page: $state"
  return 1
}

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
# The page asks for its history, the terminal the stand-in for the bars, and the page draws them:
# on its own canvas, not only the bid and ask box floating over it in the same colours.
chart_drawn chart "SEHK|00700" 60 || terminal_fail "the first chart page drew no candles of 00700"
grep '"typeName":"QUERY_KLINE_REQ"' "$WORK/reports.txt" | grep -q '"code":"00700"' ||
  terminal_fail "the quote stand-in was asked for no K-lines of 00700"
# The page subscribes its bars once it has drawn the history.
subscribed_periods() {
  { grep '"typeName":"SUBSCRIBE_KLINE_REQ"' "$WORK/reports.txt" || true; } | { grep '"code":"00700"' || true; } |
    sed 's/.*"peroidType":"\([A-Z_]*\)".*/\1/' | sort -u | tr '\n' ' '
}
seven_periods() { [ "$(subscribed_periods)" = "DAY FIFTEEN_MIN FIVE_MIN HOUR MINUTE THIRTY_MIN WEEK " ]; }
terminal_wait 20 seven_periods || true
periods=$(subscribed_periods)
echo "K-line periods of 00700 subscribed: $periods"
[ "$periods" = "DAY FIFTEEN_MIN FIVE_MIN HOUR MINUTE THIRTY_MIN WEEK " ] || terminal_fail "the seven periods of 00700 were not subscribed: $periods"

# A futures spread is charted as any contract: titled by its own code, its own minute K-lines
# asked at the stand-in, its candles drawn (not the stock's before it).
SPREAD_CODE=$(node -e 'const w = require(process.argv[1]);
process.stdout.write(w.datedFutures(w.hkToday()).find((i) => i.exchange === "HKFE" && /^HSIA\d{4}$/.test(i.code)).code)' \
  "$HERE/../peers/fixture_world.js")
spread_asked() { grep '"typeName":"QUERY_KLINE_REQ"' "$WORK/reports.txt" | grep "\"code\":\"$SPREAD_CODE\"" | grep -q '"peroidType":"MINUTE"'; }
search_box "$SPREAD_CODE"
chart_drawn spread "HKFE|$SPREAD_CODE" || terminal_fail "the spread $SPREAD_CODE drew no candles of its own in the trade view's chart"
terminal_wait 10 spread_asked || terminal_fail "the quote stand-in was asked for no minute K-lines of the spread $SPREAD_CODE"
echo "the spread $SPREAD_CODE: $(chart_state)"
grep '"typeName":"QUERY_KLINE_REQ"' "$WORK/reports.txt" | grep "\"code\":\"$SPREAD_CODE\"" | tail -n 1

# Below the bid and ask box that floats over the chart in the same colours.
no_candles_below_pad() {
  local oy oh below
  chart_box
  read -r _ oy _ oh _ < <(tree find --class CCustomSellOrBuyWidget) || { oy=$cy; oh=0; }
  below=$((oy + oh > cy ? oy + oh : cy))
  ! check candles "$WORK/$1.png" "$cx" "$below" "$cw" $((cy + ch - below)) 10
}

# From a future's chart, the quote stand-ins garbling every K-line answer (cut short so that it
# no longer decodes, or bytes that are no carrier at all), a stock chosen in the tool bar's search
# box: the chart goes to it at once, shows none of the contract's candles and says 加载失败 well before
# the page's own 30 s wait; the answers whole again, the next stock chosen draws its candles.
# Each round's stocks are new to the terminal: no bar of theirs is stored yet.
for round in "cut 00005 00388" "garbage 00883 00941"; do
  read -r mode failing next <<< "$round"
  search_box "$HSI_MONTH_CODE"
  chart_drawn "future_$mode" "HKFE|$HSI_MONTH_CODE" || terminal_fail "$HSI_MONTH_CODE drew no candles in the trade view's chart"
  garble "$mode"
  search_box "$failing"
  told=
  for n in $(seq 1 40); do
    sleep 0.5
    state=$(chart_state)
    if grep -q '"status":"加载失败"' <<< "$state" && grep -q "\"symbol\":\"SEHK|$failing\"" <<< "$state"; then
      told=$(/usr/bin/python3 -c "print(round($EPOCHREALTIME - $CHOSEN_AT, 1))")
      break
    fi
  done
  xdotool mousemove 1919 1079
  terminal_shot "failed_$mode"
  echo "chart page after $failing ($mode): $state"
  [ -n "$told" ] || terminal_fail "the chart of $failing does not tell within 20 s that its K-lines ($mode) could not load: $state"
  echo "$failing ($mode) told 加载失败 ${told} s after its choice"
  /usr/bin/python3 -c "import sys; sys.exit(0 if $told < 12 else 1)" ||
    terminal_fail "the chart of $failing told its failed load ($mode) only after ${told} s, near the page's own 30 s wait"
  grep -q "\"title\":\"SEHK|$failing\"" <<< "$state" && grep -q '"candles":0,' <<< "$state" ||
    terminal_fail "the chart of $failing is not titled $failing or still shows candles after its K-lines ($mode) could not load: $state"
  no_candles_below_pad "failed_$mode" || terminal_fail "the screenshot of $failing ($mode) still shows candles"
  garble answer
  search_box "$next"
  chart_drawn "again_$mode" "SEHK|$next" || terminal_fail "$next drew no candles once the K-line answers ($mode before) were whole again"
done

# A period change whose load fails: 00388 at 1分, the answers cut and 4 s late, 日K clicked on the
# page: the 1分 candles leave at once under the 日K label while it loads, and 加载失败 follows when
# the cut answer comes; whole again, 周K draws.
period_button() {
  local at
  chart_box
  at=$(page "(() => { const r = document.querySelector('#bar button[data-resolution=\"$1\"]').getBoundingClientRect();
    return Math.round(r.x + r.width / 2) + ' ' + Math.round(r.y + r.height / 2); })()" | tr -d '"')
  xdotool mousemove $((cx + ${at% *})) $((cy + ${at#* }))
  sleep 0.2
  xdotool click 1
}
search_box 00388
period_button 1
chart_drawn minute "SEHK|00388" || terminal_fail "00388 drew no 1分 candles"
garble cut 4000
period_button 1D
sleep 0.5
state=$(chart_state)
terminal_shot period_at_once
echo "chart page at once after 日K: $state"
grep -q '"status":"加载中…"' <<< "$state" && grep -q '"on":"日K"' <<< "$state" && grep -q '"candles":0,' <<< "$state" ||
  terminal_fail "the 1分 candles of 00388 still stand under 日K while its load runs: $state"
no_candles_below_pad period_at_once || terminal_fail "the screenshot right after 日K still shows candles"
terminal_wait 15 eval 'chart_state | grep -q "\"status\":\"加载失败\""' || terminal_fail "日K of 00388 does not say 加载失败: $(chart_state)"
terminal_shot period_failed
no_candles_below_pad period_failed || terminal_fail "the screenshot of 00388's failed 日K still shows candles"
garble answer
period_button 1W
chart_drawn week "SEHK|00388" || terminal_fail "00388 drew no 周K candles once the answers were whole again"
# The terminal's datafeed dates each week as the chart reads it: its Monday (00:00 UTC, the page
# reading that date in Beijing), the newest this week's, as the stand-in keys the weeks.
weeks=$(page "(async () => { const f = new URLSearchParams(location.hash.slice(1)); const to = Math.floor(Date.now() / 1000);
  const answer = await (await fetch(f.get('http') + '/' + f.get('token') + '/api/index0/history?symbol=SEHK%7C00388&resolution=1W&from='
    + (to - 604800 * 30) + '&to=' + to, { cache: 'no-store' })).json();
  return answer.t.map((t) => new Date(t * 1000).toISOString().slice(0, 10) + '/' + new Date(t * 1000).getUTCDay()).join(' '); })()" | tr -d '"')
echo "周K: $(wc -w <<< "$weeks") weeks, the newest $(tr ' ' '\n' <<< "$weeks" | tail -n 3 | tr '\n' ' ')"
monday=$(TZ=Asia/Shanghai date -d "$(TZ=Asia/Shanghai date +%F) -$(( $(TZ=Asia/Shanghai date +%u) - 1 )) days" +%F)
[ -n "$weeks" ] && ! tr ' ' '\n' <<< "$weeks" | grep -qv '/1$' && [ "${weeks##* }" = "$monday/1" ] ||
  terminal_fail "the 周K bars are not dated by their Mondays, the newest $monday: $weeks"
# The page's days and weeks are the world's of the moment: the day before and the one before that
# the prices the quote showed, older days the walk, each week its days' with their volume.
for res in "1D 86400" "1W 604800"; do
  read -r resolution seconds <<< "$res"
  page "(async () => { const f = new URLSearchParams(location.hash.slice(1)); const to = Math.floor(Date.now() / 1000);
    return await (await fetch(f.get('http') + '/' + f.get('token') + '/api/index0/history?symbol=SEHK%7C00388&resolution=$resolution&from='
      + (to - $seconds * 40) + '&to=' + to, { cache: 'no-store' })).json(); })()" > "$WORK/history_$resolution.json" ||
    terminal_fail "no $resolution history of 00388 from the page"
done
node "$HERE/check_world_bars.js" 00388 "$WORK/history_1D.json" "$WORK/history_1W.json" ||
  terminal_fail "00388's 日K and 周K are not the world's"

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
echo "00700 drew its candles in the trade view's chart, 00005 (cut) and 00883 (no carrier) chosen from $HSI_MONTH_CODE's chart told 加载失败 without $HSI_MONTH_CODE's candles within seconds and the next stocks drew, 00388's failed 日K left its 1分 candles at once, four charts from the chooser, no view 13 s after 行情, all back on 交易, index0 alone 13 s after 一图组合"
