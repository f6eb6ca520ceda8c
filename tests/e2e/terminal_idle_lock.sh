#!/usr/bin/env bash
# The idle lock in the real terminal against the local stack, logged in as the fixture's phone user
# (+86): 安全设置's lock set to 1 minute and 确定, then no input; the lock comes over the main window
# and its 手机号 line reads that user's own region and number (the middle office's profile of that
# user, worked out from the fixture's user), not another user's. The login password and 解锁 take it
# away again.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_idle_lock.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"

# The lock's line for the logged-in user: his region and number from the fixture's users.
WANT=$(/usr/bin/python3 -c '
import json, sys
user = [u for u in json.load(open(sys.argv[1]))["users"] if u.get("phone") == sys.argv[2]][0]
print("手机号：     %s %s" % (user["region"], user["phone"]))' "$FIXTURES/broker.json" "$TERMINAL_USER")

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "设置"
terminal_click --class QAbstractButton --text "系统设置"
tree wait 20 --class CSettingsPage > /dev/null || terminal_fail "no settings dialog"
terminal_click --class QAbstractButton --text "安全设置" --window "系统设置"
switch_on() {
  tree dump | /usr/bin/python3 -c 'import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
on = [n.get("checked") for n in widget_tree.find(json.load(sys.stdin), cls="QCheckBox", text="鼠标或键盘无动作")]
sys.exit(0 if on and on[0] else 1)' "$HERE"
}
switch_on || terminal_click --class QCheckBox --text "鼠标或键盘无动作" --window "系统设置"
switch_on || terminal_fail "the idle-lock switch does not come on"
read -r mx my mw mh _ < <(tree wait 20 --class QLineEdit --text 30 --window "系统设置") || terminal_fail "no minutes field reading 30"
terminal_click_select "$mx" "$my" "$mw" "$mh"
xdotool type --delay 80 1
sleep 0.5
terminal_shot lock_minutes
terminal_click --class QAbstractButton --text "确定" --window "系统设置"
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CSettingsPage > /dev/null 2>&1" ||
  terminal_fail "确定 left the settings dialog open"
xdotool mousemove 960 540
# A minute without a key or the pointer moving.
tree wait 100 --class CLoginAutoLocked > /dev/null || { terminal_shot no_lock; terminal_fail "no idle lock after a minute without input"; }
sleep 1
terminal_shot idle_lock
shown=$(texts CLoginAutoLocked)
echo "the lock: $(tr '\n' ' ' <<< "$shown")"
grep -qxF -- "$WANT" <<< "$shown" || terminal_fail "the lock's line is not '$WANT'"
LOCK_TITLE="Norva Pylon已锁定"
terminal_click --class CLineEdit --window "$LOCK_TITLE"
xdotool type --delay 60 "$TERMINAL_PASSWORD"
terminal_click --class CPushButton --text "解锁" --window "$LOCK_TITLE"
terminal_wait 20 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CLoginAutoLocked > /dev/null 2>&1" ||
  { terminal_shot still_locked; terminal_fail "the login password and 解锁 left the lock on"; }
terminal_shot unlocked
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the idle lock read '$WANT' and went with the login password"
