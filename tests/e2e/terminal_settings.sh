#!/usr/bin/env bash
# The real terminal against the local stack: the side bar's "设置" and the menu's "系统设置" show the
# 600 x 445 settings dialog; "绿涨/红跌" + "应用" writes upColor=1 into the user's setting.ini and the
# dialog relays (5000006, 1); "繁體中文" + "确定" makes the reopened menu read "系統設置" without a
# restart; "常用設備" lists the stand-in's devices with this machine alone in the upper table; a
# click on the idle-lock switch's text on 安全设置 toggles it; 修改证券交易密码 left unanswered by the
# gateway is told as such after the request's 90 s time-out. On 交易设置 a pasted "１０" in 倍数
# stays as pasted and 应用 refuses it with the page's range, storing nothing; " 5 " is stored as 5. 快捷设置 lists the shipped chart
# intervals with Ctrl+1 .. Ctrl+7; a takeover asks and clears the other row, 恢复快捷设置 brings the
# list back and 应用 stores it; in the trade view Ctrl+2 and Ctrl+6 push the five-minute and day
# intervals to the chart page, and open no keyboard assistant.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_settings.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

rect_of() { tree wait 20 "$@" | head -n 1; }

ini_value() {
  /usr/bin/python3 -c '
import configparser, sys
c = configparser.ConfigParser(interpolation=None); c.optionxform = str; c.read(sys.argv[1], encoding="utf-8")
print(c.get(sys.argv[2], sys.argv[3], fallback="<none>"))' "$@"
}

terminal_start
terminal_login
settings=$(find "$HOME/.local/share/Norva Holdings Group/NorvaPylon" -name setting.ini | head -n 1)
[ -n "$settings" ] || terminal_fail "no setting.ini"
terminal_click --class QAbstractButton --text "设置"
terminal_shot menu
terminal_click --class QAbstractButton --text "系统设置"
read -r _ _ w h _ < <(rect_of --class CSettingsPage) || terminal_fail "no settings dialog"
[ "$w $h" = "600 445" ] || terminal_fail "the settings dialog is $w x $h, not 600 x 445"
sleep 0.5
terminal_shot settings_basic
# Every page comes up in the stack beside the side bar.
for item in 交易设置:trade 安全设置:safety 清理文件:clear 快捷设置:shortcuts; do
  terminal_click --class QAbstractButton --text "${item%%:*}" --window "系统设置"
  sleep 0.3
  terminal_shot "settings_${item##*:}"
done
tree find --class QTableWidget --window "系统设置" > /dev/null || terminal_fail "the shortcut page shows no table"
# Its seven rows inside the table at its fixed size, no scroll bar over or beside them.
terminal_click --class QAbstractButton --text "快捷设置" --window "系统设置"
sleep 0.3
terminal_shot settings_shortcuts
tree dump | /usr/bin/python3 -c 'import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
table = widget_tree.find(json.load(sys.stdin), cls="QTableWidget", window="系统设置")[0]
nodes = list(widget_tree.walk({"windows": [table]}))
bars = [n["rect"] for n in nodes if n["class"] == "QScrollBar" and n.get("visible")]
view = next(n["rect"] for n in nodes if n.get("object") == "qt_scrollarea_viewport" and n is not table)
editors = [n["rect"] for n in nodes if n["class"].endswith("CShortCutsLineEdit") and n.get("visible")]
inside = [r for r in editors if r[1] >= view[1] and r[1] + r[3] <= view[1] + view[3]]
print("shortcut table", table["rect"], "viewport", view, "scroll bars", bars, len(inside), "of", len(editors), "rows inside")
sys.exit(0 if not bars and len(editors) == 7 and len(inside) == 7 else 1)' "$HERE" ||
  terminal_fail "the shortcut table does not show its seven rows whole without a scroll bar"
