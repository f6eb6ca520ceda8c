#!/usr/bin/env bash
# The broker's web pages and documents when they fail, in the real terminal against the local
# stack, the web stand-in (the stack's "files") steered by its controls:
# 1. 行情 → 港股 → IPO with no securities account logged in: the trade login form over the page
#    shows its close button; × takes it away, and on the page's next ask Escape does too.
# 2. The web stand-in silent: IPO opened anew (after 11 s away) says "页面未能打开：超时" within
#    35 s with 重新打开, no English error page; answering again, IPO shown again asks anew and
#    its page shows (the page is fetched and asks for the account: the login form comes back).
# 3. The offering document withheld (404, a page): 资讯's page asks for it and the warning box
#    "文件打开失败，重新打开或稍后再试试哦~" lies over the main window; the page's link asks again:
#    a second request at the stand-in and a second box.
# 4. Silent again: 资讯 opened anew says the page could not be opened within 35 s; answering
#    again, 重新打开 shows the page (it reaches the channel again) and its document, now served, in
#    the PDF view, which moves on End, Home and PageDown at once.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_web_failures.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"

TIMED_OUT="页面未能打开：超时"
BOX_TEXT="文件打开失败，重新打开或稍后再试试哦~"
count() { grep -c "$1" "$WORK/reports.txt" || true; }
in_view() { tree find --within "$1" --object web_page_failure_text --text "$TIMED_OUT" > /dev/null 2>&1; }
login_form() { tree find --object ipo_login_form > /dev/null 2>&1; }
no_login_form() { ! login_form; }
# No page of the engine's own in English anywhere in the tree.
no_english_error() { ! tree find --text "This site can't be reached" --contains > /dev/null 2>&1; }
# x y w h of the first widget the options name.
rect_of() { tree find "$@" | head -n 1 | cut -d' ' -f1-4; }
# The first rectangle lies inside the second: "x y w h" "x y w h".
inside() {
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<< "$1"
  read -r bx by bw bh <<< "$2"
  [ "$ax" -ge "$bx" ] && [ "$ay" -ge "$by" ] && [ $((ax + aw)) -le $((bx + bw)) ] && [ $((ay + ah)) -le $((by + bh)) ]
}

terminal_start
terminal_login
port=$(terminal_channel_port) || terminal_fail "the page channel did not open after the login"

# 1. The IPO page's login form: × and Escape.
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2008
terminal_wait 60 grep -q '^files report ipo asked' "$WORK/reports.txt" ||
  { terminal_shot ipo; terminal_fail "the IPO page did not reach the channel"; }
terminal_wait 30 login_form || { terminal_shot ipo; terminal_fail "no login form over the IPO page"; }
tree wait 10 --object ipo_login_close > /dev/null || { terminal_shot ipo_form; terminal_fail "the login form over the IPO page has no close button"; }
inside "$(rect_of --object ipo_login_close)" "$(rect_of --object ipo_login_form)" || terminal_fail "the close button lies outside the form"
sleep 0.5
terminal_shot ipo_form_close_button
terminal_click --object ipo_login_close
terminal_wait 10 no_login_form || { terminal_shot ipo_closed; terminal_fail "× left the login form over the IPO page"; }
sleep 0.5
terminal_shot ipo_form_closed
echo "the IPO page's login form closed by its ×"

# Away 11 s: the view goes; back, the new page asks again and the form comes back: Escape.
click_tab quote_category_row_2000 quote_tab_2003
sleep 11
click_tab quote_category_row_2000 quote_tab_2008
terminal_wait 60 bash -c "[ \$(grep -c '^files report ipo asked' '$WORK/reports.txt') -ge 2 ]" ||
  { terminal_shot ipo_again; terminal_fail "the new IPO page did not ask again"; }
terminal_wait 30 login_form || { terminal_shot ipo_again; terminal_fail "no login form over the new IPO page"; }
sleep 0.5
xdotool key Escape
terminal_wait 10 no_login_form || { terminal_shot ipo_escape; terminal_fail "Escape left the login form over the IPO page"; }
echo "the IPO page's login form closed by Escape"

