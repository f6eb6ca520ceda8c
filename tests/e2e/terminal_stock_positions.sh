#!/usr/bin/env bash
# The stock positions in the real terminal, with the middle office granting Hong Kong stock quotes
# delayed (DELAY, the default) or real-time (REAL): "交易", S2001 unlocked on the panel's mask with
# the fixture trade password. 持仓(1) lists the fixture's Hong Kong holding 00700 (the US one stays
# off the Hong Kong page), valued at the quote stand-in's price: 最新价, 浮动盈亏, 盈亏比例 and 最新市值
# agree with quantity and average cost at the price shown, and the price moves with the pushes; the
# quote stand-in is asked for its basic information, snapshot and book (real-time ones under REAL).
# DELAY: the delayed-quote mark is painted after "00700.HK", and the pointer resting on it shows
# "报价延迟最少15分钟". REAL: the code cell holds no mark and the pointer along it shows no tip.
# The account bar's summary shows the Hong Kong figures; 美股 picked there lists the US holding
# (持仓(1)), valued likewise, and the US figures.
# Its clock: pinned at a Wednesday 10:30 in Beijing, Hong Kong's morning session: its prices move.
#   terminal_stock_positions.sh <bin folder> [DELAY|REAL]
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
TERMINAL_CLOCK="Wed 10:30"
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"
GRANT=${2:-DELAY}
[ "$GRANT" = DELAY ] || [ "$GRANT" = REAL ] || terminal_fail "grant $GRANT: DELAY or REAL"
# The mark's fill under the shipped black skin (the "critical" colour of icon_yan).
MARK_RED="#D63A3A"


# valued [HK|US]: "code last 浮动盈亏" of each holding of the fixture in that market, after checking every figure
# of its row against quantity and average cost at the price shown; fails while one is not valued.
valued() {
  titled_rows CPostionStocksPage | /usr/bin/python3 -c '
import json, sys
fixtures = sys.argv[1]
products = [p for p in json.load(open(fixtures + "/trade_accounts.json"))["stockReplies"]["PortfolioRsp"]["product"]]
rows = [json.loads(line) for line in sys.stdin if line.strip()]
number = lambda text: float(text.replace(",", "").replace("+", "").rstrip("%"))
us = sys.argv[2] == "US"
mine = lambda p: (p["exchange_code"] in ("ASE", "NYSE", "NASDAQ")) if us else p["exchange_code"] == "SEHK"
suffix = ".US" if us else ".HK"
# The code column reads what its mark is placed after: the code of a Hong Kong row, nothing on a
# US row (whose code is painted by the table alone); a US row is then known by its cost.
for r in rows:
    if us and not r["证券代码"].strip():
        r["证券代码"] = next((p["product_code"] + ".US" for p in products if mine(p) and number(r["成本价"]) == p["avg_cost"]), "")
codes = sorted(r["证券代码"] for r in rows)
want = sorted(p["product_code"] + suffix for p in products if mine(p) and p["qty"] > 0)
if codes != want:
    sys.exit(f"rows {codes}, not {want}")
for p in products:
    if not mine(p):
        continue
    row = next(r for r in rows if r["证券代码"] == p["product_code"] + suffix)
    code, qty, avail, cost, last, profit, ratio, value = (row[t] for t in
        ("证券代码", "持仓数量", "持仓可用数量", "成本价", "最新价", "浮动盈亏", "盈亏比例", "最新市值"))
    assert int(qty) == p["qty"] and int(avail) == p["avail_sell_qty"] and number(cost) == p["avg_cost"], (code, qty, cost)
    if last == "--":
        sys.exit(f"{code} shows no last price")
    price = number(last)
    signed = lambda v: f"{v:+,.2f}" if round(v, 2) != 0 else "0.00"
    assert profit == signed((price - p["avg_cost"]) * p["qty"]), (code, profit)
    assert ratio == signed((price - p["avg_cost"]) / p["avg_cost"] * 100) + "%", (code, ratio)
    held = p["qty"]
    assert value == f"{price * held:,.2f}", (code, value)
    print(code, last, profit)
' "$FIXTURES" "${1:-HK}"
}
# figures: the stock summary's five values, comma-joined.
figures() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
out = []
for name in ("stock_total_assets", "stock_total_market", "stock_buying_power", "stock_net_cash", "stock_profit"):
    texts = [n.get("text") or "" for n in nodes if n["parents"] and n["parents"][-1].get("object") == name and n.get("visible")]
    out.append(texts[1] if len(texts) == 2 else "?")
