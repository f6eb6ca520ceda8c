#!/usr/bin/env bash
# The watch-list outline in the real terminal. The middle office's watch-list holds SEHK 00700,
# NASDAQ AAPL, FX EURUSD, HKFE HSImain and SEHK 09999, which the instrument list lacks:
# 1. 行情 -> 盈亏分析 (the "customerCode" panel beside 行情列表): 自选 lists the watch-list and its
#    prices change as the quote stand-in ticks;
# 2. the first tab's arrow opens the market popup; 港股 shows the Hong Kong list (00700 alone);
# 3. a double-click on 00700 in 行情列表 -> 港股 -> 全部港股 puts it on top of 最近浏览 -> 全部 and
#    setting.ini's [RecentlyView] then holds SEHK_00700; EURUSD chosen next in the search box then
#    stands on top of it (and is stored), and so does the index HSI after it, whose row's click then
#    opens its page again, as EURUSD's row's opens EURUSD's;
# 4. the clean button, then 一键清理失效自选, asks about SEHK_09999 alone; 确定 leaves exactly one
#    removal at the middle office, naming 09999's number.
# Its clock: pinned at a Wednesday 10:30 in Beijing, Hong Kong's morning session: its prices move.
#   terminal_outline.sh <bin folder>
set -euo pipefail
export TZ=UTC
HERE=$(cd "$(dirname "$0")" && pwd)
TERMINAL_CLOCK="Wed 10:30"
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
outline() { /usr/bin/python3 "$HERE/check_outline.py" "$@"; }
grids() { /usr/bin/python3 "$HERE/check_report_grids.py" "$@"; }

# The INDEX-th tab of the dock tab set of the outline: 0 行情列表, 1 盈亏分析.
dock_tab() {
  local x y
  read -r x y < <(outline docktab "$1") || { terminal_shot dock_tabs; terminal_fail "no dock tab $1"; }
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool click 1
  sleep 0.5
}
# The first tab of a market tab bar is clicked along its width until the popup shows.
open_popup() {
  local bar=$1 popup=$2 x y w h step
  read -r x y w h _ < <(tree wait 20 --object "$bar") || terminal_fail "no tab bar $bar"
  for step in $(seq 4 3 $((w / 2))); do
    xdotool mousemove $((x + step)) $((y + h / 2))
    sleep 0.1
    xdotool click 1
    sleep 0.3
    tree find --object "$popup" > /dev/null 2>&1 && return 0
  done
  terminal_shot "popup_$popup"
  terminal_fail "no $popup after clicks along the first tab of $bar"
}

terminal_start
config="$WORK/app/config/sys_config.xml"
MIDDLE=$(sed -n 's|.*<item name="account">http://127.0.0.1:\([0-9]*\).*|\1|p' "$config" | head -n 1)
[ -n "$MIDDLE" ] || terminal_fail "no middle-office port in $config"
requests() { curl -s "http://127.0.0.1:$MIDDLE/__control/requests"; }
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
sleep 1

# ---- 1. 盈亏分析 -> 自选 ----
dock_tab 1
terminal_wait 30 outline shown option_list_0 || { terminal_shot outline; terminal_fail "no watch-list outline after 盈亏分析"; }
# The name cells read by the tree: the first line, the display name.
listed() { local rows; rows=$(outline cells option_list_0); for name in 腾讯控股 苹果 恒指主连; do grep -q "$name" <<< "$rows" || return 1; done; }
terminal_wait 30 listed || { terminal_shot outline_all; outline cells option_list_0; terminal_fail "自选 -> 全部 does not list 腾讯控股, 苹果 and 恒指主连"; }
first=$(outline cells option_list_0)
echo "自选 全部:"; echo "$first" | sed 's/^/  /'
changed() { [ "$(outline cells option_list_0)" != "$first" ]; }
terminal_wait 40 changed || { terminal_shot outline_ticks; terminal_fail "no price of 自选 changed"; }
outline cells option_list_0 | sed 's/^/  later: /'
terminal_shot outline_option

