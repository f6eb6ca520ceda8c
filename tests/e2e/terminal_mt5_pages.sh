#!/usr/bin/env bash
# The MT5 pages in the real terminal: "交易", the MT5 account M3001 chosen in the account bar, whose
# 总持仓盈亏 and 权益数 are then the account query's without a login: the fixture's positions at the
# world's quotes of the moment the stand-in took it (node works them out). Unlocked on the panel's
# mask with the fixture trade password (the trade stand-in decodes the
# /mt5 LOGIN_REQ). The tab page then reads "持仓(2)" and "挂单(3)" for the fixture's positions 600
# and 601 and orders 700 to 702; the bar shows the fixture balance. Fixed EURUSD and USDJPY prices
# at the quote stand-in (at rest the world's, which stand) move positions 600's and 601's current price and profit (the fixture's
# contract size and profit rate, USDJPY's in yen turned to dollars) and the bar's equity and profit
# to the figures python3 works out. The screenshot shows the modify and close icons in "操作" and
# "全部平仓" at the top right. Then 我的 › 外汇 asks the account again: after that reply (which the
# stand-in reckons at the same prices) the summary's 净值, 持仓盈亏 and 保证金维持率 and, back in 交易,
# the bar's 权益数, 保证金维持率 and 总持仓盈亏 still read the balance and the rows' profit. 平仓 on
# 601's row: its dialog's button names the row's profit (平仓/当前盈利(989.36) at USDJPY's ask of
# 150.003), the close books it into 账户余额, frees 601's margin (1.20 lots at the leverage) from
# 保证金, 权益数 stands, and 当日成交 tells the close's 盈亏. Before the close, 我的 a second time (its
# 外汇 tab still shown) and 交易 again keep both positions in each and the same figures, though the
# terminal reloads the account from several screens at once.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing, where
# forex trades and prices come every half second; with "rest" a Saturday 10:30 in Beijing, forex at
# rest, where the held prices are pushed once and nothing follows the account's replies.
#   terminal_mt5_pages.sh <bin folder> [rest]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
if [ "${2:-}" = rest ]; then
  TERMINAL_CLOCK="Sat 10:30"
fi
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"
source "$HERE/terminal_ticket_env.sh"
# titled PAGE KEY TITLE: the cell under TITLE in the row of PAGE's table holding KEY ("" when none);
# With NORVA_GALLERY_SHOTS set every screenshot is kept there too.
terminal_shot() {
  import -window root "$WORK/$1.png" 2> /dev/null
  if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK/$1.png" "$NORVA_GALLERY_SHOTS/" 2> /dev/null || true; fi
}