print(",".join(out))' "$E2E_HERE"
}
amounts() { [[ $(figures) =~ ^([-+]?[0-9,]+\.[0-9]{2},){4}[-+]?[0-9,]+\.[0-9]{2}$ ]]; }

# snapshot_kinds CODE: the quote kinds its SUB_SNAPSHOT subscriptions at the quote stand-in asked for.
snapshot_kinds() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" << 'PY'
import json, sys
found = set()
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if not line.startswith("quote-sub {"):
        continue
    try:
        event = json.loads(line[len("quote-sub "):])
    except ValueError:
        continue
    body = event.get("body") or {}
    if event.get("typeName") == "SUBSCRIBE_REQ" and body.get("childType") == "SUB_SNAPSHOT" and \
            any(b.get("code") == sys.argv[2] for b in body.get("baseInfo", [])):
        found.add(body.get("subQuoteType", "DELAY_QUOTE_MSG"))
print(" ".join(sorted(found)))
PY
}
# mark_pixels X Y W H: how many pixels of that screen area have the mark's fill.
mark_pixels() {
  import -window root "$WORK/mark_probe.png" 2> /dev/null || { echo 0; return; }
  convert "$WORK/mark_probe.png" -crop "${3}x${4}+${1}+${2}" +repage -fill black +opaque "$MARK_RED" \
    -fill white -opaque "$MARK_RED" -format "%[fx:round(mean*w*h)]" info: 2> /dev/null || echo 0
}

terminal_start --hk-stock-right "$GRANT" --quote-push-basic
terminal_login
open_trade
# S2001 is the selector's first.
choose_account S2001 Up
tree wait 40 --object stock_main_tabs > /dev/null || { terminal_shot stock; terminal_fail "no stock tab page"; }

unlock stock CLIENT_AUTH_REQ client_acc_code S2001
xdotool mousemove 1919 1079

# 持仓(1): 00700 alone on the Hong Kong page, valued at the stand-in's price.
terminal_wait 60 tab_is "持仓" "持仓(1)" ||
  { terminal_shot positions; terminal_fail "the positions tab reads '$(tab_text 持仓)', not 持仓(1)"; }
valued_quietly() { valued > /dev/null 2>&1; }
terminal_wait 60 valued_quietly || { terminal_shot positions; cells CPostionStocksPage; valued || true; terminal_fail "the holding is not valued as its figures say"; }
first=$(valued)
echo "valued (code, last, 浮动盈亏): $first"
moved() {
  local now
  now=$(valued 2> /dev/null) || return 1
  [ "$(echo "$now" | awk '{print $2}')" != "$(echo "$first" | awk '{print $2}')" ]
}
terminal_wait 40 moved || { terminal_shot positions; terminal_fail "the last price stayed at $first"; }
echo "after the pushes: $(valued)"
cells CPostionStocksPage
booked() { [ "$(quote_subs SUBSCRIBE_REQ 00700)" = "SUB_BASIC SUB_ORDER_BOOK SUB_SNAPSHOT" ]; }
terminal_wait 30 booked || terminal_fail "00700 subscribed at the quote stand-in for '$(quote_subs SUBSCRIBE_REQ 00700)'"
echo "00700 subscribed at the quote stand-in for $(quote_subs SUBSCRIBE_REQ 00700)"
# Under the real-time grant every snapshot of 00700 is asked for real-time.
if [ "$GRANT" = REAL ]; then
  [ "$(snapshot_kinds 00700)" = REAL_QUOTE_MSG ] || terminal_fail "00700's snapshot asked for '$(snapshot_kinds 00700)', not REAL_QUOTE_MSG"