# ---- 2. the market popup: 港股 ----
open_popup option_market_tabs option_market_popup
terminal_shot outline_popup
terminal_click --text "港股" --within option_market_popup
terminal_wait 20 outline shown option_list_1 || { terminal_shot outline_hk; terminal_fail "港股 did not show the Hong Kong list"; }
hk_only() { local rows; rows=$(outline cells option_list_1); grep -q 腾讯控股 <<< "$rows" && ! grep -q -e 苹果 -e 恒指主连 <<< "$rows"; }
terminal_wait 20 hk_only || { terminal_shot outline_hk; outline cells option_list_1; terminal_fail "港股 does not list 00700 alone"; }
echo "自选 港股: $(outline cells option_list_1 | tr '\n' ' ')"
terminal_shot outline_hk

# ---- 3. 00700 from 全部港股 to the top of 最近浏览 ----
dock_tab 0
click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2003
terminal_wait 30 grids rowxy quote_page_2003 00700 > /dev/null || { terminal_shot hk_list; terminal_fail "00700 is not on 全部港股"; }
read -r x y < <(grids rowxy quote_page_2003 00700)
xdotool mousemove "$x" "$y"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
sleep 1
# The double-click turns the group to its trading view; 行情 brings the quote view back.
terminal_click --class QAbstractButton --text "行情"
terminal_wait 30 terminal_has CQuoteWidget || terminal_fail "no quote view after 行情"
sleep 0.5
dock_tab 1
click_tab outline_tabs outline_tab_recently
terminal_wait 20 outline shown recently_list_0 || { terminal_shot recently; terminal_fail "no 最近浏览 -> 全部 list"; }
top_is() { outline cells recently_list_0 | head -n 1 | grep -q 腾讯控股; }
terminal_wait 20 top_is || { terminal_shot recently_top; outline cells recently_list_0; terminal_fail "00700 is not on top of 最近浏览 -> 全部"; }
echo "最近浏览 全部:"; outline cells recently_list_0 | sed 's/^/  /'
terminal_shot outline_recently
settings=$(find "$HOME/.local/share/Norva Holdings Group/NorvaPylon" -name setting.ini | head -n 1)
[ -n "$settings" ] || terminal_fail "no setting.ini"
recent() {
  /usr/bin/python3 -c 'import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding="utf-8")
s = c["RecentlyView"] if c.has_section("RecentlyView") else {}
print(" ".join(k + "=" + s[k] for k in sorted(s, key=lambda k: int(k[4:]))))' "$settings"
}
stored() { grep -q "=SEHK_00700" <<< "$(recent)"; }
terminal_wait 20 stored || terminal_fail "[RecentlyView] holds [$(recent)], no SEHK_00700"
echo "[RecentlyView]: $(recent)"

# ---- 3b. EURUSD, chosen in the tool bar's search box, then on top of 最近浏览 -> 全部 ----
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 EURUSD
sleep 1.2
xdotool key Return
sleep 1.5
terminal_click --class QAbstractButton --text "行情"
terminal_wait 30 terminal_has CQuoteWidget || terminal_fail "no quote view after 行情"
sleep 0.5
dock_tab 1
click_tab outline_tabs outline_tab_recently
fx_top() { outline cells recently_list_0 | head -n 1 | grep -q 欧元美元; }
terminal_wait 20 fx_top || { terminal_shot recently_fx; outline cells recently_list_0; terminal_fail "EURUSD is not on top of 最近浏览 -> 全部"; }
echo "最近浏览 全部 after EURUSD:"; outline cells recently_list_0 | sed 's/^/  /'
terminal_shot outline_recently_fx
fx_stored() { grep -q "=FX_EURUSD" <<< "$(recent)"; }
terminal_wait 20 fx_stored || terminal_fail "[RecentlyView] holds [$(recent)], no FX_EURUSD"