# The idle lock's switch toggles on a click on its text, as on its square.
terminal_click --class QAbstractButton --text "安全设置" --window "系统设置"
lock_checked() {
  tree dump | /usr/bin/python3 -c 'import json, os, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.find(json.load(sys.stdin), cls="QCheckBox", text="鼠标或键盘无动作"):
    print("1" if n.get("checked") else "0")
    break' "$HERE"
}
before=$(lock_checked)
[ -n "$before" ] || terminal_fail "no idle-lock switch on 安全设置"
read -r lx ly lw lh _ < <(tree find --class QCheckBox --text "鼠标或键盘无动作" --window "系统设置") ||
  terminal_fail "no idle-lock switch to click"
echo "idle-lock switch at $lx,$ly ${lw}x$lh, checked $before"
xdotool mousemove $((lx + lw - 20)) $((ly + lh / 2))
sleep 0.2
xdotool click 1
sleep 0.5
terminal_shot settings_lock_text
[ "$(lock_checked)" != "$before" ] || terminal_fail "a click on the idle-lock switch's text left it at $before"
xdotool click 1
sleep 0.5
[ "$(lock_checked)" = "$before" ] || terminal_fail "a second click on its text did not toggle it back"
# The sentence goes on after the minutes field: a click there toggles the switch too.
read -r mx my mw mh _ < <(tree find --text "分钟后，自动锁定软件，需再次输入" --window "系统设置") ||
  terminal_fail "no text after the minutes field"
xdotool mousemove $((mx + mw / 2)) $((my + mh / 2))
sleep 0.2
xdotool click 1
sleep 0.5
[ "$(lock_checked)" != "$before" ] || terminal_fail "a click on the text after the minutes left the switch at $before"
# 修改证券交易密码 that the trade gateway leaves unanswered: for the 90 s of the request's time-out the
# dialog tells nothing, then "修改证券交易密码超时，结果未知，请稍后确认", and it stays with its fields.
CHG_PWD_REQ=$(sed -n 's/^ *CHG_PWD_REQ = \([0-9]*\);.*/\1/p' "$HERE/../../proto/Trade/ayers/ayers_type.proto")
TIMED_OUT="修改证券交易密码超时，结果未知，请稍后确认"
terminal_send trade "[\"withhold\", \"/stock\", $CHG_PWD_REQ, \"never\"]"
terminal_click --text "修改证券交易密码" --window "系统设置"
tree wait 20 --class CChangeTradePwdDialog > /dev/null || { terminal_shot trade_pwd; terminal_fail "no 修改证券交易密码 dialog"; }
for field in "请输入证券交易密码:Oldpw123" "请输入6-12位密码:Newpw123" "请再次输入新密码:Newpw123"; do
  terminal_click --class CPassword_LineEdit --text "${field%%:*}"
  xdotool type --delay 40 "${field##*:}"
done
terminal_click --class QAbstractButton --text "确认修改"
sent_at=$SECONDS
change_sent() { grep -q '^trade cmd /stock .*"CHG_PWD_REQ"' "$WORK/reports.txt"; }
terminal_wait 20 change_sent || { terminal_shot trade_pwd_sent; terminal_fail "the stand-in got no CHG_PWD_REQ"; }
sleep 60
! tree find --text "$TIMED_OUT" > /dev/null 2>&1 || terminal_fail "the change was told unanswered before its time-out"
terminal_shot trade_pwd_waiting
tree wait 45 --text "$TIMED_OUT" > /dev/null || { terminal_shot trade_pwd_unanswered; terminal_fail "the unanswered change was never told"; }
told=$((SECONDS - sent_at))
terminal_shot trade_pwd_unanswered
echo "the unanswered trade-password change was told after ${told} s"
[ $told -ge 85 ] || terminal_fail "the change was told unanswered after $told s, before its 90 s"
terminal_click --class QAbstractButton --text "确定" --window "提示"
tree find --class CChangeTradePwdDialog > /dev/null || terminal_fail "the unanswered change closed the dialog"
xdotool key Escape
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CChangeTradePwdDialog > /dev/null 2>&1" ||
  terminal_fail "Escape left the trade-password dialog open"
