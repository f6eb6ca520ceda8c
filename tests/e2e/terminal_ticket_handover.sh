#!/usr/bin/env bash
# An instrument shown again comes back at its price now, not at the one it had when it was last
# shown nor at its previous close. S2001 unlocked (or with "futures" F1001): each instrument of the
# screen's table is held by the quote stand-in at a first price and handed to the ticket by the
# tool bar's code box, then the instrument after it is handed, the first is moved to a second
# price while the other is shown and typed into the tool bar's box again, and the quick box's buy
# half or the ticket's 买入 is pressed within 0.3 s of Return; where a case says so the quote
# stand-in holds the new subscription's first image back 1.5 s, as a loaded server does, so that
# the press surely comes before it. The press opens no form (a tip may say why), or 下单确认 at the
# second price, never at the first nor at the previous close (the fixture price); 确定 on it sends
# that instrument at the second price (decoded at the trade stand-in), and nothing goes otherwise.
# Three seconds later 价格 and both halves of the quick box read the second price. Both prices come
# from the fixture: a tenth and a fifth above the instrument's price, on its grid.
# The stock screen (Hong Kong's morning, a Wednesday 10:30 in Beijing) hands a fund, a warrant,
# 03690 after 00005, a US stock at rest, and 00005 again by a click on its row in 最近浏览 instead of
# the tool bar's box; "us" two US stocks in the regular session (Wednesday 23:00, Hong Kong at
# rest); the futures screen (Wednesday 20:00, Hong Kong's night session) this month's HSI
# contract, XYZ and this month's COMEX gold; the MT5 screen GBPUSD into its own 品种 box (below).
#   terminal_ticket_handover.sh <bin folder> [futures|mt5|us]
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
SCREEN=${2:-stock}
case $SCREEN in
  us) TERMINAL_CLOCK="Wed 23:00" ;;
  futures) TERMINAL_CLOCK="Wed 20:00" ;;
  *) TERMINAL_CLOCK="Wed 10:30" ;;
esac
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_ticket_env.sh"
source "$HERE/terminal_trade_env.sh"
source "$HERE/terminal_quote_env.sh"
BROKER="$HERE/../peers/fixtures/broker.json"
# The world's dated futures, as the quote stand-in serves them today.
node -e 'const w = require(process.argv[1]); process.stdout.write(JSON.stringify(w.datedFutures(w.hkToday())))' \
  "$HERE/../peers/fixture_world.js" > "$WORK/dated_futures.json"

# prices CODE: "EXCHANGE FIRST SECOND FIRST_TEXT SECOND_TEXT CLOSE_TEXT BOX_FIRST BOX_SECOND" of
# that instrument of the fixture (or of the world's dated futures): the scaled first and second
# held prices (a tenth and a fifth above its price, on its grid), as 价格 reads them (a Hong Kong
# security's three decimals, a US stock's two, a future's its precision), the previous close on its
# grid (as the ticket puts it) so, and both as the quick box shows them (a price as every screen
# reads it: a Hong Kong security's three decimals, a US stock's its tick's; a future's its precision).
prices() {
  /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[3])
import price_grid
listed = json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] + json.load(open(sys.argv[4], encoding="utf-8"))
i = next(i for i in listed if i["code"] == sys.argv[2])
scale = 10 ** i["precision"]
first, second = (price_grid.on_grid(i, i["price"] * f) for f in (1.1, 1.2))
future = i["category"] == "FUTURE"
digits = i["precision"] if future else 3 if i["exchange"] == "SEHK" else 2
text = lambda v, d: "%.*f" % (d, v / scale)
box = lambda v: text(v, i["precision"]) if future else price_grid.shown_price(i["exchange"], v / scale)
print(i["exchange"], first, second, text(first, digits), text(second, digits),
      text(price_grid.on_grid(i, i["price"]), digits),
      box(first), box(second))' "$BROKER" "$1" "$HERE" "$WORK/dated_futures.json"
}
name_of() {
  /usr/bin/python3 -c 'import json, sys; print(next(i["names"][0] for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == sys.argv[2]))' "$BROKER" "$1"
}
hold() { terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"$1\",\"code\":\"$2\",\"last\":$3}"; }
# late MS: the first image of each snapshot subscription made from now on comes MS ms after it.
late() { terminal_send quote-sub "{\"cmd\":\"imageDelay\",\"ms\":$1}"; }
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
# The orders the trade stand-in decoded for the screen, one JSON a line.
orders() {
  case $SCREEN in
    futures) gateway_cmds oms INSERT_ORDER_REQ | /usr/bin/python3 -c '
