#!/usr/bin/env bash
# What the trade pages tell a trader, checked against the fixture, every instrument held at its
# fixture price by the quote stand-ins (and so by the trade stand-in, the launcher forwarding the
# holds; 00700 let go for one buy): "交易" and the three trade accounts logged in with the fixture
# trade password in turn.
#   F1001 locked: the bar's five figures are the free funds query's, the fixture's at its prices.
#   F1001 (the OMS stand-in): the account bar's 当前权益, 持仓盈亏, 可用保证金, 平仓盈亏 and 风险率
#   are what the fixture's balance and positions make at the fixture prices, and stay so ten
#   seconds; a limit buy of 2 HSI goes out as the ticket showed (decoded at the stand-in and by
#   protoc), its result card and its working-order row tell that order; 改单 to a new price goes
#   out naming the same order and contract; the stand-in fills it ("fill"): the position row grows
#   to the weighted average, 当日成交 lists the deal, and the bar moves to the figures the fill
#   makes (the margin it holds, the position profit at the new average), steady ten seconds.
#   S2001: a limit buy of 100 00700 under the market stays working, its amount held out of
#   可用购买力 while 净现金结余 stays, until the stand-in's fill control fills it at its price:
#   净现金结余 falls by its amount too, 总市值, 总资产 and 浮动盈亏 follow the grown holding at the
#   fixture price, the holding grows to the weighted average cost. A limit buy of 100 at 1000.5,
#   00700 moving with the world, fills at once at the quote stand-in's best ask of the moment the
#   trade stand-in took it (the stand-ins' market function of the fixture and that moment): the
#   popup tells that ask, the figures and the holding's cost follow it. A sell of 100 over the market works
#   and holds its shares: 持仓可用数量 falls by 100 while 持仓数量 stays, and the ticket's 全部 sells
#   only the rest. 撤单 of the fixture's queued SO-2 goes out for it, its result card tells that
#   order, and its held amount comes back to 可用购买力.
#   M3001: a market buy of 0.1 EURUSD fills at the ask: its result card, the new position row, 保证金
#   up by its margin at the account's leverage, 账户余额 as the fixture's (权益数 is the balance and
#   the positions' profit at their quotes, made by the terminal's own position page). 0.2 lots of
#   the fixture's position 600 closed from its row: the close deals at the bid and 账户余额 gains
#   its profit there (the stand-in's market moved on before the close went).
# Every check names the value the fixture makes and what was shown; the run fails on any that
# disagrees, after all are made.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_trade_truth.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_future_env.sh"
source "$HERE/terminal_ticket_env.sh"

