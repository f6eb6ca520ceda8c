#!/usr/bin/env bash
# The real terminal against the local stack: the fixture's e-mail user resets his password on the
# e-mail reset page ("忘记密码") with the world's code and a new password holding a punctuation
# character; the dialog says "重置成功" on the e-mail login page. There the old password is refused
# ("用户名密码不匹配") and the new one, typed key by key, reaches the main window; the close ends
# the terminal with 0 and nothing unexpected on the console.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_email_reset.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
NEW_PASSWORD='Abc!1234'

# The e-mail user of the fixture world, his password and the world's code.
read -r EMAIL OLD_PASSWORD CODE < <(/usr/bin/python3 -c '
import json, sys
world = json.load(open(sys.argv[1]))
user = next(u for u in world["users"] if u["kind"] == "email")
print(user["name"], user["password"], world["smsCode"])' "$HERE/../peers/fixtures/broker.json")

terminal_start
terminal_click --class QAbstractButton --text "邮箱"
terminal_click --class QLabel --text "忘记密码"
tree wait 20 --text "请输入邮箱验证码" > /dev/null || { terminal_shot reset; terminal_fail "no e-mail reset page"; }
terminal_click --class QLineEdit --text "请输入邮箱"
xdotool type --delay 40 "$EMAIL"
terminal_click --class QLabel --text "获取验证码"
tree wait 20 --text "秒后重新获取" --contains > /dev/null || terminal_fail "the code button did not count down"
terminal_click --class QLineEdit --text "请输入邮箱验证码"
xdotool type --delay 40 "$CODE"
terminal_click --class CPassword_LineEdit
xdotool type --delay 40 "$NEW_PASSWORD"
terminal_click --class QLineEdit --text "请再次输入密码"
xdotool type --delay 40 "$NEW_PASSWORD"
terminal_shot reset_filled
terminal_click --class QAbstractButton --text "确定"
terminal_wait 30 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class QAbstractButton --text 立即登录 > /dev/null 2>&1" ||
  { terminal_shot reset_done; terminal_fail "the reset did not lead back to the e-mail login page"; }
terminal_shot reset_done

terminal_login_submit "$EMAIL" "$OLD_PASSWORD"
tree wait 60 --object login_message --text "用户名密码不匹配" > /dev/null ||
  { terminal_shot old_password; terminal_fail "the old password was not refused after the reset"; }
terminal_shot old_password
terminal_login "$EMAIL" "$NEW_PASSWORD"
terminal_shot main
echo "the password $NEW_PASSWORD set on the e-mail reset page logged $EMAIL in; the old one was refused"
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
terminal_check_quiet
