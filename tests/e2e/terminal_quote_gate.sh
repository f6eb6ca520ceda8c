#!/usr/bin/env bash
# The quote dock's agreement gate in the real terminal. The middle office is scripted before the
# login to answer both agreements as needed:
# 1. 美股 shows the US questionnaire; four "否", the confirmations and 确定 send the answers to
#    the middle office, whose next status no longer needs it: 美股 again shows nothing;
# 2. 环球期货 fetches the agreement page from the file stand-in and shows it for signing; a name,
#    an address and 确定 send them to the middle office;
# 3. a click on the strip's text shows the disclaimer of the config folder.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_quote_gate.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"

# click_at LINE [left]: a click in the middle of a widget_tree.py find line (left: on its left
# end, a check box's mark, since a box wider than its text takes no click beyond the text).
click_at() {
  local x y w h at
  read -r x y w h _ <<< "$1"
  at=$((x + w / 2))
  [ "${2:-}" = left ] && at=$((x + 7))
  xdotool mousemove "$at" $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.3
}

terminal_start
config="$WORK/app/config/sys_config.xml"
MIDDLE=$(sed -n 's|.*<item name="account">http://127.0.0.1:\([0-9]*\).*|\1|p' "$config" | head -n 1)
[ -n "$MIDDLE" ] || terminal_fail "no middle-office port in $config"
requests() { curl -s "http://127.0.0.1:$MIDDLE/__control/requests"; }
# The login's status needs both; after the questionnaire only the futures one; after that none.
status() {
  printf '{"body":{"code":200,"msg":"ok","data":{"needAgreeAble":%s,"items":[%s,%s]}}}' "$1" \
    "{\"clauseVersion\":\"1\",\"needAgreeAble\":$2,\"type\":\"US_LOGIN_AGREEMENT\"}" \
    "{\"clauseVersion\":\"1\",\"needAgreeAble\":$3,\"type\":\"FUTURE_SUBSCRIBE_AGREEMENT\"}"
}
curl -s -X POST "http://127.0.0.1:$MIDDLE/__control/script" -H 'Content-Type: application/json' \
  -d "{\"method\":\"POST\",\"path\":\"/account/agreement/batch/status\",\"replies\":[$(status true true true),$(status true false true),$(status false false false)]}" \
  > /dev/null || terminal_fail "the middle office took no script"
# posted PATH: the JSON bodies the middle office got on PATH, one a line.
posted() {
  requests | /usr/bin/python3 -c '
import json, sys
for r in json.load(sys.stdin):
    if r["method"] == "POST" and r["path"] == sys.argv[1]:
        print(r["body"])' "$1"
}
status_asked() { posted /account/agreement/batch/status | wc -l; }

terminal_login
terminal_wait 30 bash -c "[ \$(curl -s 'http://127.0.0.1:$MIDDLE/__control/requests' | grep -o '/account/agreement/batch/status' | wc -l) -ge 1 ]" ||
  terminal_fail "the login asked no agreement status"
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
sleep 1

# ---- 1. the US questionnaire ----
click_tab quote_market_row quote_tab_3000
tree wait 20 --class CStockUsIdentifyDlg > /dev/null || { terminal_shot no_questionnaire; terminal_fail "美股 showed no questionnaire"; }
sleep 1
terminal_shot quote_gate_us
# checked CLASS TEXT N: the N-th (from 1) visible widget of the class with that text is checked.
checked() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
found = widget_tree.find(json.load(sys.stdin), cls=sys.argv[2], text=sys.argv[3], contains=True)
n = int(sys.argv[4])
sys.exit(0 if len(found) >= n and found[n - 1].get("checked") else 1)' "$HERE" "$@"
}
# tick CLASS TEXT N: clicks the N-th such widget on its left end until it is checked.
tick() {
  local line _
  for _ in 1 2 3; do
    line=$(tree wait 10 --class "$1" --text "$2" --contains | sed -n "${3}p")
    [ -n "$line" ] || terminal_fail "no $1 $2 ($3)"
    click_at "$line" left
    terminal_wait 3 checked "$@" && return 0
  done
  terminal_shot "unticked"
  terminal_fail "$1 $2 ($3) stays unchecked"
}
[ "$(tree find --class QAbstractButton --text "否" | wc -l)" -eq 4 ] || terminal_fail "the questionnaire has not four 否"
for n in 1 2 3 4; do tick QAbstractButton "否" $n; done
for text in "本人明白" "本人确认是美股行情非专业用户" "本人确认本人之资料与开户时所提交的资料相同" "本人已阅读并完全理解"; do
  tick QCheckBox "$text" 1
done
before=$(status_asked)
terminal_shot quote_gate_us_answered
terminal_click --class QAbstractButton --text "确定"
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CStockUsIdentifyDlg > /dev/null 2>&1" ||
  { terminal_shot questionnaire_open; terminal_fail "the questionnaire stayed open after 确定"; }
