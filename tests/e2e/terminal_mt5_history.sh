#!/usr/bin/env bash
# The MT5 deals and history pages in the real terminal: "交易", M3001 chosen in the account bar and
# unlocked on the panel's mask. "当日成交" lists the fixture's buys 900 and 901 and its sell 903 of
# today, never the deposit 902. "历史订单" -> "历史持仓" -> "查询" makes the trade stand-in decode
# one MULTI_TRADE_REQ for today - 6 to today with the login's session; the reply's deal groups
# give the two closed positions 550 and 551 (close price, volume and profit as python3 works them
# out from the deals' prices and volumes and the symbols' contract sizes),
# and "历史成交" lists the same reply's four deals. "历史订单" -> "查询" sends MULTI_ORDER_REQ and
# lists the three history orders, 650 at "market". The screenshot shows the query bar. The start
# date's calendar draws the days after today as not to be chosen, and a click on one writes nothing.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_mt5_history.sh <bin folder>
set -euo pipefail
# The trader's machine keeps Hong Kong time, the day the fixture's deals of today are dated in: on a
# machine in UTC the terminal's today is a day behind from 16:00 on.
export TZ=Asia/Hong_Kong
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"
# titled PAGE KEY TITLE: the cell under TITLE in the row of PAGE's table holding KEY ("" when none);
# With NORVA_GALLERY_SHOTS set every screenshot is kept there too.
terminal_shot() {
  import -window root "$WORK/$1.png" 2> /dev/null
  if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK/$1.png" "$NORVA_GALLERY_SHOTS/" 2> /dev/null || true; fi
}

