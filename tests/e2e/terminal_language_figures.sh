#!/usr/bin/env bash
# The same figures and clicks in 繁體中文 (chosen in 系统设置, live) and in English (the saved
# language): 行情 -> 外汇 -> 全部外汇 heads its bid "賣價" / "Bid" and its ask "買價" / "Ask", EURUSD held
# by the stand-in reading the fixture's bid and ask under them and every row's bid below its ask;
# 最近浏览 -> 全部 reads EURUSD's own last and its change from the fixture's previous close; the
# trade view's chart keeps the language's period captions over 00700, a stay on 行情 long enough
# for its pages to go, HSI and 00005; 版本更新 shows the notes of the language; after a PDF view
# of 资讯's page is closed (Escape, then its close button, then Escape; in English also the one the
# page brings up at the start), the first click on 系统设置, 版本更新 and the status bar's notice
# each opens its dialog; a PDF view asked for over 系统设置 closes with Escape, and so does 系统设置.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_language_figures.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"

DATA="$HOME/.local/share/Norva Holdings Group/NorvaPylon"
DEVTOOLS=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:$DEVTOOLS
LANGUAGE=zh_CN
say() { /usr/bin/python3 "$HERE/check_languages.py" say "$LANGUAGE" "$1"; }
lists() { /usr/bin/python3 "$HERE/check_quote_us_forex.py" "$@"; }
outline() { /usr/bin/python3 "$HERE/check_outline.py" "$@"; }

# What each language must show, the terminal's own words aside: the forex headers of the bid and
# the ask, the chart page's period captions, the stand-in's release notes and notice title.
words() {
  case "$LANGUAGE:$1" in
    zh_HK:bid) echo 賣價 ;; zh_HK:ask) echo 買價 ;;
    en_US:bid) echo Bid ;; en_US:ask) echo Ask ;;
    zh_HK:periods) echo "1分 5分 15分 30分 60分 日K 週K" ;; en_US:periods) echo "1m 5m 15m 30m 1h 1D 1W" ;;
    zh_HK:notes) echo 問題修復 ;; en_US:notes) echo Fixes ;;
    zh_HK:notice) echo 系統維護通知 ;; en_US:notice) echo "Maintenance notice" ;;
  esac
}

# EURUSD held 0.08 % below the fixture price (its previous close) with a 3-point spread: the bid
# is the held last, the ask 3 points above.
read -r FX_BASE FX_HELD FX_BID FX_ASK FX_RATIO < <(/usr/bin/python3 -c 'import json, sys
i = [i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "EURUSD"][0]
p, d = i["price"], i["precision"]
held = p - round(p * 0.0008)
ratio = (held - p) / p * 100
print(p, held, "%.*f" % (d, held / 10 ** d), "%.*f" % (d, (held + 3) / 10 ** d), ("+" if ratio > 0 else "") + "%.2f%%" % ratio)' \
  "$HERE/../peers/fixtures/broker.json")

# forex_columns: "CODE BID ASK" of each row of 全部外汇, the bid and ask read under the headers of
# the language's words.
forex_columns() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
tree = json.load(sys.stdin)
heads = sorted((c for c in widget_tree.find(tree, cls="QAbstractButton", within="quote_page_6001")
                if c.get("text") and c.get("visible")), key=lambda c: c["rect"][0])
names = [c["text"] for c in heads]
if sys.argv[2] not in names or sys.argv[3] not in names:
    print("headers: " + " ".join(names), file=sys.stderr)
    sys.exit(1)
for node in widget_tree.walk(tree):
    if node.get("object") != "quote_page_6001":
        continue
    for inner in widget_tree.walk({"windows": [node]}):
        if "cells" in inner and widget_tree.short(inner.get("class", "")) == "CPriceDataTable":
            for row in inner["cells"]:
                # The row number column leads the headers, not the cells.
                lead = len(names) - len(row)
                bid, ask = names.index(sys.argv[2]) - lead, names.index(sys.argv[3]) - lead
                if row and 0 < min(bid, ask):
                    print(row[0], row[bid], row[ask])
    break' "$HERE" "$(words bid)" "$(words ask)"
}
all_quoted() { forex_columns | awk '$2 + 0 == 0 || $3 + 0 == 0 { bad = 1 } END { exit bad }'; }
eurusd_held() { [ "$(forex_columns | awk '$1 == "EURUSD" { print $2, $3 }')" = "$FX_BID $FX_ASK" ]; }

