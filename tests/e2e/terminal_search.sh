#!/usr/bin/env bash
# The instrument search in the real terminal against the local stack: after the login (the shipped
# layout on "行情") Ctrl+8 (no shortcut) over the main window opens the keyboard assistant with an
# empty field and Escape closes it; a "7" typed over the main window opens the keyboard assistant 20 px inside the
# window's right and 40 px inside its bottom edge with "7" in its field, and 750 ms later its list
# holds 00700 of the quote stand-in's instrument list (which the terminal asked for), standing over
# the assistant, its title in view; "00" and
# Return close both and the side bar switches to "交易". Back on "行情", 00941 typed into the tool
# bar's search box a key every 30 to 150 ms and Return at once, its first use, open 00941 in the
# trade view and leave the box empty; Escape on its list empties it; "00700" typed into the
# tool bar's search box and Return do the same and leave the box empty; a text that matches nothing
# says so in the list; Ctrl+A selects the box's text, so "AAPL" typed next replaces it and is found
# (its list one row high) and chosen, the box empty again. Each futures month the stand-in lists,
# typed by its own code and by its exchange's, is the first row of the list. Over 行情 again,
# 00388 typed and Return pressed at once open 00388 in the trade view, with its fixture name in
# the ticket.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_search.sh <bin folder>
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
search() { /usr/bin/python3 "$HERE/check_search.py" "$@"; }

terminal_start
terminal_login
grep -q '"typeName":"SYNC_INSTR_REQ"' "$WORK/reports.txt" || terminal_fail "the terminal asked the quote stand-in for no instrument list"
search side 行情 || terminal_fail "the shipped layout does not open on 行情"

# The main window as the X server has it.
main_id=$(xdotool search --onlyvisible --name "^Norva Pylon$" | head -n 1)
[ -n "$main_id" ] || terminal_fail "no main window"
info=$(xwininfo -id "$main_id")
read -r mx my mw mh <<< "$(echo "$info" | sed -n 's/^ *\(Absolute upper-left [XY]\|Width\|Height\): *\(-\?[0-9]*\)$/\2/p' | tr '\n' ' ')"
echo "main window (xwininfo): $mw x $mh at $mx,$my"

# A key typed with the pointer over the main window's watch-list outline.
read -r px py pw ph _ < <(tree find --class CPanelQuoteOutline | head -n 1) || terminal_fail "no panel to type over"
xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
sleep 0.3
# With Ctrl held the assistant opens with an empty field (no list); Escape closes it.
xdotool key ctrl+8
terminal_wait 10 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class CKeyBoardAssistant > /dev/null 2>&1" ||
  terminal_fail "Ctrl+8 opened no keyboard assistant"
sleep 1
search assistant "$mx" "$my" "$mw" "$mh" "" || terminal_fail "the assistant of Ctrl+8 is not where it belongs"
search closed > /dev/null 2>&1 && terminal_fail "no assistant after Ctrl+8"
[ -z "$(tree find --class CStockCodeSmartKeyboardWidget)" ] || terminal_fail "an empty field opened a list"
terminal_shot assistant_empty
xdotool key Escape
terminal_wait 5 search closed || terminal_fail "Escape left the assistant open"
xdotool mousemove $((px + pw / 2 + 5)) $((py + ph / 2))
sleep 0.3
xdotool type 7
terminal_wait 10 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class CKeyBoardAssistant > /dev/null 2>&1" ||
  terminal_fail "typing 7 opened no keyboard assistant"
terminal_shot assistant_open
search assistant "$mx" "$my" "$mw" "$mh" 7 || terminal_fail "the assistant is not where it belongs"
# Its window as the X server has it: its lower right 20 and 40 px inside the main window's.
read -r ax ay aw ah _ < <(tree find --class CKeyBoardAssistant)
assistant_id=$(xwininfo -root -children | sed -n "s/^ *\(0x[0-9a-f]*\) .* ${aw}x${ah}+${ax}+${ay} .*/\1/p" | head -n 1)
[ -n "$assistant_id" ] || terminal_fail "no X window of ${aw}x${ah}+${ax}+${ay} for the assistant"
echo "assistant window $assistant_id: ${aw}x${ah}+${ax}+${ay}"
terminal_wait 5 search list 00700 > "$WORK/list_7.txt" || { cat "$WORK/list_7.txt"; terminal_shot assistant; terminal_fail "the list does not offer 00700 for 7"; }
cat "$WORK/list_7.txt"
terminal_shot assistant
# With no room under the field at the window's bottom the list stands over the assistant, not on it.
search clear || terminal_fail "the result list covers the keyboard assistant's title"

sent=$(wc -l < "$WORK/reports.txt")
xdotool type 00
sleep 1.2
terminal_shot assistant_700
search list 00700 || terminal_fail "the list does not offer 00700 for 700"
xdotool key Return
terminal_wait 5 search closed || terminal_fail "Return left the assistant or its list open"
terminal_wait 5 search side 交易 || { terminal_shot after_choice; terminal_fail "the main window did not switch to 交易"; }
terminal_shot trading
echo "what the stand-ins were sent after the choice:"
tail -n +$((sent + 1)) "$WORK/reports.txt" | grep -v '"HEARTBEAT_REQ"' | cut -c1-300 || true

