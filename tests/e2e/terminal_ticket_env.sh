# Sourced after terminal_env.sh by the runs of the order tickets: what a ticket's field holds and
# what its tips say.
#   ticket_value TICKET CAPTION   the text of the input in the row of that caption inside the ticket
#                                 (its object name)
#   tip_shown TEXT                a message tip on the screen says exactly that
#   tips_on_screen                how many message tips the screen shows
#   paste_into TICKET CAPTION TEXT  TEXT put on the clipboard (xclip) and pasted over the input of
#                                 that row with Ctrl+V
#   fill_in TICKET CAPTION TEXT   a click into the input of that row, all selected, then TEXT typed
#   row_edit TICKET CAPTION       "X Y W H TEXT" of the input of that row (1 when there is none);
#                                 TICKET is an object name or a class
#   code_box TICKET               the text of the ticket's 代码 box
#   code_box_name TICKET          the name that box shows beside its code
#   instrument_line TICKET NAME   the last price and the change the ticket's instrument line shows
#                                 after the instrument's name NAME, joined by a space
#   code_typed TICKET CODE NAME [here]  a click into the 代码 box (here: none, the box kept the
#                                 focus of its last choice, so no list opens on the focus), its
#                                 text selected, CODE typed a key every 30 to 150 ms and Return
#                                 right after it: the box reads CODE with NAME beside it and the
#                                 ticket shows NAME
#   toolbar_typed CODE            CODE typed into the tool bar's code box and its list offering it,
#                                 no Return yet
#   form_names CODE               the confirmation form's instrument line ends with "(CODE)"
#   buy_form_for TICKET CODE SHOT 买入: the confirmation form names CODE (its screenshot SHOT),
#                                 取消 closes it
#   box_ok                        a click on 确定 of the message box on the screen
#   quick_box                     the quick box's sell half and buy half ("X Y W H") and its two
#                                 prices as shown, a line each
#   press_tip SHOT WHAT           a tip a press brought, if any, asks for 价格 or waits for the
#                                 quote, and is put away
row_edit() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
         and any(p.get("object") == sys.argv[2] or widget_tree.short(p.get("class", "")) == sys.argv[2]
                 for p in n["parents"])]
caption = [n for n in nodes if n.get("text") == sys.argv[3]]
if not caption:
    sys.exit(1)
cx, cy, cw, ch = caption[0]["rect"]
edits = [n for n in nodes if "QLineEdit" in [widget_tree.short(c) for c in n["classes"]]
         and abs((n["rect"][1] + n["rect"][3] / 2) - (cy + ch / 2)) < 14 and n["rect"][0] > cx]
if not edits:
    sys.exit(1)
print(*edits[0]["rect"], edits[0].get("text", ""))' "$E2E_HERE" "$1" "$2"
}
ticket_value() {
  local line
  line=$(row_edit "$1" "$2") || return 1
  printf '%s\n' "${line#* * * * }"
}
tip_shown() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n.get("text") == sys.argv[2] and any(
            "CMessageTip" in [widget_tree.short(c) for c in p.get("classes", [])] for p in n["parents"]):
        sys.exit(0)
