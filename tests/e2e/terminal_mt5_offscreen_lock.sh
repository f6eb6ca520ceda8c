#!/usr/bin/env bash
# An MT5 account locked while another account is on screen, in the real terminal: "交易", M3001
# unlocked (持仓(2), 挂单(3), the fixture's 账户余额), then S2001 chosen and unlocked, on screen. The
# trade stand-in refuses /mt5 logins from now and drops its link: once it is back it decodes
# S2001's CLIENT_AUTH_REQ and M3001's LOGIN_REQ again, the second refused (9995), and the terminal
# tells the MT5 account dropped. M3001 chosen then shows 解锁交易, every figure of the account bar
# "--", no position and no working order (no row, no 修改 or 平仓 button), as a lock on screen
# leaves it. Logged in again (the stand-in taking /mt5 logins again): 持仓(2), 挂单(3) and the
# fixture's 账户余额. Screenshots of each.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_mt5_offscreen_lock.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"

count_of() { decoded "$1" "$2" | wc -l; }
figure_of() { texts "$1" | tail -n 1; }
FIGURES=(mt5_balance mt5_equity mt5_margin mt5_margin_level mt5_profit)
BALANCE=$(fixture 'format(d["mt5Replies"]["ClientBalanceRsp"]["account_info"]["balance"], ",.2f")')
balance_shown() { [ "$(figure_of mt5_balance)" = "$BALANCE" ]; }
no_figures() {
  local name
  for name in "${FIGURES[@]}"; do
    [ "$(figure_of "$name")" = "--" ] || return 1
  done
}
live_pages() { tab_is "持仓" "持仓(2)" && tab_is "挂单" "挂单(3)"; }

terminal_start
terminal_login
open_trade
choose_account M3001 Down
tree wait 30 --object mt5_order_ticket > /dev/null || { terminal_shot mt5; terminal_fail "no MT5 ticket"; }
unlock mt5 LOGIN_REQ client_acc_code M3001
xdotool mousemove 1919 1079
terminal_wait 40 live_pages || { terminal_shot mt5_live; terminal_fail "M3001 reads $(tab_text 持仓), $(tab_text 挂单)"; }
terminal_wait 30 balance_shown || { terminal_shot mt5_live; terminal_fail "账户余额 reads $(figure_of mt5_balance), not $BALANCE"; }
terminal_shot mt5_live

# S2001 on screen; the MT5 login of the link's return is refused.
choose_account S2001 Up
unlock stock CLIENT_AUTH_REQ client_acc_code S2001
xdotool mousemove 1919 1079
stock_before=$(count_of stock CLIENT_AUTH_REQ)
mt5_before=$(count_of mt5 LOGIN_REQ)
terminal_send trade '["refuse", "/mt5", true]'
terminal_send trade '["drop"]'
back_in() { [ "$(count_of stock CLIENT_AUTH_REQ)" -gt "$stock_before" ] && [ "$(count_of mt5 LOGIN_REQ)" -gt "$mt5_before" ]; }
terminal_wait 40 back_in || { terminal_shot back; terminal_fail "after the drop: CLIENT_AUTH_REQ $stock_before -> $(count_of stock CLIENT_AUTH_REQ), LOGIN_REQ $mt5_before -> $(count_of mt5 LOGIN_REQ)"; }
requests mt5 LOGIN_REQ | tail -n 1 | grep -qF '"client_acc_code": "M3001"' || terminal_fail "the MT5 login after the drop was not M3001's"
told() { tree find --class CMessageBox > /dev/null 2>&1 && shows_text CMessageBox "您的外汇交易账号已掉线"; }
terminal_wait 30 told || { terminal_shot told; terminal_fail "the refused M3001 was not told dropped"; }
terminal_shot dropped_told
terminal_click --class QAbstractButton --text "确定"
sleep 1
[ "$(current_account)" = S2001 ] || terminal_fail "the bar left S2001 for $(current_account)"
tree find --object trade_bar_lock > /dev/null 2>&1 || { terminal_shot s2001; terminal_fail "S2001 is locked after the drop"; }

# M3001 chosen: locked, with nothing of its ended session.
choose_account M3001 Down
tree wait 20 --class QAbstractButton --text "解锁交易" --within mt5_order_ticket > /dev/null ||
  { terminal_shot m3001; terminal_fail "the ticket of M3001 shows no 解锁交易"; }
terminal_wait 20 no_figures || { terminal_shot m3001; for n in "${FIGURES[@]}"; do echo "$n=$(figure_of "$n")"; done; terminal_fail "the locked M3001 shows figures"; }
empty_pages() { [ "$(rows CPostionMt5Page)" = 0 ] && ! tab_is "持仓" "持仓(2)" && ! tab_is "挂单" "挂单(3)"; }
terminal_wait 20 empty_pages || { terminal_shot m3001; terminal_fail "the locked M3001 lists $(rows CPostionMt5Page) positions, $(tab_text 持仓), $(tab_text 挂单)"; }
tree find --class QAbstractButton --text "平仓" --within CPostionMt5Page > /dev/null 2>&1 && terminal_fail "a 平仓 button beside no position"
tab "挂单"
sleep 0.5
[ "$(rows CPendingOrderMt5Page)" = 0 ] || { terminal_shot m3001_orders; terminal_fail "the locked M3001 lists $(rows CPendingOrderMt5Page) working orders"; }
sleep 3
no_figures || terminal_fail "the locked M3001's figures came back: 账户余额 $(figure_of mt5_balance)"
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot m3001_locked
echo "M3001 locked off screen, chosen: 解锁交易, figures --, $(tab_text 持仓), $(tab_text 挂单)"

# Logged in again: its own figures and lists.
terminal_send trade '["refuse", "/mt5", false]'
tab "持仓"
mt5_before=$(count_of mt5 LOGIN_REQ)
terminal_click --class QAbstractButton --text "解锁交易" --within mt5_order_ticket
tree wait 30 --class CTradeAccountLoginNewWidget > /dev/null || { terminal_shot unlock; terminal_fail "no login form after 解锁交易"; }
unlock mt5 LOGIN_REQ client_acc_code M3001
relogged() { [ "$(count_of mt5 LOGIN_REQ)" -gt "$mt5_before" ]; }
terminal_wait 30 relogged || terminal_fail "no LOGIN_REQ after 解锁交易"
xdotool mousemove 1919 1079
terminal_wait 40 live_pages || { terminal_shot m3001_again; terminal_fail "logged in again M3001 reads $(tab_text 持仓), $(tab_text 挂单)"; }
terminal_wait 30 balance_shown || { terminal_shot m3001_again; terminal_fail "logged in again 账户余额 reads $(figure_of mt5_balance)"; }
sleep 0.5
terminal_shot m3001_again
again="$(tab_text 持仓), $(tab_text 挂单)"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "M3001 refused at its login after a drop while S2001 was on screen showed nothing of its session when chosen; logged in again it showed $again and 账户余额 $BALANCE"
