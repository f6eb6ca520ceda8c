#!/usr/bin/env bash
# A press right after an instrument change never orders the new instrument at the price of the one
# before: S2001 unlocked on 00005 in Hong Kong's morning (a Wednesday 10:30 in Beijing), then
# 00388, 02015 and 01299, each new to the run, typed into the tool bar's code box and the quick
# box's buy half pressed a twentieth of a second after Return; 00941 the same with the ticket's own
# 买入. Each instrument is held by the quote stand-in a tenth above its fixture price (on its grid),
# so its own prices are that held last and its previous close (the fixture price). Each press opens
# no form (a tip may ask for the emptied 价格), or 下单确认 naming the new instrument at one of its
# own prices, and 确定 then sends that instrument at that price (the trade stand-in's decoded
# order); nothing is sent otherwise. Once the quick box reads the held last its half opens the form
# at that last. An odd quantity (a lot and a half of 00941) is warned of with the words 确定 refuses
# it with, "请输入正确数量(每手股数N)", never as a question to go on, and nothing is sent. 00941 held
# off its grid: the buy half's form is at the grid's step below, the sell half's at the step above.
#   terminal_ticket_race.sh <bin folder>
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
TERMINAL_CLOCK="Wed 10:30"
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_ticket_env.sh"
source "$HERE/terminal_trade_env.sh"
BROKER="$HERE/../peers/fixtures/broker.json"

# own CODE: "EXCHANGE SCALED HELD CLOSE LOT" of the fixture's CODE: held a tenth above its price on
# its grid (its spread table's; SCALED at its precision), HELD and CLOSE (the fixture price) at three
# decimals, its lot.
own() {
  /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[3])
import price_grid
i = next(i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == sys.argv[2])
scaled = price_grid.on_grid(i, i["price"] * 1.1)
scale = 10 ** i["precision"]
print(i["exchange"], scaled, "%.3f" % (scaled / scale), "%.3f" % (i["price"] / scale), i["lotSize"])' "$BROKER" "$1" "$HERE"
}
hold() { terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"$1\",\"code\":\"$2\",\"last\":$3}"; }
added() { requests stock ORDER_ACTION_ADD_REQ | wc -l; }
box_reads() { [ "$(quick_box | sed -n 3p)" = "$1 $1" ]; }
form_gone() { ! tree find --object trade_form_widget > /dev/null 2>&1; }
# form_read SHOT: the confirmation form on the screen (else the run fails), the mouse off it, shot
# as SHOT; its texts on one line in FORM.
form_read() {
  tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot "$1"; terminal_fail "no confirmation form ($1)"; }
  sleep 1
  xdotool mousemove 1919 1079
  sleep 0.3
  terminal_shot "$1"
  FORM=$(texts trade_form_widget | tr '\n' ' ')
}
form_cancelled() {
  terminal_click --class QAbstractButton --text "取消" --within trade_form_widget
  terminal_wait 20 form_gone || { terminal_shot cancel; terminal_fail "取消 left the form open: $FORM"; }
}
# press_half HALF: a click on the quick box's sell (1) or buy (2) half.
press_half() {
  local x y w h
  read -r x y w h < <(quick_box | sed -n "$1p") || terminal_fail "no quick buy/sell box over the chart"
  xdotool mousemove $((x + w / 2)) $((y + h - 8))
  sleep 0.2
  xdotool click 1
}

# raced CODE AFTER WHERE (box: the quick box's buy half; ticket: the ticket's 买入): CODE typed, the
# mouse over WHERE, Return and the press a twentieth of a second apart; the press's form, if any,
# and what 确定 on it sends; then the quick box at CODE's held last opens its form at that last.
raced() {
  local code=$1 after=$2 where=$3 held close x y w h before form order shown
  read -r _ _ held close _ < <(own "$code")
  before=$(added)
  toolbar_typed "$code"
  if [ "$where" = box ]; then
    read -r x y w h < <(quick_box | sed -n 2p) || terminal_fail "no quick buy/sell box over the chart"
    xdotool mousemove $((x + w / 2)) $((y + h - 8))
  else
    read -r x y w h _ < <(tree find --class CPushButton --text 买入 --within stock_ticket | awk 'NR == 1') ||
      terminal_fail "no 买入 in the ticket"
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
  fi
  sleep 0.2
  xdotool key Return sleep 0.05 click 1
  press_tip "race_${code}_tip" "after $after, $code's press ($where)"
  if tree wait 5 --object trade_form_widget > /dev/null 2>&1; then
    form_read "race_${code}_${where}_form"
    form=$FORM
    echo "after $after, $code's press ($where) formed: $form"
    form_names "$code" || terminal_fail "the form of the press right after $code names no $code: $form"
    grep -qF -- " $held " <<< " $form " || grep -qF -- " $close " <<< " $form " ||
      terminal_fail "the form of $code's press right after the change is at none of its prices ($held, $close): $form"
    terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
    sent() { [ "$(added)" -gt "$before" ]; }
    terminal_wait 30 sent || { terminal_shot "race_${code}_sent"; terminal_fail "确定 on $code's form sent nothing"; }
    order=$(requests stock ORDER_ACTION_ADD_REQ | tail -n 1)
    echo "sent: $order"
    /usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])
