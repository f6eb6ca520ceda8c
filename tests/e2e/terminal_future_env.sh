# Sourced after terminal_env.sh by the runs of the futures ticket: terminal_trade_env.sh, and the
# futures figures and steps they share.
#   gateway_cmds oms|trade TYPE   the decoded futures carriers of a type at the OMS or the socket.io
#                             stand-in, one {"inner": ..., "data": hex} a line; has_cmd oms|trade TYPE
#   unlock_futures oms|trade  the padlock, the fixture password and 登录: the login at that stand-in
#   open_futures oms|trade    "交易", F1001 chosen in the account bar, its panel and ticket shown and
#                             unlocked at that stand-in
#   pending_shown             订单 › 当前挂单 listing the fixture's working orders
#   fill_row CAPTION TEXT     the ticket's row of that caption typed over
#   confirm_twice             a double click on 确定 of the confirmation form
#   buy_to_form PRICE LOTS SHOT   the ticket's price and lots typed, 买入: the confirmation form
#                             shown (its screenshot SHOT) and its texts told
#   check_insert oms|trade PRICE   exactly one INSERT_ORDER_REQ there: F1001's limit buy of 2 at
#                             PRICE, decoded by the stand-in and by protoc alike
#   refused_order oms|trade LOTS ROWS [pasted]  a buy of LOTS lots through the form and 确定: the
#                             stand-in decodes it and refuses it for want of margin; the result view
#                             tells 委托失败！ and 保证金不足, and 当前挂单 keeps ROWS rows; "pasted":
#                             the lots are in 数量 already, as the trader put them there
#   pin_futures_lasts HSI XYZ the quote stand-in pushes these lasts (wire units) of this month's HSI
#                             and XYZ from now on
#   futures_figures HSI XYZ   "equity profit" of F1001's total from the fixture at those lasts: the
#                             total balance plus each position through its currency balance's rate
#   row_of PAGE ORDER_NO      the page's row of that order (JSON), empty without one
#   click_action ORDER_NO left|right   改单 (left) or 撤单 (right) of that order's row in 当前挂单
source "$E2E_HERE/terminal_trade_env.sh"
FIXTURE_WORKING=$(fixture 'len([o for o in d["futuresReplies"]["QueryOrderRsp"]["orders"] if o["state"] != "FINISHED"])')
ROW_PITCH=25