import json, sys
for line in sys.stdin:
    print(json.dumps(json.loads(line)["inner"], ensure_ascii=False))' ;;
    mt5) requests mt5 ORDER_ACTION_ADD_REQ ;;
    *) requests stock ORDER_ACTION_ADD_REQ ;;
  esac
}
sent_count() { orders | wc -l; }
# sent_at WHAT BEFORE PRICE: 确定 on the form on the screen sent one order (after BEFORE of them)
# at PRICE (the stand-in's number: a stock's price, a future's scaled integer, an MT5 price), else
# the run fails.
sent_at() {
  local order
  terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
  sent() { [ "$(sent_count)" -gt "$1" ]; }
  terminal_wait 30 sent "$2" || { terminal_shot "sent_$1"; terminal_fail "确定 on the form of $1 sent nothing"; }
  sleep 1
  [ "$(sent_count)" -eq $(($2 + 1)) ] || terminal_fail "确定 on the form of $1 sent $(($(sent_count) - $2)) orders"
  order=$(orders | tail -n 1)
  echo "$1: decoded at the stand-in: $order"
  /usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])
price = float(inner.get("price_order", inner.get("price")) or 0)
sys.exit(0 if abs(price - float(sys.argv[2])) < 1e-9 else "price %s, not %s" % (price, sys.argv[2]))' "$order" "$3" ||
    terminal_fail "$1 went out at another price than the first image's $3: $order"
  card_away
}