# One-click forex orders: the agreement from the stand-in; 取消 stores nothing, 确定 and 应用 store 1.
terminal_click --class QAbstractButton --text "交易设置" --window "系统设置"
terminal_click --class QCheckBox --text "外汇一键下单"
tree wait 20 --class CMT5QuicklyOrderDlg > /dev/null || terminal_fail "no agreement dialog"
sleep 2
terminal_shot quickly_order_agreement
terminal_click --class QAbstractButton --text "取消" --window "外汇快速下单协议"
terminal_click --class QAbstractButton --text "应用" --window "系统设置"
[ "$(ini_value "$settings" Common mt5quicklyorder)" = 0 ] || terminal_fail "a refused agreement stored one-click orders"
terminal_click --class QCheckBox --text "外汇一键下单"
terminal_click --class QAbstractButton --text "确定" --window "外汇快速下单协议"
terminal_click --class QAbstractButton --text "应用" --window "系统设置"
one_click_on() { [ "$(ini_value "$settings" Common mt5quicklyorder)" = 1 ]; }
terminal_wait 10 one_click_on || terminal_fail "the accepted agreement did not store one-click orders"
# 倍数 reads numbers as the ticket cells do: a pasted "１０" is no number, kept as pasted and refused
# by 应用 with the range, nothing stored; " 5 " pasted is 5 and 应用 stores it.
paste_multiple() {
  local x y w h
  read -r x y w h _ < <(tree find --class CLineEdit --within settings_trade_widget | head -n 1) || terminal_fail "no 倍数 field"
  printf '%s' "$1" | xclip -selection clipboard > /dev/null 2>&1
  terminal_click_select "$x" "$y" "$w" "$h"
  xdotool key ctrl+v
  sleep 0.5
}
multiple_text() { tree find --class CLineEdit --within settings_trade_widget | head -n 1 | cut -d' ' -f7-; }
stored_multiple=$(ini_value "$settings" Common optionPriceCheckTime)
paste_multiple "１０"
[ "$(multiple_text)" = "１０" ] || terminal_fail "倍数 reads $(multiple_text) after a pasted １０, not what was pasted"
terminal_click --class QAbstractButton --text "应用" --window "系统设置"
multiple_told() { tree find --text "请输入2到10之间的整数" --within settings_trade_widget > /dev/null 2>&1; }
terminal_wait 5 multiple_told || { terminal_shot multiple_fullwidth; terminal_fail "应用 over a pasted １０ in 倍数 told nothing"; }
[ "$(ini_value "$settings" Common optionPriceCheckTime)" = "$stored_multiple" ] ||
  terminal_fail "应用 over a pasted １０ stored $(ini_value "$settings" Common optionPriceCheckTime)"
terminal_shot multiple_fullwidth
paste_multiple " 5 "
[ "$(multiple_text)" = 5 ] || terminal_fail "倍数 reads [$(multiple_text)] after a pasted ' 5 '"
terminal_click --class QAbstractButton --text "应用" --window "系统设置"
multiple_stored() { [ "$(ini_value "$settings" Common optionPriceCheckTime)" = 5 ]; }
terminal_wait 10 multiple_stored || terminal_fail "a pasted ' 5 ' in 倍数 stored $(ini_value "$settings" Common optionPriceCheckTime)"
echo "倍数: a pasted １０ stayed as pasted and 应用 refused it, ' 5 ' was stored as 5"
terminal_click --class QAbstractButton --text "快捷设置" --window "系统设置"
# The shipped list: the chart's seven intervals with Ctrl+1 .. Ctrl+7 (the table's editors, top down).
key_texts() {
  tree find --class CShortCutsLineEdit --window "系统设置" | sort -n -k2 | cut -d' ' -f7- | tr '\n' ' '
}
defaults="Ctrl+1 Ctrl+2 Ctrl+3 Ctrl+4 Ctrl+5 Ctrl+6 Ctrl+7 "
[ "$(key_texts)" = "$defaults" ] || { terminal_shot shortcut_defaults; terminal_fail "the shortcut page lists \"$(key_texts)\", not the shipped $defaults"; }
sleep 0.3
terminal_shot shortcut_defaults
# The sixth row (日K) takes Ctrl+1 from the first: the question, its 确定, then 应用 stores the list.
terminal_click --class CShortCutsLineEdit --text "Ctrl+6"
xdotool key ctrl+1
tree wait 10 --class QAbstractButton --text "确定" --window "问题" > /dev/null || terminal_fail "no takeover question"
sleep 0.3
terminal_shot shortcut_question
terminal_click --class QAbstractButton --text "确定" --window "问题"
taken="无 Ctrl+2 Ctrl+3 Ctrl+4 Ctrl+5 Ctrl+1 Ctrl+7 "
[ "$(key_texts)" = "$taken" ] || terminal_fail "after the takeover the page lists \"$(key_texts)\", not $taken"
terminal_click --class QAbstractButton --text "应用" --window "系统设置"
sleep 0.5
terminal_shot settings_shortcuts_stored
stored_keys() {
  echo "$(ini_value "$settings" ShortCutKeyView id0)=$(ini_value "$settings" ShortCutKeyView value0)" \
    "$(ini_value "$settings" ShortCutKeyView id5)=$(ini_value "$settings" ShortCutKeyView value5)"
}
keys_stored() { [ "$(stored_keys)" = "$1" ]; }
terminal_wait 10 keys_stored "1= 6=Ctrl+1" ||
  terminal_fail "the stored shortcuts read \"$(stored_keys)\", not \"1= 6=Ctrl+1\""
