#!/usr/bin/env bash
# The futures pages in the real terminal: "交易", the futures account F1001 chosen in the account bar
# and unlocked on the panel's mask with the fixture trade password at the OMS stand-in (the shipped
# is_connect_gts).
# 订单 → 当日委托 then lists a row per fixture order; an order pushed by the OMS stand-in adds one
# within a second; 交易历史 → 历史成交 → 查询 makes the stand-in decode QUERY_HIS_MATCH_REQ for F1001
# from today − 6 to today and lists its answer; the lock (logout) empties the tables. Unlocked again,
# 当日成交 lists the fixture's deals and one the OMS stand-in pushes, and after the whole stack comes
# back the server's deals only; a deal's price reads at its contract's decimals in both deal lists.
# The screenshot
# shows the tabs 持仓 订单 交易历史 资金查询 and the prices right-aligned.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_future_pages.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"

FIXTURE_ORDERS=$(fixture 'len(d["futuresReplies"]["QueryOrderRsp"]["orders"])')
FIXTURE_HISTORY=$(fixture 'len(d["futuresReplies"]["QueryHisMatchRsp"]["matchs"])')

# deal_prices OBJECT TIME PRICE: "time=price" of each row of that page's table, the time of day of the
# column titled TIME and the price text of the column titled PRICE, sorted and space-joined.
deal_prices() { titled_rows "$1" | /usr/bin/python3 -c '
import json, sys
t, p = sys.argv[1], sys.argv[2]
print(" ".join(sorted(f"{row[t].split()[-1]}={row[p]}" for row in map(json.loads, sys.stdin) if t in row and p in row and row[t].strip())))' "$2" "$3"; }
# fixture_deal_prices REPLY LIST PRICE TIME [PUSHED]: the same from the fixture's deals (and the pushed
# deal's "time=price" words): each price over ten to its deal's precision, at the decimals of its
# contract (the broker's instruments), as the contract's orders and positions show its prices.
fixture_deal_prices() {
  /usr/bin/python3 - "$FIXTURES" "$@" << 'PY'
import json, sys
folder, reply, key, price, time = sys.argv[1:6]
contracts = {}
for i in json.load(open(folder + "/broker.json", encoding="utf-8"))["instruments"]:
    for code in (i.get("internal"), i.get("counter"), i["code"]):
        if code:
            contracts[(i["exchange"], code)] = i["precision"]
words = sys.argv[6:]
for m in json.load(open(folder + "/trade_accounts.json"))["futuresReplies"][reply][key]:
    value = int(m[price]) / 10 ** int(m["precision"])
    words.append("%s=%.*f" % (m[time].split()[-1], contracts[(m["exchange"], m["instr_code"])], value))
print(" ".join(sorted(words)))
PY
}
# rows OBJECT: the number of data rows the table of that page shows; -1 while the page is hidden.
rows() { table_rows "$1"; }
rows_above() { [ "$(rows "$1")" -gt "$2" ]; }

# The stack comes back with the sessions it had (the restart after the lock).
terminal_start --quote-token "$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
terminal_login
open_trade
choose_futures || { xdotool key Escape; sleep 1; choose_futures; } ||
  terminal_fail "the selector shows $(current_account), not F1001"
tree wait 30 --object future_main_tabs > /dev/null || { terminal_shot futures; terminal_fail "no futures tab page"; }
terminal_shot futures_locked

refuse_wrong_password oms LOGIN_REQ "密码"
unlock oms LOGIN_REQ account F1001
sleep 1
xdotool mousemove 1919 1079

# 订单 → 当日委托: a row per fixture order.
tab "订单"
tab "当日委托"
terminal_wait 30 rows_are future_today_order_page "$FIXTURE_ORDERS" ||
  { terminal_shot orders; terminal_fail "当日委托 shows $(rows future_today_order_page) rows, not $FIXTURE_ORDERS"; }
terminal_shot today_orders
echo "当日委托 lists $FIXTURE_ORDERS rows"
# One more order pushed by the OMS stand-in.
terminal_send oms '["reply", 0, {}, 260, "FutureOrderInfo", {"account": "F1001", "exchange": "HKFE", "instr_code": "HSIC5", "order_no": "O-PUSH", "direct": "SELL", "precision": 0, "order_type": "LIMIT", "price": "19990", "vol": 3, "state": "QUEUED", "insert_time": "2099-01-01 15:59:59"}]'
start=$SECONDS
terminal_wait 10 rows_are future_today_order_page "$((FIXTURE_ORDERS + 1))" ||
  { terminal_shot pushed; terminal_fail "the pushed order did not show"; }
echo "the pushed order showed after $((SECONDS - start)) s"
[ $((SECONDS - start)) -le 1 ] || terminal_fail "the pushed order took $((SECONDS - start)) s"
sleep 0.5
terminal_shot today_orders_pushed

# 交易历史 → 历史成交 → 查询.
tab "交易历史"
tab "历史成交"
terminal_click --object his_deal_query_button
terminal_wait 30 has_decoded oms QUERY_HIS_MATCH_REQ || terminal_fail "the OMS stand-in decoded no QUERY_HIS_MATCH_REQ"
query=$(requests oms QUERY_HIS_MATCH_REQ | head -n 1)
echo "decoded: $query"
/usr/bin/python3 -c '
import datetime, json, sys
inner = json.loads(sys.argv[1])
# The day in Beijing, the trading day of the terminal whatever the zone of the machine.
today = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=8))).date()
want = {"account": "F1001", "begin_date": (today - datetime.timedelta(days=6)).isoformat(), "end_date": today.isoformat()}
sys.exit(0 if all(inner.get(k) == v for k, v in want.items()) else 1)' "$query" ||
  terminal_fail "QUERY_HIS_MATCH_REQ did not carry F1001 from today - 6 to today"
