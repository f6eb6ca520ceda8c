#!/usr/bin/env bash
# The stock page in the real terminal: a double-click on 00700 in 港股 -> 全部港股 shows the page with
# the Hong Kong stock grid, the order book with the stand-in's book, ticks arriving, its tape the
# world's trades each once, on 行情's page too and there again after 40 s in 交易 and paged back
# over that time (check_world_tape.js), and the analysis view, whose address the web stand-in
# records (each parameter one value); the 资讯 tab
# lists the middle office's news page of 00700, and a later query answered 500 or with a broken
# body keeps the rows and says "资讯加载失败,请稍后重试" until a good one, and a new instrument's list
# says 加载中… while the middle office takes its time; with NASDAQ AAPL shown (美股 -> 纳斯达克), a
# pre-market TradeStatusData of DIA pushed through the quote stand-in makes it subscribe AAPL's
# session 1 within 2 s. The analysis area shows the web stand-in's diagnosis page of 00700.
# Its clock: pinned at a Wednesday 10:30 in Beijing, Hong Kong's morning session: 00700 trades, its
# ticks arrive (after the close they rest).
#   terminal_report_stock.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
TERMINAL_CLOCK="Wed 10:30"
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
fut() { /usr/bin/python3 "$HERE/check_report_futures.py" "$@"; }
label() { tree find --object "$1" | head -1 | cut -d' ' -f7-; }
header_is() { [ "$(tree find --object quote_detail_code | head -1 | cut -d' ' -f7-)" = "$1" ]; }

open_row() {
  local page=$1 code=$2 x y
  terminal_wait 30 fut rowxy "$page" "$code" > /dev/null || { terminal_shot "rows_$page"; terminal_fail "$code is not on $page"; }
  read -r x y < <(fut rowxy "$page" "$code")
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
  terminal_wait 30 header_is "$code" || { terminal_shot "open_$code"; terminal_fail "the header shows [$(label quote_detail_code)] after the double-click on $code"; }
}

back_to_quotes() {
  terminal_click --class QAbstractButton --text "行情"
  tree wait 30 --class CQuoteWidget > /dev/null || terminal_fail "no quote dock after 行情"
}

terminal_start
terminal_login
back_to_quotes
click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2003
open_row quote_page_2003 00700
tree wait 20 --class CStockQuotePageWidget > /dev/null || terminal_fail "00700 is not on the stock page"
for part in quote_detail_info_base position_widget tick_by_tick stock_analysis stock_diagnosis_view; do
  [ -n "$(tree find --object "$part")" ] || { terminal_shot stock_parts; terminal_fail "no $part on the stock page"; }
done
book_rows() { fut book | awk '$3 != "--" && $3 != ""' | wc -l; }
terminal_wait 30 bash -c "[ \$(/usr/bin/python3 '$HERE/check_report_futures.py' book | awk '\$3 != \"--\" && \$3 != \"\"' | wc -l) -ge 10 ]" ||
  { fut book; terminal_shot stock_book; terminal_fail "the book shows no pushed levels"; }
fut book | sed -n 1,4p | sed "s/^/book: /"
# Over a bid level the brokers of the bid side open beside the book.
read -r bx by bw bh _ < <(tree find --object position_hor_bid | head -1) || terminal_fail "no bid column"
xdotool mousemove $((bx + bw / 2)) $((by + 30))
tree wait 20 --text "买盘经纪" > /dev/null || { terminal_shot stock_brokers; terminal_fail "no 买盘经纪 popup over a bid level"; }
terminal_shot report_stock_brokers
xdotool mousemove 1919 1079
# A hover popup goes when the pointer leaves the book.
terminal_wait 5 bash -c "[ -z \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --object broker_popup)\" ]" ||
  { terminal_shot stock_brokers_left; terminal_fail "the 买盘经纪 popup stayed after the pointer left the book"; }
terminal_wait 30 bash -c "[ \"\$(/usr/bin/python3 '$HERE/check_report_futures.py' ticks)\" -ge 40 ]" ||
  terminal_fail "the tick view lists $(fut ticks) ticks"
