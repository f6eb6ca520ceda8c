#!/usr/bin/env bash
# The trade panel in the real terminal: after the login the side bar's "交易" shows the watch-list
# outline, the chart, the trading widget and the instrument page. With the futures account F1001
# chosen in the account bar, its unlock padlock lays the mask with the login form 2210 over the
# panel, centred; the fixture trade password logs it in at the OMS stand-in (the shipped
# is_connect_gts: the stand-in decodes LOGIN_REQ for F1001), the mask goes and the lock padlock
# shows. After a logout and the OMS stand-in stopped, the unlock padlock says the trade channel is
# down.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_trade_dock.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

FIXTURE_TRADE_PASSWORD='Pw#7788x'

# shown OBJECT_OR_CLASS...: each is a visible widget (by class when it starts with C, else object).
shown() {
  local name
  for name in "$@"; do
    if [[ $name == C* ]]; then
      tree find --class "$name" > /dev/null || return 1
    else
      tree find --object "$name" > /dev/null || return 1
    fi
  done
}

# geometry NAME: "x y w h" of the first visible widget of that class.
geometry() {
  tree find --class "$1" | head -n 1 | cut -d' ' -f1-4
}

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "交易"
tree wait 40 --class CPanelTrade > /dev/null || { terminal_shot trade; terminal_fail "no trade panel after 交易"; }
terminal_wait 40 shown CPanelQuoteOutline CChartPanel tradingWidget CReportPageObj trade_account_bar ||
  { terminal_shot trade; terminal_fail "the trade panel lacks its outline, chart, trading widget or page"; }
sleep 2
xdotool mousemove 1919 1079
terminal_shot trade_panel
read -r px py pw ph < <(geometry CPanelTrade)
read -r ox oy ow oh < <(geometry CPanelQuoteOutline)
read -r cx cy cw ch < <(geometry CChartPanel)
read -r tx ty tw th < <(tree find --object tradingWidget | head -n 1 | cut -d' ' -f1-4)
read -r rx ry rw rh < <(geometry CReportPageObj)
echo "panel $px,$py ${pw}x$ph; outline $ox ${ow}w; chart $cx,$cy ${cw}x$ch; trading $tx,$ty ${tw}x$th; page $rx ${rw}w"
[ "$ow" -eq 252 ] && [ "$rw" -eq 340 ] || terminal_fail "outline ${ow} px and page ${rw} px wide, not 252 and 340"
[ "$ox" -lt "$cx" ] && [ "$cx" -lt "$rx" ] && [ "$cy" -lt "$ty" ] || terminal_fail "not outline | chart over trading widget | page"

# The futures account: the selector opened by a click, Down until F1001, Return.
choose_futures() {
  local i
  terminal_click --object order_param_combobox --within trade_account_bar
  sleep 0.5
  for ((i = 0; i < 2; i++)); do
    xdotool key Up
    sleep 0.2
  done
  xdotool key Down Return
  terminal_wait 20 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --object order_param_combobox --within trade_account_bar --text F1001 > /dev/null"
}
choose_futures || { terminal_shot choose; terminal_fail "F1001 not chosen in the account bar"; }
sleep 1

terminal_click --object trade_bar_unlock
tree wait 20 --class CTradeAccountLoginNewWidget > /dev/null || { terminal_shot unlock; terminal_fail "no login form on the mask after the unlock padlock"; }
sleep 0.5
xdotool mousemove 1919 1079
terminal_shot login_mask
tree find --object trade_mask_layer > /dev/null || terminal_fail "no mask layer over the panel"
read -r fx fy fw fh < <(geometry CTradeAccountLoginNewWidget)
echo "login form $fx,$fy ${fw}x$fh in the panel $px,$py ${pw}x$ph"
dx=$(((fx + fw / 2) - (px + pw / 2)))
dy=$(((fy + fh / 2) - (py + ph / 2)))
[ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || terminal_fail "the login form is off the panel's centre by $dx,$dy"
tree find --class CTradeAccountLoginNewWidget --text F1001 --contains > /dev/null ||
  tree find --text F1001 --contains --within trade_mask_layer > /dev/null || terminal_fail "the form does not name F1001"

before=$(grep -c '^oms cmd' "$WORK/reports.txt" || true)
terminal_click --class CLineEdit --within trade_mask_layer
xdotool type --delay 40 "$FIXTURE_TRADE_PASSWORD"
terminal_click --class QAbstractButton --text "登录" --within trade_mask_layer
logged_in() {
  grep '^oms cmd' "$WORK/reports.txt" | tail -n +"$((before + 1))" | grep -q '"type":"LOGIN_REQ".*"F1001"'
}
terminal_wait 30 logged_in || { terminal_shot login; terminal_fail "no LOGIN_REQ for F1001 reached the OMS stand-in"; }
grep '^oms cmd' "$WORK/reports.txt" | tail -n +"$((before + 1))" | grep '"LOGIN_REQ"' | sed 's/"pwd":"[^"]*"/"pwd":"…"/' | cut -c1-220
terminal_wait 30 shown trade_bar_lock || { terminal_shot login; terminal_fail "no lock padlock after the login"; }
terminal_wait 20 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --object trade_mask_layer > /dev/null" ||
  { terminal_shot login; terminal_fail "the mask stayed after the login"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot logged_in

# The logout, then the OMS link down: the unlock padlock says so and lays no mask.
terminal_click --object trade_bar_lock
terminal_wait 30 shown trade_bar_unlock || { terminal_shot logout; terminal_fail "no unlock padlock after the logout"; }
grep -q '^oms cmd.*"LOGOUT_REQ"' "$WORK/reports.txt" || terminal_fail "no LOGOUT_REQ reached the OMS stand-in"
terminal_send oms '["stop"]'
sleep 3
terminal_click --object trade_bar_unlock
tree wait 20 --class CMessageBox > /dev/null || { terminal_shot down; terminal_fail "no box after the unlock with the OMS link down"; }
terminal_shot channel_down
tree find --text "交易通道未连接，请在连接成功后重试！" > /dev/null || terminal_fail "the box does not say the trade channel is down"
tree find --object trade_mask_layer > /dev/null && terminal_fail "a mask came up with the channel down"
terminal_click --class QAbstractButton --text "确定"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "交易 showed outline, chart, trading widget and page; F1001 logged in from the mask at the OMS stand-in; with the OMS link stopped the unlock said the channel is down"
