#!/usr/bin/env bash
# The real terminal's news page against the local stack: after the login through the dialog the
# page channel listens; the side bar's 资讯 shows the "news" panel, whose page (the file stand-in's
# news page) connects to the channel, gets its app info and quote access and asks for the
# offering document PDF, which the web popup downloads and shows in its PDF view. The log holds neither
# token; the close sequence ends with 0.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_news.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

terminal_start
terminal_login
port=$(terminal_channel_port) || terminal_fail "the page channel did not open after the login"

terminal_click --class QAbstractButton --text "资讯"
# The panel is captioned with its own title.
caption() { tree find --class CNewsInfoWidget | head -n 1 | cut -d' ' -f7-; }
terminal_wait 30 bash -c "[ \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --class CNewsInfoWidget | head -n 1 | cut -d' ' -f7-)\" = 资讯 ]" ||
  { terminal_shot news_caption; terminal_fail "the news panel is captioned \"$(caption)\", not 资讯"; }
! tree find --text "未定义" > /dev/null 2>&1 || { terminal_shot news_caption; terminal_fail "a caption reads 未定义"; }
terminal_wait 60 grep -q '^files report appinfo ' "$WORK/reports.txt" ||
  { terminal_shot news; terminal_fail "the news page got no app info over the channel"; }
grep -q "^files get /news_info" "$WORK/reports.txt" || terminal_fail "the news page was not fetched"
info=$(grep -m1 '^files report appinfo ' "$WORK/reports.txt" | sed 's/^files report appinfo //')
expected='{"appTheme":"dark","appVersion":"2.7.14","callback":"newsAppInfo","channel":"bu dong a","deviceId":"'
[ "${info#"$expected"}" != "$info" ] || terminal_fail "the app info the page got: $info"
terminal_wait 60 grep -q '^files get /pdf/offering_document.pdf' "$WORK/reports.txt" || terminal_fail "the PDF was not fetched"
terminal_wait 60 terminal_has CPdfWidget || { terminal_shot news; terminal_fail "no PDF view"; }
sleep 2
terminal_shot pdf
read -r _ _ w h _ < <(tree find --class CPdfWidget) || terminal_fail "no PDF view in the widget tree"
echo "PDF view ${w}x${h}, page channel on ${port}"
[ "$w" -eq 948 ] && [ "$h" -eq 900 ] || terminal_fail "the PDF view is ${w}x${h}, not 948x900"
[ -s "$HOME/.local/share/Norva Holdings Group/NorvaPylon/download/offering_document.pdf" ] || terminal_fail "no downloaded PDF"

# The page's quote access carries both tokens; the log carries neither.
access=$(grep -m1 '^files report access ' "$WORK/reports.txt" | sed 's/^files report access //')
tokens=$(echo "$access" | /usr/bin/python3 -c 'import json,sys; a=json.load(sys.stdin); print(a["quotation_token"]); print(a["phone_token"])') ||
  terminal_fail "the page's quote access is not the expected object: $access"
while read -r token; do
  [ -n "$token" ] || terminal_fail "an empty token in the quote access: $access"
  ! grep -rqF "$token" "$TERMINAL_LOG_DIR" || terminal_fail "the log holds a token value"
done <<< "$tokens"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the news page reached the channel, its PDF showed in the popup's view, no token in the log"