# 2. The web stand-in silent: IPO opened anew says so within 35 s.
loads=$(count '^files ipo get ')
terminal_send files '["silent"]'
terminal_wait 10 grep -q '^files done silent' "$WORK/reports.txt" || terminal_fail "the web stand-in took no silent"
click_tab quote_category_row_2000 quote_tab_2003
sleep 11
tree find --hidden --object ipo_web_view > /dev/null 2>&1 && terminal_fail "the IPO view is still there 11 s after leaving"
click_tab quote_category_row_2000 quote_tab_2008
asked_at=$SECONDS
terminal_wait 20 grep -q '^files held /self_hk_stock_ipo_url' "$WORK/reports.txt" || terminal_fail "the IPO page was not asked for"
terminal_wait 35 in_view ipo_web_view || { terminal_shot ipo_silent; terminal_fail "the IPO page did not say within 35 s that it could not be opened"; }
echo "the IPO page said \"$TIMED_OUT\" $((SECONDS - asked_at)) s after it was asked for"
tree find --within ipo_web_view --object web_page_retry --text "重新打开" > /dev/null || terminal_fail "no 重新打开 on the IPO page"
inside "$(rect_of --object web_page_failure --within ipo_web_view)" "$(rect_of --object ipo_web_view)" || terminal_fail "the failure lies outside the IPO view"
no_english_error || terminal_fail "an English error page"
sleep 0.5
terminal_shot ipo_silent

# Answering again: IPO shown again asks for the page anew, and it shows.
terminal_send files '["answer"]'
terminal_wait 10 grep -q '^files done answer' "$WORK/reports.txt" || terminal_fail "the web stand-in took no answer"
click_tab quote_category_row_2000 quote_tab_2003
sleep 2
click_tab quote_category_row_2000 quote_tab_2008
terminal_wait 60 bash -c "[ \$(grep -c '^files report ipo asked' '$WORK/reports.txt') -ge 3 ]" ||
  { terminal_shot ipo_answered; terminal_fail "the IPO page shown again did not come back"; }
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --object web_page_failure_text > /dev/null 2>&1" ||
  { terminal_shot ipo_answered; terminal_fail "the failure still covers the IPO page"; }
[ "$(count '^files ipo get ')" -gt "$loads" ] || terminal_fail "no new request of the IPO page"
terminal_wait 30 login_form || { terminal_shot ipo_answered; terminal_fail "no login form over the IPO page that came back"; }
sleep 0.5
terminal_shot ipo_answered
xdotool key Escape
terminal_wait 10 no_login_form || terminal_fail "Escape left the login form"

# 3. The offering document withheld: 资讯's page asks for it, the box lies over the main window.
terminal_send files '["withhold","offering_document.pdf"]'
terminal_wait 10 grep -q '^files done withhold' "$WORK/reports.txt" || terminal_fail "the web stand-in took no withhold"
terminal_click --class QAbstractButton --text "资讯"
terminal_wait 60 grep -q '^files get /pdf/offering_document.pdf' "$WORK/reports.txt" ||
  { terminal_shot news; terminal_fail "the news page did not ask for its document"; }
box_told() { tree find --class CMessageBox > /dev/null 2>&1 && tree find --text "$BOX_TEXT" > /dev/null 2>&1; }
terminal_wait 30 box_told || { terminal_shot pdf_missing; terminal_fail "no box \"$BOX_TEXT\" for the missing document"; }
box=$(rect_of --class CMessageBox)
main=$(rect_of --class CMainWindow)
echo "box $box on the main window $main"
inside "$box" "$main" || { terminal_shot pdf_missing; terminal_fail "the box ($box) does not lie over the main window ($main)"; }
# On the main window's middle (the dialog places it before its text settles its size).
read -r bx by bw bh <<< "$box"
read -r mx my mw mh <<< "$main"
off=$(( (bx + bw / 2 - mx - mw / 2) ** 2 + (by + bh / 2 - my - mh / 2) ** 2 ))
[ "$off" -le 3600 ] || { terminal_shot pdf_missing; terminal_fail "the box ($box) is not on the middle of the main window ($main)"; }
sleep 0.5
terminal_shot pdf_missing_box
terminal_click --class QAbstractButton --text "确定" --window "提示"
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CMessageBox > /dev/null 2>&1" || terminal_fail "the box stayed after 确定"

# The page's link asks for it again: a second request and a second box.
read -r lx ly lw lh < <(grep -m1 '^files report link ' "$WORK/reports.txt" | sed 's/^files report link //') ||
  terminal_fail "the news page did not tell its link's place"
