#!/usr/bin/env bash
# An instrument shown again comes back at its price now, not at the one it had when it was last
# shown. In Hong Kong's morning (a Wednesday 10:30 in Beijing), S2001 unlocked (or with "futures"
# F1001): each instrument of the screen's table is held by the quote stand-in at a first price and
# handed to the ticket by the tool bar's code box, then the instrument after it is handed, the
# first is moved to a second price while the other is shown and typed into the tool bar's box
# again, and the quick box's buy half is pressed a quarter of a second after Return. The press
# opens no form, or 下单确认 at the second price or the previous close (the fixture price), never at
# the first; three seconds later 价格 and both halves of the quick box read the second price. Both
# prices come from the fixture: a tenth and a fifth above the instrument's price, on its grid.
# The stock screen hands a fund, a warrant and a US stock; the futures screen this month's HSI
# contract and XYZ; the MT5 screen GBPUSD into its own 品种 box (below).
#   terminal_ticket_handover.sh <bin folder> [futures|mt5]
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
TERMINAL_CLOCK="Wed 10:30"
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_ticket_env.sh"
source "$HERE/terminal_trade_env.sh"
BROKER="$HERE/../peers/fixtures/broker.json"
SCREEN=${2:-stock}

# prices FIXTURE_CODE: "EXCHANGE FIRST SECOND FIRST_TEXT SECOND_TEXT CLOSE_TEXT BOX_FIRST BOX_SECOND"
# of that fixture instrument: the scaled first and second held prices (a tenth and a fifth above
# its price, on its grid), as 价格 reads them (a Hong Kong security's three decimals, a US stock's
# two, a future's its precision), the previous close on its grid (as the ticket puts it) so, and both as the quick box shows them (a
# stock's three decimals, a future's its precision).
prices() {
  /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[3])
import price_grid
i = next(i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == sys.argv[2])
scale = 10 ** i["precision"]
first, second = (price_grid.on_grid(i, i["price"] * f) for f in (1.1, 1.2))
future = i["category"] == "FUTURE"
digits = i["precision"] if future else 3 if i["exchange"] == "SEHK" else 2
box = i["precision"] if future else 3
text = lambda v, d: "%.*f" % (d, v / scale)
print(i["exchange"], first, second, text(first, digits), text(second, digits),
      text(price_grid.on_grid(i, i["price"]), digits),
      text(first, box), text(second, box))' "$BROKER" "$1" "$HERE"
}
hold() { terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"$1\",\"code\":\"$2\",\"last\":$3}"; }
box_text() { quick_box | sed -n 3p; }
box_reads() { [ "$(box_text)" = "$1 $1" ]; }
price_reads() { [ "$(ticket_value "$TICKET" 价格)" = "$1" ]; }
form_gone() { ! tree find --object trade_form_widget > /dev/null 2>&1; }
# handed CODE: CODE typed into the tool bar's box and taken with Return.
handed() {
  toolbar_typed "$1"
  xdotool key Return
  shown() { [ "$(code_box "$TICKET")" = "$1" ]; }
  terminal_wait 30 shown "$1" || { terminal_shot "handed_$1"; terminal_fail "the ticket holds $(code_box "$TICKET"), not $1"; }
}

# The MT5 ticket, which shows a symbol's bid and ask and no 价格: GBPUSD held at a first price and
# typed into 品种, AUDUSD typed, GBPUSD moved and typed again: from Return on, the ticket's bid and
# ask are never the first price's, and within three seconds they are the second's.
# The bid and ask labels: the stop fields beside them read 0.00000 until set.
quotes_of() { texts mt5_order_ticket | sed 's/<[^>]*>//g' | grep -E '^[0-9]+\.[0-9]{5}$' | grep -vx '0\.00000' | paste -sd' ' - || true; }
symbol_typed() {
  local x y w h
  read -r x y w h _ < <(tree find --object smartKeyBoardLineEdit --within mt5_order_ticket | awk 'NR == 1') ||
    terminal_fail "no 品种 box in the MT5 ticket"
  terminal_click_select "$x" "$y" "$w" "$h"
  terminal_type_return "$1"
}
mt5_walk() {
  local spread=2 first second bid ask seen n
  read -r _ first second _ < <(prices GBPUSD)
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"GBPUSD\",\"last\":$first,\"spread\":$spread}"
  quoted() { [ "$(quotes_of)" = "$(/usr/bin/python3 -c 'import sys; p = int(sys.argv[1]); print("%.5f %.5f" % (p / 1e5, (p + int(sys.argv[2])) / 1e5))' "$1" "$spread")" ]; }
  symbol_typed GBPUSD
  terminal_wait 30 quoted "$first" || { terminal_shot mt5_first; terminal_fail "GBPUSD held at $first reads $(quotes_of)"; }
  symbol_typed AUDUSD
  sleep 2
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"GBPUSD\",\"last\":$second,\"spread\":$spread}"
  sleep 1
  symbol_typed GBPUSD
  for n in 1 2 3 4 5; do
    seen=$(quotes_of)
    quoted "$first" && { terminal_shot mt5_kept; terminal_fail "GBPUSD typed again reads its bid and ask of before: $seen"; }
    echo "GBPUSD again after AUDUSD, sample $n: $seen"
  done
  terminal_wait 3 quoted "$second" || { terminal_shot mt5_again; terminal_fail "GBPUSD moved to $second reads $(quotes_of) after it came back"; }
  terminal_shot handover_mt5_last
  echo "GBPUSD again after AUDUSD: bid and ask $(quotes_of)"
}

