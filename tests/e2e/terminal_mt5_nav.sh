#!/usr/bin/env bash
# The MT5 screens reached from the shipped main window in the real terminal: the side bar's "MT5"
# button, while the fixture user's MT5 account is not logged in, opens the MT5 login mask (trade type
# 5) with its forex login form, the button checked; the fixture MT5 trade password and 登录 make the
# trade stand-in decode M3001's /mt5 LOGIN_REQ, and the window turns to the MT5 web panel (type 4).
# Back on 行情 and then "MT5" again, the logged-in account goes straight to the web panel. The
# screenshots show the mask and the web page.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_mt5_nav.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

FIXTURES="$HERE/../peers/fixtures/trade_accounts.json"
TRADE_PASSWORD=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["password"])' "$FIXTURES")

trade_cmds() { grep "^trade cmd /mt5 " "$WORK/reports.txt" | grep "\"$1\"" || true; }
has_trade_cmd() { [ -n "$(trade_cmds "$1")" ]; }
# side_checked TEXT: the side bar's button of that text is the checked one.
side_checked() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
tree = json.load(sys.stdin)
bars = widget_tree.find(tree, cls="CMainSideBar")
if not bars:
    sys.exit(1)
checked = [n.get("text") for n in widget_tree.walk({"windows": bars})
           if "QAbstractButton" in n["classes"] and n.get("visible") and n.get("checked")]
sys.exit(0 if checked == [sys.argv[2]] else 1)' "$HERE" "$1"
}
web_shown() { [ -n "$(tree find --class CMt5Panel 2> /dev/null)" ]; }
mask_shown() { [ -n "$(tree find --class CMaskPanel 2> /dev/null)" ]; }

terminal_start
terminal_login
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot main; terminal_fail "the shipped layout did not open on 行情"; }
mask_shown && terminal_fail "the MT5 login mask shows before MT5 was chosen"

# MT5 with the account not logged in: the login mask with the forex form.
terminal_click --class QAbstractButton --text "MT5"
tree wait 30 --class CTradeAccountLoginWidget --within CMaskPanel > /dev/null ||
  { terminal_shot mask; terminal_fail "the side bar's MT5 showed no forex login form on the MT5 mask"; }
web_shown && terminal_fail "the web panel shows before the MT5 login"
terminal_wait 10 side_checked "MT5" || terminal_fail "the mask left the side bar's MT5 unchecked"
has_trade_cmd LOGIN_REQ && terminal_fail "an MT5 login went out before 登录"
sleep 0.5
terminal_shot mt5_nav_mask

terminal_click --class CLineEdit --within CMaskPanel
xdotool type --delay 40 "$TRADE_PASSWORD"
terminal_click --class QAbstractButton --text "登录" --within CMaskPanel
xdotool mousemove 1919 1079
terminal_wait 30 has_trade_cmd LOGIN_REQ || { terminal_shot login; terminal_fail "the trade stand-in decoded no MT5 LOGIN_REQ"; }
[[ $(trade_cmds LOGIN_REQ | head -n 1) == *'M3001'* ]] || terminal_fail "the MT5 login was not M3001's"
terminal_wait 30 web_shown || { terminal_shot web; terminal_fail "no MT5 web panel after the login on the mask"; }
terminal_wait 10 side_checked "MT5" || terminal_fail "the web panel left the side bar's MT5 unchecked"
sleep 1
terminal_shot mt5_nav_web

# Away and back: logged in, MT5 goes straight to the web panel.
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || terminal_fail "行情 did not come back"
web_shown && terminal_fail "the web panel stayed on 行情"
# The gateway's answer marks the account logged in (the mask turned on the sent login).
terminal_wait 30 bash -c "grep -rqs ' MT5 LOGIN_RSP' \"$TERMINAL_LOG_DIR\"" || terminal_fail "the terminal logged no MT5 LOGIN_RSP"
sleep 2
terminal_click --class QAbstractButton --text "MT5"
terminal_wait 30 web_shown || { terminal_shot back; terminal_fail "MT5 with the account logged in did not show the web panel"; }
mask_shown && terminal_fail "the login mask came back with the account logged in"
logins=$(trade_cmds LOGIN_REQ | wc -l)
[ "$logins" -eq 1 ] || terminal_fail "$logins MT5 logins went out, not 1"
sleep 0.5
terminal_shot mt5_nav_back

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
terminal_check_quiet
echo "the side bar's MT5 opened the login mask, its login the web panel, and MT5 again the web panel"
