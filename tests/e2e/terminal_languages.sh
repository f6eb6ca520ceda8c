#!/usr/bin/env bash
# The real terminal in its languages against the local stack: "繁體中文" + "确定" in 系统设置, then
# the main window, 行情 → 港股 → 全部港股, the page of 00700, the stock ticket of S2001 unlocked with
# the fixture password (its 代码 box naming 00700 as the line under it does, the fixture's name in
# the language) and its confirmation form, 我的 and the settings dialog show no text still in
# simplified Chinese where a traditional form exists (OpenCC, check_languages.py), and the status
# bar's clock reads its word, a blank and the time, as in 简体. Started again, the login dialog and
# the main window stay traditional. Started with a saved language 2, the same
# windows show no Chinese at all; in each language the pages of the indexes HSI and DJI show their
# previous close as the fixture gives it and no figure cut. Instrument names of the fixture world are the server's; 全部美股,
# shown before the switch, takes their traditional names with it. Every window's screenshot is kept ($LANG_window.png) to be looked at for cut texts.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_languages.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"
source "$HERE/terminal_ticket_env.sh"
source "$HERE/terminal_quote_env.sh"

LANGUAGE=zh_CN
UNTRANSLATED=()
DATA="$HOME/.local/share/Norva Holdings Group/NorvaPylon"
fut() { /usr/bin/python3 "$HERE/check_report_futures.py" "$@"; }
grids() { /usr/bin/python3 "$HERE/check_report_grids.py" "$@"; }
# say TEXT: the text as the terminal shows it in the current language.
say() { /usr/bin/python3 "$HERE/check_languages.py" say "$LANGUAGE" "$1"; }

# checked NAME: the screenshot NAME, and every visible text in the current language.
checked() {
  local out
  xdotool mousemove 1919 1079
  sleep 1.5
  terminal_shot "${LANGUAGE}_$1"
  if ! out=$(tree dump | /usr/bin/python3 "$HERE/check_languages.py" shown "$LANGUAGE"); then
    echo "---- $1 shows texts not in $LANGUAGE:"
    echo "$out" | head -n 60
    echo "$out" > "$WORK/${LANGUAGE}_$1.txt"
    UNTRANSLATED+=("$LANGUAGE:$1")
  else
    echo "$1: every text in $LANGUAGE"
  fi
}

login_as_user() {
  terminal_wait 30 terminal_has CLoginDialog || terminal_fail "no login dialog"
  sleep 1
  checked login
  terminal_login_in "$LANGUAGE"
}

# The close button of the tool bar and the question's OK, in the current language.
stop_terminal() {
  local x y w h
  read -r x y w h _ < <(tree find --class CMainToolBar) || terminal_fail "no tool bar to close"
  read -r x y w h _ < <(tree find --class QAbstractButton | awk -v top="$y" -v bottom="$((y + h))" \
    '$2 >= top && $2 < bottom' | sort -n -k1 | tail -n 1) || terminal_fail "no close button"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  tree wait 20 --class QAbstractButton --text "$(say 确定)" > /dev/null || terminal_fail "no quit question"
  checked quit_question
  terminal_click --class QAbstractButton --text "$(say 确定)"
  xdotool mousemove 1919 1079
  terminal_wait_end 60 || terminal_fail "the terminal did not end after the quit question"
}

header_is() { [ "$(tree find --object quote_detail_code | head -1 | cut -d' ' -f7-)" = "$1" ]; }

# The status bar's clock: its word in the language, a blank, then the date and time, as in 简体.
clock_reads() {
  local word shown
  word=$(say "北京时间 ")
  shown=$(tree find --text "${word% }" --contains | head -1 | cut -d' ' -f7-)
  echo "the clock in $LANGUAGE: [$shown]"
  [[ "$shown" =~ ^"$word"[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}:[0-9]{2}:[0-9]{2}$ ]]
}

