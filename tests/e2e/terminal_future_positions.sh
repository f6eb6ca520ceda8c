#!/usr/bin/env bash
# The futures positions, working orders and history orders in the real terminal: "交易", F1001
# chosen in the account bar and unlocked on the panel's mask with the fixture trade password (the
# OMS stand-in, the shipped is_connect_gts).
# 持仓(N) then lists the fixture's positions, each valued from the quote stand-in's pushes: last
# price, 浮动比例, 浮动盈亏 and 浮动盈亏(HKD) agree with quantity, average and multiplier at the
# price shown (the HKD rate of the fixture's HKD balance), the price moves with the pushes, a
# profit is painted in the skin's clr_rise and a loss in clr_fall; the quote stand-in is asked once
# for each contract's basic information, snapshot and book. When the gateway's positions change
# (one grows, one is closed) the grown row is revalued, the closed one goes (持仓(N-1)) and its
# quotes are released at the stand-in. 订单 → 当前挂单(N) lists the
# fixture's working orders with 改单 and 撤单; 撤单 on the upper row reaches the futures panel with
# that row's order number (and, where the panel dispatches it, the OMS stand-in decodes
# CANCEL_ORDER_REQ for it). 交易历史 → 历史委托 → 查询 makes the stand-in decode
# QUERY_HIS_ORDER_REQ for F1001 from today − 6 to today and lists its answer. The futures panel is
# still the one shown at the end.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_future_positions.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"

FIXTURE_POSITIONS=$(fixture 'len([p for p in d["futuresReplies"]["QueryPositionSummaryRsp"]["positions"] if p["position"] > 0])')
FIXTURE_WORKING=$(fixture 'len([o for o in d["futuresReplies"]["QueryOrderRsp"]["orders"] if o["state"] != "FINISHED"])')
FIXTURE_HISTORY=$(fixture 'len(d["futuresReplies"]["QueryHisOrderRsp"]["orders"])')
COLOUR_XML="$WORK/app/resource/theme/metro_black/color.xml"
# busy PNG X Y W H: the pixels of the rectangle that are not its commonest colour.
busy() {
  convert "$1" -crop "$4x$5+$2+$3" +repage txt:- | tail -n +2 | awk '{ print $3 }' | sort | uniq -c | sort -rn |
    awk 'NR > 1 { n += $1 } END { print n + 0 }'
}
# painted PNG X Y W H: "rise fall", the pixels of the rectangle near the skin's clr_rise and
# clr_fall (small table text is drawn blended: no pixel need be the exact colour).
painted() {
  /usr/bin/python3 - "$COLOUR_XML" "$@" << 'PY'
import re, subprocess, sys
xml, png = sys.argv[1], sys.argv[2]
x, y, w, h = (int(v) for v in sys.argv[3:7])
text = open(xml, encoding="utf-8").read()
def colour(key):
    return tuple(int(v) for v in re.search(r'<color name="%s">(\d+),(\d+),(\d+)' % key, text).groups())
keys = [colour("clr_rise"), colour("clr_fall")]
out = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "txt:-"], check=True,
                     capture_output=True, text=True).stdout
counts = [0, 0]
for line in out.splitlines()[1:]:
    m = re.search(r"\((\d+),(\d+),(\d+)", line)
    if m:
        p = tuple(int(v) for v in m.groups())
        for i, c in enumerate(keys):
            counts[i] += sum((a - b) ** 2 for a, b in zip(p, c)) < 60 ** 2
print(*counts)
PY
}

futures_panel_shown() {
  tree find --class CPanelFutureLogined > /dev/null 2>&1 && tree find --object future_main_tabs > /dev/null 2>&1
}

