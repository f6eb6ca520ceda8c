#!/usr/bin/env bash
# The real terminal against the local stack with an installer stand-in that cuts its second piece
# (--installer-mode short): after "设置", "版本更新" and "确定" the version line reads "下载失败,请重试",
# only "取消" is left and the dialog stays; no installer is kept and nothing runs. "取消" closes the
# dialog, the terminal goes on; a version check answered 500 or with a broken body is told
# "版本检查失败,请稍后重试" with no update dialog; the close sequence ends the terminal with 0.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_update_failed.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/update_env.sh"

terminal_start --installer-mode short
terminal_login
update_open_offer
update_click_ok
terminal_wait 20 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class CSimpleTextWidget --text '下载失败,请重试' > /dev/null 2>&1" ||
  { terminal_shot no_failure; terminal_fail "the version line does not read 下载失败,请重试"; }
sleep 1
terminal_has CUpgradePage || terminal_fail "the dialog closed after the failure"
! tree find --class CPushButton --object upgrade_ok > /dev/null 2>&1 || terminal_fail "确定 is shown after the failure"
tree find --class CPushButton --object upgrade_cancel --text "取消" > /dev/null || terminal_fail "no 取消 after the failure"
terminal_shot failed
[ ! -e "$HOME/norva-installer" ] && [ ! -e "$UPDATE_MARKER" ] || terminal_fail "an installer was kept or ran"
terminal_click --class CPushButton --object upgrade_cancel --text "取消"
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CUpgradePage > /dev/null 2>&1" ||
  terminal_fail "取消 did not close the dialog"
terminal_has CMainWindow || terminal_fail "the main window went with the dialog"
terminal_shot cancelled

# The version check itself failing: the middle office answers 500, then a broken body; each
# 版本更新 tells "版本检查失败,请稍后重试" and brings no update dialog.
read -r method path < <(update_requests | /usr/bin/python3 -c '
import json, sys
last = [r for r in json.load(sys.stdin) if r["path"].startswith("/update/")][-1]
print(last["method"], last["path"])')
port=$(sed -n 's|.*<item name="account">http://127.0.0.1:\([0-9]*\).*|\1|p' "$WORK/app/config/sys_config.xml" | head -n 1)
for answer in '{"status": 500, "body": "busy"}' '{"body": "{\"code\": 0, \"message\""}'; do
  curl -s -X POST "http://127.0.0.1:$port/__control/script" \
    -d "{\"method\": \"$method\", \"path\": \"$path\", \"replies\": [$answer]}" > /dev/null
  before=$(update_requests | grep -o '"path":"/update/[^"]*"' | wc -l)
  terminal_click --class QAbstractButton --text "设置"
  terminal_click --class QAbstractButton --text "版本更新"
  tree wait 30 --text "版本检查失败,请稍后重试" > /dev/null ||
    { terminal_shot check_failed; terminal_fail "the failed version check ($answer) was not told"; }
  [ "$(update_requests | grep -o '"path":"/update/[^"]*"' | wc -l)" -gt "$before" ] || terminal_fail "版本更新 sent no version query"
  terminal_shot check_failed
  ! terminal_has CUpgradePage || terminal_fail "the failed check ($answer) showed the update dialog"
  terminal_click --class QAbstractButton --text "确定" --window "提示"
  echo "the failed version check ($answer) was told"
done
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status"
[ ! -e "$UPDATE_MARKER" ] || terminal_fail "an installer ran"
echo "the cut download showed 下载失败,请重试 with only 取消, nothing ran, 取消 closed the dialog"