first=$(fut ticks)
terminal_wait 30 bash -c "[ \"\$(/usr/bin/python3 '$HERE/check_report_futures.py' ticks)\" -gt $first ]" ||
  terminal_fail "the tick count stays at $first"
echo "ticks: $first, then $(fut ticks)"
# The tape is the world's trades of 00700, each once, in order, from its oldest row to its newest:
# on the page the double-click showed, on 行情's page shown after it, and on 行情's page again after
# 40 s in 交易, where its ticks were dropped and released; paged back there, it reaches past the
# time in 交易 with none of that time's trades lost.
tape_is() { tree dump | node "$HERE/check_world_tape.js" 00700 "$@"; }
check_tape() {
  local where=$1
  shift
  { terminal_wait 20 tape_is "$@" > /dev/null && sleep 2 && tape_is "$@" > "$WORK/tape.txt"; } ||
    { tape_is "$@" || true; terminal_shot stock_tape; terminal_fail "00700's tape $where is not the world's trades"; }
  sed "s/^/$where: /" "$WORK/tape.txt"
}
check_tape "on the page shown"
terminal_click --class QAbstractButton --text "行情"
terminal_wait 20 header_is 00700 || { terminal_shot stock_tape_quotes; terminal_fail "行情's page shows [$(label quote_detail_code)], not 00700"; }
check_tape "on 行情's page"
away=$(TZ=Asia/Hong_Kong date +%T)
terminal_click --class QAbstractButton --text "交易"
sleep 40
terminal_click --class QAbstractButton --text "行情"
terminal_wait 20 header_is 00700 || { terminal_shot stock_tape_back; terminal_fail "行情's page shows [$(label quote_detail_code)] back from 交易"; }
check_tape "back from 交易"
terminal_shot report_stock_tape
# The strip's scroll bar dragged to its end asks for the page before the oldest held.
read -r ax ay aw ah _ < <(tree find --object tick_column_area | head -1) || terminal_fail "no tick strip"
for _ in 1 2 3 4 5 6; do
  tape_is "$away" > /dev/null && break
  xdotool mousemove $((ax + 12)) $((ay + ah - 4)) mousedown 1 sleep 0.2 mousemove $((ax + aw / 2)) $((ay + ah - 4)) \
    sleep 0.2 mousemove $((ax + aw - 2)) $((ay + ah - 4)) sleep 0.2 mouseup 1 sleep 0.2 \
    mousedown 1 sleep 0.2 mousemove $((ax + 12)) $((ay + ah - 4)) sleep 0.2 mouseup 1
  sleep 1
done
check_tape "paged back past $away" "$away"
terminal_shot report_stock_tape_paged
terminal_click --class QAbstractButton --text "交易"
diagnosis() { grep '^files diagnosis ' "$WORK/reports.txt" | sed 's/^files diagnosis //' | tail -1; }
terminal_wait 30 bash -c "grep -q '^files diagnosis .*\"symbol_id\":\"00700\"' '$WORK/reports.txt'" ||
  { terminal_shot stock_diagnosis; terminal_fail "the web stand-in saw no diagnosis page of 00700"; }
echo "diagnosis asked: $(diagnosis)"
diagnosis | /usr/bin/python3 -c '
import json, sys
d = json.load(sys.stdin)
p = d["params"]
want = {"symbol_id": "00700", "theme": "dark", "lang": "zh-hans", "preferences": "redRiseGreenFall"}
bad = {k: p.get(k) for k in want if p.get(k) != want[k]}
sys.exit(1 if bad or set(p) != {"symbol_zh-hans", "symbol_zh-hant", "symbol_id", "theme", "lang", "preferences"} or not d["path"].endswith("stocklist") else 0)' ||
  terminal_fail "the diagnosis parameters are not the page's: $(diagnosis)"
grep -rhs ' dialognosis url:' "$TERMINAL_LOG_DIR" | grep -q 'symbol_id=00700' ||
  terminal_fail "the terminal's log has no diagnosis address of 00700"