check_forex() {
  terminal_click --class QAbstractButton --text "$(say 行情)"
  tree wait 30 --class CQuoteWidget > /dev/null || terminal_fail "no quote dock"
  click_tab quote_market_row quote_tab_6000
  click_tab quote_category_row_6000 quote_tab_6001
  terminal_wait 20 eurusd_held ||
    { terminal_shot "${LANGUAGE}_forex"; forex_columns || true; terminal_fail "全部外汇's EURUSD does not read $(words bid) $FX_BID, $(words ask) $FX_ASK in $LANGUAGE"; }
  # The rows below come in as they are subscribed: each is read once it has its first quote.
  terminal_wait 20 all_quoted || { terminal_shot "${LANGUAGE}_forex"; terminal_fail "全部外汇 has a row without a quote in $LANGUAGE"; }
  forex_columns | sed "s/^/$LANGUAGE 全部外汇 $(words bid) $(words ask): /"
  forex_columns | awk '$2 + 0 >= $3 + 0 { bad = 1; print "bid not below ask: " $0 } END { exit bad }' ||
    { terminal_shot "${LANGUAGE}_forex"; terminal_fail "a row's $(words bid) is not below its $(words ask) in $LANGUAGE"; }
  xdotool mousemove 1919 1079
  terminal_shot "${LANGUAGE}_forex"
}

# menu ENTRY: 设置, then the menu's ENTRY under whichever of its translations the menu shows.
menu() {
  local text
  terminal_click --class QAbstractButton --text "$(say 设置)"
  while read -r text; do
    if tree find --class QAbstractButton --text "$text" > /dev/null 2>&1; then
      terminal_click --class QAbstractButton --text "$text"
      return 0
    fi
  done < <(/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as ET
if sys.argv[1] == "zh_CN":
    print(sys.argv[3]); sys.exit(0)
for m in ET.parse(sys.argv[2] % sys.argv[1]).iter("message"):
    if m.findtext("source") == sys.argv[3]:
        print(m.findtext("translation"))' "$LANGUAGE" "$HERE/../../assets/translations/norva_pylon_%s.ts" "$1" | sort -u)
  terminal_shot "${LANGUAGE}_menu"
  terminal_fail "the settings menu shows no $1 in $LANGUAGE"
}

# The tool bar's search box: CODE typed and Return.
search_box() {
  terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
  xdotool type --delay 60 "$1"
  sleep 1.5
  xdotool key Return
}

# fx_name: EURUSD's name in the fixture world, in the run's language.
fx_name() {
  /usr/bin/python3 -c 'import json, sys
i = [i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "EURUSD"][0]
print(i["names"][1 if sys.argv[2] == "zh_HK" else 2])' "$HERE/../peers/fixtures/broker.json" "$LANGUAGE"
}
# 最近浏览 -> 全部: EURUSD, chosen last, on top with its held last and change.
check_recent() {
  search_box EURUSD
  sleep 1.5
  terminal_click --class QAbstractButton --text "$(say 行情)"
  terminal_wait 30 terminal_has CQuoteWidget || terminal_fail "no quote view after 行情"
  sleep 0.5
  local x y
  read -r x y < <(outline docktab 1) || terminal_fail "no dock tab 1"
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool click 1
  sleep 0.5
  click_tab outline_tabs outline_tab_recently
  fx_row() { outline cells recently_list_0 | head -n 1; }
  fx_reads() { fx_row | /usr/bin/python3 -c 'import json, sys
row = json.loads(sys.stdin.read())
sys.exit(0 if sys.argv[3] in row[0] and row[1:3] == sys.argv[1:3] else 1)' "$FX_BID" "$FX_RATIO" "$(fx_name)"; }
  terminal_wait 20 fx_reads ||
    { terminal_shot "${LANGUAGE}_recent"; terminal_fail "最近浏览's EURUSD reads $(fx_row), not $FX_BID $FX_RATIO in $LANGUAGE"; }
  echo "$LANGUAGE 最近浏览 EURUSD: $(fx_row)"
  xdotool mousemove 1919 1079
  terminal_shot "${LANGUAGE}_recent"
}

# The trade view's first chart page: its title and period captions.
chart_bar() {
  node "$HERE/page_eval.js" "$DEVTOOLS" /index0.html \
    '(() => [document.querySelector("#bar .title").textContent,
             [...document.querySelectorAll("#bar button[data-resolution]")].map((b) => b.textContent).join(" ")].join("|"))()' \
    2> /dev/null | tr -d '"' || true
}
chart_speaks() { [[ "$(chart_bar)" == *"$1"*"|$(words periods)" ]]; }
check_chart() {
  local code
  for code in 00700 HSI 00005; do
    if [ "$code" = HSI ]; then
      # Long enough on 行情 for the trade view's chart pages to go: they load anew.
      terminal_click --class QAbstractButton --text "$(say 行情)"
      terminal_wait 30 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --hidden --class QWebEngineView --object index0 > /dev/null 2>&1" ||
        terminal_fail "the chart pages stayed on 行情"
    fi
    search_box "$code"
    terminal_wait 60 chart_speaks "$code" ||
      { terminal_shot "${LANGUAGE}_chart_$code"; terminal_fail "the chart of $code reads [$(chart_bar)], not $(words periods) in $LANGUAGE"; }
    echo "$LANGUAGE chart of $code: $(chart_bar)"
  done
  xdotool mousemove 1919 1079
  terminal_shot "${LANGUAGE}_chart"
}

