#!/usr/bin/env bash
# An order the gateway leaves unanswered in the real terminal: F1001 unlocked at the OMS stand-in
# (the shipped is_connect_gts), the stand-in told to withhold the next INSERT_ORDER_REQ for good.
# A limit buy of 2 lots through the form and 确定: the stand-in decodes it, and for the 90 s of the
# request's time-out the panel shows no result. Then the result view tells the state unknown,
# "委托结果未知！" with "委托状态未知，请查询委托。", never "委托失败！", and the orders are read
# again: a QUERY_ORDER_REQ reaches the stand-in after the time-out.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_future_unanswered.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

source "$HERE/terminal_future_env.sh"
PRICE=19800
TIMEOUT_S=90
INSERT_ORDER_REQ=$(sed -n 's/^ *INSERT_ORDER_REQ = \([0-9]*\);.*/\1/p' "$HERE/../../proto/Trade/esunny/trade_type_def.proto")

# at_ms TYPE N: the stand-in's receive time (ms) of the Nth carrier of that type at the OMS
# stand-in (1 the first); empty when there is none.
at_ms() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" "$2" << 'PY'
import json, sys
seen = 0
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if not line.startswith("oms cmd "):
        continue
    try:
        cmd = json.loads(line[len("oms cmd "):])
    except ValueError:
        continue
    if cmd.get("carrier", {}).get("type") == sys.argv[2]:
        seen += 1
        if seen == int(sys.argv[3]):
            print(cmd.get("at", ""))
            break
PY
}

terminal_start
terminal_login
open_futures oms

terminal_click --class CStockCodeLineEdit --within hk_future_ticket
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 80 "$HSI_MONTH_CODE"
sleep 2
xdotool key Return
contract_chosen() { shows_text hk_future_ticket "恒指"; }
terminal_wait 30 contract_chosen || { terminal_shot code; terminal_fail "the ticket took no HSI contract: $(texts hk_future_ticket | tr '\n' ' ')"; }
sleep 1
terminal_send oms "[\"withhold\", $INSERT_ORDER_REQ, \"never\"]"
buy_to_form "$PRICE" 2 unanswered_form
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
check_insert oms "$PRICE"
sent_at=$(at_ms INSERT_ORDER_REQ 1)
queries_before=$(gateway_cmds oms QUERY_ORDER_REQ | wc -l)

# No answer: nothing is told while the request waits.
sleep 20
tree find --object trade_back_data_widget > /dev/null 2>&1 &&
  { terminal_shot early; terminal_fail "a result before the time-out: $(texts trade_back_data_widget | tr '\n' ' ')"; }
told() { shows_text trade_back_data_widget "委托结果未知！"; }
terminal_wait $((TIMEOUT_S + 30)) told ||
  { terminal_shot unanswered; terminal_fail "no unknown state told: $(texts trade_back_data_widget | tr '\n' ' ')"; }
told_at=$(date +%s%3N)
sleep 0.5
xdotool mousemove 1919 1079
terminal_shot unanswered_result
card=$(texts trade_back_data_widget)
echo "result view after $(((told_at - sent_at) / 1000)) s: $(tr '\n' ' ' <<< "$card")"
[ $((told_at - sent_at)) -ge $((TIMEOUT_S * 1000 - 2000)) ] || terminal_fail "told after $((told_at - sent_at)) ms, before the time-out"
grep -qxF "委托状态未知，请查询委托。" <<< "$card" || terminal_fail "the result view does not say 委托状态未知，请查询委托。"
grep -qF "失败" <<< "$card" && terminal_fail "the unknown state is told as a failure: $(tr '\n' ' ' <<< "$card")"

# The orders read again, after the time-out.
queried() { [ "$(gateway_cmds oms QUERY_ORDER_REQ | wc -l)" -gt "$queries_before" ]; }
terminal_wait 20 queried || terminal_fail "no QUERY_ORDER_REQ reached the OMS stand-in after the time-out"
query_at=$(at_ms QUERY_ORDER_REQ $((queries_before + 1)))
echo "QUERY_ORDER_REQ $(((query_at - sent_at) / 1000)) s after the order"
[ $((query_at - sent_at)) -ge $((TIMEOUT_S * 1000 - 2000)) ] || terminal_fail "the orders were read $((query_at - sent_at)) ms after the order, before its time-out"
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
terminal_check_quiet
echo "the unanswered order was told unknown after its time-out and the orders were read again"
