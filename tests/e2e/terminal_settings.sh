#!/usr/bin/env bash
# The real terminal against the local stack: the side bar's "设置" and the menu's "系统设置" show the
# 600 x 445 settings dialog; "绿涨/红跌" + "应用" writes upColor=1 into the user's setting.ini and the
# dialog relays (5000006, 1); "繁體中文" + "确定" makes the reopened menu read "系統設置" without a
# restart; "常用設備" lists the stand-in's devices with this machine alone in the upper table.
#   terminal_settings.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"

rect_of() { tree wait 20 "$@" | head -n 1; }

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "设置"
terminal_shot menu
terminal_click --class QAbstractButton --text "系统设置"
read -r _ _ w h _ < <(rect_of --class CSettingsPage) || terminal_fail "no settings dialog"
[ "$w $h" = "600 445" ] || terminal_fail "the settings dialog is $w x $h, not 600 x 445"
sleep 0.5
terminal_shot settings_basic

terminal_click --class QRadioButton --text "绿涨/红跌"
terminal_click --class QAbstractButton --text "应用" --window "系统设置"
settings=$(find "$HOME/.local/share/Norva Holdings Group/NorvaPylon" -name setting.ini | head -n 1)
[ -n "$settings" ] || terminal_fail "no setting.ini"
terminal_wait 10 bash -c "/usr/bin/python3 -c '
import configparser, sys
c = configparser.ConfigParser(); c.read(sys.argv[1], encoding=\"utf-8\")
sys.exit(0 if c.get(\"Common\", \"upColor\", fallback=\"\") == \"1\" else 1)' '$settings'" ||
  terminal_fail "upColor is not 1 in $settings"
terminal_wait 10 bash -c "grep -rqs 'settings changed: type 5000006 value 1' \"$TERMINAL_LOG_DIR\"" ||
  terminal_fail "the dialog logged no relay of (5000006, 1)"
tree find --class CSettingsPage > /dev/null || terminal_fail "应用 closed the dialog"

terminal_click --class QRadioButton --text "繁體中文"
terminal_click --class QAbstractButton --text "确定" --window "系统设置"
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CSettingsPage > /dev/null 2>&1" ||
  terminal_fail "确定 left the dialog open"
terminal_wait 10 bash -c "grep -rqs 'settings changed: type 5000005 value 1' \"$TERMINAL_LOG_DIR\"" ||
  terminal_fail "the dialog logged no relay of (5000005, 1)"
terminal_click --class QAbstractButton --text "設置"
tree wait 10 --class QAbstractButton --text "系統設置" > /dev/null || { terminal_shot menu_hk; terminal_fail "the menu does not read 系統設置"; }
terminal_shot menu_hk
terminal_click --class QAbstractButton --text "系統設置"
terminal_click --class QAbstractButton --text "常用設備"
sleep 0.5
terminal_shot settings_devices
terminal_wait 10 bash -c "grep -rqs 'devices listed: this machine 1, others 1' \"$TERMINAL_LOG_DIR\"" ||
  terminal_fail "the devices page does not list this machine and the foreign device"
xdotool key Escape
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CSettingsPage > /dev/null 2>&1" ||
  terminal_fail "Escape left the dialog open"
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the settings dialog stored and relayed the colour and the language; the devices page listed this machine"