gateway_cmds() { decoded "$([ "$1" = trade ] && echo futures || echo oms)" "$2"; }
has_cmd() { [ -n "$(gateway_cmds "$1" "$2")" ]; }
futures_panel_shown() {
  tree find --class CPanelFutureLogined > /dev/null 2>&1 && tree find --object hk_future_ticket > /dev/null 2>&1
}
unlock_futures() {
  unlock "$([ "$1" = trade ] && echo futures || echo oms)" LOGIN_REQ account F1001
  terminal_wait 30 bash -c "/usr/bin/python3 '$E2E_HERE/widget_tree.py' find --class QAbstractButton --text 买入 --within hk_future_ticket > /dev/null 2>&1" ||
    { terminal_shot ticket; terminal_fail "the ticket shows no 买入 after the login"; }
}
open_futures() {
  terminal_click --class QAbstractButton --text "交易"
  tree wait 40 --object trade_account_bar > /dev/null || { terminal_shot trade; terminal_fail "no account bar"; }
  sleep 1
  choose_futures || { sleep 1; xdotool key Escape; sleep 1; choose_futures; } ||
    { terminal_shot choose; terminal_fail "the selector shows $(current_account), not F1001"; }
  terminal_wait 40 futures_panel_shown || { terminal_shot futures; terminal_fail "no futures panel with its ticket for F1001"; }
  unlock_futures "$1"
}
pending_shown() {
  xdotool mousemove 1919 1079
  tab "订单"
  tab "当前挂单"
  terminal_wait 30 rows_are CPendingOrderPage "$FIXTURE_WORKING" ||
    { terminal_shot pending; terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows, not $FIXTURE_WORKING"; }
}
fill_row() {
  local x y w h
  read -r x y w h _ < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
         and any(p.get("object") == "hk_future_ticket" for p in n["parents"])]
caption = [n for n in nodes if n.get("text") == sys.argv[2]]
if not caption:
    sys.exit(1)
cx, cy, cw, ch = caption[0]["rect"]
edits = [n for n in nodes if "QLineEdit" in [widget_tree.short(c) for c in n["classes"]]
         and abs((n["rect"][1] + n["rect"][3] / 2) - (cy + ch / 2)) < 12 and n["rect"][0] > cx]
if not edits:
    sys.exit(1)
print(*edits[0]["rect"])' "$E2E_HERE" "$1") || terminal_fail "no ticket row $1"
  terminal_click_select "$x" "$y" "$w" "$h"
  xdotool type --delay 60 "$2"
  sleep 0.3
}
buy_to_form() {
  fill_row "价格" "$1"
  fill_row "数量" "$2"
  xdotool key Tab
  sleep 0.5
  terminal_click --class QAbstractButton --text "买入" --within hk_future_ticket
  tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot form; terminal_fail "no confirmation form after 买入"; }
  sleep 1
  xdotool mousemove 1919 1079
  sleep 0.3
  terminal_shot "$3"
  echo "form: $(texts trade_form_widget | tr '\n' ' ')"
}
confirm_twice() {
  local fx fy fw fh
  read -r fx fy fw fh _ < <(tree find --class QAbstractButton --text "确定" --within trade_form_widget | awk 'NR == 1')
  xdotool mousemove $((fx + fw / 2)) $((fy + fh / 2))
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
}
check_insert() {
  local count order hex decoded line
  terminal_wait 30 has_cmd "$1" INSERT_ORDER_REQ || { terminal_shot insert; terminal_fail "the $1 stand-in decoded no INSERT_ORDER_REQ"; }
  sleep 3
  count=$(gateway_cmds "$1" INSERT_ORDER_REQ | wc -l)
  order=$(gateway_cmds "$1" INSERT_ORDER_REQ | awk 'NR == 1')
  echo "decoded at $1 ($count): $order"
  [ "$count" -eq 1 ] || terminal_fail "$count INSERT_ORDER_REQ for one double click"
  /usr/bin/python3 -c '
import json, sys
inner = json.loads(sys.argv[1])["inner"]
want = {"account": "F1001", "price": sys.argv[2], "vol": "2", "direct": "BUY", "order_type": "LIMIT", "is_add_one": "Y"}
got = {k: str(inner.get(k)) for k in want}
sys.exit(0 if got == want else "decoded %s, not %s" % (got, want))' "$order" "$2" || terminal_fail "INSERT_ORDER_REQ is not the order the form showed"
  hex=$(/usr/bin/python3 -c 'import json, sys; print(json.loads(sys.argv[1])["data"])' "$order")
  decoded=$(/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.argv[1]))' "$hex" |
    protoc -I"$E2E_HERE/../../proto/Trade/esunny" -I"$E2E_HERE/../../proto/quote" --decode=norva.trade_gateway.InsertOrderReq trade_msg_def.proto)
  echo "protoc: $(echo "$decoded" | tr '\n' ' ')"
  for line in "price: $2" "vol: 2" "direct: BUY" "order_type: LIMIT" 'account: "F1001"'; do
    grep -qxF -- "$line" <<< "$decoded" || terminal_fail "protoc does not read '$line'"
  done
}
refused_order() {
  local where
  where=$([ "$1" = trade ] && echo futures || echo oms)
  [ "${4:-}" = pasted ] || fill_row "数量" "$2"
  xdotool key Tab
  sleep 0.5
  refused_buy hk_future_ticket "$where" INSERT_ORDER_REQ "委托失败！" "保证金不足"
  /usr/bin/python3 -c 'import json, sys; sys.exit(str(json.loads(sys.argv[1])["inner"].get("vol")) != sys.argv[2])' \
    "$(decoded "$where" INSERT_ORDER_REQ | tail -n 1)" "$2" || terminal_fail "the last order sent is not $2 lots"
  rows_are CPendingOrderPage "$3" || terminal_fail "当前挂单 shows $(rows CPendingOrderPage) rows after the refusal, not $3"
}
pin_futures_lasts() {
  # This month is Hong Kong's, as the fixture's contracts are dated, whatever the machine's zone.
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$(TZ=Asia/Hong_Kong date +HSI%y%m)\",\"last\":$1}"
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"XYZ\",\"last\":$2}"
}
futures_figures() {
  /usr/bin/python3 - "$FIXTURES" "$1" "$2" << 'PY'
import json, sys
trade = json.load(open(sys.argv[1] + "/trade_accounts.json"))
broker = json.load(open(sys.argv[1] + "/broker.json"))
lasts = {"HSI@hkfe": int(sys.argv[2]), "XYZ": int(sys.argv[3])}
replies = trade["futuresReplies"]
total = replies["QueryFutureBalanceRsp"]["sum_balance"]
balances = {b["currency"]: b for b in replies["QueryFutureBalanceRsp"]["balances"] if b["account"] == "ACCOUNT"}
profit = 0.0
for p in replies["QueryPositionSummaryRsp"]["positions"]:
    instrument = [i for i in broker["instruments"] if p["instr_code"] in (i["code"], i.get("internal"), i.get("counter"))][0]
    diff = (lasts[p["instr_code"]] - int(p["average"])) / 10 ** p["precision"] * (1 if p["direct"] == "BUY" else -1)
    balance = balances[instrument["currency"]]
    rate = int(balance.get("exchange_rate", 0)) / 10 ** balance["precision"]
    profit += round(p["position"] * diff * instrument["multiplier"] * rate, 2)
equity = (int(total.get("auth_value", 0)) + int(total["balance"])) / 10 ** total["precision"] + profit
print(f"{equity:,.2f} {profit:,.2f}")
PY
}
row_of() { cells "$1" | grep -F "\"$2\"" | head -n 1 || true; }
click_action() {
  local index qx qy ox ow offset
  index=$(cells CPendingOrderPage | grep -nF "\"$1\"" | head -n 1 | cut -d: -f1)
  [ -n "$index" ] || terminal_fail "no row of $1 in 当前挂单"
  read -r qx qy _ _ < <(tree find --class CBaseHpfTablePanel --within CPendingOrderPage | awk 'NR == 1' | cut -d' ' -f1-4)
  read -r ox _ ow _ < <(header CPendingOrderPage "操作")
  offset=$([ "$2" = left ] && echo $((-ow / 5)) || echo $((ow / 5)))
  xdotool mousemove $((ox + ow / 2 + offset)) $((qy + 2 + (index - 1) * ROW_PITCH + ROW_PITCH / 2))
  sleep 0.3
  xdotool click 1
  sleep 0.5
  xdotool mousemove 1919 1079
}