terminal_wait 20 bash -c "[ -n \"\$(curl -s 'http://127.0.0.1:$MIDDLE/__control/requests' | grep -o '/account/norva/futures/identification')\" ]" ||
  terminal_fail "the answers did not reach the middle office"
answers=$(posted /account/norva/futures/identification | tail -n 1)
echo "the middle office got the questionnaire: $answers"
/usr/bin/python3 - "$answers" << 'PY' || terminal_fail "the answers are not the ones given"
import json, sys
a = json.loads(sys.argv[1])
want = {"isBusiness": False, "isPartner": False, "isNeedRegister": False, "isNonPersonalUse": False,
        "isYes": True, "isSureNonProfessionalUser": True, "isSame": True, "platform": "PC"}
wrong = {k: a.get(k) for k, v in want.items() if a.get(k) != v}
sys.exit(f"wrong answers {wrong}" if wrong else 0)
PY
terminal_wait 20 bash -c "[ \$(curl -s 'http://127.0.0.1:$MIDDLE/__control/requests' | grep -o '/account/agreement/batch/status' | wc -l) -gt $before ]" ||
  terminal_fail "no new agreement status after the answers"
sleep 1
# The status says done: the market opens without the questionnaire.
click_tab quote_market_row quote_tab_2000
click_tab quote_market_row quote_tab_3000
sleep 3
! terminal_has CStockUsIdentifyDlg || { terminal_shot questionnaire_again; terminal_fail "美股 asked again after the answers"; }

# ---- 2. the futures agreement ----
click_tab quote_market_row quote_tab_5000
tree wait 30 --class CAgreementHtmlDlg > /dev/null || { terminal_shot no_agreement; terminal_fail "环球期货 showed no agreement"; }
grep -q "files get /future_data_subscribe" "$WORK/reports.txt" || terminal_fail "the file stand-in served no agreement page"
sleep 2
terminal_shot quote_gate_futures
# The dialog's own two fields (the tool bar's search box is a line edit too).
edits=$(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for node in widget_tree.walk(json.load(sys.stdin)):
    if node.get("visible") and any(widget_tree.short(c) == "QLineEdit" for c in node.get("classes", [])) and \
            any(widget_tree.short(p.get("class", "")) == "CAgreementHtmlDlg" for p in node["parents"]):
        print(*node["rect"])' "$HERE")
[ "$(echo "$edits" | wc -l)" -eq 2 ] || terminal_fail "the agreement has not two fields: $edits"
name_line=$(echo "$edits" | head -n 1)
address_line=$(echo "$edits" | tail -n 1)
click_at "$name_line"
xdotool type --delay 60 "Chan Tai Man"
click_at "$address_line"
xdotool type --delay 60 "Queen's Road 1"
sleep 0.5
terminal_shot quote_gate_futures_filled
terminal_click --class QAbstractButton --text "确定"
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CAgreementHtmlDlg > /dev/null 2>&1" ||
  { terminal_shot agreement_open; terminal_fail "the agreement stayed open after 确定"; }
terminal_wait 20 bash -c "[ -n \"\$(curl -s 'http://127.0.0.1:$MIDDLE/__control/requests' | grep -o '/account/norva/futures/agreement')\" ]" ||
  terminal_fail "the signature did not reach the middle office"
signed=$(posted /account/norva/futures/agreement | tail -n 1)
echo "the middle office got the signature: $signed"
/usr/bin/python3 - "$signed" << 'PY' || terminal_fail "the signature is not the one typed"
import json, sys
a = json.loads(sys.argv[1])
sys.exit(0 if a.get("userName") == "Chan Tai Man" and a.get("address") == "Queen's Road 1" else f"signed {a}")
PY
# Still on 环球期货 with its lists.
[ "$(dock current quote_market_row)" = quote_tab_5000 ] || terminal_fail "the market changed after the signature"

# ---- 3. the strip's disclaimer ----
terminal_click --object quote_disclaimer_text
tree wait 20 --class CQuoteDisclaimerDlg > /dev/null || { terminal_shot no_disclaimer; terminal_fail "the strip opened no disclaimer"; }
first=$(sed -n 3p "$WORK/app/config/quote_disclaimer_cn.txt" | cut -c1-12)
tree find --class CSimpleTextWidget --text "$first" --contains > /dev/null || terminal_fail "the disclaimer does not show its file"
sleep 0.5
terminal_shot quote_gate_disclaimer
terminal_click --class QAbstractButton --text "确定"
terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CQuoteDisclaimerDlg > /dev/null 2>&1" ||
  terminal_fail "the disclaimer stayed open after 确定"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the questionnaire and the futures agreement were shown, answered and reached the middle office"
