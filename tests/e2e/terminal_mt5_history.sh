#!/usr/bin/env bash
# The MT5 deals and history pages in the real terminal: "交易", M3001 chosen in the account bar and
# unlocked on the panel's mask. "当日成交" lists the fixture's buys 900 and 901 and its sell 903 of
# today, never the deposit 902. "历史订单" -> "历史持仓" -> "查询" makes the trade stand-in decode
# one MULTI_TRADE_REQ for today - 6 to today with the login's session; the reply's deal groups
# give the two closed positions 550 and 551 (close price and volume as python3 works them out),
# and "历史成交" lists the same reply's four deals. "历史订单" -> "查询" sends MULTI_ORDER_REQ and
# lists the three history orders, 650 at "market". The screenshot shows the query bar.
#   terminal_mt5_history.sh <bin folder>
set -euo pipefail
# The trader's machine keeps Hong Kong time, the day the fixture's deals of today are dated in: on a
# machine in UTC the terminal's today is a day behind from 16:00 on.
export TZ=Asia/Hong_Kong
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"
source "$HERE/terminal_trade_env.sh"
# With NORVA_GALLERY_SHOTS set every screenshot is kept there too.
terminal_shot() {
  import -window root "$WORK/$1.png" 2> /dev/null
  if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK/$1.png" "$NORVA_GALLERY_SHOTS/" 2> /dev/null || true; fi
}

# The period asked for by default, and position 550's close price and volume.
read -r FROM TO CLOSE550 VOLUME550 < <(/usr/bin/python3 - "$FIXTURES/trade_accounts.json" << 'PY'
import datetime, json, sys
deals = json.load(open(sys.argv[1]))["mt5History"]["QryClientTradeRsp"]["trades"]
today = datetime.date.today()
closing = [d for d in deals if d["position_id"] == "550" and int(d["volume_closed"]) != 0]
weights = sum(int(d["volume_closed"]) for d in closing)
close = sum(d["price"] * int(d["volume_closed"]) for d in closing) / weights
opened = sum(int(d["volume"]) for d in deals if d["position_id"] == "550" and int(d["volume_closed"]) == 0)
print(today - datetime.timedelta(days=6), today, "%.5f" % close, "%.2f" % (opened / 10000))
PY
)