# A PDF view of 资讯's page: the first one the page asks for itself, later ones by its link.
PDF_TITLE=示例科技招股书
PDF_ASKED=
open_pdf() {
  terminal_click --class QAbstractButton --text "$(say 资讯)"
  if [ -n "$PDF_ASKED" ] || ! terminal_wait 30 terminal_has CPdfWidget; then
    local port
    port=$(terminal_channel_port)
    terminal_wait 30 node "$HERE/page_eval.js" "$DEVTOOLS" "port=$port" 'document.getElementById("offering").click(), 1' > /dev/null ||
      terminal_fail "no offering link on 资讯's page"
    terminal_wait 30 terminal_has CPdfWidget || { terminal_shot "${LANGUAGE}_pdf"; terminal_fail "no PDF view in $LANGUAGE"; }
  fi
  PDF_ASKED=1
  sleep 1
}
pdf_gone() { ! terminal_has CPdfWidget; }
# close_pdf ROAD: Escape or the view's own close button.
close_pdf() {
  if [ "$1" = escape ]; then
    xdotool key Escape
  else
    # The caption's button: the topmost, rightmost one of the view.
    local x y w h
    read -r x y w h _ < <(tree find --class CPushButton --window "$PDF_TITLE" | sort -n -k2,2 -k1,1r | head -n 1) ||
      terminal_fail "no close button on the PDF view"
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    sleep 0.2
    xdotool click 1
  fi
  terminal_wait 10 pdf_gone || { terminal_shot "${LANGUAGE}_pdf_$1"; terminal_fail "the PDF view outlived its $1 in $LANGUAGE"; }
  sleep 0.5
}
# opened_at_once CLASS: the dialog a single click opened; Escape closes it.
opened_at_once() {
  terminal_wait 20 terminal_has "$1" || { terminal_shot "${LANGUAGE}_no_$1"; terminal_fail "the first click after a PDF view opened no $1 in $LANGUAGE"; }
  xdotool mousemove 1919 1079
  terminal_shot "${LANGUAGE}_$1"
  if [ "$1" = CUpgradePage ]; then terminal_click --class CPushButton --object upgrade_cancel; else xdotool key Escape; fi
  terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class $1 > /dev/null 2>&1" ||
    terminal_fail "$1 stayed open in $LANGUAGE"
  echo "$LANGUAGE: $1 opened at the first click after a PDF view"
}
check_after_pdf() {
  open_pdf
  close_pdf escape
  menu 系统设置
  opened_at_once CSettingsPage

  open_pdf
  close_pdf button
  menu 版本更新
  opened_at_once CUpgradePage

  # A PDF view asked for over a dialog: its Escape closes it, the dialog's own then that one.
  terminal_click --class QAbstractButton --text "$(say 资讯)"
  menu 系统设置
  terminal_wait 20 terminal_has CSettingsPage || terminal_fail "no settings dialog in $LANGUAGE"
  node "$HERE/page_eval.js" "$DEVTOOLS" "port=$(terminal_channel_port)" 'document.getElementById("offering").click(), 1' > /dev/null ||
    terminal_fail "no offering link on 资讯's page"
  terminal_wait 30 terminal_has CPdfWidget || { terminal_shot "${LANGUAGE}_pdf_over"; terminal_fail "no PDF view over the settings in $LANGUAGE"; }
  sleep 1
  xdotool mousemove 1919 1079
  terminal_shot "${LANGUAGE}_pdf_over_settings"
  close_pdf escape
  terminal_has CSettingsPage || terminal_fail "the settings dialog went with the PDF view in $LANGUAGE"
  xdotool key Escape
  terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CSettingsPage > /dev/null 2>&1" ||
    { terminal_shot "${LANGUAGE}_settings_left"; terminal_fail "the settings dialog did not take its Escape after the PDF view in $LANGUAGE"; }

  open_pdf
  close_pdf escape
  # The ticker answers a click on its text, at its left.
  local x y w h
  read -r x y w h _ < <(tree wait 20 --class CScrollLabel --text "$(words notice)" --contains) || terminal_fail "no notice on the status bar"
  xdotool mousemove $((x + 20)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  opened_at_once CNoticesInfoDialg
}

# 版本更新: the offered version's notes in the language.
check_notes() {
  menu 版本更新
  terminal_wait 30 terminal_has CUpgradePage || terminal_fail "版本更新 showed no dialog in $LANGUAGE"
  notes() { tree find --class QPlainTextEdit --object upgrade_release_notes | head -n 1 | cut -d' ' -f7-; }
  terminal_wait 10 bash -c "[ \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --class QPlainTextEdit --object upgrade_release_notes | head -n 1 | cut -d' ' -f7-)\" = '$(words notes)' ]" ||
    { terminal_shot "${LANGUAGE}_notes"; terminal_fail "the update dialog's notes read [$(notes)], not $(words notes) in $LANGUAGE"; }
  echo "$LANGUAGE update notes: $(notes)"
  terminal_click --class CPushButton --object upgrade_cancel
  terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CUpgradePage > /dev/null 2>&1" ||
    terminal_fail "Escape left the update dialog open in $LANGUAGE"
}

walk() {
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"EURUSD\",\"last\":$FX_HELD,\"spread\":3}"
  check_forex
  check_recent
  check_chart
  check_notes
  check_after_pdf
}

terminal_start
terminal_login
terminal_choose_language 繁體中文
LANGUAGE=zh_HK
PDF_ASKED=
walk
terminal_stop "$(say 确定)" || terminal_fail "the traditional session did not end with 0"

terminal_save_english "$DATA"
LANGUAGE=en_US
PDF_ASKED=1
terminal_launch
terminal_wait 30 terminal_has CLoginDialog || terminal_fail "no login dialog"
sleep 1
terminal_login_in en_US
# The news page, shown in the last session, loads again at the start and its PDF view comes up
# over the main window: closed with Escape, the first click on 系统设置 opens it.
terminal_wait 60 terminal_has CPdfWidget || { terminal_shot en_US_start; terminal_fail "no PDF view at the English start"; }
sleep 1
close_pdf escape
menu 系统设置
opened_at_once CSettingsPage
walk
terminal_stop "$(say 确定)" || terminal_fail "the English session did not end with 0"
echo "繁體中文 and English: forex bid and ask under their own headers, 最近浏览 reads EURUSD's own figures, the chart and the update notes keep the language, every dialog opens at the first click after a PDF view"