# The analysis area shows the stand-in's page, headed with the fixture's 00700, and no note.
name=$(/usr/bin/python3 -c 'import json, sys
print(next(i["names"][0] for i in json.load(open(sys.argv[1]))["instruments"] if i["code"] == "00700"))' \
  "$HERE/../peers/fixtures/broker.json")
terminal_wait 30 grep -q "^files report diagnosis shown 00700 $name\$" "$WORK/reports.txt" ||
  { terminal_shot stock_diagnosis_page; terminal_fail "the diagnosis page did not show 00700 $name"; }
[ -n "$(tree find --object stock_diagnosis_view)" ] || terminal_fail "the diagnosis view is hidden"
[ -z "$(tree find --object stock_diagnosis_note)" ] || terminal_fail "the analysis area shows its note beside the page"
echo "diagnosis page shown: 00700 $name"
terminal_shot report_stock_page

# 资讯: the middle office's news page of 00700.
# The tab page paints its own tab: the tree gives where it lies.
news_tab() {
  tree dump | /usr/bin/python3 -c '
import json, os, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.find(json.load(sys.stdin), cls="CBaseTabPage", text="资讯", within="CStockQuotePageWidget"):
    if n.get("tab"):
        x, y, w, h = n["tab"]
        print(x + w // 2, y + h // 2, "current" if n.get("current") else "other")
        break' "$HERE"
}
read -r nx ny _ < <(news_tab) || terminal_fail "no 资讯 tab on the stock page"
xdotool mousemove "$nx" "$ny"
sleep 0.2
xdotool click 1
news_current() { [ "$(news_tab | cut -d' ' -f3)" = current ]; }
terminal_wait 10 news_current || { terminal_shot stock_news_tab; terminal_fail "资讯 is not the current tab after its click"; }
terminal_wait 30 bash -c "[ \$(/usr/bin/python3 '$HERE/widget_tree.py' find --class CNewsInfoItem | wc -l) -ge 1 ]" ||
  { terminal_shot stock_news; terminal_fail "the 资讯 tab lists no news"; }
echo "news rows: $(tree find --class CNewsInfoItem | wc -l)"
[ -n "$(tree find --text "腾讯业绩" --contains)" ] || terminal_fail "the news page of news.json is not listed"
terminal_shot report_stock_news
# A news query answered 500 or with a broken body keeps 00700's rows and says so over them; the
# next good answer takes the word away. Each answer comes with 00700 shown again after 00005.
mo_port=$(sed -n 's|.*<item name="account">http://127.0.0.1:\([0-9]*\).*|\1|p' "$WORK/app/config/sys_config.xml" | head -n 1)
news_answer() {
  curl -s -X POST "http://127.0.0.1:$mo_port/__control/script" \
    -d "{\"method\": \"GET\", \"path\": \"/info/news/optional/stock\", \"replies\": [$1]}" > /dev/null
}
news_fixture=$(/usr/bin/python3 -c 'import json, sys; print(json.dumps(json.dumps(json.load(open(sys.argv[1])))))' \
  "$HERE/../peers/fixtures/middle_office/news.json")
news_failed() { tree find --object quote_news_failure --text "资讯加载失败,请稍后重试" > /dev/null 2>&1; }
answers=('{"status": 500, "body": "busy"}' '{"body": "{\"code\": 200, \"data\": {"}' "{\"body\": $news_fixture}")
for i in 0 1 2; do
  news_answer "${answers[$i]}"
  back_to_quotes
  open_row quote_page_2003 00005
  back_to_quotes
  open_row quote_page_2003 00700
  terminal_wait 10 news_current || { read -r nx ny _ < <(news_tab); xdotool mousemove "$nx" "$ny" click 1; }
  if [ $i -lt 2 ]; then
    terminal_wait 20 news_failed || { terminal_shot stock_news_failed; terminal_fail "the failed news query ($i) was not told"; }
  else
    sleep 3
    ! news_failed || { terminal_shot stock_news_again; terminal_fail "the good news answer left the failure said"; }
  fi
  [ -n "$(tree find --text "腾讯业绩" --contains)" ] || { terminal_shot stock_news_rows; terminal_fail "00700's news rows went after answer $i"; }
  terminal_shot "report_stock_news_answer_$i"
done
echo "a failed news query kept the rows and said so; the next good answer took the word away"
# A new instrument while the middle office takes 6 s to answer: its 资讯 says 加载中… over the empty
# list until the page comes, then shows its rows without the word.
news_answer "{\"delay\": 6000, \"body\": $news_fixture}"
news_waiting() { tree find --object quote_news_waiting --text "加载中…" > /dev/null 2>&1; }
back_to_quotes
open_row quote_page_2003 00388
terminal_wait 10 news_current || { read -r nx ny _ < <(news_tab); xdotool mousemove "$nx" "$ny" click 1; }
terminal_wait 3 news_waiting || { terminal_shot stock_news_waiting; terminal_fail "00388's 资讯 waiting for the middle office says nothing"; }
[ -z "$(tree find --class CNewsInfoItem 2> /dev/null)" ] || terminal_fail "00388's 资讯 shows rows before its page came"
terminal_shot report_stock_news_waiting
terminal_wait 20 bash -c "[ -n \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --text 腾讯业绩 --contains 2> /dev/null)\" ]" ||
  { terminal_shot stock_news_late; terminal_fail "00388's news page did not come after the middle office's late answer"; }
! news_waiting || { terminal_shot stock_news_late; terminal_fail "the list still says 加载中… over its rows"; }
echo "00388's 资讯 said 加载中… until the middle office answered, then listed its rows"
terminal_shot report_stock_news_late

# 美股 -> 纳斯达克 -> AAPL, then DIA's status pushed: intraday first (whatever the clock gave), then
# the pre-market; the page asks for AAPL's session 1 within 2 s of the push.
back_to_quotes
click_tab quote_market_row quote_tab_3000
click_tab quote_category_row_3000 quote_tab_3005
open_row quote_page_3005 AAPL
tree wait 20 --class CStockQuotePageWidget > /dev/null || terminal_fail "AAPL is not on the stock page"
status_push() {
  terminal_send quote-sub "{\"cmd\":\"push\",\"type\":72,\"body\":{\"exchange\":35,\"productCode\":\"DIA\",\"status\":$1}}"
}
# The stand-in's session requests of AAPL after line N of the reports: "TYPE CHILD SESSION" lines.
aapl_sessions() {
  tail -n +$(($1 + 1)) "$WORK/reports.txt" | /usr/bin/python3 -c '
import json, sys
for line in sys.stdin:
    if not line.startswith("quote-sub {"):
        continue
    report = json.loads(line[len("quote-sub "):])
    if report.get("typeName") not in ("SUBSCRIBE_REQ", "UNSUBSCRIBE_REQ"):
        continue
    body = report.get("body", {})
    if any(b.get("code") == "AAPL" for b in body.get("baseInfo", [])):
        print(report["typeName"], body.get("childType", "-"), body.get("sessionType", "INTRADAY"))'
}
status_push 20
sleep 2
mark=$(wc -l < "$WORK/reports.txt")
pushed=$(date +%s%N)
status_push 30
asked_pre() { aapl_sessions "$mark" | grep -q '^SUBSCRIBE_REQ SUB_ORDER_BOOK PRE_MARKET$'; }
terminal_wait 10 asked_pre || { aapl_sessions "$mark"; terminal_shot stock_us_session; terminal_fail "no session-1 subscription of AAPL after the pre-market status"; }
took=$((($(date +%s%N) - pushed) / 1000000))
[ "$took" -le 2000 ] || terminal_fail "AAPL's session-1 subscription came $took ms after the status push, not within 2 s"
echo "after the pre-market status (seen within $took ms):"
aapl_sessions "$mark" | sed 's/^/  quote stand-in: /'
terminal_shot report_stock_us

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the stock page showed 00700's grid, book, ticks, analysis page and news, and AAPL took the pre-market session"