CHECKS="$WORK/checks.txt"
: > "$CHECKS"
# record NAME EXPECTED SHOWN AGREES: one line of the record.
record() {
  if [ "$4" = yes ]; then
    echo "ok   $1: $3" | tee -a "$CHECKS"
  else
    echo "FAIL $1: the fixture makes '$2', shown '$3'" | tee -a "$CHECKS"
  fi
}
# check NAME EXPECTED SHOWN
check() { record "$1" "$2" "$3" "$([ "$2" = "$3" ] && echo yes || echo no)"; }
# check_number NAME EXPECTED SHOWN: the same check of a number, whatever its decimals and commas.
check_number() {
  record "$1" "$2" "$3" "$(/usr/bin/python3 -c 'import sys; a, b = sys.argv[1], sys.argv[2].replace(",", ""); print("yes" if b and abs(float(a) - float(b)) < 1e-9 else "no")' "$2" "$3" 2> /dev/null || echo no)"
}
# expect KEY [ARGS]: a value worked out from the fixture (trade_accounts.json, broker.json) by the
# arithmetic of the account figures; prints it formatted as the terminal shows it.
expect() {
  /usr/bin/python3 - "$DATED_FIXTURES" "$@" << 'PY'
import json, sys
trade = json.load(open(sys.argv[1] + "/trade_accounts.json"))
broker = json.load(open(sys.argv[1] + "/broker.json"))
key, args = sys.argv[2], sys.argv[3:]
money = lambda v: format(v + 0.0, ",.2f") if round(v, 2) != 0 else "0.00"
def instrument(exchange, code):
    return [i for i in broker["instruments"] if i["exchange"] == exchange and code in (i["code"], i.get("internal"), i.get("counter"))][0]
def last(i):
    return i["price"] / 10 ** i["precision"]
f = trade["futuresReplies"]
total = f["QueryFutureBalanceRsp"]["sum_balance"]
hkd = [b for b in f["QueryFutureBalanceRsp"]["balances"] if b["currency"] == "HKD"][0]
# The HKD balance's rate to the total's currency, carried at the balance's own precision.
rate = int(hkd.get("exchange_rate", 0)) / 10 ** hkd["precision"]
margin_rate = float(trade["futures"]["F1001"].get("margin_rate", 0))
def positions(extra=None):
    held = [dict(p) for p in f["QueryPositionSummaryRsp"]["positions"] if p["position"] > 0]
    if extra:
        code, lots, price = extra
        for p in held:
            if p["instr_code"] == code and p["direct"] == "BUY":
                scale = 10 ** p["precision"]
                mean = (int(p["average"]) / scale * p["position"] + price * lots) / (p["position"] + lots)
                p["average"], p["position"] = str(round(mean * scale)), p["position"] + lots
    return held
def profit(p):
    i = instrument(p["exchange"], p["instr_code"])
    average = int(p["average"]) / 10 ** p["precision"]
    return p["position"] * (last(i) - average) * i["multiplier"] * (1 if p["direct"] == "BUY" else -1)
def futures(extra=None):
    p = 10 ** total["precision"]
    position_profit = sum(round(profit(q) * rate, 2) for q in positions(extra))
    margin = extra[1] * extra[2] * instrument("HKFE", extra[0])["multiplier"] * margin_rate if extra else 0
    equity = (int(total.get("auth_value", 0)) + int(total["balance"])) / p + position_profit
    available = int(total.get("available", 0)) / p - margin
    return {"当前权益": money(equity), "持仓盈亏": money(position_profit), "可用保证金": money(available),
            "平仓盈亏": money(int(total.get("close_profit", 0)) / p),
            "风险率": format(equity / margin * 100, ".2f") + "%" if margin else "--"}
if key == "futures":
    extra = (args[0], int(args[1]), float(args[2])) if args else None
    for name, value in futures(extra).items():
        print(f"{name}={value}")
elif key == "average":
    code, lots, price = args[0], int(args[1]), float(args[2])
    p = [q for q in positions((code, lots, price)) if q["instr_code"] == code][0]
    print(f'{p["position"]} {int(p["average"]) / 10 ** p["precision"]:.0f}')
elif key in ("stock", "holding"):
    # stock [held=AMOUNT] [freed=AMOUNT] [CODE:PRICE:QTY ...]: the zone HK figures after those buys
    # of SEHK stocks, AMOUNT held out of the buying power by working buys, AMOUNT the fixture's
    # working buys held that has come back; holding CODE [CODE:PRICE:QTY ...]: its quantity, its
    # sellable quantity and its average cost after those buys.
    s = trade["stockReplies"]
    portfolio = s["PortfolioRsp"]
    options = dict(a.split("=") for a in args if "=" in a)
    buys = [(c, float(p), int(q)) for c, p, q in (a.split(":") for a in args if ":" in a)]
    amount = sum(p * q for _, p, q in buys)
    cash = [c for c in portfolio["cash"] if c["ccy"] == "HKD"][0]["amt"]
    # Zone HK at the fixture prices: its SEHK holdings at their rate, its cash other than USD.
    products = [dict(p) for p in portfolio["product"] if p["exchange_code"] == "SEHK"]
    for code, bought, qty in buys:
        held = [p for p in products if p["product_code"] == code][0]
        held["avg_cost"] = (held["avg_cost"] * held["qty"] + bought * qty) / (held["qty"] + qty)
        held["qty"] += qty
        held["avail_sell_qty"] += qty
    if key == "holding":
        held = [p for p in products if p["product_code"] == args[0]][0]
        print(f'{held["qty"]} {held["avail_sell_qty"]} {held["avg_cost"]:.3f}')
        sys.exit(0)
    price = lambda p: last(instrument("SEHK", p["product_code"]))
    market = sum(p["qty"] * price(p) * p.get("rate", 0) for p in products)
    profit = sum(round((price(p) - p["avg_cost"]) * p["qty"] * p.get("rate", 0), 2) for p in products)
    hk_cash = sum(c.get("rate", 0) * c["amt"] for c in portfolio["cash"] if c["ccy"] != "USD") - amount
    power = portfolio["avail_pp"] - amount - float(options.get("held", 0)) + float(options.get("freed", 0))
    print(f'总资产={money(market + hk_cash)}')
    print(f'总市值={money(market)}')
    print(f'可用购买力={money(power)}')
    print(f'净现金结余={money(cash - amount)}')
    print(f'浮动盈亏={"+" if round(profit, 2) > 0 else ""}{money(profit)}')
elif key == "mt5":
    a = trade["mt5Replies"]["ClientBalanceRsp"]["account_info"]
    margin = a["margin"]
    if args:
        i = instrument("FX", args[0])
        margin += int(args[1]) / 10000 * i["multiplier"] * (float(args[2]) if i["currency"] == "USD" else 1) / trade["mt5"]["M3001"].get("leverage", 100)
    print(f'账户余额={money(a["balance"])}')
    print(f'保证金={money(round(margin, 2))}')
elif key == "mt5_close":
    # Volume units of a position closed at a price: the balance gains the close's profit.
    a = trade["mt5Replies"]["ClientBalanceRsp"]["account_info"]
    p = [p for p in trade["mt5Replies"]["QueryPositionRsp"]["positions"] if p["position"] == args[0]][0]
    i = instrument("FX", p["symbol"])
    move = (float(args[2]) - p["price_open"]) * (1 if p["action"] == 0 else -1)
    print(f'账户余额={money(round(a["balance"] + move * int(args[1]) / 10000 * i["multiplier"], 2))}')
PY
}
# bar_figures OBJECT: "caption=value" of each figure of that account bar widget.
bar_figures() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
items = {}
for n in widget_tree.walk(json.load(sys.stdin)):
    if not n.get("visible") or not n.get("text"):
        continue
    owner = [p for p in n["parents"] if "CTradeAccountItem" in [widget_tree.short(c) for c in p.get("classes", [])]]
    if owner and any(p.get("object") == sys.argv[2] or sys.argv[2] in [widget_tree.short(c) for c in p.get("classes", [])] for p in n["parents"]):
        items.setdefault(id(owner[-1]) if False else json.dumps(owner[-1].get("rect")), []).append(n["text"])
for texts in items.values():
    if len(texts) >= 2:
        print(f"{texts[0]}={texts[1]}")' "$E2E_HERE" "$1"
}
# figures_are OBJECT EXPECTED: the bar shows each caption=value line of EXPECTED.
figures_are() {
  local shown
  shown=$(bar_figures "$1")
  while IFS= read -r line; do
    grep -qxF -- "$line" <<< "$shown" || return 1
  done <<< "$2"
}
# check_figures NAME OBJECT EXPECTED: waits for them, then holds them ten seconds, a check a figure.
check_figures() {
  local shown line caption i
  terminal_wait 30 figures_are "$2" "$3" || true
  for i in 1 2 3 4 5 6; do
    shown=$(bar_figures "$2")
    figures_are "$2" "$3" || break
    sleep 2
  done
  echo "$1: $(tr '\n' ' ' <<< "$shown")"
  while IFS= read -r line; do
    caption=${line%%=*}
    check "$1 $caption (steady 10 s)" "${line#*=}" "$(sed -n "s/^$caption=//p" <<< "$shown" | head -n 1)"
  done <<< "$3"
}
# request_field SOURCE TYPE N FIELD: that field of the Nth decoded request of that type.
request_field() {
  requests "$1" "$2" | awk -v n="$3" 'NR == n' | /usr/bin/python3 -c '
import json, sys
line = sys.stdin.readline()
value = json.loads(line) if line.strip() else {}
for part in sys.argv[1].split("."):
    value = value.get(part, "") if isinstance(value, dict) else ""
print(value)' "$4"
}
# row_of PAGE KEY: the first row holding the text KEY of a visible table inside that page, as JSON.
row_of() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if "cells" in n and n.get("visible") and any(p.get("object") == sys.argv[2] for p in n["parents"]):
        for row in n["cells"]:
            if any(sys.argv[3] in c for c in row):
                print(json.dumps(row, ensure_ascii=False))
                sys.exit(0)' "$E2E_HERE" "$1" "$2" || true
}
# cell_at ROW INDEX: one cell of a row.
cell_at() { /usr/bin/python3 -c 'import json, sys; r = json.loads(sys.argv[1] or "[]"); i = int(sys.argv[2]); print(r[i] if 0 <= i < len(r) else "")' "$1" "$2"; }

