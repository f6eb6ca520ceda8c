#!/usr/bin/env bash
# The real terminal against the local stack with an installer stand-in that cuts its second piece
# (--installer-mode short): after "设置", "版本更新" and "确定" the version line reads "下载失败,请重试",
# only "取消" is left and the dialog stays; no installer is kept and nothing runs. "取消" closes the
# dialog, the terminal goes on, and its close sequence ends it with 0.
#   terminal_update_failed.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"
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
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status"
[ ! -e "$UPDATE_MARKER" ] || terminal_fail "an installer ran"
echo "the cut download showed 下载失败,请重试 with only 取消, nothing ran, 取消 closed the dialog"
