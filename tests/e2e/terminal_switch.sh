#!/usr/bin/env bash
# The real terminal against the local stack: after a login, the side bar's "设置", the menu's
# "切换账号" and "确定" end the run with 0 and a new process of the program shows the login
# dialog; a second login there reaches the main window again, whose close sequence ends it.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_switch.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

terminal_start
terminal_login
terminal_switch_account question
terminal_shot login_again
terminal_login
terminal_wait 30 bash -c "[ \"\$(/usr/bin/python3 '$HERE/check_terminal.py' connection)\" = 已连接 ]" ||
  terminal_fail "the second login's status bar does not read 已连接"
terminal_shot main_again
second=$TERMINAL
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the second run's close sequence did not end with the quit"
echo "切换账号 ended the first run with 0; the new process $second logged in again and closed"