assert inner.get("product_code") == sys.argv[2], "product %s" % inner.get("product_code")
assert inner.get("bs_flag") == "BUY", "side %s" % inner.get("bs_flag")
price = float(inner.get("price") or 0)
assert any(abs(price - float(p)) < 1e-9 for p in sys.argv[3:]), "price %s, none of %s" % (price, sys.argv[3:])' \
      "$order" "$code" "$held" "$close" || terminal_fail "the order of $code's press right after the change: $order"
    card_away
  else
    terminal_shot "race_${code}_${where}_none"
    echo "after $after, $code's press ($where) opened no form: $(quick_box | sed -n 3p) on the quick box"
    [ "$(added)" = "$before" ] || terminal_fail "a press right after $code sent an order without a form"
  fi
  terminal_wait 30 box_reads "$held" ||
    { terminal_shot "race_${code}_box"; terminal_fail "the quick box reads $(quick_box | sed -n 3p), not $code's held $held"; }
  press_half 2
  form_read "race_${code}_later"
  form_names "$code" && grep -qF -- " $held " <<< " $FORM " || terminal_fail "$code's quick box at $held formed: $FORM"
  form_cancelled
}

terminal_start
terminal_login
for code in 00005 00388 02015 01299 00941; do
  read -r exchange scaled _ < <(own "$code")
  hold "$exchange" "$code" "$scaled"
done
toolbar_typed 00005
xdotool key Return
terminal_wait 30 /usr/bin/python3 "$HERE/check_search.py" side 交易 || { terminal_shot typed; terminal_fail "the typed code did not bring the trade view"; }
is_stock() { [ "$(current_account)" = S2001 ]; }
terminal_wait 30 is_stock || { terminal_shot typed; terminal_fail "the account bar shows $(current_account), not S2001"; }
tree wait 40 --object stock_ticket > /dev/null || { terminal_shot stock; terminal_fail "no stock ticket beside the tabs"; }
unlock stock CLIENT_AUTH_REQ client_acc_code S2001
shown_buy() { tree find --class CPushButton --text 买入 --within stock_ticket > /dev/null 2>&1; }
terminal_wait 30 shown_buy || { terminal_shot ticket; terminal_fail "the ticket shows no 买入 after the login"; }
read -r _ _ first _ < <(own 00005)
terminal_wait 30 box_reads "$first" || { terminal_shot box; terminal_fail "the quick box reads $(quick_box | sed -n 3p), not 00005's $first"; }
xdotool mousemove 1919 1079
raced 00388 00005 box
raced 02015 00388 box
raced 01299 02015 box
raced 00941 01299 ticket

# A lot and a half of 00941: the form's warning says what 确定 answers, and 确定 sends nothing.
read -r _ _ _ _ lot < <(own 00941)
refusal="请输入正确数量(每手股数$lot)"
fill_in stock_ticket 数量 $((lot * 3 / 2))
before=$(added)
terminal_click --class CPushButton --text 买入 --within stock_ticket
form_read odd_lot_form
form=$FORM
echo "a lot and a half of 00941: $form"
grep -qF "$refusal" <<< "$form" || terminal_fail "the form does not warn with $refusal: $form"
grep -qF "是否继续" <<< "$form" && terminal_fail "the form offers to go on with an order 确定 refuses: $form"
terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
tree wait 20 --class CMessageBox > /dev/null || { terminal_shot odd_confirm; terminal_fail "确定 told nothing of the odd quantity"; }
shows_text CMessageBox "$refusal" || terminal_fail "确定 told $(texts CMessageBox | tr '\n' ' '), not $refusal"
terminal_shot odd_lot_refused
box_ok
sleep 2
[ "$(added)" = "$before" ] || terminal_fail "确定 sent an odd quantity"
form_cancelled

# 00941 held off its grid (two thousandths above its held last): the buy half's form reads the
# grid's step below, the sell half's the step above, never a price worse than the press; 确定 on
# the sell sends the step above.
read -r exchange off off_text buy sell < <(/usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[3])
import price_grid
i = next(i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == sys.argv[2])
off = price_grid.on_grid(i, i["price"] * 1.1) + 2
tick = price_grid.tick_at(i, off)
scale = 10 ** i["precision"]
print(i["exchange"], off, "%.3f" % (off / scale), "%.3f" % (off // tick * tick / scale),
      "%.3f" % (-(-off // tick) * tick / scale))' "$BROKER" 00941 "$HERE")
hold "$exchange" 00941 "$off"
terminal_wait 30 box_reads "$off_text" || { terminal_shot off_grid; terminal_fail "the quick box reads $(quick_box | sed -n 3p), not 00941's $off_text"; }
for half in 2 1; do
  want=$([ "$half" = 2 ] && echo "$buy" || echo "$sell")
  before=$(added)
  press_half "$half"
  form_read "off_grid_$half"
  form=$FORM
  echo "00941 at $off_text, half $half: $form"
  grep -qF -- " $want " <<< " $form " || terminal_fail "the half $half at $off_text formed not at $want: $form"
  if [ "$half" = 1 ]; then
    terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
    sent() { [ "$(added)" -gt "$before" ]; }
    terminal_wait 30 sent || terminal_fail "确定 at $want sent nothing"
    order=$(requests stock ORDER_ACTION_ADD_REQ | tail -n 1)
    echo "sent: $order"
    /usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])
assert inner.get("product_code") == "00941" and inner.get("bs_flag") == "SELL", inner
assert abs(float(inner.get("price") or 0) - float(sys.argv[2])) < 1e-9, inner' "$order" "$want" ||
      terminal_fail "the sell at $off_text went otherwise: $order"
    card_away
  else
    form_cancelled
  fi
done

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "no press right after an instrument change ordered at another instrument's price"