# card_shows NAME TEXT...: a check a text of the result card.
card_shows() {
  local name=$1 card text
  shift
  card=$(texts trade_back_data_widget)
  echo "$name: $(tr '\n' ' ' <<< "$card")"
  for text in "$@"; do
    check "$name shows $text" yes "$(grep -qxF -- "$text" <<< "$card" && echo yes || echo no)"
  done
}

# working_row NAME PRICE: a check a cell of OMS-1's working row, the limit buy of $LOTS at PRICE.
working_row() {
  local row title index want
  row=$(row_of CPendingOrderPage OMS-1)
  echo "$1: $row"
  for title in 合约代码 买卖方向 订单类型 委托价格 委托数量 港期保留时间; do
    index=$(column CPendingOrderPage "$title")
    case "$title" in
      合约代码) want=$insert_code ;; 买卖方向) want=买入 ;; 订单类型) want=限价单 ;; 委托价格) want=$2 ;; 委托数量) want=$LOTS ;;
      # The insert asked for the session after the close (is_add_one Y): T+1.
      港期保留时间) want=$([ "$(request_field oms INSERT_ORDER_REQ 1 is_add_one)" = Y ] && echo T+1 || echo T) ;;
    esac
    check "$1 $title" "$want" "$( [ "$index" -ge 0 ] && cell_at "$row" "$index" || echo "(no column $title)")"
  done
}

PRICE=19790
MODIFIED=19810
LOTS=2

terminal_start
# Every instrument of the world at its fixture price from the start: the figures stay put.
/usr/bin/python3 - "$FIXTURES/broker.json" > "$WORK/prices.txt" << 'PY'
import datetime, json, sys
# The fixture's "@yymm" is Hong Kong's month, whatever the machine's zone.
yymm = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=8))).strftime("%y%m")
for i in json.load(open(sys.argv[1]))["instruments"]:
    print(json.dumps({"cmd": "price", "exchange": i["exchange"], "code": i["code"].replace("@yymm", yymm), "last": i["price"]}))
PY
while read -r line; do
  terminal_send quote-sub "$line"
  terminal_send quote-history "$line"
done < "$WORK/prices.txt"
terminal_login
open_trade

# ---- F1001 ----
choose_futures || { sleep 1; xdotool key Escape; sleep 1; choose_futures; } ||
  { terminal_shot choose; terminal_fail "the selector shows $(current_account), not F1001"; }
terminal_wait 40 futures_panel_shown || { terminal_shot futures; terminal_fail "no futures panel with its ticket for F1001"; }
# Locked, the bar tells what the free funds query answers: the funds the fixture holds, valued at
# the fixture prices as the server does, as the stock and MT5 bars tell theirs; no zeros.
xdotool mousemove 1919 1079
terminal_wait 30 shows_text CAccountInfoWidget "基币汇总-HKD" || { terminal_shot locked_summary; terminal_fail "the locked bar shows no 基币汇总-HKD"; }
check_figures "F1001 locked" CAccountInfoWidget "$(expect futures)"
terminal_shot futures_locked
unlock_futures oms
terminal_send oms '["orders", "queued"]'
xdotool mousemove 1919 1079
terminal_wait 30 shows_text CAccountInfoWidget "基币汇总-HKD" || { terminal_shot summary; terminal_fail "the bar shows no 基币汇总-HKD"; }
check_figures "F1001 before" CAccountInfoWidget "$(expect futures)"
terminal_shot futures_before

terminal_click --class CStockCodeLineEdit --within hk_future_ticket
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 80 "$HSI_MONTH_CODE"
sleep 2
xdotool key Return
terminal_wait 30 shows_text hk_future_ticket "恒指" || { terminal_shot code; terminal_fail "the ticket took no HSI contract"; }
sleep 2
fill_row "价格" "$PRICE"
fill_row "数量" "$LOTS"
xdotool key Tab
sleep 0.5
terminal_click --class QAbstractButton --text "买入" --within hk_future_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot form; terminal_fail "no confirmation form after 买入"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot futures_form
echo "form: $(texts trade_form_widget | tr '\n' ' ')"
confirm_twice
terminal_wait 30 has_cmd oms INSERT_ORDER_REQ || { terminal_shot insert; terminal_fail "no INSERT_ORDER_REQ at the OMS stand-in"; }
sleep 2
check "F1001 INSERT_ORDER_REQ count" 1 "$(gateway_cmds oms INSERT_ORDER_REQ | wc -l)"
for pair in account=F1001 price=$PRICE vol=$LOTS direct=BUY order_type=LIMIT; do
  check "F1001 INSERT_ORDER_REQ ${pair%%=*}" "${pair#*=}" "$(request_field oms INSERT_ORDER_REQ 1 "${pair%%=*}")"
done
insert_code=$(request_field oms INSERT_ORDER_REQ 1 instr_code)
hex=$(gateway_cmds oms INSERT_ORDER_REQ | awk 'NR == 1' | /usr/bin/python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["data"])')
protoc_text=$(/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]))' "$hex" |
  protoc -I"$HERE/../../proto/Trade/esunny" -I"$HERE/../../proto/quote" --decode=norva.trade_gateway.InsertOrderReq trade_msg_def.proto)
check "F1001 INSERT_ORDER_REQ by protoc" "price: $PRICE vol: $LOTS direct: BUY" \
  "$(grep -E '^(price|vol|direct):' <<< "$protoc_text" | tr '\n' ' ' | sed 's/ $//')"