terminal_start
terminal_login
if [ "$SCREEN" = mt5 ]; then
  open_trade
  choose_account M3001 Down
  tree wait 30 --object mt5_order_ticket > /dev/null || { terminal_shot mt5; terminal_fail "no MT5 ticket"; }
  unlock mt5 LOGIN_REQ client_acc_code M3001
  mt5_buy() { tree find --class QAbstractButton --text 买入 --within mt5_order_ticket > /dev/null 2>&1; }
  terminal_wait 40 mt5_buy || { terminal_shot ticket; terminal_fail "the MT5 ticket shows no 买入 after the login"; }
  mt5_walk
  status=0
  terminal_stop || status=$?
  [ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
  echo "every symbol handed again came back at its price now"
  exit 0
elif [ "$SCREEN" = futures ]; then
  source "$HERE/terminal_future_env.sh"
  TICKET=hk_future_ticket
  open_futures oms
  # BOX FIXTURE WIRE AWAY: the code the boxes show, the fixture's, the quote wire's, the one after.
  HSI_WIRE=$(TZ=Asia/Hong_Kong date +HSI%y%m)
  CASES=("$HSI_MONTH_CODE HSI@yymm $HSI_WIRE XYZ" "XYZ XYZ XYZ $HSI_MONTH_CODE")
else
  TICKET=stock_ticket
  handed 00700
  is_stock() { [ "$(current_account)" = S2001 ]; }
  terminal_wait 30 is_stock || { terminal_shot typed; terminal_fail "the account bar shows $(current_account), not S2001"; }
  tree wait 40 --object stock_ticket > /dev/null || { terminal_shot stock; terminal_fail "no stock ticket beside the tabs"; }
  unlock stock CLIENT_AUTH_REQ client_acc_code S2001
  shown_buy() { tree find --class CPushButton --text 买入 --within stock_ticket > /dev/null 2>&1; }
  terminal_wait 30 shown_buy || { terminal_shot ticket; terminal_fail "the ticket shows no 买入 after the login"; }
  CASES=("02800 02800 02800 00700" "22415 22415 22415 00700" "TSLA TSLA TSLA 00700")
fi

# CODE held at its first price and handed, AWAY handed, CODE moved to its second price and handed
# again with the quick box pressed at once.
for row in "${CASES[@]}"; do
  read -r code instrument wire away <<< "$row"
  read -r exchange first second first_text second_text close_text box_first box_second < <(prices "$instrument")
  hold "$exchange" "$wire" "$first"
  handed "$code"
  terminal_wait 30 price_reads "$first_text" && terminal_wait 30 box_reads "$box_first" ||
    { terminal_shot "first_$code"; terminal_fail "$code held at $first_text reads 价格 $(ticket_value "$TICKET" 价格) and $(box_text) on the quick box"; }
  handed "$away"
  sleep 2
  hold "$exchange" "$wire" "$second"
  sleep 1
  toolbar_typed "$code"
  read -r x y w h < <(quick_box | sed -n 2p) || terminal_fail "no quick buy/sell box over the chart"
  xdotool mousemove $((x + w / 2)) $((y + h - 8))
  sleep 0.2
  xdotool key Return sleep 0.27 click 1
  press_tip "again_${code}_tip" "$code again after $away: the press"
  if tree wait 4 --object trade_form_widget > /dev/null 2>&1; then
    sleep 1
    form=$(texts trade_form_widget | tr '\n' ' ')
    terminal_shot "again_${code}_form"
    echo "$code again after $away (held $first_text, then $second_text): the press formed $form"
    form_names "$code" || terminal_fail "the press right after $code names no $code: $form"
    grep -qF -- " $first_text " <<< " $form " && [ "$first_text" != "$close_text" ] &&
      terminal_fail "the press right after $code formed at its price of before, $first_text: $form"
    grep -qF -- " $second_text " <<< " $form " || grep -qF -- " $close_text " <<< " $form " ||
      terminal_fail "the press right after $code formed at none of its prices now ($second_text, $close_text): $form"
    terminal_click --class QAbstractButton --text "取消" --within trade_form_widget
    terminal_wait 20 form_gone || { terminal_shot "cancel_$code"; terminal_fail "取消 left the form open"; }
  else
    echo "$code again after $away: the press opened no form ($(box_text) on the quick box)"
  fi
  sleep 3
  price_reads "$second_text" && box_reads "$box_second" ||
    { terminal_shot "again_$code"; terminal_fail "$code moved to $second_text while $away was shown reads 价格 $(ticket_value "$TICKET" 价格) and $(box_text) on the quick box 3 s after it came back"; }
  echo "$code again after $away: 价格 $(ticket_value "$TICKET" 价格), the quick box $(box_text)"
done
terminal_shot "handover_${SCREEN}_last"
status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "every instrument handed again came back at its price now"