else
  [[ " $(snapshot_kinds 00700) " == *" DELAY_QUOTE_MSG "* ]] || terminal_fail "00700's snapshot asked for '$(snapshot_kinds 00700)', no DELAY_QUOTE_MSG"
fi
echo "00700's snapshot asked for $(snapshot_kinds 00700)"

# The delayed-quote mark after "00700.HK" and its tip (DELAY), or neither (REAL).
read -r cx cy cw ch < <(tree find --class QAbstractButton --text "证券代码" --within CPostionStocksPage | awk 'NR == 1' | cut -d' ' -f1-4) ||
  terminal_fail "no 证券代码 header"
read -r _ py _ _ < <(tree find --class CBaseHpfTablePanel --within CPostionStocksPage | awk 'NR == 1' | cut -d' ' -f1-4)
terminal_shot positions
# The first row's code cell, the pointer away.
marked=$(mark_pixels "$cx" "$py" "$cw" 30)
echo "the 00700.HK cell holds $marked px of the mark's fill"
if [ "$GRANT" = DELAY ]; then
  [ "$marked" -ge 30 ] || terminal_fail "no delayed-quote mark in the 00700.HK cell ($marked px)"
else
  [ "$marked" -eq 0 ] || terminal_fail "a delayed-quote mark in the 00700.HK cell under the real-time grant ($marked px)"
fi
# The mark sits 4 px right of the text in fnt_14, 9 px below the row's top: look for it along the row.
found_tip=""
for dx in $(seq 60 4 120); do
  xdotool mousemove $((cx + dx)) $((py + 14))
  sleep 0.4
  xdotool mousemove $((cx + dx + 1)) $((py + 15))
  sleep 0.6
  if tree find --text "报价延迟最少15分钟" > /dev/null 2>&1; then
    found_tip="$dx"
    break
  fi
done
terminal_shot positions_tip
if [ "$GRANT" = DELAY ]; then
  [ -n "$found_tip" ] || terminal_fail "no tip 报价延迟最少15分钟 along the 00700.HK cell"
  echo "the tip 报价延迟最少15分钟 showed with the pointer $found_tip px into the code column"
else
  [ -z "$found_tip" ] || terminal_fail "the tip 报价延迟最少15分钟 showed under the real-time grant"
  echo "no tip along the 00700.HK cell under the real-time grant"
fi
xdotool mousemove 1919 1079

# The account bar's summary shows the Hong Kong figures; 美股 there switches the pages and the
# figures to the US: 持仓(1) with the US holding, valued at the stand-in's price.
terminal_wait 30 amounts || terminal_fail "the summary reads $(figures)"
hk_figures=$(figures)
echo "summary 港股: $hk_figures"
terminal_click --object order_param_combobox --within CAccountInfoStocksWidget
sleep 1
xdotool key Down
sleep 0.3
xdotool key Return
sleep 1
xdotool mousemove 1919 1079
us_valued() { valued US > /dev/null 2>&1; }
terminal_wait 60 us_valued || { terminal_shot us; cells CPostionStocksPage; valued US || true; terminal_fail "the US holding is not listed and valued"; }
terminal_wait 30 tab_is "持仓" "持仓(1)" || terminal_fail "the positions tab reads '$(tab_text 持仓)' on 美股"
echo "美股 valued: $(valued US)"
terminal_wait 30 amounts || terminal_fail "the summary reads $(figures) on 美股"
echo "summary 美股: $(figures)"
sleep 0.5
terminal_shot positions_us

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "S2001 unlocked ($GRANT): 持仓(1) valued 00700 at the stand-in's prices ($first), the mark as the grant says; 美股 listed the US holding"