# The result card of the order.
tree wait 30 --object trade_back_data_widget > /dev/null || { terminal_shot result; terminal_fail "no result view after the order"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot futures_result
card=$(texts trade_back_data_widget)
echo "result card: $(tr '\n' ' ' <<< "$card")"
for text in "委托已经提交成功" "$insert_code" "买入" "$PRICE" "$LOTS"; do
  check "F1001 result card shows $text" yes "$(grep -qxF -- "$text" <<< "$card" && echo yes || echo no)"
done
terminal_click --class QAbstractButton --within trade_back_data_widget
sleep 1

# The working order's row.
tab "订单"
tab "当前挂单"
terminal_wait 30 bash -c "[ -n \"\$(cells CPendingOrderPage | grep -F '\"OMS-1\"')\" ]" 2> /dev/null || sleep 5
working_row "F1001 当前挂单 OMS-1" "$PRICE"
xdotool mousemove 1919 1079
terminal_shot futures_pending

# 改单 on its row (the left of the two buttons of 操作): the ticket shows the order; a new price
# and 修改, then 确定 on the form.
read -r qx qy qw qh < <(tree find --class CBaseHpfTablePanel --within CPendingOrderPage | awk 'NR == 1' | cut -d' ' -f1-4)
read -r ox _ ow _ < <(header CPendingOrderPage "操作")
index=$(cells CPendingOrderPage | grep -nF '"OMS-1"' | cut -d: -f1 | head -n 1)
[ -n "$index" ] || terminal_fail "no working row of OMS-1 to modify"
xdotool mousemove $((ox + ow / 2 - ow / 5)) $((qy + 2 + (index - 1) * ROW_PITCH + ROW_PITCH / 2))
sleep 0.3
xdotool click 1
terminal_wait 20 shows_text hk_future_ticket "改单中" || { terminal_shot modify; terminal_fail "改单 put the ticket in no 改单中"; }
sleep 1
fill_row "价格" "$MODIFIED"
xdotool key Tab
sleep 0.5
terminal_shot futures_modify_ticket
terminal_click --class QAbstractButton --text "修改" --within hk_future_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot modify_form; terminal_fail "no confirmation form after 修改"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot futures_modify_form
echo "modify form: $(texts trade_form_widget | tr '\n' ' ')"
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_cmd oms MOD_ORDER_REQ || { terminal_shot modify; terminal_fail "no MOD_ORDER_REQ at the OMS stand-in"; }
sleep 2
check "F1001 MOD_ORDER_REQ count" 1 "$(gateway_cmds oms MOD_ORDER_REQ | wc -l)"
for pair in order_no=OMS-1 orderReq.price=$MODIFIED orderReq.vol=$LOTS orderReq.instr_code=$insert_code orderReq.direct=BUY; do
  check "F1001 MOD_ORDER_REQ ${pair%%=*}" "${pair#*=}" "$(request_field oms MOD_ORDER_REQ 1 "${pair%%=*}")"
done
if tree wait 20 --object trade_back_data_widget > /dev/null 2>&1; then
  sleep 1
  xdotool mousemove 1919 1079
  terminal_shot futures_modify_result
  card=$(texts trade_back_data_widget)
  echo "modify result card: $(tr '\n' ' ' <<< "$card")"
  for text in "改单响应成功" "$insert_code" "买入" "$MODIFIED" "$LOTS"; do
    check "F1001 modify result card shows $text" yes "$(grep -qxF -- "$text" <<< "$card" && echo yes || echo no)"
  done
  terminal_click --class QAbstractButton --within trade_back_data_widget
  sleep 1
else
  check "F1001 modify result card" shown none
fi
modified_row() { [ "$(cell_at "$(row_of CPendingOrderPage OMS-1)" "$(column CPendingOrderPage 委托价格)")" = "$MODIFIED" ]; }
terminal_wait 20 modified_row || true
working_row "F1001 当前挂单 OMS-1 after 改单" "$MODIFIED"

# The gateway fills it at the modified price: the popup, the row leaves, the position grows, the
# deal is listed and the bar follows.
terminal_send oms '["fill", "OMS-1"]'
terminal_wait 30 shows_text CGlobalMessageDialog "您的委托订单已成交" || { terminal_shot fill; terminal_fail "no fill popup"; }
sleep 0.5
terminal_shot futures_fill_popup
popup=$(texts CGlobalMessageDialog)
echo "fill popup: $(tr '\n' ' ' <<< "$popup")"
for text in "$insert_code" "买入" "$MODIFIED" "$LOTS"; do
  check "F1001 fill popup shows $text" yes "$(grep -qxF -- "$text" <<< "$popup" && echo yes || echo no)"
done
gone() { [ -z "$(row_of CPendingOrderPage OMS-1)" ]; }
terminal_wait 30 gone || true
check "F1001 当前挂单 after the fill lists OMS-1" no "$(gone && echo no || echo yes)"
check_figures "F1001 after the fill" CAccountInfoWidget "$(expect futures "$insert_code" "$LOTS" "$MODIFIED")"
terminal_shot futures_after
read -r want_lots want_average < <(expect average "$insert_code" "$LOTS" "$MODIFIED")
tab "持仓"
grown() { [ "$(cell_at "$(row_of CPostionPage "$insert_code")" "$(column CPostionPage 持仓数量)")" = "$want_lots" ]; }
terminal_wait 30 grown || true
row=$(row_of CPostionPage "$insert_code")
echo "position row: $row"
check "F1001 持仓 $insert_code 持仓数量" "$want_lots" "$(cell_at "$row" "$(column CPostionPage 持仓数量)")"
check_number "F1001 持仓 $insert_code 成本价" "$want_average" "$(cell_at "$row" "$(column CPostionPage 成本价)")"
xdotool mousemove 1919 1079
terminal_shot futures_positions
tab "订单"
tab "当日成交"
sleep 2
deals=$(cells future_today_deal_page 2> /dev/null || true)
echo "today's deals: $(tr '\n' ' ' <<< "$deals")"
check "F1001 当日成交 rows" "$(fixture 'len(d["futuresReplies"]["QueryMatchRsp"]["matchs"]) + 1')" "$(grep -c . <<< "$deals" || true)"
terminal_shot futures_deals

# ---- S2001 ----
# fixture_price CODE: the instrument's fixture price, a decimal number.
fixture_price() {
  /usr/bin/python3 -c 'import json, sys
i = [i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == sys.argv[2]][0]
print(round(i["price"] / 10 ** i["precision"], i["precision"]))' "$FIXTURES/broker.json" "$1"
}
STOCK_PRICE=350.2
STOCK_QTY=100
STOCK_CANCEL=SO-2
# The stand-in numbers a new order after the fixture's; a limit under the market stays working
# till the fill control fills it at its price.
STOCK_NEW=SO-$(fixture "max(int(o['order_no'][3:]) for name in ('QryClientOrderRsp', 'QryClientTradeRsp') for o in d['stockReplies'][name]['orders']) + 1")
choose_account S2001 Up
tree wait 40 --object stock_ticket > /dev/null || { terminal_shot stock; terminal_fail "no stock ticket"; }
unlock stock CLIENT_AUTH_REQ client_acc_code S2001
xdotool mousemove 1919 1079
check_figures "S2001 before" CAccountInfoStocksWidget "$(expect stock)"
terminal_shot stock_before
terminal_click --class CStockCodeLineEdit --within stock_ticket
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 80 "00700"
sleep 2
xdotool key Return
terminal_wait 30 shows_text stock_ticket "腾讯" || { terminal_shot stock_code; terminal_fail "the ticket took no 00700"; }
sleep 2
fill_in stock_ticket "价格" "$STOCK_PRICE"
fill_in stock_ticket "数量" "$STOCK_QTY"
xdotool key Tab
sleep 0.5
terminal_click --class CPushButton --text "买入" --within stock_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot stock_form; terminal_fail "no confirmation form after 买入"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot stock_form
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_decoded stock ORDER_ACTION_ADD_REQ || { terminal_shot stock_insert; terminal_fail "no ORDER_ACTION_ADD_REQ at the trade stand-in"; }
sleep 2
check "S2001 ORDER_ACTION_ADD_REQ count" 1 "$(decoded stock ORDER_ACTION_ADD_REQ | wc -l)"
for pair in client_acc_code=S2001 product_code=00700 exchange_code=SEHK price=$STOCK_PRICE qty=$STOCK_QTY bs_flag=BUY; do
  check "S2001 ORDER_ACTION_ADD_REQ ${pair%%=*}" "${pair#*=}" "$(request_field stock ORDER_ACTION_ADD_REQ 1 "${pair%%=*}")"
done
if tree wait 30 --object trade_back_data_widget > /dev/null 2>&1; then
  sleep 1
  xdotool mousemove 1919 1079
  terminal_shot stock_result
  card_shows "S2001 result card" "委托已经提交成功" 00700 买入 "350.200" "$STOCK_QTY"
  terminal_click --class QAbstractButton --within trade_back_data_widget
  sleep 1
else
  check "S2001 result card" shown none
fi
# While it works, it holds its amount out of the buying power, the bar's and the ticket's (and
# what the ticket can buy at its price); the cash is still there.
held_figures=$(expect stock held="$(/usr/bin/python3 -c "print($STOCK_PRICE * $STOCK_QTY)")")
check_figures "S2001 while $STOCK_NEW works" CAccountInfoStocksWidget "$held_figures"
# ticket_figure CAPTION: the value beside that caption of the stock ticket.
ticket_figure() { texts stock_ticket | grep -A1 -xF -- "$1" | tail -n 1; }
held_power=$(sed -n 's/^可用购买力=//p' <<< "$held_figures")
check "S2001 while $STOCK_NEW works: the ticket's 购买力" "$held_power" "$(ticket_figure "购买力：")"
# In whole lots of 00700.
check "S2001 while $STOCK_NEW works: the ticket's 可买数量 at $STOCK_PRICE" \
  "$(/usr/bin/python3 -c 'import json, sys
lot = [i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "00700"][0]["lotSize"]
print(int(float(sys.argv[2].replace(",", "")) / float(sys.argv[3])) // lot * lot)' "$FIXTURES/broker.json" "$held_power" "$STOCK_PRICE")" \
  "$(ticket_figure "可买数量：" | tr -d ,)"
terminal_send trade "[\"fill\", \"/stock\", \"$STOCK_NEW\"]"
BOUGHT="00700:$STOCK_PRICE:$STOCK_QTY"
check_figures "S2001 after the fill" CAccountInfoStocksWidget "$(expect stock $BOUGHT)"
terminal_shot stock_after
# A holding's row is known by its name: the code is painted by the table, not a cell text.
stock_name=$(/usr/bin/python3 -c 'import json, sys; print([i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "00700"][0]["names"][0])' "$FIXTURES/broker.json")
# holding_is NAME QTY SELLABLE COST: 00700's row of 持仓 shows them (waited for by its quantities).
holding_is() {
  local row qty=$2 sellable=$3
  tab "持仓" shown
  held_now() {
    row=$(row_of CPostionStocksPage "$stock_name")
    [ "$(cell_at "$row" "$(column CPostionStocksPage 持仓数量)" | tr -d ,)" = "$qty" ] &&
      [ "$(cell_at "$row" "$(column CPostionStocksPage 持仓可用数量)" | tr -d ,)" = "$sellable" ]
  }
  terminal_wait 30 held_now || true
  row=$(row_of CPostionStocksPage "$stock_name")
  echo "$1 holding row: $row"
  check "$1 持仓 00700 持仓数量" "$2" "$(cell_at "$row" "$(column CPostionStocksPage 持仓数量)" | tr -d ,)"
  check "$1 持仓 00700 持仓可用数量" "$3" "$(cell_at "$row" "$(column CPostionStocksPage 持仓可用数量)" | tr -d ,)"
  check_number "$1 持仓 00700 成本价" "$4" "$(cell_at "$row" "$(column CPostionStocksPage 成本价)")"
}
read -r want_qty want_sellable want_cost < <(expect holding 00700 $BOUGHT)
holding_is "S2001" "$want_qty" "$want_sellable" "$want_cost"
xdotool mousemove 1919 1079
terminal_shot stock_positions

# stock_order NAME SIDE PRICE QTY: 价格 and 数量 typed over, the SIDE button (买入, 卖出) and 确定 on
# the form: one more ORDER_ACTION_ADD_REQ goes out, for that order of S2001; its result card is closed.
stock_order() {
  local before pair
  before=$(decoded stock ORDER_ACTION_ADD_REQ | wc -l)
  fill_in stock_ticket "价格" "$3"
  fill_in stock_ticket "数量" "$4"
  xdotool key Tab
  sleep 0.5
  terminal_click --class CPushButton --text "$2" --within stock_ticket
  tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot stock_form; terminal_fail "no confirmation form after $2 ($1)"; }
  sleep 1
  terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
  sent() { [ "$(decoded stock ORDER_ACTION_ADD_REQ | wc -l)" -gt "$before" ]; }
  terminal_wait 30 sent || { terminal_shot stock_insert; terminal_fail "no ORDER_ACTION_ADD_REQ for $1"; }
  sleep 1
  check "$1 ORDER_ACTION_ADD_REQ count" $((before + 1)) "$(decoded stock ORDER_ACTION_ADD_REQ | wc -l)"
  for pair in client_acc_code=S2001 product_code=00700 price=$3 qty=$4 bs_flag=$([ "$2" = 买入 ] && echo BUY || echo SELL); do
    check "$1 ORDER_ACTION_ADD_REQ ${pair%%=*}" "${pair#*=}" "$(request_field stock ORDER_ACTION_ADD_REQ $((before + 1)) "${pair%%=*}")"
  done
  if tree wait 30 --object trade_back_data_widget > /dev/null 2>&1; then
    sleep 1
    terminal_click --class QAbstractButton --within trade_back_data_widget
    sleep 1
  fi
}

# hold_00700 [LAST]: 00700's last on both quote stand-ins (and so at the trade stand-in, the
# launcher forwarding it) held at LAST (scaled), or moving with the world again without one.
hold_00700() {
  local line="{\"cmd\":\"price\",\"exchange\":\"SEHK\",\"code\":\"00700\"${1:+,\"last\":$1}}"
  terminal_send quote-sub "$line"
  terminal_send quote-history "$line"
}
# taken_at TYPE N: when the trade stand-in took the Nth /stock request of that type (ms).
taken_at() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" "$2" << 'PY'
import json, sys
prefix = "trade cmd /stock "
seen = [json.loads(l[len(prefix):]) for l in open(sys.argv[1], encoding="utf-8", errors="replace") if l.startswith(prefix)]
print([c for c in seen if c.get("carrier", {}).get("type") == sys.argv[2]][int(sys.argv[3]) - 1]["at"])
PY
}
# world_ask CODE MS: the best ask of the world's book of that SEHK stock at that moment, as the
# stand-ins' one market function makes it from the fixture (tests/peers/fixture_world.js).
world_ask() {
  node -e 'const w = require(process.argv[1]); const loaded = w.load(); const key = `SEHK:${process.argv[2]}`;
const i = loaded.instruments.find((x) => `${x.exchange}:${x.code}` === key);
console.log((w.worldMarket(loaded).best(key, Number(process.argv[3])).ask / 10 ** i.precision).toFixed(i.precision));' \
    "$FIXTURES/../fixture_world.js" "$1" "$2"
}

