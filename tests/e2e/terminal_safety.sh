#!/usr/bin/env bash
# The real terminal against the local stack, logged in by e-mail (the stand-ins' profile is that
# user's): "设置" → "系统设置" → "安全设置". "修改期货交易密码" without a logged-in futures account shows
# the trade-account login form; the fixture password and Return log F1001 in at the OMS stand-in
# and the 360 x 410 trade-password dialog opens; a new password there reaches the stand-in as
# MOD_PWD_REQ {account, old_pwd, new_pwd}, its yes shows "修改期货交易密码成功" and logs the account out.
# "重置登录密码" opens the 360 x 390 dialog; a reset by e-mail with code 123456 reaches the
# authentication stand-in, which keeps the new password; the notice's "确定" saves the layout and
# ends the process with 0 after starting the program again (the event loop's 10008), and the new
# process logs in with the new password. The log folder holds neither password nor the code.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_safety.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

TRADE_PASSWORD=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["password"])' \
  "$HERE/../peers/fixtures/trade_accounts.json")
NEW_TRADE_PASSWORD=Tr4dePass9
NEW_LOGIN_PASSWORD=Newpass88
# The stand-ins' profile is this user's: the reset page shows its address.
LOGIN_USER=demo@norva.test
LOGIN_PASSWORD=Norva2026
CODE=123456

rect_of() { tree wait 20 "$@" | head -n 1; }
# field_in CONTAINER_CLASS: "x y w h" of the first visible line edit inside the first visible widget
# of that class.
field_in() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for node in widget_tree.walk(json.load(sys.stdin)):
    if node.get("visible") and "QLineEdit" in node["classes"] and any(
            sys.argv[2] in [widget_tree.short(c) for c in p["classes"]] for p in node["parents"]):
        print(*node["rect"])
        break
else:
    sys.exit(1)' "$E2E_HERE" "$1"
}
click_at() {
  local x y w h
  read -r x y w h <<< "$1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.3
}
# type_into FIND_OPTIONS... -- TEXT: a click into the field, its text replaced.
type_into() {
  local text=${*: -1}
  terminal_click "${@:1:$#-2}"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 "$text"
}
# The decoded OMS carriers of a type (the stand-in's "cmd" reports), one JSON object a line.
oms_cmds() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" << 'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if not line.startswith("oms cmd "):
        continue
    try:
        cmd = json.loads(line[len("oms cmd "):])
    except ValueError:
        continue
    if isinstance(cmd, dict) and cmd.get("carrier", {}).get("type") == sys.argv[2] and "inner" in cmd:
        print(json.dumps(cmd.get("inner"), ensure_ascii=False))
PY
}
has_oms_cmd() { [ -n "$(oms_cmds "$1")" ]; }
# terminal_lacks CLASS: the widget tree answered and shows no widget of that class.
terminal_lacks() {
  tree dump 2> /dev/null | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
sys.exit(1 if widget_tree.find(json.load(sys.stdin), cls=sys.argv[2]) else 0)' "$E2E_HERE" "$1"
}
# dialog_on_screen TITLE: a viewable X window of the terminal with that title.
dialog_on_screen() { xdotool search --onlyvisible --pid "$TERMINAL" --name "^$1\$" > /dev/null 2>&1; }
box_text_shown() { tree find --class CSimpleTextWidget --text "$1" > /dev/null 2>&1; }

terminal_start
terminal_login "$LOGIN_USER" "$LOGIN_PASSWORD"
first=$TERMINAL
terminal_click --class QAbstractButton --text "设置"
terminal_click --class QAbstractButton --text "系统设置"
terminal_click --class QAbstractButton --text "安全设置" --window "系统设置"
sleep 0.5
terminal_shot safety
# The futures link: the login form over the page, the fixture password and Return.
terminal_click --text "修改期货交易密码" --window "系统设置"
rect_of --class CTradeAccountLoginWidget > /dev/null || terminal_fail "no trade-account login form"
sleep 0.5
terminal_shot trade_login_form
field=$(field_in CTradeAccountLoginWidget) || terminal_fail "no password field in the login form"
click_at "$field"
xdotool type --delay 40 "$TRADE_PASSWORD"
xdotool key Return
terminal_wait 30 has_oms_cmd LOGIN_REQ || terminal_fail "the OMS stand-in decoded no LOGIN_REQ"
login=$(oms_cmds LOGIN_REQ | head -n 1)
[[ $login == *'"account": "F1001"'* ]] || terminal_fail "the OMS login was $login, not F1001's"
read -r _ _ w h _ < <(rect_of --class CChangeTradePwdDialog) || terminal_fail "no trade-password dialog after the login"
[ "$w $h" = "360 410" ] || terminal_fail "the trade-password dialog is $w x $h, not 360 x 410"
terminal_wait 20 dialog_on_screen "修改期货交易密码" || terminal_fail "the trade-password dialog is not on the screen"
sleep 0.5
terminal_shot trade_password_dialog
type_into --text "请输入期货交易密码" --window "修改期货交易密码" -- "$TRADE_PASSWORD"
type_into --text "请输入8位以上，包含大小写及数字" --window "修改期货交易密码" -- "$NEW_TRADE_PASSWORD"
type_into --text "请再次输入新密码" --window "修改期货交易密码" -- "$NEW_TRADE_PASSWORD"
terminal_shot trade_password_filled
terminal_click --class QAbstractButton --text "确认修改" --window "修改期货交易密码"
terminal_wait 30 has_oms_cmd MOD_PWD_REQ || terminal_fail "the OMS stand-in decoded no MOD_PWD_REQ"
change=$(oms_cmds MOD_PWD_REQ | head -n 1)
/usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])
want = {"account": "F1001", "old_pwd": sys.argv[2], "new_pwd": sys.argv[3]}
sys.exit(0 if all(inner.get(k) == v for k, v in want.items()) else 1)' "$change" "$TRADE_PASSWORD" "$NEW_TRADE_PASSWORD" ||
  terminal_fail "MOD_PWD_REQ did not carry F1001 with the old and new passwords"