# valued: every position row agrees with the fixture (code, side, quantity, average) and its
# figures with the price it shows: 浮动盈亏 = quantity × (last − average) × multiplier (signed by
# the side), 浮动比例 = that difference over the average, the HKD figure through the rate of the
# fixture's HKD balance. Prints "code last profit" a row, top down; fails on a disagreement.
# With an argument: those positions (a JSON list) instead of the fixture's.
valued() {
  titled_rows CPostionPage | /usr/bin/python3 -c '
import json, sys
trade = json.load(open(sys.argv[1] + "/trade_accounts.json"))
broker = json.load(open(sys.argv[1] + "/broker.json"))
positions = json.loads(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else trade["futuresReplies"]["QueryPositionSummaryRsp"]["positions"]
positions = [p for p in positions if p["position"] > 0]
hkd = [b for b in trade["futuresReplies"]["QueryFutureBalanceRsp"]["balances"] if b["currency"] == "HKD"][0]
rate = int(hkd.get("exchange_rate", 0)) / 10 ** hkd["precision"]
rows = [json.loads(line) for line in sys.stdin]
if len(rows) != len(positions):
    sys.exit(f"{len(rows)} rows, {len(positions)} positions")
out = []
def number(text):
    return float(text.replace(",", "").replace("%", "").replace("+", ""))
for p in positions:
    instrument = [i for i in broker["instruments"] if p["instr_code"] in (i["code"], i.get("internal"), i.get("counter"))][0]
    mine = [r for r in rows if r["合约代码"] in (p["instr_code"], instrument["code"], instrument.get("internal"))]
    if len(mine) != 1:
        sys.exit("no single row for %s: %s" % (p["instr_code"], rows))
    code, side, qty, last, cost, ratio, profit, profit_hkd, currency = (mine[0][t] for t in
        ("合约代码", "买卖方向", "持仓数量", "最新价", "成本价", "浮动比例", "浮动盈亏", "浮动盈亏(HKD)", "币种"))
    average = int(p["average"]) / 10 ** p["precision"]
    assert side == ("买入" if p["direct"] == "BUY" else "卖出"), mine[0]
    assert int(qty) == p["position"] and abs(number(cost) - average) < 1e-9 and currency == "HKD", mine[0]
    if last == "--":
        sys.exit(f"{code} shows no last price")
    diff = (number(last) - average) * (1 if p["direct"] == "BUY" else -1)
    want = p["position"] * diff * instrument["multiplier"]
    def agrees(text, value, decimals):
        shown = f"{value:+,.{decimals}f}" if round(value, decimals) != 0 else f"{0:.{decimals}f}"
        return text == shown
    assert agrees(profit, want, 2), (mine[0], want)
    assert agrees(profit_hkd, want * rate, 2), (mine[0], want * rate)
    assert agrees(ratio.rstrip("%"), diff / average * 100, 2), (mine[0], diff / average)
    out.append((rows.index(mine[0]), f"{code} {last} {profit}"))
for _, line in sorted(out):
    print(line)
' "$DATED_FIXTURES" "${1:-}"
}
# signs: "code sign-of-profit" a line, from one valued read.
signs() {
  valued 2> /dev/null | awk '{ print $1, substr($3, 1, 1) }'
}

terminal_start
terminal_login
open_trade
choose_futures || { sleep 1; xdotool key Escape; sleep 1; choose_futures; } ||
  { terminal_shot choose; terminal_fail "the selector shows $(current_account), not F1001"; }
terminal_wait 40 futures_panel_shown || { terminal_shot futures; terminal_fail "no futures panel for F1001"; }

unlock oms LOGIN_REQ account F1001
# The ticket folded away (its hide button at the top right) leaves the table its whole width.
read -r kx ky kw _ < <(tree find --class COderParamPanelHKFutureLogined | awk 'NR == 1' | cut -d' ' -f1-4)
if [ -n "${kw:-}" ]; then
  xdotool mousemove $((kx + kw - 28)) $((ky + 28))
  sleep 0.3
  xdotool click 1
  sleep 1
  terminal_wait 20 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class COderParamPanelHKFutureLogined > /dev/null 2>&1" ||
    { terminal_shot ticket; terminal_fail "the ticket stayed after its hide button"; }
fi
xdotool mousemove 1919 1079

# 持仓(N): the fixture's positions, valued at the pushed prices.
terminal_wait 60 tab_is "持仓" "持仓($FIXTURE_POSITIONS)" ||
  { terminal_shot positions; terminal_fail "the positions tab reads '$(tab_text 持仓)', not 持仓($FIXTURE_POSITIONS)"; }
valued_quietly() { valued > /dev/null 2>&1; }
terminal_wait 60 valued_quietly ||
  { terminal_shot positions; cells CPostionPage; valued || true; terminal_fail "the position rows are not valued as their figures say"; }
first=$(valued)
echo "positions valued (code, last, 浮动盈亏):"
echo "$first"
moved() {
  local now
  now=$(valued 2> /dev/null) || return 1
  [ "$(echo "$now" | awk '{print $1, $2}')" != "$(echo "$first" | awk '{print $1, $2}')" ]
}
terminal_wait 30 moved || { terminal_shot positions; terminal_fail "the last prices stayed at $first"; }
echo "after the pushes:"
valued

# Profit in clr_rise, loss in clr_fall: each row's 浮动盈亏 and 浮动盈亏(HKD) cells in the colour of
# its sign, on a screenshot between two reads with the same signs.
read -r px py pw ph < <(tree find --class CBaseHpfTablePanel --within CPostionPage | awk 'NR == 1' | cut -d' ' -f1-4)
read -r cx _ cw _ < <(header CPostionPage "浮动盈亏")
read -r hx _ hw _ < <(header CPostionPage "浮动盈亏(HKD)")
ROW_PITCH=25
seen_rise=0
seen_fall=0
for attempt in $(seq 1 60); do
  before=$(signs)
  terminal_shot positions_colour
  after=$(signs)
  [ -n "$before" ] && [ "$before" = "$after" ] || continue
  row=0
  while read -r code sign; do
    read -r rise fall < <(painted "$WORK/positions_colour.png" "$cx" "$((py + 2 + row * ROW_PITCH))" "$cw" "$ROW_PITCH")
    read -r hrise hfall < <(painted "$WORK/positions_colour.png" "$hx" "$((py + 2 + row * ROW_PITCH))" "$hw" "$ROW_PITCH")
    rise=$((rise + hrise))
    fall=$((fall + hfall))
    echo "$code $sign: near clr_rise $rise px, near clr_fall $fall px"
    case "$sign" in
      +) [ "$rise" -ge 10 ] && [ "$fall" -le 2 ] && seen_rise=1 && cp "$WORK/positions_colour.png" "$WORK/positions_profit.png" ;;
      -) [ "$fall" -ge 10 ] && [ "$rise" -le 2 ] && seen_fall=1 ;;
    esac
    row=$((row + 1))
  done <<< "$after"
  [ $seen_rise -eq 1 ] && [ $seen_fall -eq 1 ] && break
  sleep 0.5