# A limit buy past the market, 100 at 1000.5 with 00700 moving as the world moves, fills at once
# at the best ask the quote stand-in's book has at the moment the trade stand-in takes it, as an
# exchange fills it: the popup tells that ask (worked out from the fixture and that moment), never
# the limit nor the fixture's price. Held at the fixture's price again, the figures and the
# holding's cost follow the fill.
PAST_PRICE=1000.5
hold_00700
sleep 1
adds_before=$(decoded stock ORDER_ACTION_ADD_REQ | wc -l)
stock_order "S2001 past the market" 买入 "$PAST_PRICE" "$STOCK_QTY"
MARKET_PRICE=$(world_ask 00700 "$(taken_at ORDER_ACTION_ADD_REQ $((adds_before + 1)))")
echo "the world's ask of 00700 when the buy came: $MARKET_PRICE"
filled_at_market() { shows_text CGlobalMessageDialog "$MARKET_PRICE"; }
terminal_wait 30 filled_at_market || true
xdotool mousemove 1919 1079
terminal_shot stock_past_market
popup=$(texts CGlobalMessageDialog)
echo "fill popups: $(tr '\n' ' ' <<< "$popup")"
check "S2001 past the market: the fill popup shows the quote's ask $MARKET_PRICE" yes \
  "$(grep -qxF -- "$MARKET_PRICE" <<< "$popup" && echo yes || echo no)"
