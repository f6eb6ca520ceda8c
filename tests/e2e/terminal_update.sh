#!/usr/bin/env bash
# The real terminal against the local stack (an installer stand-in that answers each piece 1.5 s
# late, so the bar is seen filling): after the login the first automatic check of the offered
# 2.7.15 shows nothing; "设置", "版本更新" show the 650 x 400 offer; "确定" downloads the installer in
# three ranges with the bar and percentage rising, the terminal ends with 0 after its event loop
# ended with 10006, and the installer the main function started has written its marker.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_update.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/update_env.sh"

terminal_start --installer-mode slow
terminal_login
update_open_offer
update_click_ok
terminal_wait 10 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class QProgressBar --text 34% > /dev/null 2>&1" ||
  { terminal_shot no_progress; terminal_fail "the bar did not show 34%"; }
tree find --class CSimpleTextWidget --text "34%" > /dev/null || terminal_fail "the percentage does not read 34%"
tree find --class CSimpleTextWidget --text "正在下载,请稍等..." > /dev/null || terminal_fail "no 正在下载,请稍等..."
! tree find --class CPushButton --object upgrade_ok > /dev/null 2>&1 || terminal_fail "确定 is still shown while downloading"
terminal_shot progress_34
terminal_wait 10 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class QProgressBar --text 69% > /dev/null 2>&1" ||
  terminal_fail "the bar did not reach 69%"
terminal_shot progress_69
status=0
terminal_wait_end 60 || status=$?
[ $status -eq 0 ] || terminal_fail "the terminal ended with $status after the download"
terminal_log | grep -q "installer started" || terminal_fail "the log has no started installer"
terminal_wait 20 test -e "$UPDATE_MARKER" || terminal_fail "the installer did not run: no $UPDATE_MARKER"
[ "$(update_ranges | tr '\n' ' ')" = "bytes=0-1048576 bytes=1048577-2097152 bytes=2097153-2999999 " ] ||
  terminal_fail "the installer stand-in saw the ranges: $(update_ranges | tr '\n' ' ')"
[ "$(grep -c '^installer get /norva-installer$' "$WORK/reports.txt")" -eq 3 ] || terminal_fail "not three gets of /norva-installer"
echo "the offer showed, the download filled the bar in three ranges, the terminal ended and the installer ran"