# history_tab TEXT: a click on the tab of the history bar (mt5_history_tabs) whose text is TEXT.
history_tab() {
  local x y w h
  read -r x y w h _ < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if ("CBaseTabPage" in [widget_tree.short(c) for c in n["classes"]] and n.get("text", "") == sys.argv[2] and n.get("tab")
            and any(p.get("object") == "mt5_history_tabs" for p in n["parents"])):
        print(*n["tab"])
        break
else:
    sys.exit(1)' "$E2E_HERE" "$1") || terminal_fail "no history tab $1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.5
}
# press_query OBJECT: a click near the left edge of the 查询 button (the narrow panel may hide its
# right part under the account column).
press_query() {
  local x y w h
  read -r x y w h _ < <(tree wait 20 --object "$1") || terminal_fail "no $1 to click"
  xdotool mousemove $((x + 12)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.3
}

terminal_start
terminal_login
open_trade
choose_account M3001 Down
tree wait 30 --object mt5_top_tabs > /dev/null || { terminal_shot mt5; terminal_fail "no MT5 tab page"; }
terminal_shot mt5_locked

unlock mt5 LOGIN_REQ client_acc_code M3001
xdotool mousemove 1919 1079

# 当日成交: today's buys and sell, not the deposit.
tab "当日成交"
for deal in 900 901 903; do
  terminal_wait 30 cell_is CTodayDealMt5Page "$deal" 10 "$deal" ||
    { terminal_shot today_deals; terminal_fail "当日成交 does not list deal $deal"; }
done
cell_is CTodayDealMt5Page 903 2 "卖出" || terminal_fail "deal 903 reads $(cell CTodayDealMt5Page 903 2), not 卖出"
cell_is CTodayDealMt5Page 900 2 "买入" || terminal_fail "deal 900 reads $(cell CTodayDealMt5Page 900 2), not 买入"
[ -z "$(cell CTodayDealMt5Page 902 10)" ] || terminal_fail "the deposit 902 is listed as a deal"
echo "当日成交: 900 $(cell CTodayDealMt5Page 900 2), 901 $(cell CTodayDealMt5Page 901 2), 903 $(cell CTodayDealMt5Page 903 2)"
sleep 1
terminal_shot mt5_today_deals

# 历史订单 -> 历史持仓 -> 查询.
tab "历史订单"
history_tab "历史持仓"
tree wait 20 --object CHisPositionMt5Page_query_button > /dev/null || { terminal_shot history; terminal_fail "no 查询 on 历史持仓"; }
has_decoded mt5 MULTI_TRADE_REQ && terminal_fail "a history query went before 查询"
press_query CHisPositionMt5Page_query_button
terminal_wait 30 has_decoded mt5 MULTI_TRADE_REQ || terminal_fail "the trade stand-in decoded no MULTI_TRADE_REQ"
sleep 1
[ "$(requests mt5 MULTI_TRADE_REQ | wc -l)" -eq 1 ] || terminal_fail "查询 sent $(requests mt5 MULTI_TRADE_REQ | wc -l) MULTI_TRADE_REQ"
query=$(requests mt5 MULTI_TRADE_REQ)
for field in "\"from_trade_date\": \"$FROM\"" "\"to_trade_date\": \"$TO\"" '"client_acc_code": "M3001"' '"session_no": "5001"'; do
  [[ $query == *"$field"* ]] || terminal_fail "the MULTI_TRADE_REQ lacks $field: $query"
done
echo "MULTI_TRADE_REQ decoded: $FROM to $TO for M3001, session 5001"
for position in 550 551; do
  terminal_wait 30 cell_is CHisPositionMt5Page "$position" 10 "$position" ||
    { terminal_shot his_positions; terminal_fail "历史持仓 does not list position $position"; }
done
cell_is CHisPositionMt5Page 550 2 "$CLOSE550" || terminal_fail "550 closed at $(cell CHisPositionMt5Page 550 2), not $CLOSE550"
cell_is CHisPositionMt5Page 550 4 "$VOLUME550" || terminal_fail "550's volume reads $(cell CHisPositionMt5Page 550 4)"
echo "历史持仓: 550 closed at $(cell CHisPositionMt5Page 550 2) volume $(cell CHisPositionMt5Page 550 4), 551 at $(cell CHisPositionMt5Page 551 2)"
tree find --text "开始时间" --within CHisPositionMt5Page > /dev/null || terminal_fail "no 开始时间 in the bar"
tree find --text "结束时间" --within CHisPositionMt5Page > /dev/null || terminal_fail "no 结束时间 in the bar"
xdotool mousemove 1919 1079
sleep 1
terminal_shot mt5_his_positions
# The same reply lists its deals on 历史成交.
history_tab "历史成交"
for deal in 850 851 852 853; do
  terminal_wait 20 cell_is CHisDealMt5Page "$deal" 11 "$deal" || terminal_fail "历史成交 does not list deal $deal"
done

# 历史订单 -> 查询: the orders query and its three orders.
history_tab "历史订单"
press_query CHisOrderMt5Page_query_button
terminal_wait 30 has_decoded mt5 MULTI_ORDER_REQ || terminal_fail "the trade stand-in decoded no MULTI_ORDER_REQ"
for order in 650 651 652; do
  terminal_wait 30 cell_is CHisOrderMt5Page "$order" 7 "$order" || { terminal_shot his_orders; terminal_fail "历史订单 does not list $order"; }
done
cell_is CHisOrderMt5Page 650 1 "market" || terminal_fail "650's price reads $(cell CHisOrderMt5Page 650 1), not market"
sleep 1
terminal_shot mt5_his_orders

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "M3001: 当日成交 lists 900, 901 and 903; 查询 on 历史持仓 sent one MULTI_TRADE_REQ for $FROM to $TO and lists 550 and 551"