for other in "$PAST_PRICE" "$(fixture_price 00700)"; do
  check "S2001 past the market: no fill popup shows $(printf %.3f "$other")" no \
    "$(grep -qxF -- "$(printf %.3f "$other")" <<< "$popup" && echo yes || echo no)"
done
hold_00700 "$(/usr/bin/python3 -c 'import json, sys; print([i["price"] for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "00700"][0])' "$FIXTURES/broker.json")"
BOUGHT="$BOUGHT 00700:$MARKET_PRICE:$STOCK_QTY"
check_figures "S2001 after the buy past the market" CAccountInfoStocksWidget "$(expect stock $BOUGHT)"
read -r want_qty want_sellable want_cost < <(expect holding 00700 $BOUGHT)
holding_is "S2001 after the buy past the market" "$want_qty" "$want_sellable" "$want_cost"

# A sell of 100 over the market works and holds its shares: 持仓可用数量 falls by 100, 持仓数量
# stays, and the ticket's 全部 sells the rest only.
# As the request carries it: no trailing zeros.
SELL_PRICE=$(/usr/bin/python3 -c "print('%.10g' % round($MARKET_PRICE + 20, 3))")
terminal_click --class QRadioButton --text "卖出" --within stock_ticket
sell_side() { tree find --class CPushButton --text 卖出 --within stock_ticket > /dev/null 2>&1; }
terminal_wait 20 sell_side ||
  { terminal_shot stock_sell; terminal_fail "the sell side shows no 卖出 button"; }
