#!/usr/bin/env bash
# The instrument page in the real terminal, the quote stand-ins holding 2,000 generated SEHK stocks:
# after the login 行情 shows the report panel on the first known watch-list entry (00700); a
# double-click on a generated stock of 全部港股 (the list scrolled past 00700) makes the header show
# its code and name, the "sub" stand-in sees 00700 released before the new stock is asked for, and
# the price label follows the pushes in the shipped rise or fall colour.
# Its clock: pinned at a Wednesday 10:30 in Beijing, Hong Kong's morning session: its prices move.
#   terminal_report_page.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
TERMINAL_CLOCK="Wed 10:30"
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
label() { tree find --object "$1" | head -1 | cut -d' ' -f7-; }

# The "sub" stand-in's (un)subscribe carriers as "LINE TYPE CODE", in the order it saw them.
carriers() {
  /usr/bin/python3 - "$WORK/reports.txt" << 'PY'
import json, sys
for n, line in enumerate(open(sys.argv[1], encoding="utf-8")):
    if not line.startswith("quote-sub {"):
        continue
    report = json.loads(line[len("quote-sub "):])
    if report.get("event") != "carrier":
        continue
    kind = report.get("typeName", "")
    if "SUBSCRIBE" not in kind:
        continue
    body = report.get("body") or {}
    codes = [str(i.get("code", "")) for i in body.get("baseInfo", [])] or [str(body.get("code", ""))]
    for code in codes:
        print(n, kind, code)
PY
}

terminal_start --quote-instruments 2000
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot report; terminal_fail "no quote dock after 行情"; }
terminal_wait 20 bash -c "[ \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --object quote_detail_code | head -1 | cut -d' ' -f7-)\" = 00700 ]" ||
  { terminal_shot report_first; terminal_fail "the report panel does not show 00700: [$(label quote_detail_code)]"; }
echo "the report panel shows $(label quote_detail_code) $(label quote_detail_name) at $(label quote_detail_price)"
terminal_shot report_00700

click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2003
read -r px py pw ph _ < <(tree find --object quote_page_2003) || terminal_fail "no page 2003"
sleep 2
# Past 00700 and its neighbours: the list releases them, so the page's release is the last one.
xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
xdotool click --repeat 30 --delay 30 5
sleep 3
mark=$(wc -l < "$WORK/reports.txt")
xdotool mousemove $((px + 160)) $((py + 80))
sleep 0.2
xdotool click --repeat 2 --delay 80 1
terminal_wait 15 bash -c "c=\$(/usr/bin/python3 '$HERE/widget_tree.py' find --object quote_detail_code | head -1 | cut -d' ' -f7-); [ -n \"\$c\" ] && [ \"\$c\" != 00700 ] && [ \"\$c\" != -- ]" ||
  { terminal_shot report_switch; terminal_fail "the header kept [$(label quote_detail_code)] after the double-click"; }
code=$(label quote_detail_code)
name=$(label quote_detail_name)
echo "after the double-click the header shows $code $name"
[[ "$code" =~ ^[0-9]+$ ]] && [ "$code" -ge 10000 ] || terminal_fail "$code is not one of the generated stocks"
[ -n "$name" ] && [ "$name" != "-" ] && [ "$name" != "--" ] || terminal_fail "no name for $code"
sleep 2

# 00700 released before the new stock is asked for: what the page was the proxy's last holder of
# (the watch-list tab keeps its own hold on 00700's basic information and snapshot, so at least the
# book), and each page's ticks and broker queue before that page's own requests for the new stock
# (a report panel of another trade type follows the group too). The list on screen already holds
# the new stock's basic, snapshot and book: the proxy asks for them no second time.
carriers | awk -v mark="$mark" '$1 >= mark' > "$WORK/switch.txt"
grep -E " (00700|$code)$" "$WORK/switch.txt" || true
/usr/bin/python3 - "$WORK/switch.txt" "$code" << 'PY' || terminal_fail "00700 was not released before $code was asked for"
import sys
lines = [l.split() for l in open(sys.argv[1])]
code = sys.argv[2]
# From the double-click on: the last release of 00700's quotes ends the old instrument.
last = max((i for i, (_, t, c) in enumerate(lines) if t == "UNSUBSCRIBE_REQ" and c == "00700"), default=-1)
new = [i for i, (_, t, c) in enumerate(lines) if t.startswith("SUBSCRIBE") and c == code]
released = sum(1 for _, t, c in lines if t == "UNSUBSCRIBE_REQ" and c == "00700")
print(f"00700: {released} UNSUBSCRIBE_REQ, the last at {last}; {code} first asked for at {new[:1]}")
assert released >= 1 and new and last < new[0]
for kind in ("TRADE_TICK_REQ", "BROKER_SNAPSHOT_REQ"):
    old = [i for i, (_, t, c) in enumerate(lines) if t == "UN" + "SUBSCRIBE_" + kind and c == "00700"]
    fresh = [i for i, (_, t, c) in enumerate(lines) if t == "SUBSCRIBE_" + kind and c == code]
    print(f"{kind}: 00700 released at {old}, {code} asked for at {fresh}")
    assert fresh and len(old) >= len(fresh) and all(o < f for o, f in zip(old[-len(fresh):], fresh))
PY

# The price follows the pushes, in the shipped rise or fall colour.
colour_xml="$WORK/app/resource/theme/metro_black/color.xml"
before=$(label quote_detail_price)
terminal_wait 15 bash -c "[ \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --object quote_detail_price | head -1 | cut -d' ' -f7-)\" != '$before' ]" ||
  terminal_fail "the price stayed at $before"
after=$(label quote_detail_price)
echo "price $before -> $after, change $(label quote_detail_change), time $(label quote_detail_time)"
read -r lx ly lw lh _ < <(tree find --object quote_detail_price | head -1)
coloured=0
for attempt in 1 2 3 4 5; do
  terminal_shot report_price
  rise=$(dock probe "$WORK/report_price.png" clr_rise "$colour_xml" "$lx" "$ly" "$lw" "$lh")
  fall=$(dock probe "$WORK/report_price.png" clr_fall "$colour_xml" "$lx" "$ly" "$lw" "$lh")
  echo "price label pixels: clr_rise $rise, clr_fall $fall"
  [ $((rise + fall)) -ge 10 ] && { coloured=1; break; }
  sleep 0.3
done
[ $coloured -eq 1 ] || terminal_fail "the price label is in neither clr_rise nor clr_fall"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the report panel followed the double-clicked stock"