# The expected texts of positions 600 (a buy, at the bid) and 601 (a sell, at USDJPY's ask) and of
# the bar: each position's profit is its price move x lots x the fixture's contract size x its
# profit rate, to the cent. While forex trades the quote stand-in holds EURUSD's bid at 1.10500 and
# USDJPY's at 150.000 with a 3-point spread; at rest nothing is held and the prices are the world's,
# which stand (tests/peers/fixture_world.js).
USDJPY_BID=150000
USDJPY_SPREAD=3
if [ "${2:-}" = rest ]; then
  read -r EUR_BID JPY_ASK < <(node -e 'const w = require(process.argv[1]); const loaded = w.load(); const m = w.worldMarket(loaded);
const price = (code, side) => { const i = loaded.instruments.find((x) => x.exchange === "FX" && x.code === code);
  return m.forex(`FX:${code}`, Date.now())[side] / 10 ** i.precision; };
console.log(price("EURUSD", "bid"), price("USDJPY", "ask"));' "$FIXTURES/../fixture_world.js")
else
  EUR_BID=1.105
  JPY_ASK=$(/usr/bin/python3 -c 'import sys; print((int(sys.argv[1]) + int(sys.argv[2])) / 1000)' "$USDJPY_BID" "$USDJPY_SPREAD")
fi
# After 601's close the balance holds its profit at that ask, its margin (1.20 lots x the contract
# size at the leverage: USDJPY is based on the dollar) is free, and the equity stands.
read -r PRICE PROFIT JPY_PRICE JPY_PROFIT BAR_PROFIT EQUITY BALANCE LEVEL FREE CLOSED_BALANCE CLOSED_MARGIN CLOSED_PROFIT \
  < <(/usr/bin/python3 - "$FIXTURES/trade_accounts.json" "$EUR_BID" "$JPY_ASK" << 'PY'
import json, sys
trade = json.load(open(sys.argv[1]))
world = trade["mt5Replies"]
positions = {p["position"]: p for p in world["QueryPositionRsp"]["positions"]}
def profit(p, price):
    move = price - p["price_open"] if p["action"] == 0 else p["price_open"] - price
    return float("%.2f" % (move * int(p["volume"]) / 10000 * p["rate_profit"] * p["contract_size"]))
bid = float(sys.argv[2])
ask = float(sys.argv[3])
eur, jpy = profit(positions["600"], bid), profit(positions["601"], ask)
balance = world["ClientBalanceRsp"]["account_info"]["balance"]
margin = world["ClientBalanceRsp"]["account_info"]["margin"]
total = eur + jpy
jpy_margin = int(positions["601"]["volume"]) / 10000 * positions["601"]["contract_size"] / trade["mt5"]["M3001"]["leverage"]
print("%.5f" % bid, "%.2f" % eur, "%.3f" % ask, "%.2f" % jpy, "{:,.2f}".format(total),
      "{:,.2f}".format(balance + total), "{:,.2f}".format(balance),
      "{:,.2f}%".format((balance + total) / margin * 100), "{:,.2f}".format(balance + total - margin),
      "{:,.2f}".format(balance + jpy), "{:,.2f}".format(margin - jpy_margin), "{:,.2f}".format(eur))
PY
)
# locked_figures AT: the bar's 总持仓盈亏 and 权益数 of the account's positions at the world's quotes
# of the moment AT (ms), the fixture's balance beside them.
locked_figures() {
  node -e 'const w = require(process.argv[1]); const loaded = w.load(); const m = w.worldMarket(loaded);
const trade = loaded.trade.mt5Replies; const at = Number(process.argv[2]);
const quote = (code) => { const i = loaded.instruments.find((x) => x.exchange === "FX" && x.code === code);
  const { bid, ask } = m.forex(`FX:${code}`, at); return [bid / 10 ** i.precision, ask / 10 ** i.precision]; };
const cents = (v) => Math.round(v * 100) / 100;
const profit = trade.QueryPositionRsp.positions.reduce((sum, p) => { const [bid, ask] = quote(p.symbol);
  return sum + cents((p.action === 0 ? bid - p.price_open : p.price_open - ask) * Number(p.volume) / 10000 * p.contract_size * p.rate_profit); }, 0);
const money = (v) => cents(v).toLocaleString("en-US", { minimumFractionDigits: 2, maximumFractionDigits: 2 });
console.log(money(profit), money(trade.ClientBalanceRsp.account_info.balance + profit));' "$FIXTURES/../fixture_world.js" "$1"
}
# The moment (ms) the trade stand-in took the last account query of a locked account.
nologin_at() {
  /usr/bin/python3 - "$WORK/reports.txt" << 'PY'
import json, sys
at = ""
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if line.startswith("trade cmd /mt5 "):
        cmd = json.loads(line[len("trade cmd /mt5 "):])
        if cmd.get("carrier", {}).get("type") == "CLIENT_BALANCE_NOLOGIN_REQ":
            at = cmd["at"]
print(at)
PY
}

# figure OBJECT: the value of the bar's figure row of that name.
figure() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
texts = [n.get("text", "") for n in widget_tree.walk(json.load(sys.stdin))
         if any(p.get("object") == sys.argv[2] for p in n["parents"]) and n.get("text")]
print(texts[-1] if texts else "")' "$E2E_HERE" "$1"
}
figure_is() { [ "$(figure "$1")" = "$2" ]; }

terminal_start
terminal_login
open_trade
choose_account M3001 Down
tree wait 30 --object mt5_top_tabs > /dev/null || { terminal_shot mt5; terminal_fail "no MT5 tab page"; }
terminal_shot mt5_locked
# Locked, the bar tells the account the stand-in answered the query without a login: its
# positions at the quotes of the moment it came.
locked_agrees() {
  local at
  at=$(nologin_at)
  [ -n "$at" ] || return 1
  read -r LOCKED_PROFIT LOCKED_EQUITY < <(locked_figures "$at")
  figure_is mt5_profit "$LOCKED_PROFIT" && figure_is mt5_equity "$LOCKED_EQUITY"
}
terminal_wait 30 locked_agrees ||
  { terminal_shot locked_bar; terminal_fail "locked, the bar reads 总持仓盈亏 $(figure mt5_profit) and 权益数 $(figure mt5_equity), not $LOCKED_PROFIT and $LOCKED_EQUITY at the query's moment"; }
echo "locked: 总持仓盈亏 $LOCKED_PROFIT, 权益数 $LOCKED_EQUITY, the positions at the quotes of the account query's moment"

