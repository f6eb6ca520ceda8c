#!/usr/bin/env bash
# A start that reopens on the 交易 view shows the whole stored layout at once: after 交易 and the
# close sequence (the layout saved on 交易), the next start's login shows the trade panel with its
# chart page, the positions table of the account's panel and its ticket with its rows, without a
# side-bar click; after 设置 → 切换账号 and the login in the new process, the same.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_trade_start.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

# whole_view: "chart=N positions=N ticket=N panel=NAME": the chart panel's visible web views, the
# visible positions tables and the ticket's row captions (代码, 数量) inside the logged-in panel
# shown.
whole_view() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
def cls(n):
    return [widget_tree.short(c) for c in n.get("classes", [])]
def inside(n, test):
    return any(test(p) for p in n["parents"])
shown = [n for n in nodes if n.get("visible")]
panels = [p for p in ("CPanelStocksLogined", "CPanelFutureLogined", "CPanelMt5Logined") if any(p in cls(n) for n in shown)]
def in_panel(n):
    return inside(n, lambda p: any(c in panels for c in cls(p)))
chart = [n for n in shown if "QWebEngineView" in cls(n) and inside(n, lambda p: "CChartPanel" in cls(p))]
positions = [n for n in shown if "cells" in n and in_panel(n) and inside(n, lambda p: any(c.startswith("CPostion") for c in cls(p)))]
captions = [n for n in shown if n.get("text") in ("代码", "数量") and in_panel(n)
            and inside(n, lambda p: p.get("object", "").endswith("_ticket"))]
print("chart=%d positions=%d ticket=%d panel=%s" % (len(chart), len(positions), len(captions), ",".join(panels)))
' "$E2E_HERE"
}
whole() { [[ $(whole_view) =~ ^chart=[1-9][0-9]*\ positions=[1-9][0-9]*\ ticket=[2-9][0-9]*\ panel=C ]]; }

# start_shows_whole SHOT: right after the login, with no click, the trade view is whole.
start_shows_whole() {
  tree wait 40 --class CPanelTrade > /dev/null || { terminal_shot "$1"; terminal_fail "the start is not on 交易"; }
  terminal_wait 30 whole || { xdotool mousemove 1919 1079; terminal_shot "$1"; terminal_fail "the start on 交易 shows $(whole_view)"; }
  echo "$1: $(whole_view)"
  sleep 2
  xdotool mousemove 1919 1079
  terminal_shot "$1"
}

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "交易"
terminal_wait 60 whole || { terminal_shot first; terminal_fail "交易 shows $(whole_view)"; }
echo "交易 after its click: $(whole_view)"
terminal_stop

# The next start: the stored layout is 交易's.
terminal_launch
terminal_wait 60 terminal_has CLoginDialog || terminal_fail "no login dialog at the second start"
sleep 0.5
terminal_login
start_shows_whole start_after_quit

# 切换账号: the new process logs in on 交易 too.
terminal_switch_account
terminal_login
start_shows_whole start_after_switch

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
terminal_check_quiet
echo "a start on 交易, after a quit and after 切换账号, showed the chart, the positions table and the ticket at once"
