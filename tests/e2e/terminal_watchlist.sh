#!/usr/bin/env bash
# The watch-list tabs in the real terminal on a fresh profile. The middle office's watch-list holds
# SEHK 00700, NASDAQ AAPL, FX EURUSD and HKFE HSImain:
# 1. 自选 -> 全部 lists them, newest first, and their cells change as the quote stand-in ticks;
# 2. 港股 lists only 00700;
# 3. "删除自选" on AAPL, the middle office answering the removal after 3 s: 美股 can be chosen
#    meanwhile, then the remove request is at the middle office and the row is gone;
# 4. the profile's setting.ini holds the nine default codes with "1" but AAPL's "0", and every
#    watch-list page is a CQuoteOption (美股 a CQuoteOptionUs).
#   terminal_watchlist.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$1"
dock() { /usr/bin/python3 "$HERE/check_quote_dock.py" "$@"; }
watch() { /usr/bin/python3 "$HERE/check_watchlist.py" "$@"; }

click_tab() {
  local object x y _
  read -r object x y _ < <(dock tabs "$1" | grep "^$2 ") || terminal_fail "no tab $2 in $1"
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool click 1
  terminal_wait 10 bash -c "[ \"\$(/usr/bin/python3 '$HERE/check_quote_dock.py' current '$1')\" = '$2' ]" ||
    { terminal_shot "tab_$2"; terminal_fail "$2 is not current in $1 after its click"; }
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
first=$(watch cells quote_page_1001)
changed_all() {
  local now code
  now=$(watch cells quote_page_1001)
  for code in 00700 AAPL EURUSD HSImain; do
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
# Held at the fixture price with a 3-point spread: 买一价 is the ask (the trader buys at it),
# 卖一价 the bid, as the forex list's 买价 and 卖价.
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"FX\",\"code\":\"EURUSD\",\"last\":$fx_price,\"spread\":3}"
fx_sides() { grep '^\["EURUSD"' <<< "$(watch cells quote_page_1001)" | /usr/bin/python3 -c 'import json, sys; c = json.loads(sys.stdin.read()); print(c[11], c[12])'; }
want_sides=$(/usr/bin/python3 -c 'import sys; p, d = int(sys.argv[1]), int(sys.argv[2]); print("%.*f %.*f" % (d, (p + 3) / 10 ** d, d, p / 10 ** d))' "$fx_price" "$fx_digits")
fx_sided() { [ "$(fx_sides)" = "$want_sides" ]; }
terminal_wait 10 fx_sided ||
  { terminal_shot option_fx_sides; terminal_fail "EURUSD's 买一价 卖一价 are [$(fx_sides)], not the ask and bid $want_sides"; }
echo "EURUSD 买一价 卖一价: $(fx_sides)"
terminal_send quote-sub '{"cmd":"price","exchange":"FX","code":"EURUSD"}'

# ---- 2. 港股 ----
click_tab quote_category_row_1000 quote_tab_1002
terminal_wait 20 has_codes quote_page_1002 00700 || { terminal_shot option_hk; terminal_fail "港股 does not list 00700"; }
sleep 1
hk=$(watch codes quote_page_1002)
echo "港股 rows: $hk"
[ "$hk" = "00700" ] || terminal_fail "港股 lists [$hk], not 00700 alone"

# ---- 3. 删除自选 on AAPL, answered after 3 s ----
reply=$(/usr/bin/python3 -c 'import json
print(json.dumps({"method": "GET", "path": "/account/norva/optional/remove", "replies": [{"delay": 3000, "body":
    {"code": 200, "data": {"datas": [{"no": 2, "code": "AAPL", "exchangeType": "NASDAQ", "marketTab": "ALL",
                                      "name": "Apple"}]}}}]}))')
curl -s -X POST "http://127.0.0.1:$MIDDLE/__control/script" -H 'Content-Type: application/json' -d "$reply" \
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

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the watch-list tabs listed, ticked and removed without holding the dock"
