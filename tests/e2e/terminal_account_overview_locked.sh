#!/usr/bin/env bash
# A locked account's figures in the account overview, in the real terminal: S2001 and M3001
# unlocked in "交易", then "我的". 港股 shows S2001's 可用购买力 as the fixture's portfolio reply gives
# it; the summary's padlock logs S2001 out (the trade stand-in decodes CLIENT_LOGOUT_REQ): every tile
# and line of 港股 and of 美股 reads "--" and 更新时间 reads "--" and stays so while the quotes move;
# logged in again on the summary's own form (CLIENT_AUTH_REQ once more) the tiles read the fixture's
# buying power again and 更新时间 a time. 外汇 shows M3001's 账户余额 and 保证金 as the fixture's
# balance reply gives them; its padlock logs it out (/mt5 LOGOUT_REQ) and its tiles and lines
# read "--". Screenshots of each.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_account_overview_locked.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"

# shown NAME: the value a tile (its ac_info_value) or a line (its last text) of that name shows.
shown() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
name = sys.argv[2]
nodes = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
         and any(p.get("object") == name for p in n["parents"])]
tile = [n for n in nodes if n.get("object") == "ac_info_value"]
texts = [n.get("text", "") for n in (tile or nodes) if n.get("text")]
print(texts[-1] if texts else "")' "$E2E_HERE" "$1"
}
update_time() { texts "$1" | grep "^更新时间" | head -n 1; }
# blank SUMMARY NAME...: every named tile and line of the summary and its 更新时间 read "--".
blank() {
  local summary=$1 name
  shift
  for name in "$@"; do
    [ "$(shown "$name")" = "--" ] || return 1
  done
  [ "$(update_time "$summary")" = "更新时间: --" ]
}
STOCK_NAMES=(self_stock_total_assets self_stock_total_market self_stock_buying_power self_stock_position_profit
  self_stock_frozen self_stock_with_draw self_stock_net_cash self_stock_loan_limit)
FX_NAMES=(self_fx_net_value self_fx_margin_free self_fx_margin_level self_fx_profit self_fx_balance self_fx_margin)
BUYING_POWER=$(fixture 'format(d["stockReplies"]["PortfolioRsp"]["avail_pp"], ",.2f")')
read -r FX_BALANCE FX_MARGIN < <(fixture '" ".join(format(d["mt5Replies"]["ClientBalanceRsp"]["account_info"][k], ",.2f") for k in ("balance", "margin"))')
count_of() { decoded "$1" "$2" | wc -l; }

terminal_start
terminal_login
open_trade
choose_account M3001 Down
unlock mt5 LOGIN_REQ client_acc_code M3001
choose_account S2001 Up
unlock stock CLIENT_AUTH_REQ client_acc_code S2001
xdotool mousemove 1919 1079

terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot mine; terminal_fail "no account overview under 我的"; }
sleep 1
tab "港股" shown
power() { [ "$(shown self_stock_buying_power)" = "$BUYING_POWER" ]; }
terminal_wait 40 power || { terminal_shot hk_live; terminal_fail "港股's 可用购买力 reads $(shown self_stock_buying_power), not $BUYING_POWER"; }
echo "港股 logged in: 可用购买力 $(shown self_stock_buying_power), 总资产 $(shown self_stock_total_assets), $(update_time self_hk_summary)"
terminal_shot hk_live

# Locked by the summary's padlock: no figure of the ended session, and the time stands.
terminal_click --object self_lock --within self_hk_summary
terminal_wait 30 has_decoded stock CLIENT_LOGOUT_REQ || { terminal_shot lock; terminal_fail "no CLIENT_LOGOUT_REQ after the overview's padlock"; }
hk_blank() { blank self_hk_summary "${STOCK_NAMES[@]}" self_stock_ipo_hold; }
terminal_wait 20 hk_blank || { terminal_shot hk_locked; for n in "${STOCK_NAMES[@]}"; do echo "$n=$(shown "$n")"; done; terminal_fail "the locked S2001's 港股 shows figures ($(update_time self_hk_summary))"; }
sleep 4
hk_blank || { terminal_shot hk_locked; terminal_fail "港股 of the locked S2001 came back: 总资产 $(shown self_stock_total_assets), $(update_time self_hk_summary)"; }
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot hk_locked
tab "美股" shown
us_blank() { blank self_us_summary "${STOCK_NAMES[@]}"; }
terminal_wait 20 us_blank || { terminal_shot us_locked; terminal_fail "the locked S2001's 美股 shows 总资产 $(shown self_stock_total_assets), $(update_time self_us_summary)"; }
terminal_shot us_locked
echo "S2001 locked: 港股 and 美股 read -- ($(update_time self_us_summary))"

# Logged in again on the summary's own form: its figures again.
tab "港股" shown
auths=$(count_of stock CLIENT_AUTH_REQ)
terminal_click --object self_lock --within self_hk_summary
tree wait 30 --object self_login_form_2201 > /dev/null || { terminal_shot hk_form; terminal_fail "no login form 2201 over the locked 港股"; }
terminal_click --object self_login_password --within self_login_form_2201
xdotool type --delay 40 "$TRADE_PASSWORD"
terminal_click --class QAbstractButton --text "登录" --within self_login_form_2201
relogged() { [ "$(count_of stock CLIENT_AUTH_REQ)" -gt "$auths" ]; }
terminal_wait 30 relogged || { terminal_shot hk_login; terminal_fail "no CLIENT_AUTH_REQ from the overview's form"; }
xdotool mousemove 1919 1079
terminal_wait 40 power || { terminal_shot hk_again; terminal_fail "logged in again, 港股's 可用购买力 reads $(shown self_stock_buying_power), not $BUYING_POWER"; }
[[ $(update_time self_hk_summary) =~ ^更新时间:\ [0-9]{2}-[0-9]{2}\ [0-9:]{8}$ ]] || terminal_fail "logged in again, 港股 reads $(update_time self_hk_summary)"
sleep 0.5
terminal_shot hk_again
echo "S2001 logged in again: 可用购买力 $(shown self_stock_buying_power), $(update_time self_hk_summary)"

# 外汇: M3001's balance figures, then none once locked.
tab "外汇" shown
fx_live() { [ "$(shown self_fx_balance)" = "$FX_BALANCE" ] && [ "$(shown self_fx_margin)" = "$FX_MARGIN" ]; }
terminal_wait 40 fx_live || { terminal_shot fx_live; terminal_fail "外汇 reads 账户余额 $(shown self_fx_balance), 保证金 $(shown self_fx_margin), not $FX_BALANCE, $FX_MARGIN"; }
terminal_shot fx_live
terminal_click --object self_lock --within self_fx_summary
terminal_wait 30 has_decoded mt5 LOGOUT_REQ || { terminal_shot fx_lock; terminal_fail "no /mt5 LOGOUT_REQ after the overview's padlock"; }
fx_blank() { blank self_fx_summary "${FX_NAMES[@]}"; }
terminal_wait 20 fx_blank || { terminal_shot fx_locked; for n in "${FX_NAMES[@]}"; do echo "$n=$(shown "$n")"; done; terminal_fail "the locked M3001's 外汇 shows figures"; }
# The balance timer asks on; what it brings is not shown.
sleep 12
fx_blank || { terminal_shot fx_locked; terminal_fail "外汇 of the locked M3001 came back: 账户余额 $(shown self_fx_balance)"; }
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot fx_locked

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "locked S2001 and M3001 read -- in 我的 › 港股, 美股 and 外汇; logged in again S2001 read $BUYING_POWER"