# The tool bar's box, its first use: a code typed a key every 30 to 150 ms and Return right after
# the last key, before its list opened, open that code in the trade view, the box empty again. A
# text given up with Escape on its list leaves the box empty, and the next code stands alone.
read -r BAR_CODE BAR_NAME < <(/usr/bin/python3 -c '
import json, sys
i = next(i for i in json.load(open(sys.argv[1]))["instruments"] if i["exchange"] == "SEHK" and i["code"] == "00941")
print(i["code"], i["names"][0])' "$HERE/../peers/fixtures/broker.json")
terminal_click --class QAbstractButton --text "行情"
terminal_wait 5 search side 行情 || terminal_fail "the side bar did not go back to 行情"
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
sent=$(wc -l < "$WORK/reports.txt")
terminal_type_return "$BAR_CODE"
terminal_wait 10 search side 交易 || { terminal_shot bar_at_once; terminal_fail "Return right after $BAR_CODE in the tool bar did not switch to 交易"; }
terminal_wait 30 search ticket "$BAR_CODE" "$BAR_NAME" > "$WORK/ticket_bar.txt" ||
  { cat "$WORK/ticket_bar.txt"; terminal_shot bar_at_once; terminal_fail "the trade view did not open $BAR_CODE $BAR_NAME"; }
cat "$WORK/ticket_bar.txt"
search field "" || terminal_fail "the search box kept $BAR_CODE"
terminal_wait 10 bash -c "tail -n +$((sent + 1)) '$WORK/reports.txt' | grep -q '\"code\":\"$BAR_CODE\"'" ||
  terminal_fail "choosing $BAR_CODE asked the quote stand-in for nothing of it"
sleep 1
search closed || { terminal_shot bar_at_once; terminal_fail "a list opened after $BAR_CODE was chosen"; }
terminal_shot bar_at_once
terminal_click --class QAbstractButton --text "行情"
terminal_wait 5 search side 行情 || terminal_fail "the side bar did not go back to 行情"
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 0094
terminal_wait 5 search list "$BAR_CODE" > /dev/null || { terminal_shot bar_escape; terminal_fail "the tool bar's list does not offer $BAR_CODE for 0094"; }
xdotool key Escape
terminal_wait 5 search closed || terminal_fail "Escape left the tool bar's list open"
search field "" || { terminal_shot bar_escape; terminal_fail "Escape on the tool bar's list kept the text"; }

# The tool bar's search box does the same.
terminal_click --class QAbstractButton --text "行情"
terminal_wait 5 search side 行情 || terminal_fail "the side bar did not go back to 行情"
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 00700
sleep 1.2
search list 00700 > "$WORK/list_bar.txt" || { cat "$WORK/list_bar.txt"; terminal_shot toolbar; terminal_fail "the tool bar's list does not offer 00700"; }
cat "$WORK/list_bar.txt"
terminal_shot toolbar
xdotool key Return
terminal_wait 5 search closed || terminal_fail "Return left the tool bar's list open"
terminal_wait 5 search side 交易 || { terminal_shot after_toolbar; terminal_fail "the tool bar's choice did not switch to 交易"; }
search field "" || terminal_fail "the search box kept the chosen code"
terminal_shot toolbar_trading

# Nothing found: the list says so instead of standing empty.
terminal_click --class QAbstractButton --text "行情"
terminal_wait 5 search side 行情 || terminal_fail "the side bar did not go back to 行情"
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 QQZZX
sleep 1.2
terminal_shot search_nothing
tree find --object smartKeyboardEmptyText > "$WORK/nothing.txt" || { terminal_fail "an empty result list says nothing"; }
echo "empty result: $(cut -d' ' -f7- "$WORK/nothing.txt")"
# Ctrl+A selects the text, the next code replaces it and stands alone in the box.
xdotool key ctrl+a
xdotool type --delay 60 AAPL
sleep 1.2
search field AAPL || { terminal_shot search_replaced; terminal_fail "Ctrl+A and AAPL did not replace the box's text"; }
search list AAPL > "$WORK/list_aapl.txt" || { cat "$WORK/list_aapl.txt"; terminal_shot search_aapl; terminal_fail "the list does not offer AAPL"; }
cat "$WORK/list_aapl.txt"
terminal_shot search_aapl
# One match: the list is one row high, no empty box under it.
rows=$(grep -c '^    ' "$WORK/list_aapl.txt" || true)
list_h=$(sed -n 's/^result list [0-9]* x \([0-9]*\) at .*/\1/p' "$WORK/list_aapl.txt")
echo "the AAPL list: $rows rows, $list_h px high"
[ "$rows" -eq 1 ] && [ "$list_h" -le 40 ] || terminal_fail "the list of one AAPL row is $list_h px high"
sent=$(wc -l < "$WORK/reports.txt")
xdotool key Return
terminal_wait 5 search closed || terminal_fail "Return left the AAPL list open"
search field "" || terminal_fail "the search box kept AAPL"
# The choice reached the terminal: the stand-in is asked for AAPL's quotes.
terminal_wait 10 bash -c "tail -n +$((sent + 1)) '$WORK/reports.txt' | grep -q '\"code\":\"AAPL\"'" ||
  terminal_fail "choosing AAPL asked the quote stand-in for nothing of it"
terminal_shot search_aapl_chosen

# Every futures month the quote stand-in lists, typed whole in the tool bar's box by its own code
# (the one its name reads: 恒指2701 is HSI2701) and by its exchange's code (HSIF7), is the list's
# first row, shown by the exchange's code and its name. The months as the stand-in lists them:
# the dated ones it makes for the run's Hong Kong day and the fixture's own (this month's HSI).
terminal_click --class QAbstractButton --text "行情"
terminal_wait 5 search side 行情 || terminal_fail "the side bar did not go back to 行情"
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
months=0
while read -r MONTH SHOWN NAME; do
  for typed in "$MONTH" "$SHOWN"; do
    xdotool key ctrl+a
    xdotool type --delay 40 "$typed"
    terminal_wait 6 search first "$SHOWN" "$NAME" > "$WORK/month.txt" ||
      { cat "$WORK/month.txt"; terminal_shot "month_$typed"; terminal_fail "$typed in the tool bar's box does not list $SHOWN $NAME first"; }
    [ "$typed" = HSI2701 ] && terminal_shot month_HSI2701
  done
  months=$((months + 1))
done < <(node -e '
const w = require(process.argv[1]);
const loaded = w.load();
const listed = new Set(loaded.instruments.map((i) => `${i.exchange}:${i.code}`));
const months = w.datedFutures(w.hkToday()).filter((i) => !i.master && !listed.has(`${i.exchange}:${i.code}`))
  .concat(loaded.instruments.filter((i) => i.category === "FUTURE" && !i.master));
for (const i of months) console.log(i.code, i.internal || i.code, i.names[0]);' "$HERE/../peers/fixture_world.js")
[ "$months" -ge 15 ] || terminal_fail "only $months futures months were typed"
echo "each of $months futures months found by its own code and its exchange's"
xdotool key Escape
terminal_wait 5 search closed || terminal_fail "Escape left the tool bar's list open"

# The assistant again, over 行情: it kept 00700 chosen before; "tx" typed there stands alone, without
# the old choice's name beside it (the screenshot), and Escape closes it.
terminal_click --class QAbstractButton --text "行情"
terminal_wait 5 search side 行情 || terminal_fail "the side bar did not go back to 行情"
read -r px py pw ph _ < <(tree find --class CPanelQuoteOutline | head -n 1) || terminal_fail "no panel to type over"
xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
sleep 0.3
xdotool type t
terminal_wait 10 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class CKeyBoardAssistant > /dev/null 2>&1" ||
  terminal_fail "typing t opened no keyboard assistant"
sleep 0.5
xdotool type x
sleep 1.2
search assistant "$mx" "$my" "$mw" "$mh" tx || { terminal_shot assistant_tx; terminal_fail "the assistant does not hold tx"; }
terminal_shot assistant_tx
xdotool key Escape Escape
terminal_wait 5 search closed || terminal_fail "Escape left the assistant open"

# A whole code typed over 行情 and Return at once, before the list's search of the last keys ran:
# the trade view opens the code typed (its fixture name in the ticket), not the first match of "0".
read -r TYPED_CODE TYPED_NAME < <(/usr/bin/python3 -c '
import json, sys
i = next(i for i in json.load(open(sys.argv[1]))["instruments"] if i["exchange"] == "SEHK" and i["code"] == "00388")
print(i["code"], i["names"][0])' "$HERE/../peers/fixtures/broker.json")
xdotool mousemove $((px + pw / 2 + 5)) $((py + ph / 2))
sleep 0.3
sent=$(wc -l < "$WORK/reports.txt")
xdotool type "$TYPED_CODE"
xdotool key Return
terminal_wait 5 search closed || { terminal_shot typed_at_once; terminal_fail "Return right after $TYPED_CODE left the assistant or its list open"; }
terminal_wait 10 search side 交易 || { terminal_shot typed_at_once; terminal_fail "Return right after $TYPED_CODE did not switch to 交易"; }
terminal_wait 30 search ticket "$TYPED_CODE" "$TYPED_NAME" > "$WORK/ticket_typed.txt" ||
  { cat "$WORK/ticket_typed.txt"; terminal_shot typed_at_once; terminal_fail "the trade view did not open $TYPED_CODE $TYPED_NAME"; }
cat "$WORK/ticket_typed.txt"
terminal_wait 10 bash -c "tail -n +$((sent + 1)) '$WORK/reports.txt' | grep -q '\"code\":\"$TYPED_CODE\"'" ||
  terminal_fail "choosing $TYPED_CODE asked the quote stand-in for nothing of it"
terminal_shot typed_at_once

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "7 over the main window opened the assistant with 00700 listed; 00 and Return, and 00700 in the tool bar, switched to 交易; the box emptied after each choice and on Escape; $BAR_CODE in the tool bar and $TYPED_CODE over 行情, each with Return at once, opened that code"
