#!/usr/bin/env bash
# The MT5 web panel in the real terminal. The installation's layout (appData/users/Config.xml
# beside the executable, the shipped layout with the main group on trade type 5) opens the main
# window on the MT5 login mask: the fixture user's MT5 trade password typed into its forex form and
# 登录 make the trade stand-in decode the /mt5 LOGIN_REQ, and the window turns to trade type 4,
# whose "mt5Trade" panel shows the shipped MT5 page from the profiles folder (copied there from
# mt5/index.html beside the executable), told the black theme: its title is painted in that
# theme's blue. The screenshot shows the page.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_mt5_web.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

FIXTURES="$HERE/../peers/fixtures/trade_accounts.json"
TRADE_PASSWORD=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["password"])' "$FIXTURES")
PROFILES="$HOME/.local/share/Norva Holdings Group/NorvaPylon/profiles"
# The title's colour under THEME_BLACK (assets/mt5/index.html).
TITLE_BLUE="#3D8BFD"

trade_cmds() { grep "^trade cmd /mt5 " "$WORK/reports.txt" | grep "\"$1\"" || true; }
has_trade_cmd() { [ -n "$(trade_cmds "$1")" ]; }
# panel_rect: "x y w h" of the visible MT5 web panel.
panel_rect() { tree find --class CMt5Panel | awk 'NR == 1 {print $1, $2, $3, $4}'; }
# blue_pixels: how many pixels of the panel in a fresh screenshot have the title's colour.
blue_pixels() {
  local x y w h
  read -r x y w h < <(panel_rect) || { echo 0; return; }
  import -window root "$WORK/probe.png" 2> /dev/null || { echo 0; return; }
  convert "$WORK/probe.png" -crop "${w}x${h}+${x}+${y}" +repage -fill black +opaque "$TITLE_BLUE" \
    -fill white -opaque "$TITLE_BLUE" -format "%[fx:round(mean*w*h)]" info: 2> /dev/null || echo 0
}
page_painted() { [ "$(blue_pixels)" -gt 100 ]; }

terminal_start
# The layout is read after the login: the installation's file is in place before it.
mkdir -p "$WORK/app/appData/users"
/usr/bin/python3 - "$WORK/app/config/clientConfig.xml" "$WORK/app/appData/users/Config.xml" << 'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
moved = re.sub(r'(<PanelGroup panelgroup_id="0") trade_type="1"', r'\1 trade_type="5"', text)
assert moved.count('trade_type="5" last_trade_type') == 2, "no main group to move"
open(sys.argv[2], "w", encoding="utf-8").write(moved)
PY
terminal_login
tree wait 30 --class CMaskPanel > /dev/null || { terminal_shot mask; terminal_fail "no MT5 login mask after the login"; }
tree wait 30 --class CTradeAccountLoginWidget --within CMaskPanel > /dev/null ||
  { terminal_shot mask; terminal_fail "no forex login form on the mask"; }
[ -z "$(tree find --class CMt5Panel 2> /dev/null)" ] || terminal_fail "the web panel shows before the MT5 login"
sleep 0.5
terminal_shot mt5_mask
terminal_click --class CLineEdit --within CMaskPanel
xdotool type --delay 40 "$TRADE_PASSWORD"
terminal_click --class QAbstractButton --text "登录" --within CMaskPanel
xdotool mousemove 1919 1079
terminal_wait 30 has_trade_cmd LOGIN_REQ || { terminal_shot login; terminal_fail "the trade stand-in decoded no MT5 LOGIN_REQ"; }
[[ $(trade_cmds LOGIN_REQ | head -n 1) == *'M3001'* ]] || terminal_fail "the MT5 login was not M3001's"

# Trade type 4: the web panel with the shipped page.
tree wait 30 --class CMt5Panel > /dev/null || { terminal_shot web; terminal_fail "no MT5 web panel after the login"; }
echo "the MT5 web panel at $(panel_rect)"
terminal_wait 30 test -s "$PROFILES/index.html" || terminal_fail "no index.html in the profiles folder"
cmp -s "$PROFILES/index.html" "$WORK/app/mt5/index.html" || terminal_fail "the profiles page is not the shipped one"
[ -s "$PROFILES/qwebchannel.js" ] || terminal_fail "no qwebchannel.js beside the page"
terminal_wait 40 page_painted || { terminal_shot web; terminal_fail "the page's title is not painted in the black theme's blue ($(blue_pixels) px)"; }
echo "the page's title: $(blue_pixels) px of $TITLE_BLUE in the panel"
terminal_wait 20 bash -c "grep -rqs ' m_strCurTradeNum:M3001' \"$TERMINAL_LOG_DIR\"" ||
  terminal_fail "the panel's refresh did not note M3001"
sleep 0.5
terminal_shot mt5_web

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
# The page files copied for it are the user's alone, and its page went before its profile.
terminal_check_quiet
echo "the MT5 login on the mask turned the window to the MT5 web panel, which shows the shipped page"