# The period asked for by default, position 550's close price and volume, and each closed
# position's profit by its deals' arithmetic: the price's move x lots x the symbol's contract size,
# a yen profit at the close's price in dollars (EURUSD 1.00 lot 1.08500 -> 1.09050: 550.00).
read -r FROM TO CLOSE550 VOLUME550 PROFIT550 PROFIT551 < <(/usr/bin/python3 - "$FIXTURES/trade_accounts.json" "$FIXTURES/broker.json" << 'PY'
import datetime, json, sys
deals = json.load(open(sys.argv[1]))["mt5History"]["QryClientTradeRsp"]["trades"]
items = {i["code"]: i for i in json.load(open(sys.argv[2]))["instruments"] if i["exchange"] == "FX"}
today = datetime.date.today()
closing = [d for d in deals if d["position_id"] == "550" and int(d["volume_closed"]) != 0]
weights = sum(int(d["volume_closed"]) for d in closing)
close = sum(d["price"] * int(d["volume_closed"]) for d in closing) / weights
opened = sum(int(d["volume"]) for d in deals if d["position_id"] == "550" and int(d["volume_closed"]) == 0)
def profit(position):
    opening = next(d for d in deals if d["position_id"] == position and int(d["volume_closed"]) == 0)
    total = 0
    for d in deals:
        if d["position_id"] == position and int(d["volume_closed"]) != 0:
            item = items[d["symbol"]]
            move = (d["price"] - opening["price"]) * (1 if opening["action"] == 0 else -1)
            total += move * int(d["volume_closed"]) / 10000 * item["multiplier"] / (1 if item["currency"] == "USD" else d["price"])
    return "{:,.2f}".format(round(total, 2))
print(today - datetime.timedelta(days=6), today, "%.5f" % close, "%.2f" % (opened / 10000), profit("550"), profit("551"))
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
  terminal_wait 30 titled_is CTodayDealMt5Page "$deal" 成交号 "$deal" ||
    { terminal_shot today_deals; terminal_fail "当日成交 does not list deal $deal"; }
done
titled_is CTodayDealMt5Page 903 方向 "卖出" || terminal_fail "deal 903 reads $(titled CTodayDealMt5Page 903 方向), not 卖出"
titled_is CTodayDealMt5Page 900 方向 "买入" || terminal_fail "deal 900 reads $(titled CTodayDealMt5Page 900 方向), not 买入"
[ -z "$(titled CTodayDealMt5Page 902 成交号)" ] || terminal_fail "the deposit 902 is listed as a deal"
echo "当日成交: 900 $(titled CTodayDealMt5Page 900 方向), 901 $(titled CTodayDealMt5Page 901 方向), 903 $(titled CTodayDealMt5Page 903 方向)"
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
  terminal_wait 30 titled_is CHisPositionMt5Page "$position" 开仓单号 "$position" ||
    { terminal_shot his_positions; terminal_fail "历史持仓 does not list position $position"; }
done
titled_is CHisPositionMt5Page 550 平仓价 "$CLOSE550" || terminal_fail "550 closed at $(titled CHisPositionMt5Page 550 平仓价), not $CLOSE550"
titled_is CHisPositionMt5Page 550 交易量 "$VOLUME550" || terminal_fail "550's volume reads $(titled CHisPositionMt5Page 550 交易量)"
for pair in "550=$PROFIT550" "551=$PROFIT551"; do
  titled_is CHisPositionMt5Page "${pair%%=*}" 盈亏 "${pair#*=}" ||
    terminal_fail "${pair%%=*}'s profit reads $(titled CHisPositionMt5Page "${pair%%=*}" 盈亏), not its deals' ${pair#*=}"
done
echo "历史持仓: 550 closed at $(titled CHisPositionMt5Page 550 平仓价) volume $(titled CHisPositionMt5Page 550 交易量) profit $PROFIT550, 551 at $(titled CHisPositionMt5Page 551 平仓价) profit $PROFIT551"
tree find --text "开始时间" --within CHisPositionMt5Page > /dev/null || terminal_fail "no 开始时间 in the bar"
tree find --text "结束时间" --within CHisPositionMt5Page > /dev/null || terminal_fail "no 结束时间 in the bar"
xdotool mousemove 1919 1079
sleep 1
terminal_shot mt5_his_positions
# The same reply lists its deals on 历史成交.
history_tab "历史成交"
for deal in 850 851 852 853; do
  terminal_wait 20 titled_is CHisDealMt5Page "$deal" 成交号 "$deal" || terminal_fail "历史成交 does not list deal $deal"
done

# 历史订单 -> 查询: the orders query and its three orders.
history_tab "历史订单"
press_query CHisOrderMt5Page_query_button
terminal_wait 30 has_decoded mt5 MULTI_ORDER_REQ || terminal_fail "the trade stand-in decoded no MULTI_ORDER_REQ"
for order in 650 651 652; do
  terminal_wait 30 titled_is CHisOrderMt5Page "$order" 开仓单号 "$order" || { terminal_shot his_orders; terminal_fail "历史订单 does not list $order"; }
done
titled_is CHisOrderMt5Page 650 价格 "market" || terminal_fail "650's price reads $(titled CHisOrderMt5Page 650 价格), not market"
sleep 1
terminal_shot mt5_his_orders

# The start date's calendar ends today: a day after it is drawn in the skin's disabled text colour
# (a day up to it in the default one), and a click on it writes nothing.
start_before=$(tree find --object CHisOrderMt5Page_start_date | head -1 | cut -d' ' -f7-)
read -r ix iy iw ih _ < <(tree find --class CPushButton --within CHisOrderMt5Page_start_date | head -1) ||
  terminal_fail "no calendar button in 历史订单's start date"
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2))
sleep 0.2
xdotool click 1
terminal_wait 10 terminal_has CSoftCalendarWidget || { terminal_shot start_calendar; terminal_fail "no calendar after the start date's button"; }
xdotool mousemove 1919 1079
sleep 0.5
tree dump > "$WORK/tree_calendar.json"
terminal_shot mt5_start_calendar
read -r after_day ax ay before_day < <(/usr/bin/python3 - "$WORK/tree_calendar.json" "$WORK/mt5_start_calendar.png" \
    "$E2E_HERE" "$BIN/resource/theme/metro_black/color.xml" "$TO" "$start_before" << 'PY'
import json, re, subprocess, sys
sys.path.insert(0, sys.argv[3])
import widget_tree
colours = dict(re.findall(r'<color name="([^"]+)">([^<]+)</color>', open(sys.argv[4], encoding="utf-8").read()))
rgb = lambda key: tuple(int(v) for v in colours[key].split(",")[:3])
normal, refused = rgb("clr_default"), rgb("clr_text_disable_color")
days = next(n["days"] for n in widget_tree.walk(json.load(open(sys.argv[1], encoding="utf-8"))) if n.get("days"))
today, chosen = sys.argv[5], sys.argv[6]
later = [d for d in days if d[0] > today]
# Days before today, not the chosen one (its digits are white on the blue circle).
earlier = [d for d in days if d[0] < today and d[0] != chosen][-2:]
if not later or any(d[5] for d in later) or len(earlier) < 2 or not all(d[5] for d in earlier):
    sys.exit(f"the grid's days around {today} are not as its range: {days}")
def brightest(day):
    """The cell's brightest pixel: a digit's core, the background being darker than any text."""
    _, x, y, w, h, _ = day
    out = subprocess.run(["convert", sys.argv[2], "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    best = (0, 0, 0)
    for line in out.splitlines()[1:]:
        m = re.search(r"\((\d+),(\d+),(\d+)", line)
        if m and sum(int(v) for v in m.groups()) > sum(best):
            best = tuple(int(v) for v in m.groups())
    return best
near = lambda a, b, tolerance: all(abs(x - y) <= tolerance for x, y in zip(a, b))
bad = [(d[0], brightest(d)) for d in later if not near(brightest(d), refused, 16)]
bad += [(d[0], brightest(d)) for d in earlier if not near(brightest(d), normal, 40)]
if bad:
    sys.exit(f"drawn not as their range says (brightest pixel; {refused} after, {normal} up to today): {bad}")
first = later[0]
print(first[0], first[1] + first[3] // 2, first[2] + first[4] // 2, earlier[-1][0])
PY
) || { terminal_shot start_calendar; terminal_fail "the start calendar does not draw the days after today as not to be chosen"; }
xdotool mousemove "$ax" "$ay"
sleep 0.2
xdotool click 1
sleep 0.5
start_after=$(tree find --object CHisOrderMt5Page_start_date | head -1 | cut -d' ' -f7-)
[ "$start_after" = "$start_before" ] || terminal_fail "a click on $after_day, after today, wrote [$start_after] into the start date"
terminal_has CSoftCalendarWidget || terminal_fail "the calendar closed on a click on $after_day"
echo "the start calendar draws $after_day (after today) as not to be chosen, $before_day as any day; a click on $after_day left [$start_after]"
# The button again closes it.
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2))
sleep 0.2
xdotool click 1
terminal_wait 10 bash -c "! /usr/bin/python3 '$E2E_HERE/widget_tree.py' find --class CSoftCalendarWidget > /dev/null 2>&1" ||
  terminal_fail "the start date's button did not close its calendar"
xdotool mousemove 1919 1079

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "M3001: 当日成交 lists 900, 901 and 903; 查询 on 历史持仓 sent one MULTI_TRADE_REQ for $FROM to $TO and lists 550 and 551"