# The windows a trader goes through, each checked.
walk() {
  checked main
  clock_reads || terminal_fail "the status bar's clock in $LANGUAGE is not its word, a blank and the time"
  # A restored layout may show another page under a marked 行情: 交易 first, then 行情.
  terminal_click --class QAbstractButton --text "$(say 交易)"
  terminal_click --class QAbstractButton --text "$(say 行情)"
  tree wait 30 --class CQuoteWidget > /dev/null || terminal_fail "no quote dock"
  click_tab quote_market_row quote_tab_2000
  click_tab quote_category_row_2000 quote_tab_2003
  terminal_wait 30 fut rowxy quote_page_2003 00700 > /dev/null || { terminal_shot rows; terminal_fail "00700 is not listed"; }
  sleep 2
  checked quote_list
  local x y
  read -r x y < <(fut rowxy quote_page_2003 00700)
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
  terminal_wait 30 header_is 00700 || { terminal_shot open; terminal_fail "the page of 00700 did not open"; }
  tree wait 20 --class CStockQuotePageWidget > /dev/null || terminal_fail "00700 is not on the stock page"
  sleep 3
  checked instrument_page
  # An index's page, chosen in the tool bar's search box: its grid as the fixture gives it, every
  # figure inside the part of its cell that shows, the header's price, change and time inside it.
  local code
  for code in HSI DJI; do
    terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
    xdotool type --delay 60 "$code"
    sleep 1.2
    xdotool key Return
    terminal_wait 30 header_is "$code" || { terminal_shot "open_$code"; terminal_fail "the page of $code did not open in $LANGUAGE"; }
    # The previous close, the fixture price, reads in every language alike.
    close_is() { [ "$(grids cells | awk -F'|' '$1 == 5 { print $3 }')" = "$(grids fixture "$1" | awk '$1 == 5 { print $2 }')" ]; }
    terminal_wait 20 close_is "$code" ||
      { grids cells || true; terminal_shot "${LANGUAGE}_$code"; terminal_fail "the grid of $code does not show the fixture's previous close in $LANGUAGE"; }
    terminal_wait 10 grids inside > /dev/null ||
      { grids inside || true; terminal_shot "${LANGUAGE}_$code"; terminal_fail "a figure of the page of $code is cut in $LANGUAGE"; }
    echo "$code in $LANGUAGE: $(grids cells | tr '\n' ' ')"
    checked "index_$code"
  done

  terminal_click --class QAbstractButton --text "$(say 交易)"
  tree wait 40 --object trade_account_bar > /dev/null || { terminal_shot trade; terminal_fail "no account bar"; }
  sleep 1
  choose_account S2001 Up
  tree wait 40 --object stock_ticket > /dev/null || terminal_fail "no stock ticket"
  checked trade_locked
  terminal_click --object trade_bar_unlock
  tree wait 30 --class CTradeAccountLoginNewWidget > /dev/null || terminal_fail "no login form after the padlock"
  sleep 0.5
  terminal_click --class CLineEdit --within trade_mask_layer
  xdotool type --delay 40 "$TRADE_PASSWORD"
  terminal_click --class QAbstractButton --text "$(say 登录)" --within trade_mask_layer
  terminal_wait 40 bash -c "/usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object trade_bar_lock > /dev/null 2>&1" ||
    { terminal_shot login; terminal_fail "no lock padlock after the trade login"; }
  terminal_wait 30 shown_button stock_ticket "$(say 买入)" || { terminal_shot ticket; terminal_fail "no $(say 买入) on the ticket"; }
  terminal_click --class CStockCodeLineEdit --within stock_ticket
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 80 "00700"
  terminal_wait 20 bash -c "/usr/bin/python3 '$E2E_HERE/widget_tree.py' find --class CStockCodeSmartKeyboardWidget > /dev/null 2>&1" ||
    terminal_fail "the ticket's code input offers no list"
  sleep 1.5
  xdotool key Return
  sleep 2
  # The 代码 box names 00700 as the line under it does: the fixture's name in the run's language.
  local named
  named=$(fixture_name 00700 "$(name_index)")
  box_named() { [ "$(code_box_name stock_ticket)" = "$1" ] && shows_text stock_ticket "$1"; }
  terminal_wait 10 box_named "$named" ||
    { terminal_shot "${LANGUAGE}_code_box"; terminal_fail "the 代码 box names 00700 '$(code_box_name stock_ticket)', not $named"; }
  echo "$LANGUAGE: the 代码 box and the line under it name 00700 $named"
  fill_row "$(say 价格)" 350.2
  fill_row "$(say 数量)" 100
  xdotool key Tab
  sleep 0.5
  checked ticket
  terminal_click --class CPushButton --text "$(say 买入)" --within stock_ticket
  tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot form; terminal_fail "no confirmation form"; }
  checked confirmation
  terminal_click --class QAbstractButton --text "$(say 取消)" --within trade_form_widget
  sleep 1

  terminal_click --class QAbstractButton --text "$(say 我的)"
  tree wait 30 --object panel_self > /dev/null || { terminal_shot mine; terminal_fail "no account overview"; }
  sleep 2
  checked account_overview

  open_settings
  checked settings_basic
  terminal_click --class QAbstractButton --text "$(say 交易设置)" --window "$(say 系统设置)"
  checked settings_trade
  xdotool key Escape
  sleep 1
}