stock_order "S2001 working sell" 卖出 "$SELL_PRICE" "$STOCK_QTY"
holding_is "S2001 while the sell works" "$want_qty" $((want_sellable - STOCK_QTY)) "$want_cost"
check "S2001 while the sell works: the ticket's 可卖数量" $((want_sellable - STOCK_QTY)) "$(ticket_figure "可卖数量：" | tr -d ,)"
check "S2001 while the sell works: the ticket's 持仓数量" "$want_qty" "$(ticket_figure "持仓数量：" | tr -d ,)"
# 全部 as the ticket came, already chosen: its click still sets the quantity.
terminal_click --class QRadioButton --text "全部" --within stock_ticket
sleep 1
xdotool mousemove 1919 1079
terminal_shot stock_sell_all
check "S2001 全部 while the sell works: 数量" $((want_sellable - STOCK_QTY)) "$(ticket_value stock_ticket 数量 | tr -d ,)"
terminal_click --class QRadioButton --text "买入" --within stock_ticket
sleep 0.5

# 撤单 of the fixture's queued order.
tab "订单" shown
tab "当前挂单" shown
listed() { cells CPendingOrderStocksPage | grep -qF "\"$STOCK_CANCEL\""; }
terminal_wait 30 listed || { terminal_shot stock_pending; terminal_fail "当前挂单 does not list $STOCK_CANCEL"; }
sleep 1
index=$(cells CPendingOrderStocksPage | grep -nF "\"$STOCK_CANCEL\"" | cut -d: -f1 | head -n 1)
read -r qx qy qw qh < <(tree find --class CBaseHpfTablePanel --within CPendingOrderStocksPage | awk 'NR == 1' | cut -d' ' -f1-4)
read -r ox _ ow _ < <(header CPendingOrderStocksPage "操作")
xdotool mousemove $((ox + ow / 2 + ow / 5)) $((qy + 2 + (index - 1) * ROW_PITCH + ROW_PITCH / 2))
sleep 0.3
xdotool click 1
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot stock_cancel; terminal_fail "撤单 showed no confirmation"; }
sleep 1
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_decoded stock ORDER_ACTION_CANCEL_REQ || { terminal_shot stock_cancel; terminal_fail "no ORDER_ACTION_CANCEL_REQ"; }
sleep 1
check "S2001 ORDER_ACTION_CANCEL_REQ order_no" "$STOCK_CANCEL" "$(request_field stock ORDER_ACTION_CANCEL_REQ 1 order_no)"
read -r cancel_code cancel_side cancel_price cancel_qty < <(fixture "' '.join(str(x) for x in [[o['product_code'], '买入' if o['bs_flag'] == 'BUY' else '卖出', format(o['price'], '.3f'), o['qty']] for o in d['stockReplies']['QryClientOrderRsp']['orders'] if o['order_no'] == '$STOCK_CANCEL'][0])")
if tree wait 30 --object trade_back_data_widget > /dev/null 2>&1; then
  sleep 1
  xdotool mousemove 1919 1079
  terminal_shot stock_cancel_result
  card_shows "S2001 cancel result card" "撤单响应成功" "$cancel_code" "$cancel_side" "$cancel_price" "$cancel_qty"
  terminal_click --class QAbstractButton --within trade_back_data_widget
  sleep 1
else
  check "S2001 cancel result card" shown none
fi
gone() { ! cells CPendingOrderStocksPage | grep -qF "\"$STOCK_CANCEL\""; }
terminal_wait 30 gone || true
check "S2001 当前挂单 after the cancel lists $STOCK_CANCEL" no "$(gone && echo no || echo yes)"
# What the fixture's working buy held is free again.
xdotool mousemove 1919 1079
check_figures "S2001 after the cancel" CAccountInfoStocksWidget \
  "$(expect stock freed="$(fixture "[o['price'] * o['qty'] for o in d['stockReplies']['QryClientOrderRsp']['orders'] if o['order_no'] == '$STOCK_CANCEL'][0]")" $BOUGHT)"
terminal_shot stock_after_cancel

# ---- M3001 ----
# EURUSD quoted at its fixture bid with an ask 2 points above, the trade stand-in's market the same:
# a market buy fills at that ask.
read -r FX_LAST FX_BID FX_ASK < <(/usr/bin/python3 -c '
import json, sys
i = [i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "EURUSD"][0]
d = i["precision"]
print(i["price"], "%.*f" % (d, i["price"] / 10 ** d), "%.*f" % (d, (i["price"] + 2) / 10 ** d))' "$FIXTURES/broker.json")
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"EURUSD\",\"last\":$FX_LAST,\"spread\":2}"
terminal_send trade "[\"market\", \"/mt5\", \"EURUSD\", $FX_BID, $FX_ASK]"
choose_account M3001 Down
tree wait 30 --object mt5_order_ticket > /dev/null || { terminal_shot mt5; terminal_fail "no MT5 ticket"; }
unlock mt5 LOGIN_REQ client_acc_code M3001
xdotool mousemove 1919 1079
check_figures "M3001 before" CAccountInfoMt5Widget "$(expect mt5)"
terminal_shot mt5_before
terminal_wait 40 tab_is "持仓" "持仓($(fixture 'len(d["mt5Replies"]["QueryPositionRsp"]["positions"])'))" || true
terminal_click --class CStockCodeLineEdit --within mt5_order_ticket
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 80 "EURUSD"
sleep 2
xdotool key Return
terminal_wait 30 shows_text mt5_order_ticket "EURUSD" || { terminal_shot mt5_code; terminal_fail "the MT5 ticket took no EURUSD"; }
sleep 2
terminal_click --class QAbstractButton --text "买入" --within mt5_order_ticket
tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot mt5_form; terminal_fail "no confirmation form after 买入"; }
sleep 1
xdotool mousemove 1919 1079
terminal_shot mt5_form
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
terminal_wait 30 has_decoded mt5 ORDER_ACTION_ADD_REQ || { terminal_shot mt5_insert; terminal_fail "no ORDER_ACTION_ADD_REQ at /mt5"; }
sleep 2
check "M3001 ORDER_ACTION_ADD_REQ count" 1 "$(decoded mt5 ORDER_ACTION_ADD_REQ | wc -l)"
for pair in client_acc_code=M3001 symbol=EURUSD volume=1000; do
  check "M3001 ORDER_ACTION_ADD_REQ ${pair%%=*}" "${pair#*=}" "$(request_field mt5 ORDER_ACTION_ADD_REQ 1 "${pair%%=*}")"