unlock mt5 LOGIN_REQ client_acc_code M3001
xdotool mousemove 1919 1079

terminal_wait 40 tab_is "持仓" "持仓(2)" || { terminal_shot positions; terminal_fail "the positions tab reads $(tab_text 持仓)"; }
terminal_wait 40 tab_is "挂单" "挂单(3)" || { terminal_shot orders; terminal_fail "the orders tab reads $(tab_text 挂单)"; }
echo "tabs: $(tab_text 持仓) $(tab_text 挂单)"
terminal_wait 30 figure_is mt5_balance "$BALANCE" || { terminal_shot bar; terminal_fail "the bar's balance reads $(figure mt5_balance)"; }

# Each position's symbol is subscribed for its snapshots at the quote stand-in.
subscribed() {
  grep '^quote-sub ' "$WORK/reports.txt" | grep '"typeName":"SUBSCRIBE_REQ"' | grep '"childType":"SUB_SNAPSHOT"' |
    grep -q "\"exchange\":\"FX\",\"code\":\"$1\""
}
for symbol in EURUSD USDJPY; do
  terminal_wait 30 subscribed "$symbol" || terminal_fail "no snapshot subscription of $symbol reached the quote stand-in"
done
# Fixed EURUSD and USDJPY prices while forex trades: positions 600 and 601 and the bar follow them.
if [ "${2:-}" != rest ]; then
  terminal_send quote-sub '{"cmd":"price","exchange":"FX","code":"EURUSD","last":110500}'
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"USDJPY\",\"last\":$USDJPY_BID,\"spread\":$USDJPY_SPREAD}"
fi
terminal_wait 30 titled_is CPostionMt5Page 600 现价 "$PRICE" ||
  { terminal_shot priced; terminal_fail "600's current price reads $(titled CPostionMt5Page 600 现价), not $PRICE"; }
terminal_wait 30 titled_is CPostionMt5Page 600 盈亏 "$PROFIT" ||
  { terminal_shot priced; terminal_fail "600's profit reads $(titled CPostionMt5Page 600 盈亏), not $PROFIT"; }
terminal_wait 30 titled_is CPostionMt5Page 601 现价 "$JPY_PRICE" ||
  { terminal_shot priced; terminal_fail "601's current price reads $(titled CPostionMt5Page 601 现价), not $JPY_PRICE"; }
terminal_wait 30 titled_is CPostionMt5Page 601 盈亏 "$JPY_PROFIT" ||
  { terminal_shot priced; terminal_fail "601's profit reads $(titled CPostionMt5Page 601 盈亏), not $JPY_PROFIT"; }
echo "601 at $JPY_PRICE: profit $JPY_PROFIT"
terminal_wait 30 figure_is mt5_equity "$EQUITY" || { terminal_shot equity; terminal_fail "the bar's equity reads $(figure mt5_equity), not $EQUITY"; }
terminal_wait 30 figure_is mt5_profit "$BAR_PROFIT" || { terminal_shot equity; terminal_fail "the bar's profit reads $(figure mt5_profit), not $BAR_PROFIT"; }
echo "600 at $PRICE: profit $PROFIT, equity $EQUITY"
tree find --object mt5_close_all --text "全部平仓" > /dev/null || terminal_fail "no 全部平仓"
sleep 1
terminal_shot mt5_positions

# 我的 › 外汇 asks the account again; its reply (the stand-in's positions at the same held
# prices) and the bar agree with the balance and the rows' profit.
balance_asks() { decoded mt5 CLIENT_BALANCE_REQ | wc -l; }
asked=$(balance_asks)
terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot mine; terminal_fail "no account overview under 我的"; }
tab "外汇" shown
asked_again() { [ "$(balance_asks)" -gt "$asked" ]; }
terminal_wait 40 asked_again || terminal_fail "我的 › 外汇 asked the stand-in for no account reply"
sleep 2
SIGNED=$([[ $BAR_PROFIT == -* ]] && echo "$BAR_PROFIT" || echo "+$BAR_PROFIT")
for pair in "self_fx_net_value=$EQUITY" "self_fx_profit=$SIGNED" "self_fx_margin_level=$LEVEL" "self_fx_margin_free=$FREE"; do
  terminal_wait 20 summary_figure_is self_fx_summary "${pair%%=*}" "${pair#*=}" ||
    { terminal_shot fx_summary; summary_figures self_fx_summary; terminal_fail "我的 › 外汇 ${pair%%=*} reads '$(summary_figure self_fx_summary "${pair%%=*}")', not ${pair#*=}"; }