sys.exit(1)' "$E2E_HERE" "$1"
}
tips_on_screen() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
print(sum(1 for n in widget_tree.walk(json.load(sys.stdin))
          if n.get("visible") and "CMessageTip" in [widget_tree.short(c) for c in n.get("classes", [])]))' "$E2E_HERE"
}
paste_into() {
  local x y w h
  read -r x y w h _ < <(row_edit "$1" "$2") || terminal_fail "no row $2 in $1"
  # xclip serves the clipboard from the background until the screen goes.
  printf '%s' "$3" | xclip -selection clipboard > /dev/null 2>&1
  terminal_click_select "$x" "$y" "$w" "$h"
  xdotool key ctrl+v
  sleep 0.5
}
fill_in() {
  local x y w h
  read -r x y w h _ < <(row_edit "$1" "$2") || terminal_fail "no row $2 in $1"
  terminal_click_select "$x" "$y" "$w" "$h"
  xdotool type --delay 60 "$3"
  sleep 0.3
}
code_box() {
  tree find --object smartKeyBoardLineEdit --within "$1" | awk 'NR == 1' | cut -d' ' -f7-
}
code_box_name() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("object") == "smartKeyBoardLineEdit" and n.get("visible") and any(
            p.get("object") == sys.argv[2] or widget_tree.short(p.get("class", "")) == sys.argv[2] for p in n["parents"]):
        print(" ".join(n.get("units", [])))
        break' "$E2E_HERE" "$1"
}
instrument_line() {
  local shown
  shown=$(texts "$1")
  grep -x -A2 -m1 -F -- "$2" <<< "$shown" | sed -n '2,3p' | paste -sd' ' -
}
code_typed() {
  local x y w h
  if [ "${4:-}" != here ]; then
    read -r x y w h _ < <(tree find --object smartKeyBoardLineEdit --within "$1" | awk 'NR == 1') ||
      terminal_fail "no 代码 box in $1"
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    sleep 0.2
    xdotool click 1
    sleep 0.3
  fi
  xdotool key ctrl+a
  sleep 0.2
  terminal_type_return "$2"
  taken() { [ "$(code_box "$1")" = "$2" ] && [ "$(code_box_name "$1")" = "$3" ] && shows_text "$1" "$3"; }
  terminal_wait 20 taken "$1" "$2" "$3" ||
    { terminal_shot "code_$2"; terminal_fail "Return right after $2 left the box reading $(code_box "$1") ($(code_box_name "$1")) in a ticket showing: $(texts "$1" | tr '\n' ' ')"; }
  # No list of the keys opens after the choice, and the box keeps the code.
  sleep 1
  [ -z "$(tree find --class CStockCodeSmartKeyboardWidget)" ] || { terminal_shot "code_$2"; terminal_fail "a list opened after $2 was taken"; }
  [ "$(code_box "$1")" = "$2" ] || terminal_fail "the box reads $(code_box "$1") a second after $2 was taken"
}
toolbar_typed() {
  local x y w h
  read -r x y w h _ < <(tree find --object smartKeyBoardLineEdit --window "Norva Pylon" | awk 'NR == 1') ||
    terminal_fail "no code box in the tool bar"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.2
  xdotool key ctrl+a
  xdotool type --delay 60 "$1"
  listed() { /usr/bin/python3 "$E2E_HERE/check_search.py" list "$1" > /dev/null 2>&1; }
  terminal_wait 30 listed "$1" || { terminal_shot "toolbar_$1"; terminal_fail "the tool bar's list does not offer $1"; }
}
form_names() { grep -q -- "($1)\$" <<< "$(texts trade_form_widget)"; }
buy_form_for() {
  terminal_click --class CPushButton --text "买入" --within "$1"
  tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot "$3"; terminal_fail "no confirmation form after 买入 for $2"; }
  sleep 1
  xdotool mousemove 1919 1079
  sleep 0.3
  terminal_shot "$3"
  echo "form for $2: $(texts trade_form_widget | tr '\n' ' ')"
  form_names "$2" || terminal_fail "the form after 买入 names no $2: $(texts trade_form_widget | tr '\n' ' ')"
  terminal_click --class QAbstractButton --text "取消" --within trade_form_widget
  terminal_wait 20 bash -c "! /usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object trade_form_widget > /dev/null 2>&1" ||
    { terminal_shot "$3_cancel"; terminal_fail "取消 left the confirmation form for $2 open"; }
}
# box_ok: a click on 确定 of the message box on the screen.
box_ok() {
  local x y w h
  read -r x y w h < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n.get("text") == "确定" and any(
            widget_tree.short(p.get("class", "")) == "CMessageBox" for p in n["parents"]):
        print(*n["rect"])
        break' "$E2E_HERE") || terminal_fail "no 确定 in a message box"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  terminal_wait 10 bash -c "! /usr/bin/python3 '$E2E_HERE/widget_tree.py' find --class CMessageBox > /dev/null 2>&1" ||
    terminal_fail "确定 left the message box open"
}
# card_away: whatever the stand-in answered, its card put away.
card_away() {
  if tree wait 20 --object trade_back_data_widget > /dev/null 2>&1; then
    sleep 0.5
    terminal_click --class QAbstractButton --within trade_back_data_widget
  fi
  terminal_wait 20 bash -c "! /usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object trade_back_data_widget > /dev/null 2>&1" ||
    { terminal_shot card; terminal_fail "the order's card stayed"; }
}
# quick_box: "X Y W H" of the quick box's sell half, of its buy half, then its two prices as shown,
# a line each.
quick_box() {
  tree dump | /usr/bin/python3 -c '
import json, re, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
inside = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
          and any(widget_tree.short(p.get("class", "")) == "CCustomSellOrBuyWidget" for p in n["parents"])]
halves = sorted(n["rect"] for n in inside if widget_tree.short(n["classes"][0]) == "CPushButton")
print(*halves[0])
print(*halves[1])
print(" ".join(re.sub("<[^>]*>", "", n.get("text", "")) for n in inside if widget_tree.short(n["classes"][0]) == "CLabel"))' "$E2E_HERE"
}
# press_tip SHOT WHAT: a tip a press right after an instrument change brought, if any, asks for the
# emptied 价格 or says the latest quote has not come (else the run fails), shot as SHOT and put away
# with 确定.
press_tip() {
  local shown
  tree wait 5 --class CMessageBox > /dev/null 2>&1 || return 0
  shown=$(texts CMessageBox | tr '\n' ' ')
  terminal_shot "$1"
  echo "$2 told: $shown"
  grep -qF -e "请输入价格" -e "最新行情未到，请稍后下单" <<< "$shown" || terminal_fail "$2 told: $shown"
  box_ok
}