read -r vx vy _ _ < <(tree find --object news_web_view) || terminal_fail "no news view"
xdotool mousemove $((vx + lx + lw / 2)) $((vy + ly + lh / 2))
sleep 0.2
xdotool click 1
terminal_wait 30 bash -c "[ \$(grep -c '^files get /pdf/offering_document.pdf' '$WORK/reports.txt') -ge 2 ]" ||
  { terminal_shot pdf_again; terminal_fail "the second ask made no second request"; }
terminal_wait 30 box_told || { terminal_shot pdf_again; terminal_fail "no second box for the missing document"; }
inside "$(rect_of --class CMessageBox)" "$(rect_of --class CMainWindow)" || terminal_fail "the second box does not lie over the main window"
sleep 0.5
terminal_shot pdf_missing_box_again
terminal_click --class QAbstractButton --text "确定" --window "提示"
sleep 1
[ "$(count '^files get /pdf/offering_document.pdf')" -eq 2 ] || terminal_fail "$(count '^files get /pdf/offering_document.pdf') requests of the document, not 2"
echo "the missing document asked twice: two requests, two boxes over the main window"

# 4. Silent again: 资讯 opened anew (after 11 s away) says so within 35 s; 重新打开 once it answers.
terminal_send files '["silent"]'
terminal_click --class QAbstractButton --text "行情"
sleep 11
tree find --hidden --object news_web_view > /dev/null 2>&1 && terminal_fail "the news view is still there 11 s after leaving"
appinfos=$(count '^files report appinfo ')
terminal_click --class QAbstractButton --text "资讯"
asked_at=$SECONDS
terminal_wait 20 grep -q '^files held /news_info' "$WORK/reports.txt" || terminal_fail "the news page was not asked for"
terminal_wait 35 in_view news_web_view || { terminal_shot news_silent; terminal_fail "资讯 did not say within 35 s that its page could not be opened"; }
echo "资讯 said \"$TIMED_OUT\" $((SECONDS - asked_at)) s after its page was asked for"
no_english_error || terminal_fail "an English error page"
sleep 0.5
terminal_shot news_silent
terminal_send files '["restore"]'
terminal_send files '["answer"]'
terminal_wait 10 bash -c "[ \$(grep -c '^files done answer' '$WORK/reports.txt') -ge 2 ]" || terminal_fail "the web stand-in took no answer"
terminal_click --object web_page_retry --within news_web_view
terminal_wait 60 bash -c "[ \$(grep -c '^files report appinfo ' '$WORK/reports.txt') -gt $appinfos ]" ||
  { terminal_shot news_answered; terminal_fail "the news page did not come back after 重新打开"; }
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --object web_page_failure_text > /dev/null 2>&1" ||
  { terminal_shot news_answered; terminal_fail "the failure still covers the news page"; }
# The page asks for its document, served again now: the PDF view shows it.
terminal_wait 60 terminal_has CPdfWidget || { terminal_shot news_answered; terminal_fail "no PDF view once the document is served"; }
sleep 1
terminal_shot news_answered
# The view takes its keys at once: End, Home and PageDown move its pages, no Tab first.
column_y() { tree find --class CPdfPageColumn | head -n 1 | cut -d' ' -f2; }
top=$(column_y) || terminal_fail "no page column in the PDF view"
xdotool key End
terminal_wait 10 bash -c "[ \$(/usr/bin/python3 '$HERE/widget_tree.py' find --class CPdfPageColumn | head -n 1 | cut -d' ' -f2) -lt $top ]" ||
  { terminal_shot pdf_end; terminal_fail "End did not move the PDF view"; }
sleep 0.5
terminal_shot pdf_end
xdotool key Home
terminal_wait 10 bash -c "[ \$(/usr/bin/python3 '$HERE/widget_tree.py' find --class CPdfPageColumn | head -n 1 | cut -d' ' -f2) -eq $top ]" ||
  terminal_fail "Home did not bring the PDF view back to its first page"
xdotool key Next
terminal_wait 10 bash -c "[ \$(/usr/bin/python3 '$HERE/widget_tree.py' find --class CPdfPageColumn | head -n 1 | cut -d' ' -f2) -lt $top ]" ||
  terminal_fail "PageDown did not move the PDF view"
echo "the PDF view moved on End, Home and PageDown at once"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the IPO page's form closed by × and Escape; IPO and 资讯 said their page could not be opened and showed it again; the missing document told its box twice over the main window"