done
summary_figures self_fx_summary
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot mt5_mine_fx
open_trade
sleep 2
for pair in "mt5_equity=$EQUITY" "mt5_margin_level=$LEVEL" "mt5_profit=$BAR_PROFIT"; do
  terminal_wait 20 figure_is "${pair%%=*}" "${pair#*=}" ||
    { terminal_shot bar_after_reply; terminal_fail "after the account's reply the bar's ${pair%%=*} reads $(figure "${pair%%=*}"), not ${pair#*=}"; }
done
echo "after the account's reply: 权益数 $EQUITY, 保证金维持率 $LEVEL, 总持仓盈亏 $BAR_PROFIT in the bar and 我的"

# 我的 a second time, its 外汇 tab still the one shown, asks the account again: the rows of both
# pages and every figure made from them stay, through the balance replies that follow.
asked=$(balance_asks)
positions_asked=$(decoded mt5 POSITION_REQ | wc -l)
terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot mine_again; terminal_fail "no account overview under 我的"; }
terminal_wait 40 asked_again || terminal_fail "我的 › 外汇 the second time asked the stand-in for no account reply"
self_positions_are() { [ "$(self_rows CPostionMt5Page)" = 2 ]; }
terminal_wait 20 self_positions_are || { terminal_shot mine_again; terminal_fail "我的 › 外汇 the second time shows $(self_rows CPostionMt5Page) positions, not 2"; }
sleep 3
self_positions_are || { terminal_shot mine_again; terminal_fail "我的 › 外汇 the second time lost its positions: $(self_rows CPostionMt5Page) rows"; }
for pair in "self_fx_net_value=$EQUITY" "self_fx_profit=$SIGNED" "self_fx_margin_level=$LEVEL"; do
  summary_figure_is self_fx_summary "${pair%%=*}" "${pair#*=}" ||
    { terminal_shot mine_again; summary_figures self_fx_summary; terminal_fail "我的 › 外汇 the second time: ${pair%%=*} reads '$(summary_figure self_fx_summary "${pair%%=*}")', not ${pair#*=}"; }
done
xdotool mousemove 1919 1079
sleep 0.5
terminal_shot mt5_mine_fx_again
echo "我的 › 外汇 the second time: 2 positions, 净值 $EQUITY, 总持仓盈亏 $SIGNED (positions asked again: $(( $(decoded mt5 POSITION_REQ | wc -l) - positions_asked )))"
open_trade
sleep 3
terminal_wait 20 tab_is "持仓" "持仓(2)" || { terminal_shot trade_again; terminal_fail "back in 交易 the positions tab reads $(tab_text 持仓)"; }
for key in 600 601; do
  [ -n "$(titled CPostionMt5Page "$key" 盈亏)" ] || { terminal_shot trade_again; terminal_fail "back in 交易 position $key is gone"; }
done
for pair in "mt5_equity=$EQUITY" "mt5_margin_level=$LEVEL" "mt5_profit=$BAR_PROFIT"; do
  terminal_wait 20 figure_is "${pair%%=*}" "${pair#*=}" ||
    { terminal_shot trade_again; terminal_fail "after 我的 the second time the bar's ${pair%%=*} reads $(figure "${pair%%=*}"), not ${pair#*=}"; }
done
terminal_shot mt5_trade_again
echo "back in 交易 after 我的 twice: 持仓(2), 权益数 $EQUITY, 总持仓盈亏 $BAR_PROFIT"

