#!/usr/bin/env bash
# The real terminal against the local stack: its quote links under a drop and at its end. After a
# login the "sub" stand-in cuts its link: the terminal logs in again on a new link and subscribes
# there exactly what it held on the first. The close button and "确定" end both quote links with a
# close frame: the stand-ins report the code 1000 (1006 would be a cut link).
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_quote_links.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

connection() { /usr/bin/python3 "$HERE/check_terminal.py" connection 2> /dev/null || true; }
reads() { [ "$(connection)" = "$1" ]; }
# held CONN: what the "sub" stand-in's link CONN is subscribed to after the requests it got.
held() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" << 'PY'
import json, sys
held = set()
for line in open(sys.argv[1], encoding="utf-8"):
    if not line.startswith("quote-sub {"):
        continue
    report = json.loads(line[len("quote-sub "):])
    if report.get("event") != "carrier" or report.get("conn") != int(sys.argv[2]):
        continue
    for info in (report.get("body") or {}).get("baseInfo", []):
        key = "%s:%s" % (info.get("exchange"), info.get("code"))
        if report["typeName"] == "SUBSCRIBE_REQ":
            held.add(key)
        elif report["typeName"] == "UNSUBSCRIBE_REQ":
            held.discard(key)
print(" ".join(sorted(held)))
PY
}
logged_in_on() { grep -q "^quote-sub {\"event\":\"carrier\",\"conn\":$1,.*\"typeName\":\"LOGIN_REQ\"" "$WORK/reports.txt"; }
closed_with() { grep -q "^$1 {\"event\":\"closed\",\"conn\":$2,\"code\":$3}" "$WORK/reports.txt"; }

terminal_start
terminal_login
terminal_wait 30 reads "已连接" || terminal_fail "the status bar reads $(connection), not 已连接"
sleep 3
before=$(held 1)

terminal_send quote-sub '{"cmd":"drop"}'
terminal_wait 20 logged_in_on 2 || terminal_fail "no quote login on a second link after the drop"
terminal_wait 15 reads "已连接" || terminal_fail "the status bar reads $(connection) after the drop"
# Each list asks again for the rows it paints after the new login: on a loaded machine that can
# take a few seconds.
held_as_before() { [ "$(held 2)" = "$before" ]; }
terminal_wait 20 held_as_before || true
after=$(held 2)
terminal_shot reconnected
[ "$after" = "$before" ] || terminal_fail "subscribed before the drop: [$before], after it: [$after]"
echo "subscribed on both links: [$after]"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
history=$(grep -c '^quote-history {"event":"connection"' "$WORK/reports.txt" || true)
terminal_wait 5 closed_with quote-sub 2 1000 || terminal_fail "the sub link did not end with 1000: $(grep '^quote-sub {"event":"closed"' "$WORK/reports.txt" | tr '\n' ' ')"
terminal_wait 5 closed_with quote-history "$history" 1000 ||
  terminal_fail "the history link did not end with 1000: $(grep '^quote-history {"event":"closed"' "$WORK/reports.txt" | tr '\n' ' ')"
echo "the quote links ended with 1000 at the close"
