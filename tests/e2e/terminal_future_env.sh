# Sourced after terminal_env.sh by the runs of the futures ticket: the fixture's figures and the
# steps and readings they share.
#   fixture EXPR              a Python expression over the trade fixture (d)
#   cells OBJECT, rows OBJECT, rows_are OBJECT N   the visible rows of the table inside that page
#   tab TEXT                  a click on the painted tab whose text starts with that
#   header PAGE TEXT          "x y w h" of that column header of the page's table
#   gateway_cmds oms|trade TYPE   the decoded futures carriers of a type at the OMS or the socket.io
#                             stand-in, one {"inner": ..., "data": hex} a line; has_cmd oms|trade TYPE
#   texts NAME, shows_text NAME TEXT   the texts shown inside the object (or class) of that name
#   choose_futures            F1001 in the account bar's selector
#   unlock_futures oms|trade  the padlock, the fixture password and 登录: the login at that stand-in
#   fill_row CAPTION TEXT     the ticket's row of that caption typed over
#   confirm_twice             a double click on 确定 of the confirmation form
#   check_insert oms|trade PRICE   exactly one INSERT_ORDER_REQ there: F1001's limit buy of 2 at
#                             PRICE, decoded by the stand-in and by protoc alike
FIXTURES="$E2E_HERE/../peers/fixtures"
fixture() {
  /usr/bin/python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(eval(sys.argv[2], {"d": d}))' \
    "$FIXTURES/trade_accounts.json" "$1"
}
TRADE_PASSWORD=$(fixture 'd["password"]')
FIXTURE_WORKING=$(fixture 'len([o for o in d["futuresReplies"]["QueryOrderRsp"]["orders"] if o["state"] != "FINISHED"])')
ROW_PITCH=25

cells() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
for n in nodes:
    if "cells" in n and n.get("visible") and any(p.get("object") == sys.argv[2] for p in n["parents"]):
        for row in n["cells"]:
            if any(c.strip() for c in row):
                print(json.dumps(row, ensure_ascii=False))
        break' "$E2E_HERE" "$1"
}
rows() { cells "$1" | wc -l; }
rows_are() { [ "$(rows "$1")" = "$2" ]; }
tab() {
  local x y w h
  read -r x y w h _ < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if "CBaseTabPage" in [widget_tree.short(c) for c in n["classes"]] and n.get("text", "").startswith(sys.argv[2]) and n.get("tab"):
        print(*n["tab"])
        break
else:
    sys.exit(1)' "$E2E_HERE" "$1") || terminal_fail "no tab $1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.5
}
header() {
  tree find --class QAbstractButton --text "$2" --within "$1" | awk 'NR == 1' | cut -d' ' -f1-4
}
gateway_cmds() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" "$2" << 'PY'
import json, sys
prefix = {"oms": "oms cmd ", "trade": "trade cmd /futures "}[sys.argv[2]]
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if not line.startswith(prefix):
        continue
    try:
        cmd = json.loads(line[len(prefix):])
    except ValueError:
        continue
    if isinstance(cmd, dict) and cmd.get("carrier", {}).get("type") == sys.argv[3] and "inner" in cmd:
        print(json.dumps({"inner": cmd.get("inner"), "data": cmd["carrier"].get("data", "")}, ensure_ascii=False))
PY
}
has_cmd() { [ -n "$(gateway_cmds "$1" "$2")" ]; }
current_account() {
  tree find --object order_param_combobox --within trade_account_bar | awk 'NR == 1' | cut -d' ' -f7-
}
futures_panel_shown() {
  tree find --class CPanelFutureLogined > /dev/null 2>&1 && tree find --object hk_future_ticket > /dev/null 2>&1
}
texts() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
name = sys.argv[2]
def named(p):
    return p.get("object") == name or name in [widget_tree.short(c) for c in p.get("classes", [])]
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n.get("text") and any(named(p) for p in n["parents"]):
        print(n["text"])' "$E2E_HERE" "$1"
}
shows_text() {
  local shown
  shown=$(texts "$1")
  grep -qF -- "$2" <<< "$shown"
}
# F1001 in the account bar's selector: to the top, one down (S2001, F1001, M3001), Return; keys
# pressed once each, so a slow selector never runs past it.
choose_futures() {
  terminal_click --object order_param_combobox --within trade_account_bar
  sleep 1
  xdotool key Up
  sleep 0.3
  xdotool key Up
  sleep 0.3
  xdotool key Down
  sleep 0.3
  xdotool key Return
  is_futures() { [ "$(current_account)" = F1001 ]; }
  terminal_wait 30 is_futures
}
unlock_futures() {
  terminal_click --object trade_bar_unlock
  tree wait 30 --class CTradeAccountLoginNewWidget > /dev/null || { terminal_shot unlock; terminal_fail "no login form after the padlock"; }
  sleep 0.5
  terminal_click --class CLineEdit --within trade_mask_layer
  xdotool type --delay 40 "$TRADE_PASSWORD"
  terminal_click --class QAbstractButton --text "登录" --within trade_mask_layer
  terminal_wait 40 has_cmd "$1" LOGIN_REQ || terminal_fail "the $1 stand-in decoded no LOGIN_REQ"
  [[ $(gateway_cmds "$1" LOGIN_REQ | awk 'NR == 1') == *'"account": "F1001"'* ]] || terminal_fail "the login at $1 was not F1001's"
  terminal_wait 40 bash -c "/usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object trade_bar_lock > /dev/null 2>&1" ||
    { terminal_shot login; terminal_fail "no lock padlock after the login"; }
  terminal_wait 30 bash -c "/usr/bin/python3 '$E2E_HERE/widget_tree.py' find --class QAbstractButton --text 买入 --within hk_future_ticket > /dev/null 2>&1" ||
    { terminal_shot ticket; terminal_fail "the ticket shows no 买入 after the login"; }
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
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.3
  xdotool key ctrl+a
  sleep 0.2
  xdotool type --delay 60 "$2"
  sleep 0.3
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