# 601 closed from its row: its dialog names the profit its row shows, the close books that, its
# margin is freed and the equity stands; 当日成交 tells the deal's profit.
ROW_PITCH=25
tab "持仓"
sleep 1
row_index=$(cells CPostionMt5Page | grep -nF '"601"' | cut -d: -f1 | awk 'NR == 1')
[ -n "$row_index" ] || terminal_fail "no row of position 601"
read -r _ qy _ _ < <(tree find --class CBaseHpfTablePanel --within CPostionMt5Page | awk 'NR == 1' | cut -d' ' -f1-4)
read -r ox _ ow _ < <(header CPostionMt5Page "操作")
xdotool mousemove $((ox + ow / 2 + ow / 5)) $((qy + 2 + (row_index - 1) * ROW_PITCH + ROW_PITCH / 2))
sleep 0.3
xdotool click 1
tree wait 30 --class CTradeCloseDlg > /dev/null || { terminal_shot close; terminal_fail "no close dialog after 平仓 on 601"; }
sleep 1
close_button() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n.get("object") == "mt5_ok" and any(widget_tree.short(p.get("class", "")) == "CTradeCloseDlg" for p in n["parents"]):
        print(n.get("text", ""))
        break' "$E2E_HERE"
}
JPY_LOTS=$(fixture '"%.2f" % (int([p for p in d["mt5Replies"]["QueryPositionRsp"]["positions"] if p["position"] == "601"][0]["volume"]) / 10000)')
paste_into CTradeCloseDlg "   交易量" "$JPY_LOTS"
xdotool key Tab
close_named() { [ "$(close_button)" = "平仓/当前盈利($JPY_PROFIT)" ]; }
terminal_wait 10 close_named || { terminal_shot close_dialog; terminal_fail "the close of 601 reads '$(close_button)', not 平仓/当前盈利($JPY_PROFIT)"; }
terminal_shot mt5_close_601
adds() { decoded mt5 ORDER_ACTION_ADD_REQ | wc -l; }
terminal_click --object mt5_ok
one_add() { [ "$(adds)" -eq 1 ]; }
terminal_wait 30 one_add || { terminal_shot closed; terminal_fail "no ORDER_ACTION_ADD_REQ for the close of 601"; }
[[ $(requests mt5 ORDER_ACTION_ADD_REQ) == *'"position": "601"'* ]] || terminal_fail "the close does not name 601: $(requests mt5 ORDER_ACTION_ADD_REQ)"
if tree wait 10 --object trade_back_data_widget > /dev/null 2>&1; then
  sleep 1
  terminal_click --class QAbstractButton --within trade_back_data_widget
  sleep 1
fi
xdotool mousemove 1919 1079
terminal_wait 40 tab_is "持仓" "持仓(1)" || { terminal_shot after_close; terminal_fail "the positions tab reads $(tab_text 持仓) after the close"; }
for pair in "mt5_balance=$CLOSED_BALANCE" "mt5_equity=$EQUITY" "mt5_margin=$CLOSED_MARGIN" "mt5_profit=$CLOSED_PROFIT"; do
  terminal_wait 30 figure_is "${pair%%=*}" "${pair#*=}" ||
    { terminal_shot bar_after_close; terminal_fail "after 601's close the bar's ${pair%%=*} reads $(figure "${pair%%=*}"), not ${pair#*=}"; }
done
terminal_shot mt5_after_close
tab "当日成交"
# The deal of 601 that is not the fixture's opening one: its 盈亏.
close_profit() {
  titled_rows CTodayDealMt5Page | /usr/bin/python3 -c '
import json, sys
opening = sys.argv[1]
for line in sys.stdin:
    row = json.loads(line)
    if row.get("开仓单号") == "601" and row.get("成交号") != opening:
        print(row.get("盈亏", ""))
        break' "$(fixture '[t["deal"] for t in d["mt5Replies"]["QryClientTradeRsp"]["trades"] if t.get("position_id") == "601"][0]')"
}
close_told() { [ "$(close_profit)" = "$JPY_PROFIT" ]; }
terminal_wait 30 close_told || { terminal_shot today_deals; terminal_fail "当日成交's close of 601 reads 盈亏 '$(close_profit)', not $JPY_PROFIT"; }
terminal_shot mt5_close_deal
echo "601 closed at $JPY_PRICE: the dialog and 当日成交 say $JPY_PROFIT; 账户余额 $CLOSED_BALANCE, 权益数 $EQUITY, 保证金 $CLOSED_MARGIN"

# 挂单: the three fixture orders.
tab "挂单"
sleep 1
terminal_shot mt5_orders
echo "挂单 rows: $(titled CPendingOrderMt5Page 700 订单号) $(titled CPendingOrderMt5Page 701 订单号) $(titled CPendingOrderMt5Page 702 订单号)"

# The tick chart beside the ticket: EURUSD in 品种, a few prices of the fixture's narrow spread;
# its sell and buy tags stand apart (looked at on the screenshot).
terminal_click --class CStockCodeLineEdit --within mt5_order_ticket
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 80 "EURUSD"
sleep 2
xdotool key Return
for last in 110500 110520 110510 110530; do
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"EURUSD\",\"last\":$last}"
  sleep 1
done
priced() { shows_text mt5_order_ticket "1.105"; }
terminal_wait 30 priced || { terminal_shot tick_chart; terminal_fail "the ticket shows no EURUSD price: $(texts mt5_order_ticket | tr '\n' ' ')"; }
xdotool mousemove 1919 1079
sleep 1
terminal_shot mt5_tick_chart

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "M3001 unlocked: 持仓(2) and 挂单(3), position 600 and the bar followed the EURUSD price"
