#!/usr/bin/env bash
# The watch-list tabs in the real terminal on a fresh profile. The middle office's watch-list holds
# SEHK 00700, NASDAQ AAPL, FX EURUSD and HKFE HSImain:
# 1. 自选 -> 全部 lists them, and the cells of those whose market trades change as the quote
#    stand-in ticks;
#    they stand in the middle office's order, the default code GCmain the login added on top;
#    a future's 昨收 is the settlement its quote gives; what no quote gives is blank there, not 0:
#    HSImain's 均价 and 成交额; the stocks' 总股本 and 流通股 are the fixture's, 00700's 总市值 its
#    own at its price of the moment;
#    a last of 0 pushed for 00700 shows no change, low or amplitude and no price below 0, on the
#    list and on the instrument page beside it; EURUSD's 买一价 is its bid and 卖一价 its ask;
#    AAPL's page in the pre-market session at a session last of 0 shows no change from it;
# 2. 港股 lists only 00700;
# 3. "删除自选" on AAPL, the middle office answering the removal after 3 s: 美股 can be chosen
#    meanwhile, then the remove request is at the middle office and the row is gone; a removal of
#    EURUSD the middle office answers with a 500 is told with that reason and leaves the row;
# 4. the profile's setting.ini holds the nine default codes with "1" but AAPL's "0", and every
#    watch-list page is a CQuoteOption (美股 a CQuoteOptionUs);
# 5. an add from 全部港股 the middle office answers with a 500 is told with that reason;
# 6. 00005 added with +自选 on its page stands on top of 全部 in the middle office's order, and
#    the outline's 自选 -> 全部 (盈亏分析) lists the same less the forex row;
# 7. after a restart both read as before it.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_watchlist.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
watch() { /usr/bin/python3 "$HERE/check_watchlist.py" "$@"; }
outline() { /usr/bin/python3 "$HERE/check_outline.py" "$@"; }
# The texts of the message boxes up, one a line.
box_texts() {
  tree dump | /usr/bin/python3 -c 'import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for node in widget_tree.walk(json.load(sys.stdin)):
    if any(widget_tree.short(p.get("class", "")) == "CMessageBox" for p in node["parents"]) and node.get("text"):
        print(node["text"])' "$HERE"
}
# The middle office answers every request of a method and path with a 500.
fail_with_500() {
  curl -s -X POST "http://127.0.0.1:$MIDDLE/__control/script" -H 'Content-Type: application/json' -d \
    "{\"method\":\"$1\",\"path\":\"$2\",\"replies\":[{\"status\":500,\"reason\":\"Internal Server Error\",\"body\":{\"code\":500,\"msg\":\"Internal error\"}}]}" \
    > /dev/null || terminal_fail "the middle office took no script"
}
# The row's context menu on a page, its entry "up" presses from the bottom (1: the last).
row_menu() {
  local rx ry
  read -r rx ry < <(watch row_at "$1" "$2") || terminal_fail "no $2 row on $1"
  xdotool mousemove "$rx" "$ry"
  sleep 0.2
  xdotool click 1
  sleep 0.3
  xdotool click 3
  tree wait 5 --class QMenu > /dev/null || { terminal_shot "menu_$2"; terminal_fail "no context menu on $2"; }
  sleep 0.3
  xdotool key --repeat "$3" Up
  sleep 0.2
  xdotool key Return
}
# Waits for a box telling want, shows it, closes it.
told() {
  local want=$1 shot=$2
  box_up() { box_texts | grep -qxF "$want"; }
  terminal_wait 15 box_up || { terminal_shot "$shot"; echo "boxes: $(box_texts | tr '\n' ' ')"; terminal_fail "not told \"$want\""; }
  terminal_shot "$shot"
  echo "told: $want"
  terminal_click --class QAbstractButton --text "确定"
  terminal_wait 10 bash -c "! /usr/bin/python3 '$HERE/widget_tree.py' find --class CMessageBox > /dev/null" ||
    terminal_fail "the box of \"$want\" did not close"
}

