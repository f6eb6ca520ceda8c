#!/usr/bin/env bash
# A US stock's price is its session's: on a Wednesday at 23:00 in Beijing (New York's regular
# session), or with "pre_market" at 18:00 (its pre-market), SPY, AAPL and QQQ typed into the tool
# bar's code box (S2001 unlocked) each read the last of the session the clock is in on both halves
# of the quick box over the chart, on the ticket's instrument line and in 价格, and the buy half's
# 下单确认 reads it; 确定 on SPY's sends it. The session's last is held by the quote stand-in (a tenth
# above the fixture price, on its grid) for that session alone: the other session stands where the
# fixture world leaves it (in the regular session the pre-market's last at its close, in the
# pre-market the regular close), apart from it, and is never what the screen reads.
#   terminal_us_session_prices.sh <bin folder> [pre_market]
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
if [ "${2:-}" = pre_market ]; then
  TERMINAL_CLOCK="Wed 18:00"
  US_SESSION=1
else
  TERMINAL_CLOCK="Wed 23:00"
  US_SESSION=0
fi
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_ticket_env.sh"
source "$HERE/terminal_trade_env.sh"

# prices CODE: "EXCHANGE SCALED TEXT BOX NAME OTHER" of the fixture's CODE: its session's last held
# a tenth above its price (scaled, with the US market's two decimals, as the quick box reads it too),
# its name, and the other session's last as the fixture world has it now (two decimals).
prices() {
  node -e '
const world = require(process.argv[1]);
const [session, code] = [Number(process.argv[2]), process.argv[3]];
const loaded = world.load();
const status = world.marketStatus(loaded.markets, "NYSE", new Date());
if (status !== ["TRADE_TRADING", "US_PRE_MARKET"][session]) throw new Error(`NYSE is ${status} at the run clock`);
const i = loaded.instruments.find((item) => item.code === code);
const tick = Math.max(1, i.priceTick), scale = 10 ** i.precision;
const held = Math.round((i.price * 1.1) / tick) * tick;
const other = world.worldMarket(loaded).last(`${i.exchange}:${i.code}`, 1 - session, Date.now());
console.log(i.exchange, held, (held / scale).toFixed(2), (held / scale).toFixed(2), i.names[0], (other / scale).toFixed(2));' \
    "$HERE/../peers/fixture_world.js" "$US_SESSION" "$1"
}
# The two halves' prices, sell then buy, without the markup that enlarges their last digits.
box_prices() { texts CCustomSellOrBuyWidget | grep -F '<font' | sed 's/<[^>]*>//g' | paste -sd' ' -; }
# half X: a click near the bottom of the quick box's half at X (1 the sell half, 3 the buy half) quarters across.
half() {
  local x y w h
  read -r x y w h _ < <(tree find --class CCustomSellOrBuyWidget | awk 'NR == 1') || terminal_fail "no quick box over the chart"
  xdotool mousemove $((x + w * $1 / 4)) $((y + h - 8))
  sleep 0.2
  xdotool click 1
}
typed() {
  terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
  xdotool key ctrl+a
  xdotool type --delay 60 "$1"
  sleep 1.5
  xdotool key Return
  sleep 0.5
  xdotool mousemove 1919 1079
}
form_gone() { ! tree find --object trade_form_widget > /dev/null 2>&1; }

terminal_start
terminal_login
for code in SPY AAPL QQQ; do
  read -r exchange scaled _ < <(prices "$code")
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"$exchange\",\"code\":\"$code\",\"last\":$scaled,\"session\":$US_SESSION}"
done
typed SPY
terminal_wait 30 /usr/bin/python3 "$HERE/check_search.py" side 交易 > /dev/null || { terminal_shot typed; terminal_fail "SPY typed did not bring 交易"; }
is_stock() { [ "$(current_account)" = S2001 ]; }
terminal_wait 30 is_stock || { terminal_shot typed; terminal_fail "the account bar shows $(current_account), not S2001"; }
tree wait 40 --object stock_ticket > /dev/null || { terminal_shot stock; terminal_fail "no stock ticket"; }
unlock stock CLIENT_AUTH_REQ client_acc_code S2001

# case CODE [send]: CODE typed into the tool bar reads its session's held last everywhere.
case_of() {
  local code=$1 exchange scaled text box name other form
  read -r exchange scaled text box name other < <(prices "$code")
  [ "$text" != "$other" ] || terminal_fail "$code's held $text is the other session's: the case needs them apart"
  typed "$code"
  in_ticket() { [ "$(code_box stock_ticket)" = "$code" ] && shows_text stock_ticket "$name"; }
  terminal_wait 30 in_ticket || { terminal_shot "ticket_$code"; terminal_fail "$code did not reach the ticket"; }
  reads() {
    [ "$(instrument_line stock_ticket "$name" | awk '{print $1}')" = "$text" ] &&
      [ "$(ticket_value stock_ticket 价格)" = "$text" ] && [ "$(box_prices)" = "$box $box" ]
  }
  terminal_wait 20 reads && sleep 1.5 && reads ||
    { terminal_shot "reads_$code"; terminal_fail "$code (session $US_SESSION) reads '$(instrument_line stock_ticket "$name")', 价格 $(ticket_value stock_ticket 价格), the quick box $(box_prices), not $text (the other session's $other)"; }
  terminal_shot "reads_${code}_session_$US_SESSION"
  echo "$code, session $US_SESSION: the line '$(instrument_line stock_ticket "$name")', 价格 $(ticket_value stock_ticket 价格), the quick box $(box_prices) (the other session's last $other)"
  half 3
  tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot "form_$code"; terminal_fail "no form after $code's buy half"; }
  sleep 1
  xdotool mousemove 1919 1079
  terminal_shot "form_${code}_session_$US_SESSION"
  form=$(texts trade_form_widget | tr '\n' ' ')
  echo "$code's form: $form"
  form_names "$code" && grep -qF "买入" <<< "$form" && grep -qF -- " $text " <<< " $form " ||
    terminal_fail "$code's buy half formed no 买入 of $code at $text: $form"
  if [ -z "${2:-}" ]; then
    terminal_click --class QAbstractButton --text "取消" --within trade_form_widget
    terminal_wait 20 form_gone || terminal_fail "取消 left $code's form open"
    return
  fi
  terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
  # A BUY of CODE at the form's price among the orders the trade stand-in decoded.
  sent() {
    requests stock ORDER_ACTION_ADD_REQ | /usr/bin/python3 -c '
import json, sys
code, price = sys.argv[1], float(sys.argv[2])
sys.exit(not any(o.get("product_code") == code and o.get("bs_flag") == "BUY" and abs(float(o.get("price") or 0) - price) < 1e-9
                 for o in map(json.loads, sys.stdin)))' "$code" "$text"
  }
  terminal_wait 30 sent ||
    { terminal_shot "sent_$code"; terminal_fail "确定 on $code's form sent no BUY at $text: $(requests stock ORDER_ACTION_ADD_REQ | tail -n 1)"; }
  echo "sent: $(requests stock ORDER_ACTION_ADD_REQ | tail -n 1)"
  if tree wait 20 --object trade_back_data_widget > /dev/null 2>&1; then
    sleep 0.5
    terminal_click --class QAbstractButton --within trade_back_data_widget
  fi
}
case_of SPY send
case_of AAPL
case_of QQQ

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "each US stock read its session's price"