# 恢复快捷设置 brings the shipped list back; 应用 stores it.
terminal_click --class QAbstractButton --text "恢复快捷设置" --window "系统设置"
[ "$(key_texts)" = "$defaults" ] || terminal_fail "恢复快捷设置 shows \"$(key_texts)\", not $defaults"
[ "$(stored_keys)" = "1= 6=Ctrl+1" ] || terminal_fail "恢复快捷设置 stored the list before 应用"
terminal_click --class QAbstractButton --text "应用" --window "系统设置"
terminal_wait 10 keys_stored "1=Ctrl+1 6=Ctrl+6" ||
  terminal_fail "after 恢复快捷设置 and 应用 the stored shortcuts read \"$(stored_keys)\""
terminal_click --class QAbstractButton --text "常规设置" --window "系统设置"

terminal_click --class QRadioButton --text "绿涨/红跌"
terminal_click --class QAbstractButton --text "应用" --window "系统设置"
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

# The stored shortcuts switch the trade view's chart: Ctrl+2 five minutes, Ctrl+6 the day.
terminal_click --class QAbstractButton --text "交易"
tree wait 60 --class QWebEngineView --object index0 > /dev/null || { terminal_shot trade_chart; terminal_fail "no chart page in the trade view"; }
terminal_wait 60 grep -rqs ' chart page ready: index0' "$TERMINAL_LOG_DIR" || terminal_fail "the chart page index0 never said it was ready"
sleep 2
pushed() { { grep -rhs " cli name:index0 msg:{\"function\":\"setResolution\",\"resolution\":\"$1\"}" "$TERMINAL_LOG_DIR" || true; } | wc -l; }
more_pushed() { [ "$(pushed "$1")" -gt "$2" ]; }
xdotool mousemove 1919 1079
for step in ctrl+2:5 ctrl+6:1D; do
  before=$(pushed "${step#*:}")
  xdotool key "${step%%:*}"
  terminal_wait 10 more_pushed "${step#*:}" "$before" ||
    { terminal_shot "chart_${step%%:*}"; terminal_fail "${step%%:*} pushed no interval ${step#*:} to the chart page"; }
  sleep 2
  terminal_shot "chart_${step%%:*}"
  [ -z "$(tree find --class CKeyBoardAssistant)" ] || terminal_fail "the shortcut ${step%%:*} opened the keyboard assistant as well"
done
echo "Ctrl+2 and Ctrl+6 pushed the five-minute and day intervals to index0"
status=0
# The question asks in traditional Chinese now.
terminal_stop 確定 || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the settings dialog stored and relayed the colour and the language; the devices page listed this machine"
