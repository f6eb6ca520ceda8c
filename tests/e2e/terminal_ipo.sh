#!/usr/bin/env bash
# The Hong Kong IPO page in the real terminal: 行情 → 港股 → IPO makes the page's web view and loads
# the files stand-in's IPO page with the page channel's port and "lang=zh-hans"; the page asks for
# the securities account, and with none logged in the trade-account login (form 999) lies over the
# view. Leaving for 全部港股 and coming back within 10 s loads nothing; after 11 s away the view is
# gone and IPO again loads the page once more. The trade password typed into the form logs S2001
# in and the page gets its number; the page of the new view gets it without a login.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_ipo.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
page_loads() { grep -c '^files ipo get ' "$WORK/reports.txt" || true; }
has_view() { tree find --hidden --object ipo_web_view > /dev/null 2>&1; }

terminal_start
terminal_login
port=$(terminal_channel_port) || terminal_fail "the page channel did not open after the login"

terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
click_tab quote_market_row quote_tab_2000
[ "$(page_loads)" -eq 0 ] || terminal_fail "the IPO page loaded before its category was chosen"
click_tab quote_category_row_2000 quote_tab_2008
tree find --class CHKStocksIpo --object quote_page_2008 > /dev/null || terminal_fail "no CHKStocksIpo in category 2008"

terminal_wait 60 grep -q "^files ipo get ?port=$port&lang=zh-hans$" "$WORK/reports.txt" ||
  { terminal_shot ipo; grep '^files ipo' "$WORK/reports.txt" || true; terminal_fail "the IPO page was not loaded with port $port and zh-hans"; }
terminal_wait 60 grep -q '^files report ipo asked' "$WORK/reports.txt" ||
  { terminal_shot ipo; terminal_fail "the IPO page did not reach the channel"; }
terminal_wait 30 tree find --object ipo_login_form > /dev/null ||
  { terminal_shot ipo; terminal_fail "no login form over the IPO page"; }
read -r _ _ fw fh _ < <(tree find --object ipo_login_form)
read -r _ _ mw mh _ < <(tree find --object ipo_mask_page) || terminal_fail "no mask over the IPO view"
echo "login form ${fw}x${fh} on a mask of ${mw}x${mh}"
! grep -q '^files report ipo account ' "$WORK/reports.txt" || terminal_fail "the page got an account without a login"
sleep 1
terminal_shot ipo_login

# Away and back within 10 s: the same view, no request.
click_tab quote_category_row_2000 quote_tab_2003
sleep 3
click_tab quote_category_row_2000 quote_tab_2008
sleep 2
[ "$(page_loads)" -eq 1 ] || terminal_fail "coming back within 10 s loaded the page again"

# The trade password typed into the form logs S2001 in at the gateway: the mask goes and the page
# gets the account it asked for.
PASSWORD=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["password"])' \
  "$HERE/../peers/fixtures/trade_accounts.json")
terminal_click --object ipo_login_password
xdotool type --delay 40 "$PASSWORD"
sleep 0.2
xdotool key Return
terminal_wait 60 grep -q '^files report ipo account .*"trade_account":"S2001"' "$WORK/reports.txt" ||
  { terminal_shot ipo_login_sent; terminal_fail "the page did not get S2001 after the login"; }
terminal_wait 20 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --object ipo_login_form > /dev/null 2>&1" ||
  terminal_fail "the login form is still over the page after the login"
grep -m1 '^files report ipo account ' "$WORK/reports.txt"
sleep 1
terminal_shot ipo_logged_in

# 11 s away: the view is released, and IPO again loads the page once.
click_tab quote_category_row_2000 quote_tab_2003
sleep 11
! has_view || { terminal_shot ipo_away; terminal_fail "the IPO view is still there 11 s after leaving"; }
tree find --hidden --class CHKStocksIpo --object quote_page_2008 > /dev/null || terminal_fail "the IPO page itself went"
click_tab quote_category_row_2000 quote_tab_2008
terminal_wait 60 bash -c "[ \$(grep -c '^files ipo get ' '$WORK/reports.txt') -ge 2 ]" ||
  terminal_fail "IPO after 11 s away made no new request"
has_view || terminal_fail "no new IPO view"
sleep 3
[ "$(page_loads)" -eq 2 ] || terminal_fail "IPO after 11 s away made $(page_loads) requests in all, not 2"
# The new page asks again and, the account logged in, is answered at once.
terminal_wait 60 bash -c "[ \$(grep -c '^files report ipo account ' '$WORK/reports.txt') -ge 2 ]" ||
  terminal_fail "the new page got no account"
! tree find --object ipo_login_form > /dev/null 2>&1 || terminal_fail "a login form over the new page"
terminal_shot ipo_again

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the IPO page loaded with port $port and zh-hans, the login lay over it and answered it with S2001, its view went 11 s after leaving and came back with one request"