# ---- 3c. the index HSI, chosen in the tool bar, then reached again from 最近浏览 ----
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 HSI
sleep 1.2
xdotool key Return
sleep 1.5
terminal_click --class QAbstractButton --text "行情"
terminal_wait 30 terminal_has CQuoteWidget || terminal_fail "no quote view after 行情"
sleep 0.5
dock_tab 1
click_tab outline_tabs outline_tab_recently
hsi_top() { outline cells recently_list_0 | head -n 1 | grep -q 恒生指数; }
terminal_wait 20 hsi_top || { terminal_shot recently_hsi; outline cells recently_list_0; terminal_fail "HSI is not on top of 最近浏览 -> 全部"; }
echo "最近浏览 全部 after HSI:"; outline cells recently_list_0 | sed 's/^/  /'
hsi_stored() { grep -q "=SEHK_HSI" <<< "$(recent)"; }
terminal_wait 20 hsi_stored || terminal_fail "[RecentlyView] holds [$(recent)], no SEHK_HSI"
# A click on a row of 最近浏览 opens its instrument (and files it on top again): EURUSD, then the
# index again.
header() { tree find --object quote_detail_code | head -1 | cut -d' ' -f7-; }
open_recent() {
  local x y
  read -r x y < <(outline rowxy recently_list_0 "$1") || { terminal_shot "recent_$2"; terminal_fail "no row of $1 in 最近浏览"; }
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool click 1
  terminal_wait 15 bash -c "[ \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --object quote_detail_code | head -1 | cut -d' ' -f7-)\" = '$2' ]" ||
    { terminal_shot "recent_$2"; terminal_fail "the header shows [$(header)] after a click on $1 in 最近浏览"; }
}
open_recent 欧元美元 EURUSD
terminal_click --class QAbstractButton --text "行情"
terminal_wait 30 terminal_has CQuoteWidget || terminal_fail "no quote view after 行情"
sleep 0.5
dock_tab 1
click_tab outline_tabs outline_tab_recently
terminal_wait 20 outline shown recently_list_0 || terminal_fail "no 最近浏览 -> 全部 list"
open_recent 恒生指数 HSI
echo "最近浏览 reached HSI: the header shows $(header)"
terminal_shot outline_recently_hsi

# ---- 4. the clean-up of 09999 ----
click_tab outline_tabs outline_tab_option
before=$(requests | /usr/bin/python3 -c 'import json, sys
print(sum(1 for r in json.load(sys.stdin) if r["path"] == "/account/norva/optional/remove"))')
terminal_click --object option_clean_button
tree wait 10 --object option_clean_popup > /dev/null || { terminal_shot clean; terminal_fail "no clean popup"; }
terminal_click --text "一键清理失效自选"
tree wait 20 --class CMessageBox > /dev/null || { terminal_shot clean_box; terminal_fail "no question box after 一键清理失效自选"; }
terminal_shot outline_clean_box
texts=$(tree dump | /usr/bin/python3 -c 'import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for node in widget_tree.walk(json.load(sys.stdin)):
    if any(widget_tree.short(p.get("class", "")) == "CMessageBox" for p in node["parents"]) and node.get("text"):
        print(node["text"])' "$HERE")
echo "the box: $(tr '\n' ' ' <<< "$texts")"
grep -q "SEHK_09999" <<< "$texts" || terminal_fail "the box does not list SEHK_09999"
! grep -q -e "SEHK_00700" -e "NASDAQ_AAPL" -e "HKFE_HSImain" <<< "$texts" || terminal_fail "the box lists a live entry"
terminal_click --class QAbstractButton --text "确定"
removals() {
  requests | /usr/bin/python3 -c 'import json, sys
asked = [r for r in json.load(sys.stdin) if r["path"] == "/account/norva/optional/remove"]
for r in asked:
    print(r["target"])'
}
terminal_wait 20 bash -c "[ \$(curl -s http://127.0.0.1:$MIDDLE/__control/requests | grep -o optional/remove | wc -l) -gt $before ]" ||
  terminal_fail "no removal at the middle office after 确定"
sleep 2
echo "removals at the middle office: $(removals | tr '\n' ' ')"
[ "$(removals | wc -l)" -eq $((before + 1)) ] || terminal_fail "not exactly one removal"
removals | tail -n 1 | grep -q "no=5" || terminal_fail "the removal does not name 09999's number 5"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the outline listed, switched market, filed 00700 as recently viewed and cleaned the stale entry"