terminal_wait 30 rows_are future_his_deal_page "$FIXTURE_HISTORY" ||
  { terminal_shot history; terminal_fail "历史成交 shows $(rows future_his_deal_page) rows, not $FIXTURE_HISTORY"; }
want=$(fixture_deal_prices QueryHisMatchRsp matchs match_price match_date_time)
[ "$(deal_prices future_his_deal_page 成交时间 成交均价)" = "$want" ] ||
  { terminal_shot history; terminal_fail "历史成交's 成交均价 read $(deal_prices future_his_deal_page 成交时间 成交均价), not $want"; }
echo "历史成交 prices: $want"
sleep 0.5
terminal_shot history_deals

# 资金查询 and the tabs on the screenshot.
tab "资金查询"
sleep 1
terminal_shot funds
tab "订单"
sleep 0.5
terminal_shot tabs

# The lock: the logout empties the tables.
terminal_click --object trade_bar_lock
sleep 1
if tree find --class QAbstractButton --text "确定" > /dev/null 2>&1; then
  terminal_click --class QAbstractButton --text "确定"
fi
terminal_wait 30 has_decoded oms LOGOUT_REQ || terminal_fail "no logout of F1001 after the lock"
terminal_wait 30 rows_are future_today_order_page 0 || { terminal_shot locked; terminal_fail "当日委托 kept its rows after the logout"; }
sleep 0.5
terminal_shot after_logout

# Unlocked again for the deals.
unlock oms LOGIN_REQ account F1001
sleep 1
xdotool mousemove 1919 1079

# 订单 → 当日成交: the fixture's deals; a deal of the trader's own pushed by the OMS stand-in adds one.
# Then the whole stack again, holding the fixture's deals only: once the futures link is read again
# 当日成交 lists the server's answer, the pushed deal gone.
# A deal's row by its time of day (the fixture's deals carry no order number): the fixture's, and
# 15:59:59 for the pushed one.
FIXTURE_DEALS=$(fixture '" ".join(sorted(m["match_data_time"].split()[-1] for m in d["futuresReplies"]["QueryMatchRsp"]["matchs"]))')
deal_times() { titled_rows future_today_deal_page | /usr/bin/python3 -c '
import json, sys
print(" ".join(sorted(row["成交时间"].split()[-1] for row in map(json.loads, sys.stdin) if row.get("成交时间", "").strip())))'; }
deals_are() { [ "$(deal_times)" = "$1" ]; }
tab "订单"
tab "当日成交"
terminal_wait 30 deals_are "$FIXTURE_DEALS" ||
  { terminal_shot deals; terminal_fail "当日成交 lists [$(deal_times)], not the fixture's $FIXTURE_DEALS"; }
terminal_send oms '["reply", 0, {}, 261, "MatchInfo", {"account": "F1001", "exchange": "HKFE", "instr_code": "HSIC5", "match_no": "M-OWN", "order_no": "O-PUSH", "direct": "SELL", "precision": 0, "vol": 3, "price": "19990", "status": "TRADE_STATUS_FILL", "match_data_time": "2099-01-01 15:59:59"}]'
with_own=$(tr ' ' '\n' <<< "$FIXTURE_DEALS 15:59:59" | sort | tr '\n' ' ' | sed 's/ $//')
terminal_wait 10 deals_are "$with_own" || { terminal_shot deal_pushed; terminal_fail "当日成交 lists [$(deal_times)] after the pushed deal"; }
want=$(fixture_deal_prices QueryMatchRsp matchs price match_data_time 15:59:59=19990)
[ "$(deal_prices future_today_deal_page 成交时间 成交均价)" = "$want" ] ||
  { terminal_shot deal_pushed; terminal_fail "当日成交's 成交均价 read $(deal_prices future_today_deal_page 成交时间 成交均价), not $want"; }
echo "当日成交 prices: $want"
terminal_shot today_deals_pushed
deal_queries() { decoded oms QUERY_MATCH_REQ | wc -l; }
before=$(deal_queries)
kill -KILL "$STACK"
wait "$STACK" 2> /dev/null || true
terminal_wait 10 ports_free || terminal_fail "the stand-ins' ports are still taken"
gallery_run_stack || terminal_fail "the stack did not come up again"
asked_again() { [ "$(deal_queries)" -gt "$before" ]; }
terminal_wait 60 asked_again || terminal_fail "the OMS stand-in decoded no QUERY_MATCH_REQ after the stack came back"
terminal_wait 30 deals_are "$FIXTURE_DEALS" ||
  { terminal_shot deals_after_restart; terminal_fail "当日成交 lists [$(deal_times)] after the stack came back, not the server's $FIXTURE_DEALS"; }
sleep 0.5
terminal_shot today_deals_after_restart
echo "当日成交 after the stack came back: $(deal_times), the server's answer"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "F1001 unlocked: 当日委托 listed the fixture orders and the pushed one, 历史成交 asked for the last seven days and listed the answer, the lock emptied the tables, and after a restarted stack 当日成交 listed the server's deals only"
