#!/usr/bin/env bash
# The real terminal against the local stack: a wrong password first, the right one next. The phone
# page shows the authentication stand-in's refusal "用户名密码不匹配", then the fixture's password
# reaches the main window; the same in the new process that "切换账号" starts, and for an enterprise
# login ("企业客户登录") whose right password opens "企业账户列表", where the fixture's company is
# chosen; 启动时自动登录 ticked in the settings then makes the next start send no token request
# without a remembered password and ask for it on the page; a wrong SMS code, then the right one.
# Each close ends the terminal with 0 and nothing unexpected on the console.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_login_retry.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

# The company the fixture world gives the phone user for enterprise logins.
read -r COMPANY_UUID COMPANY_NAME < <(/usr/bin/python3 -c '
import json, sys
users = json.load(open(sys.argv[1]))["users"]
company = next(u for u in users if u["name"] == "86" + sys.argv[2])["companies"][0]
print(company["uuid"], company["name"])' "$HERE/../peers/fixtures/broker.json" "$TERMINAL_USER")

# refused_then_accepted WHERE: a wrong password, the refusal on the phone page, then the right one.
refused_then_accepted() {
  terminal_login_submit "$TERMINAL_USER" Wrongpw12
  tree wait 60 --object login_message --text "用户名密码不匹配" > /dev/null ||
    { terminal_shot "refused_$1"; terminal_fail "$1: no refusal of the wrong password on the phone page"; }
  terminal_shot "refused_$1"
  terminal_login
  echo "$1: the wrong password was refused, the right one reached the main window"
}

terminal_start
refused_then_accepted first
terminal_switch_account
refused_then_accepted switched
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close after the switch ended with $status, not 0"

# An enterprise login: refused, then the right password lists the companies to choose from.
terminal_launch
terminal_wait 60 terminal_has CLoginDialog || terminal_fail "no login dialog at the third start"
sleep 0.5
terminal_click --class QAbstractButton --text "企业客户登录"
terminal_login_submit "$TERMINAL_USER" Wrongpw12
tree wait 60 --object login_message --text "用户名密码不匹配" > /dev/null ||
  { terminal_shot refused_enterprise; terminal_fail "enterprise: no refusal of the wrong password"; }
terminal_login_submit
tree wait 60 --text "企业账户列表" > /dev/null || { terminal_shot chooser; terminal_fail "no company chooser"; }
terminal_shot chooser
# The chooser covers the login dialog where that stands, not the screen's corner.
read -r login_x login_y _ < <(tree find --class CLoginDialog | head -1)
read -r chooser_x chooser_y _ < <(tree find --class CBusinessUserWidget | head -1)
[ "$chooser_x,$chooser_y" = "$login_x,$login_y" ] ||
  terminal_fail "the company chooser stands at $chooser_x,$chooser_y, the login dialog at $login_x,$login_y"
terminal_click --class QAbstractButton --text "$COMPANY_NAME"
terminal_click --class QAbstractButton --text "确定登录"
terminal_wait 120 terminal_has CMainWindow || { terminal_shot enterprise; terminal_fail "no main window after the company choice"; }
grep -q "^auth company $COMPANY_UUID for 86$TERMINAL_USER" "$WORK/reports.txt" ||
  terminal_fail "the stand-in logged in no company $COMPANY_UUID"
sleep 1
terminal_shot main_enterprise
echo "enterprise: the wrong password was refused, the right one and $COMPANY_NAME reached the main window"
# 启动时自动登录 ticked in 常规设置 for this user, whose password was not remembered.
terminal_click --class QAbstractButton --text "设置"
terminal_click --class QAbstractButton --text "系统设置"
terminal_click --class QCheckBox --text "启动\"Norva Pylon\"时自动登录" --window "系统设置"
terminal_click --class QAbstractButton --text "确定" --window "系统设置"
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close of the enterprise run ended with $status, not 0"

# The next start logs in by itself only with a password: without one it sends nothing and asks.
token_requests() {
  curl -s "http://127.0.0.1:$(terminal_auth_port)/__control/requests" |
    /usr/bin/python3 -c 'import json, sys; print(sum(r.get("path") == "/v2/token" for r in json.load(sys.stdin)))'
}
tokens_before=$(token_requests)
terminal_launch
terminal_wait 60 terminal_has CLoginDialog || terminal_fail "no login dialog at the fourth start"
tree wait 20 --object login_message --text "请输入密码" > /dev/null ||
  { terminal_shot auto_no_password; terminal_fail "the automatic login without a password did not ask for it"; }
sleep 3
terminal_shot auto_no_password
[ "$(token_requests)" = "$tokens_before" ] ||
  terminal_fail "the automatic login without a password sent $(($(token_requests) - tokens_before)) token requests"
! tree find --object login_message --text "用户名密码不匹配" > /dev/null 2>&1 ||
  terminal_fail "the automatic login without a password was refused as a wrong one"
echo "auto login: no stored password, no token request; the page asks for the password"

# The SMS page beside them: a wrong code refused ("验证码不匹配"), the world's code logs in.
read -r SMS_CODE < <(/usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["smsCode"])' \
  "$HERE/../peers/fixtures/broker.json")
sms_login() {
  terminal_click --class QLineEdit --text "请输入短信验证码"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 "$1"
  terminal_click --class QAbstractButton --text "登录/注册"
  xdotool mousemove 1919 1079
}
sleep 0.5
terminal_click --class QAbstractButton --text "个人登录"
terminal_click --class QAbstractButton --text "验证码"
terminal_click --class QLineEdit --text "请输入手机号"
xdotool key ctrl+a BackSpace
xdotool type --delay 40 "$TERMINAL_USER"
terminal_click --class QLabel --text "获取验证码"
tree find --class QCheckBox --text "同意并遵守" > /dev/null || terminal_fail "no agreement box on the SMS page"
if ! tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
box = widget_tree.find(json.load(sys.stdin), cls="QCheckBox", text="同意并遵守")
sys.exit(0 if box and box[0].get("checked") else 1)' "$E2E_HERE"; then
  terminal_click --class QCheckBox --text "同意并遵守"
fi
sms_login 654321
tree wait 60 --object login_message --text "验证码不匹配" > /dev/null ||
  { terminal_shot refused_sms; terminal_fail "sms: no refusal of the wrong code"; }
terminal_shot refused_sms
sms_login "$SMS_CODE"
terminal_wait 120 terminal_has CMainWindow || { terminal_shot sms; terminal_fail "no main window after the SMS login"; }
sleep 1
echo "sms: the wrong code was refused, the right one reached the main window"
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close of the SMS run ended with $status, not 0"
terminal_check_quiet
echo "a refused password never kept the right one out: first start, after 切换账号, for an enterprise and by SMS"