# The codes the middle office's watch-list holds, in the user's order: each tab's entries along
# their preNo/nextNo links, the all-markets tab's before the forex one's, as the stand-in answers
# them, less the codes the fixture's instruments and the quote stand-in's futures lack.
served_order() {
  local all forex
  all=$(curl -s "http://127.0.0.1:$MIDDLE/account/norva/optional/query?lastUpdTime=&marketTab=ALL") || return 1
  forex=$(curl -s "http://127.0.0.1:$MIDDLE/account/norva/optional/query?lastUpdTime=&marketTab=FOREX") || return 1
  /usr/bin/python3 -c 'import json, re, sys
known = {i["code"] for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"]}
known |= set(re.findall(r"master: .(\w+).,", open(sys.argv[2], encoding="utf-8").read()))
order = []
for reply in sys.argv[3:]:
    datas = json.loads(reply)["data"]["datas"]
    by_no = {d["no"]: d for d in datas}
    entry = next((d for d in datas if d["preNo"] not in by_no), None)
    while entry is not None:
        order.append(entry["code"])
        entry = by_no.get(entry["nextNo"])
print(" ".join(c for c in order if c in known))' "$HERE/../peers/fixtures/broker.json" "$HERE/../peers/fixture_world.js" \
    "$all" "$forex"
}
# 全部 lists the served entries in their order.
in_served_order() {
  [ "$(watch codes quote_page_1001)" = "$(served_order)" ]
}
# The names 全部 lists, top first, less its forex symbols (the fixture's FX instruments), which the
# outline's 全部 leaves out.
dock_names() {
  watch cells quote_page_1001 | /usr/bin/python3 -c 'import json, sys
fx = {i["code"] for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["exchange"] == "FX"}
print(" ".join(c[1] for c in map(json.loads, sys.stdin) if c and c[0] not in fx))' "$HERE/../peers/fixtures/broker.json"
}
# The INDEX-th tab of the dock tab set of the outline: 0 行情列表, 1 盈亏分析 (the outline).
dock_tab() {
  local x y
  read -r x y < <(outline docktab "$1") || { terminal_shot dock_tabs; terminal_fail "no dock tab $1"; }
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool click 1
  sleep 0.5
}
# The names of the outline's 自选 -> 全部, top first (each row's first line).
outline_names() {
  outline cells option_list_0 | /usr/bin/python3 -c 'import json, sys
print(" ".join(json.loads(l)[0].split("\n")[0] for l in sys.stdin if l.strip()))'
}
# The outline shown, its 全部 lists the names given, top first.
outline_as_dock() {
  local want=$1
  dock_tab 1
  terminal_wait 20 outline shown option_list_0 || { terminal_shot outline; return 1; }
  outline_is() { [ "$(outline_names)" = "$want" ]; }
  terminal_wait 20 outline_is || { terminal_shot outline_order; return 1; }
}

has_codes() {
  local shown
  shown=" $(watch codes "$1") "
  for code in "${@:2}"; do
    [[ "$shown" == *" $code "* ]] || return 1
  done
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

# ---- 1. 全部 ----
click_tab quote_market_row quote_tab_1000
click_tab quote_category_row_1000 quote_tab_1001
terminal_wait 30 has_codes quote_page_1001 00700 AAPL EURUSD HSImain ||
  { terminal_shot option_all; watch cells quote_page_1001; terminal_fail "全部 does not list the four watched instruments"; }
echo "全部 rows: $(watch codes quote_page_1001)"
# The default codes the login added go where the middle office put them.
terminal_wait 20 in_served_order ||
  { terminal_shot option_order; terminal_fail "全部 lists [$(watch codes quote_page_1001)], not the middle office's [$(served_order)]"; }
# GCmain, the one default code the fixture's list lacks, is the newest entry: on top.
[[ "$(served_order) " == "GCmain "* ]] || terminal_fail "GCmain is not the middle office's newest entry: [$(served_order)]"
echo "全部 in the middle office's order: $(watch codes quote_page_1001)"
first=$(watch cells quote_page_1001)
# The rows of the markets that trade at the clock's moment (Hong Kong's rests at night).
changed_all() {
  local now code
  now=$(watch cells quote_page_1001)
  for code in AAPL EURUSD HSImain; do
    [ "$(grep "^\[\"$code\"" <<< "$first")" != "$(grep "^\[\"$code\"" <<< "$now")" ] || return 1
  done
}
terminal_wait 30 changed_all || { terminal_shot option_ticks; watch cells quote_page_1001; terminal_fail "a watched row's cells did not change"; }
watch cells quote_page_1001 | sed 's/^/全部: /'
terminal_shot quote_option_all

# EURUSD while it moves: at every read 最新价 less 涨跌额 is the 昨收 it shows, the fixture's price
# (the stand-in's previous close), and 涨跌幅 is that change over it.
read -r fx_price fx_digits < <(/usr/bin/python3 -c 'import json, sys
i = [i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "EURUSD"][0]
print(i["price"], i["precision"])' "$HERE/../peers/fixtures/broker.json")
fx_fits() {
  grep '^\["EURUSD"' <<< "$(watch cells quote_page_1001)" | /usr/bin/python3 -c 'import json, sys
price, digits = int(sys.argv[1]), int(sys.argv[2])
cells = json.loads(sys.stdin.read())
last, ratio, change, close = float(cells[2]), cells[3], float(cells[4]), cells[18]
want_close = "%.*f" % (digits, price / 10 ** digits)
want_ratio = "%+.2f%%" % (change / (price / 10 ** digits) * 100)
if want_ratio.startswith("+0.00") or want_ratio.startswith("-0.00"):
    want_ratio = "0.00%"
ok = close == want_close and round(last - change, digits) == price / 10 ** digits and ratio == want_ratio
print("EURUSD 最新价 %s 涨跌额 %s 涨跌幅 %s 昨收 %s: %s" % (cells[2], cells[4], ratio, close, "fits" if ok else "does not fit %s" % want_close))
sys.exit(0 if ok else 1)' "$fx_price" "$fx_digits"
}
for fx_reads in 1 2 3 4 5; do
  fx_fits || { terminal_shot option_fx_change; terminal_fail "EURUSD's 最新价 and 涨跌额 do not fit its previous close (read $fx_reads)"; }
  sleep 0.7
done
# A forex quote carries no volumes, open, average or turnover, and neither it nor a future carries
# the stock figures from 52周最高 on: those cells stay blank, not 0.
watch cells quote_page_1001 | /usr/bin/python3 -c 'import json, sys
rows = {cells[0]: cells for cells in map(json.loads, sys.stdin)}
blank = {"EURUSD": [13, 14, 15] + list(range(19, 31)), "HSImain": list(range(22, 31))}
wrong = ["%s %d %s" % (code, c, rows[code][c]) for code, columns in blank.items() for c in columns if rows[code][c] != ""]
sys.exit("figures nobody knows: %s" % wrong if wrong else 0)' ||
  { terminal_shot option_fx_blank; terminal_fail "the watch-list shows figures a row's market does not carry"; }
# A future's 昨收 is the settlement its snapshots carry, the stand-in's price of the contract (as the
# futures boards read it); nothing gives its average or turnover: blank, not 0. A stock's share
# counts are the fixture's, 00700's market value its own at its price now (Hong Kong rests).
watch cells quote_page_1001 | /usr/bin/python3 -c 'import json, subprocess, sys
sys.path.insert(0, sys.argv[2])
from check_report_grids import units
world = {i["code"]: i for i in json.load(open(sys.argv[3], encoding="utf-8"))["instruments"]}
now = {f["code"]: f for f in map(json.loads, subprocess.run(["node", sys.argv[4], "00700", "HSImain", "GCmain"], check=True,
                                                             capture_output=True, text=True).stdout.splitlines())}
value = now["00700"]["stock"]["totalMarketVal"]
def settlement(code):
    f = now[code]
    return "%.*f" % (f["precision"], f["future"]["future"]["settlementPrice"] / 10 ** f["precision"])
rows = {cells[0]: cells for cells in map(json.loads, sys.stdin)}
futures = [code for code in ("HSImain", "GCmain") if code in rows]
wrong = ["HSImain not listed"] if "HSImain" not in rows else []
wrong += ["%s 昨收 %s, not %s" % (code, rows[code][18], settlement(code)) for code in futures if rows[code][18] != settlement(code)]
wrong += ["%s %d %s" % (code, c, rows[code][c]) for code in futures for c in (19, 21) if rows[code][c] != ""]
counts = {27: "issued", 29: "outstanding"}
wrong += ["%s %d %s, not %s" % (code, c, rows[code][c], units(world[code]["fundamentals"][f])) for code in ("00700", "AAPL")
          for c, f in counts.items() if rows[code][c] != units(world[code]["fundamentals"][f])]
wrong += ["AAPL 28 blank"] if rows["AAPL"][28] == "" else []
wrong += ["00700 总市值 %s, not %s" % (rows["00700"][28], units(value))] if rows["00700"][28] != units(value) else []
for code in futures:
    print("%s 昨收 [%s] (the stand-in settles it at %s) 均价 [%s] 成交额 [%s]" % (code, rows[code][18], settlement(code),
          rows[code][19], rows[code][21]))
print("00700 总股本 [%s] 总市值 [%s] 流通股 [%s]" % (rows["00700"][27], rows["00700"][28], rows["00700"][29]))
sys.exit("figures that are not so: %s" % wrong if wrong else 0)' - "$HERE" \
  "$HERE/../peers/fixtures/broker.json" "$HERE/../peers/world_figures.js" ||
  { terminal_shot option_zeros; terminal_fail "the watch-list shows figures no quote gave or blanks one a quote gave"; }
# 00700 before its first trade of the day (a last of 0): its 最新价 stands on the previous close
# (the fixture price), its change, low and amplitude are blank, and no price reads below 0.
read -r hk_price hk_digits < <(/usr/bin/python3 -c 'import json, sys
i = [i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "00700"][0]
print(i["price"], i["precision"])' "$HERE/../peers/fixtures/broker.json")
want_hk=$(/usr/bin/python3 -c 'import sys; p, d = int(sys.argv[1]), int(sys.argv[2]); print("%.3f" % (p / 10 ** d))' "$hk_price" "$hk_digits")
terminal_send quote-sub '{"cmd":"price","exchange":"SEHK","code":"00700","last":0}'
untraded() {
  grep '^\["00700"' <<< "$(watch cells quote_page_1001)" | /usr/bin/python3 -c 'import json, sys
c = json.loads(sys.stdin.read())
negative = [c[i] for i in (2, 11, 12, 15, 16, 17, 18, 19) if c[i].startswith("-")]
ok = c[2] == sys.argv[1] and c[3] == c[4] == c[17] == c[24] == "" and not negative
print("00700 最新价 %s 涨跌幅 [%s] 涨跌额 [%s] 买一价 [%s] 卖一价 [%s] 最低 [%s] 振幅 [%s]" % (c[2], c[3], c[4], c[11], c[12], c[17], c[24]))
sys.exit(0 if ok else 1)' "$want_hk"
}
terminal_wait 10 untraded || { terminal_shot option_untraded; terminal_fail "00700 at a last of 0 shows a change, a low or a price below 0"; }
# Nor does the instrument page of 00700 beside the list: no change of -100% from the 0.
! tree find --text=-100.00% > /dev/null || { terminal_shot option_untraded_page; terminal_fail "a change of -100.00% from the last of 0 is shown"; }
for reads in 1 2 3; do
  sleep 0.7
  untraded > /dev/null || { terminal_shot option_untraded; untraded || true; terminal_fail "00700 at a last of 0 changed to a figure from it (read $reads)"; }
done
terminal_shot quote_option_untraded
terminal_send quote-sub '{"cmd":"price","exchange":"SEHK","code":"00700"}'
# Held at the fixture price with a 3-point spread: the stand-in's bid is that price, its ask 3
# points above. 买一价 is the book's best bid and 卖一价 its best ask, as on every other row (and
# the ticket's and the page's bid below their ask); 最新价 the last the quote carries, its bid.
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"EURUSD\",\"last\":$fx_price,\"spread\":3}"
fx_sides() { grep '^\["EURUSD"' <<< "$(watch cells quote_page_1001)" | /usr/bin/python3 -c 'import json, sys; c = json.loads(sys.stdin.read()); print(c[2], c[11], c[12])'; }
want_sides=$(/usr/bin/python3 -c 'import sys; p, d = int(sys.argv[1]), int(sys.argv[2]); print("%.*f %.*f %.*f" % (d, p / 10 ** d, d, p / 10 ** d, d, (p + 3) / 10 ** d))' "$fx_price" "$fx_digits")
fx_sided() { [ "$(fx_sides)" = "$want_sides" ]; }
for fx_reads in 1 2 3; do
  terminal_wait 10 fx_sided ||
    { terminal_shot option_fx_sides; terminal_fail "EURUSD's 最新价 买一价 卖一价 are [$(fx_sides)], not the last, bid and ask $want_sides (read $fx_reads)"; }
  sleep 0.7
done
echo "EURUSD 最新价 买一价 卖一价: $(fx_sides)"
terminal_send quote-sub '{"cmd":"price","exchange":"FX","code":"EURUSD"}'
# AAPL on the instrument page in the pre-market session before its first pre-market trade (a
# session last of 0): the extended row shows no change worked out from the 0, "--" for both.
read -r ax ay < <(watch row_at quote_page_1001 AAPL) || terminal_fail "no AAPL row on 全部"
xdotool mousemove "$ax" "$ay"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
aapl_page() { tree find --within quote_detail_widget --text AAPL > /dev/null; }
terminal_wait 15 aapl_page || { terminal_shot page_aapl; terminal_fail "a double click on AAPL's row does not show its instrument page"; }
terminal_send quote-sub "{\"cmd\":\"push\",\"type\":72,\"body\":{\"exchange\":35,\"productCode\":\"DIA\",\"status\":30,\"timeStamp\":$(date +%s%3N)}}"
read -r us_price < <(/usr/bin/python3 -c 'import json, sys
print([i for i in json.load(open(sys.argv[1], encoding="utf-8"))["instruments"] if i["code"] == "AAPL"][0]["price"])' \
  "$HERE/../peers/fixtures/broker.json")
# The extended row's texts left of its caption 盘前价, by their place: price, change, ratio.
pre_row() {
  tree dump | /usr/bin/python3 -c 'import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")
         and any(p.get("object") == "quote_detail_widget" for p in n["parents"])]
caption = [n for n in nodes if n.get("text") == "盘前价"]
if not caption:
    sys.exit("no 盘前价 caption")
cx, cy, cw, ch = caption[0]["rect"]
row = sorted((n for n in nodes if n.get("text") and abs(n["rect"][1] + n["rect"][3] / 2 - (cy + ch / 2)) < 4
              and n["rect"][0] < cx), key=lambda n: n["rect"][0])
print(" ".join(n["text"] for n in row))' "$HERE"
}
# Pushed as the stand-in's own session snapshots come, without a quote level; the fixture price
# is the previous close, the change the server works out from the 0 is all of it.
untraded_pre() {
  terminal_send quote-sub "{\"cmd\":\"push\",\"type\":56,\"body\":{\"commonInfo\":{\"exchange\":36,\"instrCode\":\"AAPL\",\"precision\":3},\"sessionType\":1,\"last\":0,\"open\":$us_price,\"close\":$us_price,\"riseFall\":-$us_price,\"rFRatio\":-10000,\"sourceUpdateTime\":$(date +%s%N)}}"
  sleep 0.3
  local texts
  texts=$(pre_row) || return 1
  read -r _ change ratio _ <<< "$texts"
  [ "$change" = "--" ] && [ "$ratio" = "--" ] && [[ "$texts" != *-[0-9]* ]]
}
terminal_wait 15 untraded_pre ||
  { terminal_shot page_untraded_pre; terminal_fail "AAPL's pre-market row at a last of 0 reads [$(pre_row)], a change from the 0"; }
echo "AAPL pre-market at a last of 0: $(pre_row)"
terminal_shot page_untraded_pre
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote_back; terminal_fail "no quote dock after 行情 again"; }
sleep 1

# ---- 2. 港股 ----
click_tab quote_category_row_1000 quote_tab_1002
terminal_wait 20 has_codes quote_page_1002 00700 || { terminal_shot option_hk; terminal_fail "港股 does not list 00700"; }
sleep 1
hk=$(watch codes quote_page_1002)
echo "港股 rows: $hk"
[ "$hk" = "00700" ] || terminal_fail "港股 lists [$hk], not 00700 alone"

# ---- 3. 删除自选 on AAPL, answered after 3 s ----
# The middle office's own removal, held 3 s: its list no longer holds AAPL after it.
curl -s -X POST "http://127.0.0.1:$MIDDLE/__control/script" -H 'Content-Type: application/json' -d \
  '{"method":"GET","path":"/account/norva/optional/remove","replies":[{"delay":3000,"pass":true}]}' \
  > /dev/null || terminal_fail "the middle office took no script"
click_tab quote_category_row_1000 quote_tab_1001
sleep 1
read -r ax ay < <(watch row_at quote_page_1001 AAPL) || terminal_fail "no AAPL row on 全部"
xdotool mousemove "$ax" "$ay"
sleep 0.2
xdotool click 1
sleep 0.3
xdotool click 3
tree wait 5 --class QMenu > /dev/null || { terminal_shot option_menu; terminal_fail "no context menu"; }
sleep 0.3
terminal_shot quote_option_menu
# The last entry of the menu is the tab's own.
xdotool key Up
sleep 0.2
xdotool key Return
asked=$(date +%s%N)
# The dock answers during the delay: 美股 becomes current.
click_tab quote_category_row_1000 quote_tab_1003
took=$(( ($(date +%s%N) - asked) / 1000000 ))
echo "美股 current ${took} ms after 删除自选"
[ "$took" -lt 3000 ] || terminal_fail "美股 took $took ms: the dock waited for the removal"
removed() { requests | grep -q '/account/norva/optional/remove'; }
terminal_wait 20 removed || terminal_fail "no remove request at the middle office"
# The request names AAPL by its middle-office number.
requests | /usr/bin/python3 -c 'import json, sys
asked = [r for r in json.load(sys.stdin) if r["path"] == "/account/norva/optional/remove"]
for r in asked:
    print("middle office:", r["method"], r["target"], r.get("params", ""))
sys.exit(0 if len(asked) == 1 and "no=2" in asked[0]["target"] else 1)' || terminal_fail "the remove request does not name AAPL's number alone"
click_tab quote_category_row_1000 quote_tab_1001
gone() { ! has_codes quote_page_1001 AAPL && has_codes quote_page_1001 00700; }
terminal_wait 20 gone || { terminal_shot option_removed; terminal_fail "AAPL still listed after its removal"; }
echo "全部 after the removal: $(watch codes quote_page_1001)"
terminal_shot quote_option_removed

# ---- 3. a removal the middle office fails: told, the row stays (EURUSD: no default code) ----
fail_with_500 GET /account/norva/optional/remove
row_menu quote_page_1001 EURUSD 1
told "删除自选失败，服务器错误（500）" quote_option_remove_failed
has_codes quote_page_1001 EURUSD || terminal_fail "EURUSD went after a failed removal"

# ---- 4. the default codes and the classes ----
settings=$(find "$HOME/.local/share/Norva Holdings Group/NorvaPylon" -name setting.ini | head -n 1)
[ -n "$settings" ] || terminal_fail "no setting.ini"
hot=$(/usr/bin/python3 -c 'import configparser, sys
c = configparser.ConfigParser()
c.optionxform = str
c.read(sys.argv[1], encoding="utf-8")
print(" ".join(k + "=" + v for k, v in c["HotList"].items()))' "$settings")
echo "HotList: $hot"
for code in 00700 00175 00080 AAL USEG QMmain GCmain HSImain; do
  grep -qw "$code=1" <<< "$hot" || terminal_fail "HotList lacks $code=1"
done
grep -qw "AAPL=0" <<< "$hot" || terminal_fail "HotList does not keep AAPL's removal"
classes=$(watch classes | sort | tr '\n' ' ')
echo "watch-list pages: $classes"
for id in 1001 1002 1004 1005 1006 1007; do
  grep -q "quote_page_$id CQuoteOption " <<< "$classes " || terminal_fail "page $id is no CQuoteOption"
done
grep -q "quote_page_1003 CQuoteOptionUs " <<< "$classes " || terminal_fail "page 1003 is no CQuoteOptionUs"

# ---- 5. an add the middle office fails: 00005 from 全部港股, told with the server's fault ----
fail_with_500 POST /account/norva/optional/add
click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2003
terminal_wait 20 has_codes quote_page_2003 00005 || { terminal_shot board; terminal_fail "全部港股 does not list 00005"; }
row_menu quote_page_2003 00005 2
told "添加自选失败，服务器错误（500）" quote_board_add_failed

# ---- 6. 00005 added with +自选 on its page: on top of both 全部 lists ----
curl -s -X POST "http://127.0.0.1:$MIDDLE/__control/reset" > /dev/null || terminal_fail "the middle office took no reset"
read -r bx by < <(watch row_at quote_page_2003 00005) || terminal_fail "no 00005 row on 全部港股"
xdotool mousemove "$bx" "$by"
sleep 0.2
xdotool click --repeat 2 --delay 80 1
hsbc_page() { tree find --within quote_detail_widget --text 00005 > /dev/null; }
terminal_wait 15 hsbc_page || { terminal_shot page_00005; terminal_fail "a double click on 00005's row does not show its instrument page"; }
# +自选: the page's watch button beside its marks, 38 x 14.
read -r wx wy < <(tree dump | /usr/bin/python3 -c 'import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    x, y, w, h = n.get("rect", [0, 0, 0, 0])
    if n.get("visible") and widget_tree.short(n.get("class", "")) == "CPushButton" and (w, h) == (38, 14) \
            and any(p.get("object") == "quote_detail_widget" for p in n["parents"]):
        print(x + w // 2, y + h // 2)
        break' "$HERE") || { terminal_shot page_watch; terminal_fail "no +自选 button on 00005's page"; }
terminal_shot page_00005
xdotool mousemove "$wx" "$wy"
sleep 0.2
xdotool click 1
added() {
  requests | /usr/bin/python3 -c 'import json, sys
sys.exit(0 if any(r["path"] == "/account/norva/optional/add" and json.loads(r["body"]).get("code") == "00005"
                  for r in json.load(sys.stdin)) else 1)'
}
terminal_wait 15 added || { terminal_shot page_watch_clicked; terminal_fail "+自选 sent no add of 00005"; }
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote_after_add; terminal_fail "no quote dock after 行情"; }
sleep 1
click_tab quote_market_row quote_tab_1000
click_tab quote_category_row_1000 quote_tab_1001
on_top() { [ "$(watch codes quote_page_1001 | cut -d' ' -f1)" = 00005 ] && in_served_order; }
terminal_wait 20 on_top ||
  { terminal_shot option_added; terminal_fail "全部 lists [$(watch codes quote_page_1001)] after +自选, not 00005 on top of the middle office's [$(served_order)]"; }
before_restart=$(watch codes quote_page_1001)
dock_before=$(dock_names)
echo "全部 after +自选 00005: $before_restart"
terminal_shot quote_option_added
outline_as_dock "$dock_before" || terminal_fail "the outline's 自选 -> 全部 lists [$(outline_names)], not 全部's [$dock_before]"
outline_before=$(outline_names)
echo "自选 -> 全部 of the outline: $outline_before"
terminal_shot outline_option_added
dock_tab 0

# ---- 7. after a restart: the order the trader saw, the middle office's ----
terminal_restart
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote_restarted; terminal_fail "no quote dock after the restart"; }
sleep 1
click_tab quote_market_row quote_tab_1000
click_tab quote_category_row_1000 quote_tab_1001
terminal_wait 30 in_served_order ||
  { terminal_shot option_order_restarted; terminal_fail "after the restart 全部 lists [$(watch codes quote_page_1001)], not the middle office's [$(served_order)]"; }
after_restart=$(watch codes quote_page_1001)
echo "全部 after the restart: $after_restart (before it: $before_restart)"
[ "$after_restart" = "$before_restart" ] || { terminal_shot option_order_restarted; terminal_fail "全部 read [$before_restart] before the restart and [$after_restart] after it"; }
terminal_shot quote_option_restarted
outline_as_dock "$dock_before" || terminal_fail "after the restart the outline's 自选 -> 全部 lists [$(outline_names)], not [$outline_before] as before it"
echo "自选 -> 全部 of the outline after the restart: $(outline_names) (before it: $outline_before)"
terminal_shot outline_option_restarted
dock_tab 0

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the watch-list tabs listed, ticked and removed without holding the dock, in the middle office's order across a restart"