# The MT5 ticket, which shows a symbol's bid and ask and no 价格: GBPUSD held at a first price and
# typed into 品种, AUDUSD typed, GBPUSD moved and typed again (its first image held back 1.5 s) with
# 买入 pressed a fifth of a second after Return: from Return on, the ticket's bid and ask are never the first price's nor the
# previous close, and within three seconds they are the second's; the press opens no form (a tip
# may say why) or one whose 确定 sends the second price's ask.
# The bid and ask labels: the stop fields beside them read 0.00000 until set.
quotes_of() { texts mt5_order_ticket | sed 's/<[^>]*>//g' | grep -E '^[0-9]+\.[0-9]{5}$' | grep -vx '0\.00000' | paste -sd' ' - || true; }
symbol_box() {
  read -r SYMBOL_BOX < <(tree find --object smartKeyBoardLineEdit --within mt5_order_ticket | awk 'NR == 1') ||
    terminal_fail "no 品种 box in the MT5 ticket"
}
symbol_typed() {
  local x y w h
  symbol_box
  read -r x y w h _ <<< "$SYMBOL_BOX"
  terminal_click_select "$x" "$y" "$w" "$h"
  terminal_type_return "$1"
}
mt5_walk() {
  local spread=2 first second close seen n x y w h before ask
  read -r _ first second _ < <(prices GBPUSD)
  close=$(/usr/bin/python3 -c 'import json, sys; print(next(i["price"] for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "GBPUSD"))' "$BROKER")
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"GBPUSD\",\"last\":$first,\"spread\":$spread}"
  pair() { /usr/bin/python3 -c 'import sys; p = int(sys.argv[1]); print("%.5f %.5f" % (p / 1e5, (p + int(sys.argv[2])) / 1e5))' "$1" "$2"; }
  quoted() { [ "$(quotes_of)" = "$(pair "$1" "$spread")" ]; }
  symbol_typed GBPUSD
  terminal_wait 30 quoted "$first" || { terminal_shot mt5_first; terminal_fail "GBPUSD held at $first reads $(quotes_of)"; }
  symbol_typed AUDUSD
  sleep 2
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"GBPUSD\",\"last\":$second,\"spread\":$spread}"
  sleep 1
  before=$(sent_count)
  late 1500
  symbol_box
  read -r x y w h _ <<< "$SYMBOL_BOX"
  terminal_click_select "$x" "$y" "$w" "$h"
  xdotool type --delay 60 GBPUSD
  read -r x y w h _ < <(tree find --class QAbstractButton --text 买入 --within mt5_order_ticket | awk 'NR == 1') ||
    terminal_fail "no 买入 in the MT5 ticket"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool key Return sleep 0.2 click 1
  for n in 1 2 3 4 5; do
    seen=$(quotes_of)
    quoted "$first" && { terminal_shot mt5_kept; terminal_fail "GBPUSD typed again reads its bid and ask of before: $seen"; }
    [ "$seen" = "$(pair "$close" 0)" ] && { terminal_shot mt5_close; terminal_fail "GBPUSD typed again reads its previous close as its bid and ask: $seen"; }
    echo "GBPUSD again after AUDUSD, sample $n: $seen"
  done
  late 0
  press_tip mt5_again_tip "GBPUSD again after AUDUSD: 买入"
  ask=$(/usr/bin/python3 -c 'import sys; print("%.5f" % ((int(sys.argv[1]) + int(sys.argv[2])) / 1e5))' "$second" "$spread")
  if tree wait 4 --object trade_form_widget > /dev/null 2>&1; then
    sleep 1
    terminal_shot mt5_again_form
    echo "GBPUSD again after AUDUSD: 买入 formed $(texts trade_form_widget | tr '\n' ' ')"
    sent_at "GBPUSD again" "$before" "$ask"
  else
    sleep 1
    echo "GBPUSD again after AUDUSD: 买入 opened no form"
    [ "$(sent_count)" = "$before" ] || terminal_fail "买入 right after GBPUSD sent without a form: $(orders | tail -n 1)"
  fi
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
  # BOX FIXTURE WIRE AWAY ROAD LATE: the code the boxes show, the fixture's, the quote wire's, the
  # one handed between, the press (the quick box's buy half or the ticket's 买入), the ms the first
  # image is held back.
  HSI_WIRE=$(TZ=Asia/Hong_Kong date +HSI%y%m)
  read -r GOLD GOLD_EXCHANGE_CODE _ < <(month_of GCmain)
  CASES=("$HSI_MONTH_CODE HSI@yymm $HSI_WIRE XYZ box 1500" "XYZ XYZ XYZ $HSI_MONTH_CODE ticket 0"
         "$GOLD_EXCHANGE_CODE $GOLD $GOLD XYZ box 1500")
else
  TICKET=stock_ticket
  handed 00700
  is_stock() { [ "$(current_account)" = S2001 ]; }
  terminal_wait 30 is_stock || { terminal_shot typed; terminal_fail "the account bar shows $(current_account), not S2001"; }
  tree wait 40 --object stock_ticket > /dev/null || { terminal_shot stock; terminal_fail "no stock ticket beside the tabs"; }
  unlock stock CLIENT_AUTH_REQ client_acc_code S2001
  shown_buy() { tree find --class CPushButton --text 买入 --within stock_ticket > /dev/null 2>&1; }
  terminal_wait 30 shown_buy || { terminal_shot ticket; terminal_fail "the ticket shows no 买入 after the login"; }
  if [ "$SCREEN" = us ]; then
    # The instrument between is a US one too: the ticket's 买入 stays where it was found.
    CASES=("TSLA TSLA TSLA AAPL ticket 1500" "NVDA NVDA NVDA TSLA box 1500")
  else
    CASES=("02800 02800 02800 00700 box 0" "22415 22415 22415 00700 ticket 1500" "03690 03690 03690 00005 box 1500"
           "TSLA TSLA TSLA 00700 box 1500" "00005 00005 00005 03690 recent 1500")
  fi
fi

# CODE held at its first price and handed, AWAY handed, CODE moved to its second price and typed
# into the tool bar's box again, Return and the press a moment apart.
for row in "${CASES[@]}"; do
  read -r code instrument wire away road delay <<< "$row"
  read -r exchange first second first_text second_text close_text box_first box_second < <(prices "$instrument")
  hold "$exchange" "$wire" "$first"
  handed "$code"
  terminal_wait 30 price_reads "$first_text" && terminal_wait 30 box_reads "$box_first" ||
    { terminal_shot "first_$code"; terminal_fail "$code held at $first_text reads 价格 $(ticket_value "$TICKET" 价格) and $(box_text) on the quick box"; }
  handed "$away"
  sleep 2
  hold "$exchange" "$wire" "$second"
  sleep 1
  before=$(sent_count)
  if [ "$road" = recent ]; then
    # Chosen again by a click on its row in 交易's 最近浏览 › 全部, the quick box pressed after it.
    click_tab outline_tabs outline_tab_recently
    read -r rx ry < <(/usr/bin/python3 "$E2E_HERE/check_outline.py" rowxy recently_list_0 "$(name_of "$code")") ||
      { terminal_shot "recent_$code"; terminal_fail "no row of $code in 最近浏览: $(/usr/bin/python3 "$E2E_HERE/check_outline.py" cells recently_list_0 | tr '\n' ' ')"; }
    read -r x y w h < <(quick_box | sed -n 2p) || terminal_fail "no quick buy/sell box over the chart"
    late "$delay"
    xdotool mousemove "$rx" "$ry" click 1 mousemove $((x + w / 2)) $((y + h - 8)) sleep 0.27 click 1
  else
    late "$delay"
    toolbar_typed "$code"
  fi
  if [ "$road" = recent ]; then
    :
  elif [ "$road" = box ]; then
    read -r x y w h < <(quick_box | sed -n 2p) || terminal_fail "no quick buy/sell box over the chart"
    xdotool mousemove $((x + w / 2)) $((y + h - 8))
    sleep 0.2
    xdotool key Return sleep 0.27 click 1
  else
    read -r x y w h _ < <(tree find --class CPushButton --text 买入 --within "$TICKET" | awk 'NR == 1') ||
      terminal_fail "no 买入 in the ticket"
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    sleep 0.2
    xdotool key Return sleep 0.15 click 1
  fi
  late 0
  press_tip "again_${code}_tip" "$code again after $away: the press ($road)"
  if tree wait 4 --object trade_form_widget > /dev/null 2>&1; then
    sleep 1
    form=$(texts trade_form_widget | tr '\n' ' ')
    terminal_shot "again_${code}_form"
    echo "$code again after $away (held $first_text, then $second_text; closed $close_text): the press ($road) formed $form"
    form_names "$code" || terminal_fail "the press right after $code names no $code: $form"
    for before_now in "$first_text" "$close_text"; do
      grep -qF -- " $before_now " <<< " $form " &&
        terminal_fail "the press right after $code formed at $before_now, a price of before: $form"
    done
    grep -qF -- " $second_text " <<< " $form " || terminal_fail "the press right after $code formed not at $second_text: $form"
    if [ "$SCREEN" = futures ]; then
      sent_at "$code" "$before" "$second"
    else
      sent_at "$code" "$before" "$second_text"
    fi
  else
    sleep 1
    echo "$code again after $away: the press ($road) opened no form ($(box_text) on the quick box)"
    [ "$(sent_count)" = "$before" ] || terminal_fail "the press right after $code sent without a form: $(orders | tail -n 1)"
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