done
painted=$((seen_rise * seen_fall))
[ $painted -eq 1 ] || terminal_fail "no profit seen in clr_rise ($seen_rise) or no loss in clr_fall ($seen_fall)"
cp "$WORK/positions_colour.png" "$WORK/positions.png"

# The quote stand-in is asked for each shown contract's basic information, snapshot and book.
booked() { [ "$(quote_subs SUBSCRIBE_REQ XYZ)" = "SUB_BASIC SUB_ORDER_BOOK SUB_SNAPSHOT" ]; }
terminal_wait 30 booked || terminal_fail "XYZ subscribed at the quote stand-in for '$(quote_subs SUBSCRIBE_REQ XYZ)'"
[ -z "$(quote_subs UNSUBSCRIBE_REQ XYZ)" ] || terminal_fail "XYZ released while its row is shown"

# The gateway's positions change: this month's HSI contract grows to 5 lots, XYZ is closed. Its push makes the
# terminal ask again; the answer revalues its row, removes XYZ's and releases XYZ's quotes.
changed=$(/usr/bin/python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
print(json.dumps([dict(p, position=(5 if p["instr_code"] == sys.argv[2] else 0)) for p in d["futuresReplies"]["QueryPositionSummaryRsp"]["positions"]]))' \
  "$DATED_FIXTURES/trade_accounts.json" "$HSI_MONTH_CODE")
terminal_send oms "[\"answer\", \"QueryPositionSummaryRsp\", {\"positions\": $changed}]"
sleep 0.5
terminal_send oms '["reply", 0, {}, 266, "PositionInfo", {"account": "F1001", "exchange": "HKFE", "instr_code": "XYZ", "position": 0, "precision": 1, "direct": "BUY", "average": "1250", "currency": "HKD"}]'
terminal_wait 30 tab_is "持仓" "持仓(1)" ||
  { terminal_shot closed; terminal_fail "the positions tab reads '$(tab_text 持仓)' after XYZ closed, not 持仓(1)"; }
revalued() { [ "$(valued "$changed" 2> /dev/null | awk '{print $1}')" = "$HSI_MONTH_CODE" ]; }
terminal_wait 30 revalued || { terminal_shot closed; cells CPostionPage; terminal_fail "$HSI_MONTH_CODE is not revalued at 5 lots"; }
echo "after the change: $(valued "$changed")"
# The page lets go of all three; the proxy passes a release on once nobody else holds the kind
# (the account figures may hold the contract's basic information and snapshot a while longer; the
# overview's positions page of the layout is not built while its futures tab was never shown, so
# nobody else holds the book).
page_released() {
  local kind
  terminal_log > "$WORK/log_now.txt"
  for kind in SUB_BASIC SUB_SNAPSHOT SUB_ORDER_BOOK; do
    grep -Eq "$kind (DEC\[HKFE,,XYZ\]TO:[0-9]+|DO UNSUB HKFE,XYZ) FOR CPostionPage" "$WORK/log_now.txt" || return 1
  done
}
terminal_wait 30 page_released ||
  terminal_fail "XYZ not released by the page (the stand-in saw releases of '$(quote_subs UNSUBSCRIBE_REQ XYZ)')"
book_released() { [[ " $(quote_subs UNSUBSCRIBE_REQ XYZ) " == *" SUB_ORDER_BOOK "* ]]; }
terminal_wait 30 book_released ||
  terminal_fail "XYZ's book still held at the stand-in (releases: '$(quote_subs UNSUBSCRIBE_REQ XYZ)')"
echo "XYZ subscribed for $(quote_subs SUBSCRIBE_REQ XYZ); released by the page, at the stand-in for $(quote_subs UNSUBSCRIBE_REQ XYZ)"
terminal_shot positions_changed

# 订单 → 当前挂单(N): the working orders, highest order number first, 改单 and 撤单 in each row.
tab "订单"
tab "当前挂单"
terminal_wait 30 tab_is "当前挂单" "当前挂单($FIXTURE_WORKING)" ||
  { terminal_shot pending; terminal_fail "the working-order tab reads '$(tab_text 当前挂单)'"; }
terminal_wait 30 rows_are CPendingOrderPage "$FIXTURE_WORKING" ||
  { terminal_shot pending; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows, not $FIXTURE_WORKING"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot pending_orders
cells CPendingOrderPage
top_order=$(titled_rows CPendingOrderPage | awk 'NR == 1' | /usr/bin/python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["委托编号"])')
sorted_orders=$(titled_rows CPendingOrderPage | /usr/bin/python3 -c 'import json, sys; print(" ".join(json.loads(l)["委托编号"] for l in sys.stdin))')
echo "working orders top down: $sorted_orders"
[ "$sorted_orders" = "$(echo "$sorted_orders" | tr ' ' '\n' | sort -r | tr '\n' ' ' | sed 's/ $//')" ] ||
  terminal_fail "the working orders are not ordered by order number, highest first"
# The two buttons of each row, painted side by side in the 操作 cell (the panel's rows as above).
read -r qx qy qw qh < <(tree find --class CBaseHpfTablePanel --within CPendingOrderPage | awk 'NR == 1' | cut -d' ' -f1-4)
read -r ox _ ow _ < <(header CPendingOrderPage "操作")
empty=$(busy "$WORK/pending_orders.png" "$ox" "$((qy + 2 + FIXTURE_WORKING * ROW_PITCH))" "$ow" "$ROW_PITCH")
for ((row = 0; row < FIXTURE_WORKING; row++)); do
  drawn=$(busy "$WORK/pending_orders.png" "$ox" "$((qy + 2 + row * ROW_PITCH))" "$ow" "$ROW_PITCH")
  echo "操作 of row $row: $drawn drawn pixels (an empty row $empty)"
  [ "$drawn" -ge $((empty + 200)) ] || terminal_fail "row $row of 当前挂单 shows no buttons"
done

# 撤单 on the upper row: the right one of the two buttons, right of the cell's middle.
log_before=$(terminal_log | wc -l)
xdotool mousemove $((ox + ow / 2 + ow / 5)) $((qy + 2 + ROW_PITCH / 2))
sleep 0.3
xdotool click 1
sleep 0.5
xdotool mousemove 1919 1079
cancel_reached() {
  terminal_log > "$WORK/log_now.txt"
  tail -n +"$((log_before + 1))" "$WORK/log_now.txt" | grep -c "order command 5000021 FUTURES $top_order" > /dev/null && return 0
  tree find --object trade_form_widget > /dev/null 2>&1
}
terminal_wait 30 cancel_reached || { terminal_shot cancel; terminal_fail "撤单 on $top_order reached neither the panel nor a confirmation"; }
if tree find --object trade_form_widget > /dev/null 2>&1; then
  # The panel dispatches the cancel: its confirmation, then the request at the OMS stand-in.
  terminal_shot cancel_confirm
  terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
  terminal_wait 30 has_decoded oms CANCEL_ORDER_REQ || { terminal_shot cancel; terminal_fail "no CANCEL_ORDER_REQ at the OMS stand-in"; }
  cancel=$(requests oms CANCEL_ORDER_REQ | awk 'NR == 1')
  echo "decoded: $cancel"
  [[ $cancel == *"\"$top_order\""* ]] || terminal_fail "the cancel was not for $top_order"
  terminal_wait 30 rows_are CPendingOrderPage "$((FIXTURE_WORKING - 1))" || terminal_fail "the cancelled order stayed"
  # The gateway's answer on the mask, closed by its button.
  if tree wait 10 --object trade_back_data_widget > /dev/null 2>&1; then
    terminal_shot cancel_result
    terminal_click --class QAbstractButton --within trade_back_data_widget
    sleep 1
  fi
else
  echo "撤单 reached the futures panel as 5000021 for $top_order"
fi
terminal_shot after_cancel

# 交易历史 → 历史委托 → 查询: the query at the OMS stand-in and its answer listed.
tab "交易历史"
tab "历史委托"
terminal_click --class QAbstractButton --text "查询" --within CHisOrderPage
terminal_wait 30 has_decoded oms QUERY_HIS_ORDER_REQ || terminal_fail "the OMS stand-in decoded no QUERY_HIS_ORDER_REQ"
query=$(requests oms QUERY_HIS_ORDER_REQ | awk 'NR == 1')
echo "decoded: $query"
/usr/bin/python3 -c '
import datetime, json, sys
inner = json.loads(sys.argv[1])
# The day in Beijing, the trading day of the terminal whatever the zone of the machine.
today = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=8))).date()
want = {"account": "F1001", "begin_date": (today - datetime.timedelta(days=6)).isoformat(), "end_date": today.isoformat()}
sys.exit(0 if all(inner.get(k) == v for k, v in want.items()) else 1)' "$query" ||
  terminal_fail "QUERY_HIS_ORDER_REQ did not carry F1001 from today - 6 to today"
