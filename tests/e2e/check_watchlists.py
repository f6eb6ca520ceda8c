#!/usr/bin/python3
"""The "watchlists" gallery page's log and the quote stand-in's reports around the scroll.

    check_watchlists.py WORK BROKER_JSON
    check_watchlists.py holds BROKER_JSON   (the quote stand-in's commands that hold HELD_CODES)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_quote_us_forex  # noqa: E402
from price_grid import shown_price  # noqa: E402

def rows(log, name):
    """Per log line "rows NAME": {key: (name, code, last, change)} in view order."""
    out = []
    for line in log:
        parts = line.rstrip("\n").split(" ")
        if parts[:2] != ["rows", name]:
            continue
        out.append({cells[0]: cells[1:] for cells in (p.split("|") for p in parts[2:]) if len(cells) == 5})
    return out


def held_snapshots(report_lines, path):
    """The codes whose intraday snapshot the "sub" stand-in holds after these report lines."""
    with open(path, "w", encoding="utf-8") as f:
        f.writelines(report_lines)
    return {code for (code, session, child) in check_quote_us_forex.held(path)
            if session == "INTRADAY" and child == "SUB_SNAPSHOT"}


# The one-row list's stocks, held at their previous closes (the fixture price) once the page is up.
HELD_CODES = ("00700", "AAPL")


def held_prices(broker):
    """{code: (exchange, scaled price, price as the list shows it)} of HELD_CODES."""
    with open(broker, encoding="utf-8") as f:
        items = json.load(f)["instruments"]
    out = {}
    for item in items:
        if item["code"] in HELD_CODES and item.get("category") == "STOCKS":
            price = item["price"] / 10 ** item["precision"]
            out[item["code"]] = (item["exchange"], item["price"], shown_price(item["exchange"], price))
    return out


def fail(text):
    print(text)
    sys.exit(1)


def main():
    work = sys.argv[1]
    with open(os.path.join(work, "log.txt"), encoding="utf-8") as f:
        log = f.readlines()
    forex = rows(log, "forex")
    lasts = {r["39EURUSD"][2] for r in forex if "39EURUSD" in r}
    if len(lasts) < 2:
        fail(f"the forex list shows no changing EURUSD price: {sorted(lasts)}")
    one = rows(log, "one")
    if not one or not {"1500700", "36AAPL"} <= set(one[-1]):
        fail(f"the one-row list does not hold 00700 and AAPL: {one[-1:]}")
    moving = {key for key in one[-1] if len({r[key][2] for r in one if key in r}) >= 2}
    # Its rows' codes in view order: the first is on screen, the wheel brings the second.
    codes = [cells[1] for cells in one[-1].values()]
    shown, other = codes[0], codes[1]
    held = held_prices(sys.argv[2])
    if shown in held:
        seen = [cells[2] for r in one for cells in r.values() if cells[1] == shown]
        want = held[shown][2]
        if want not in seen or seen[0] == want:
            fail(f"the row on screen {shown} does not come to its held price {want}: {seen[0]} .. {seen[-1]}")
    elif not moving:
        fail("no price of the one-row list changed")
    with open(os.path.join(work, "stack.txt"), encoding="utf-8") as f:
        reports = f.readlines()
    with open(os.path.join(work, "before_scroll.txt"), encoding="utf-8") as f:
        before = int(f.read().strip())
    with open(os.path.join(work, "after_scroll.txt"), encoding="utf-8") as f:
        after = int(f.read().strip())
    scratch = os.path.join(work, "reports_part.txt")
    # The recently viewed list holds its own rows on screen (at first the default HSImain).
    recent_codes = {cells[1] for r in rows(log, "recent") for cells in r.values()}
    codes = [code for code in codes if code not in recent_codes or code in (shown, other)]
    first = held_snapshots(reports[:before], scratch) & set(codes)
    if first != {shown}:
        fail(f"before the scroll the stand-in holds {sorted(first)}, not only the row on screen {shown}")
    second = held_snapshots(reports[:after], scratch) & set(codes)
    if second != {other}:
        fail(f"2.5 s after the scroll the stand-in holds {sorted(second)}, not only the new row {other}")
    if "EURUSD" not in held_snapshots(reports[:after], scratch):
        fail("the forex list's row is not subscribed")
    # The recently viewed list: the three opened rows on top, newest first, kept over a restart.
    opened = [line.split()[1] for line in log if line.startswith("opened ")]
    if len(opened) != 3:
        fail(f"{len(opened)} rows opened, not 3: {opened}")
    recent = rows(log, "recent")
    order = [cells[1] for cells in recent[-1].values()] if recent else []
    if order[:3] != opened[::-1]:
        fail(f"the recently viewed list reads {order}, not {opened[::-1]} on top")
    with open(os.path.join(work, "log2.txt"), encoding="utf-8") as f:
        again = rows(f.readlines(), "recent")
    restarted = [cells[1] for cells in again[0].values()] if again else []
    if restarted != order:
        fail(f"after the restart the recently viewed list reads {restarted}, not {order}")
    print(f"forex EURUSD prices {len(lasts)}; one-row list {shown} then {other}; rows moving {sorted(moving)}; "
          f"recently viewed {order} before and after the restart")


if __name__ == "__main__":
    if sys.argv[1] == "holds":
        for code, (exchange, price, _) in held_prices(sys.argv[2]).items():
            print("quote-sub " + json.dumps({"cmd": "price", "exchange": exchange, "code": code, "last": price},
                                            separators=(",", ":")))
    else:
        main()