# fill_row CAPTION TEXT: the ticket's input on the row of that caption.
fill_row() {
  local x y w h
  read -r x y w h _ < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
         and any(p.get("object") == "stock_ticket" for p in n["parents"])]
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
  xdotool type --delay 60 "$2"
  sleep 0.3
}
shown_button() { tree find --class CPushButton --text "$2" --within "$1" > /dev/null 2>&1; }

open_settings() {
  terminal_click --class QAbstractButton --text "$(say 设置)"
  terminal_click --class QAbstractButton --text "$(say 系统设置)"
  tree wait 20 --class CSettingsPage > /dev/null || terminal_fail "no settings dialog"
  sleep 0.5
}

# us_name CODE: the 名称 cell of that row of 全部美股.
us_name() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if "cells" in n and n.get("visible") and any(p.get("object") == "quote_page_3002" for p in n["parents"]):
        for r in n["cells"]:
            if r and r[0].strip() == sys.argv[2]:
                print(r[1].strip())
                sys.exit(0)
sys.exit(1)' "$E2E_HERE" "$1"
}
# fixture_name CODE INDEX: the fixture world's name of that instrument (0 simplified, 1 traditional,
# 2 English).
fixture_name() {
  /usr/bin/python3 -c '
import json, sys
world = json.load(open(sys.argv[1], encoding="utf-8"))["instruments"]
print(next(i["names"][int(sys.argv[3])] for i in world if i["code"] == sys.argv[2]))' "$HERE/../peers/fixtures/broker.json" "$1" "$2"
}
us_named() { [ "$(us_name "$1")" = "$2" ]; }
# name_index: the fixture's name of the run's language (simplified, traditional, English).
name_index() { case "$LANGUAGE" in zh_HK) echo 1 ;; en_US) echo 2 ;; *) echo 0 ;; esac; }

terminal_start
terminal_login
# 全部美股 shown before the switch names its rows anew after it, as a list opened later does.
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || terminal_fail "no quote dock"
click_tab quote_market_row quote_tab_3000
click_tab quote_category_row_3000 quote_tab_3002
for code in AAPL NVDA; do
  terminal_wait 30 us_named "$code" "$(fixture_name "$code" 0)" ||
    { terminal_shot us_list; terminal_fail "全部美股 names $code [$(us_name "$code")], not $(fixture_name "$code" 0)"; }
done
terminal_choose_language 繁體中文
LANGUAGE=zh_HK
for code in AAPL NVDA; do
  terminal_wait 20 us_named "$code" "$(fixture_name "$code" 1)" ||
    { terminal_shot us_list_after; terminal_fail "after the switch 全部美股 names $code [$(us_name "$code")], not $(fixture_name "$code" 1)"; }
done
terminal_shot zh_HK_us_list
walk

# Started again: the choice holds.
stop_terminal
terminal_launch
login_as_user
checked main_again
stop_terminal

# A saved language 2: the saved-user list in its older, plain form is read without the keyring.
terminal_save_english "$DATA"
LANGUAGE=en_US
terminal_launch
login_as_user
walk
stop_terminal

if [ ${#UNTRANSLATED[@]} -gt 0 ]; then
  terminal_fail "texts not in their language on: ${UNTRANSLATED[*]}"
fi
# Three sessions, two language switches, quotes and a ticket: nothing on the console but the
# lines a user is told to expect.
terminal_check_quiet
echo "繁體中文 and English in every window walked; the choice held over a restart"