terminal_wait 30 rows_are CHisOrderPage "$FIXTURE_HISTORY" ||
  { terminal_shot history; terminal_fail "历史委托 shows $(rows CHisOrderPage) rows, not $FIXTURE_HISTORY"; }
sleep 0.5
xdotool mousemove 1919 1079
terminal_shot history_orders

# Back on 持仓: still the futures panel of F1001.
tab "持仓"
sleep 1
terminal_shot end
[ "$(current_account)" = F1001 ] || terminal_fail "the account bar shows $(current_account) at the end"
futures_panel_shown || terminal_fail "the futures panel is not the one shown at the end"
tree find --class CBaseTabPage --text "持仓(1)" > /dev/null || terminal_fail "the positions tab lost its count"

# The lock before the close: the account's heartbeat is done before the links go.
terminal_click --object trade_bar_lock
sleep 1
if tree find --class QAbstractButton --text "确定" > /dev/null 2>&1; then
  terminal_click --class QAbstractButton --text "确定"
fi
terminal_wait 30 has_decoded oms LOGOUT_REQ || terminal_fail "no logout of F1001 after the lock"
terminal_wait 30 rows_are CPostionPage 0 || { terminal_shot locked; terminal_fail "持仓 kept its rows after the logout"; }

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "F1001 unlocked: 持仓($FIXTURE_POSITIONS) valued at the pushed prices in the rise and fall colours, then 持仓(1) after the gateway's change with XYZ released at the quote stand-in, 当前挂单($FIXTURE_WORKING) with 改单 and 撤单, 撤单 reached the panel, 历史委托 asked for the last seven days and listed the answer"