done
fx_price=$(request_field mt5 ORDER_ACTION_ADD_REQ 1 price_order)
if tree wait 30 --object trade_back_data_widget > /dev/null 2>&1; then
  sleep 1
  xdotool mousemove 1919 1079
  terminal_shot mt5_result
  card_shows "M3001 result card" "委托已经提交成功" EURUSD 买入 市价 "0.10" "$(printf %.5f "$fx_price")"
  terminal_click --class QAbstractButton --within trade_back_data_widget
  sleep 1
else
  check "M3001 result card" shown none
fi
check "M3001 ORDER_ACTION_ADD_REQ price_order (the ask)" "$FX_ASK" "$(printf %.5f "$fx_price")"
check_figures "M3001 after the fill" CAccountInfoMt5Widget "$(expect mt5 EURUSD 1000 "$FX_ASK")"
terminal_shot mt5_after
new_row() { cells CPostionMt5Page | grep -vF '"600"' | grep -vF '"601"' | grep -F EURUSD | head -n 1; }
has_new_row() { [ -n "$(new_row)" ]; }
terminal_wait 30 has_new_row || true
row=$(new_row)
echo "new MT5 position: $row"
check "M3001 持仓 new EURUSD position listed" yes "$([ -n "$row" ] && echo yes || echo no)"
check "M3001 持仓 new position open price" yes "$(grep -qF "\"$FX_ASK" <<< "$row" && echo yes || echo no)"
check "M3001 持仓 new position lots" yes "$(grep -qF '"0.10"' <<< "$row" && echo yes || echo no)"

# Part of the fixture's EURUSD position 600 closed: 平仓 on its row, 0.20 lots in the dialog, and
# the stand-in's market 75 points up before OK. One close naming 600 goes out; the stand-in deals
# it at its market's bid, not at the price the close carries, and 账户余额 moves by the profit
# at that bid.
CLOSE_LOTS=0.20
CLOSE_VOLUME=2000
read -r CLOSE_BID CLOSE_ASK < <(/usr/bin/python3 -c '
import json, sys
i = [i for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "EURUSD"][0]
d = i["precision"]
print("%.*f" % (d, (i["price"] + 750) / 10 ** d), "%.*f" % (d, (i["price"] + 752) / 10 ** d))' "$FIXTURES/broker.json")
index=$(cells CPostionMt5Page | grep -nF '"600"' | cut -d: -f1 | head -n 1)
[ -n "$index" ] || terminal_fail "持仓 lists no position 600"
read -r qx qy qw qh < <(tree find --class CBaseHpfTablePanel --within CPostionMt5Page | awk 'NR == 1' | cut -d' ' -f1-4)
read -r ox _ ow _ < <(header CPostionMt5Page "操作")
xdotool mousemove $((ox + ow / 2 + ow / 5)) $((qy + 2 + (index - 1) * ROW_PITCH + ROW_PITCH / 2))
sleep 0.3
xdotool click 1
tree wait 30 --class CTradeCloseDlg > /dev/null || { terminal_shot mt5_close; terminal_fail "no close dialog after 平仓 on 600"; }
sleep 1
fill_in CTradeCloseDlg "   交易量" "$CLOSE_LOTS"
xdotool key Tab
sleep 0.5
terminal_shot mt5_close_dialog
terminal_send trade "[\"market\", \"/mt5\", \"EURUSD\", $CLOSE_BID, $CLOSE_ASK]"
sleep 0.5
terminal_click --object mt5_ok
two_adds() { [ "$(decoded mt5 ORDER_ACTION_ADD_REQ | wc -l)" -ge 2 ]; }
terminal_wait 30 two_adds || { terminal_shot mt5_closed; terminal_fail "no ORDER_ACTION_ADD_REQ for the close of 600"; }
sleep 2
check "M3001 close ORDER_ACTION_ADD_REQ count" 2 "$(decoded mt5 ORDER_ACTION_ADD_REQ | wc -l)"
check "M3001 close position" 600 "$(request_field mt5 ORDER_ACTION_ADD_REQ 2 position)"
check "M3001 close volume" "$CLOSE_VOLUME" "$(request_field mt5 ORDER_ACTION_ADD_REQ 2 volume)"
echo "close carries price_order $(request_field mt5 ORDER_ACTION_ADD_REQ 2 price_order)"
if tree wait 10 --object trade_back_data_widget > /dev/null 2>&1; then
  sleep 1
  terminal_click --class QAbstractButton --within trade_back_data_widget
  sleep 1
fi
xdotool mousemove 1919 1079
check_figures "M3001 after the partial close" CAccountInfoMt5Widget "$(expect mt5_close 600 "$CLOSE_VOLUME" "$CLOSE_BID")"
terminal_shot mt5_partial_close

echo "checks:"
cat "$CHECKS"
# Nothing in the session (logins, quotes, orders) failed: an ERR line would be a success told as
# an error. The close is left out: a stand-in may end a stream first while the links close. A page
# channel port held by another terminal running beside this one is retried on the next port. The
# fixture's news list carries one damaged entry, told as skipped: the world's, not the session's.
errors=$(terminal_log | grep -F '[ERR]' | grep -vF 'not an object: skipped' | head -n 5 || true)
[ -z "$errors" ] || terminal_fail "the session's log has ERR lines: $errors"
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
failed=$(grep -c '^FAIL' "$CHECKS" || true)
[ "$failed" -eq 0 ] || terminal_fail "$failed of $(wc -l < "$CHECKS") checks disagree with the fixture"
echo "$(wc -l < "$CHECKS") checks agree with the fixture"