terminal_wait 20 box_text_shown "修改期货交易密码成功" || terminal_fail "no success box for the trade-password change"
sleep 0.3
terminal_shot trade_password_changed
terminal_click --class QAbstractButton --text "确定" --window "提示"
terminal_wait 20 has_oms_cmd LOGOUT_REQ || terminal_fail "no logout of F1001 after the change"
[[ $(oms_cmds LOGOUT_REQ | head -n 1) == *'"account": "F1001"'* ]] || terminal_fail "the logout was not F1001's"
terminal_wait 10 terminal_lacks CChangeTradePwdDialog || terminal_fail "the trade-password dialog stayed open after the success"

# The login password: the reset dialog, a code, the new password twice and the notice.
terminal_click --text "重置登录密码" --window "系统设置"
read -r _ _ w h _ < <(rect_of --class CChangePwdDialog) || terminal_fail "no reset dialog"
[ "$w $h" = "360 390" ] || terminal_fail "the reset dialog is $w x $h, not 360 x 390"
sleep 0.5
terminal_shot reset_dialog
terminal_click --text "通过邮箱号重置密码" --window "重置密码"
tree wait 10 --class QLineEdit --text "$LOGIN_USER" --window "重置密码" > /dev/null ||
  terminal_fail "the e-mail page does not show the profile's address"
terminal_click --text "获取验证码" --window "重置密码"
type_into --text "请输入邮箱验证码" --window "重置密码" -- "$CODE"
type_into --text "请输入8-16位大写字母、小写字母和数字组合" --window "重置密码" -- "$NEW_LOGIN_PASSWORD"
type_into --text "请再次输入新密码" --window "重置密码" -- "$NEW_LOGIN_PASSWORD"
terminal_click --class QAbstractButton --text "确认修改" --window "重置密码"
terminal_wait 30 box_text_shown "派隆登录密码修改成功，请重新登录" || terminal_fail "no success notice after the reset"
sleep 0.3
terminal_shot reset_notice
terminal_mark "$WORK/before_restart"
terminal_click --class QAbstractButton --text "确定" --window "提示"
status=0
terminal_wait_end 60 || status=$?
[ $status -eq 0 ] || terminal_fail "the reset's restart ended the first run with $status, not 0"
terminal_log | grep -q "restart started" || terminal_fail "the first run did not start the program again"
[ -n "$(find "$TERMINAL_LOG_DIR/.." -name Config.xml -newer "$WORK/before_restart" 2> /dev/null)" ] ||
  terminal_fail "the restart did not save the layout file"
terminal_wait 90 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class CLoginDialog > /dev/null 2>&1" ||
  terminal_fail "no login dialog after the reset"
terminal_adopt
[ "$TERMINAL" != "$first" ] || terminal_fail "the login dialog is still the first process's"
sleep 0.5
terminal_shot login_after_reset
terminal_login "$LOGIN_USER" "$NEW_LOGIN_PASSWORD"
terminal_shot main_after_reset
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the second run's close sequence did not end with the quit"

# Neither password nor the code in the log folder.
for secret in "$TRADE_PASSWORD" "$NEW_TRADE_PASSWORD" "$NEW_LOGIN_PASSWORD" "$LOGIN_PASSWORD"; do
  if grep -rqaF -- "$secret" "$TERMINAL_LOG_DIR"; then
    terminal_fail "the log folder holds a password"
  fi
done
# The fixture's futures balance is the same number: its lines are not the code's.
if grep -rahw -- "$CODE" "$TERMINAL_LOG_DIR" | grep -qv "balance"; then
  terminal_fail "the log folder holds the reset code"
fi
echo "the trade password of F1001 changed at the OMS stand-in and the account logged out; the login password reset restarted the program (first run 0), which logged in with the new password"
