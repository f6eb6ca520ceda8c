#!/usr/bin/python3
"""The option T-board in the widget tree of a running terminal and in the quote stand-in's reports.

    check_quote_options.py table OBJECT         "x y w h rows" of the table, then one line per row
                                                on screen, its cells joined by "|"
    check_quote_options.py heads OBJECT         the table's header captions from left to right,
                                                joined by "|"
    check_quote_options.py edges OBJECT         the header captions the table's left edge cuts
                                                (one part in view, one out), then those whole in
                                                view, each line "CUT|..." and "WHOLE|..."
    check_quote_options.py batches REPORTS [N]  one line per run of option subscriptions at the
                                                "sub" stand-in from report line N on: "LINE COUNT",
                                                COUNT the options subscribed in it
    check_quote_options.py requests REPORTS N   how many option (un)subscriptions the "sub"
                                                stand-in reported from report line N on
    check_quote_options.py held REPORTS         the options the "sub" stand-in holds subscribed
    check_quote_options.py lines REPORTS        how many report lines there are
    check_quote_options.py code REPORTS N TYPE CODE
                                                1 when the "sub" stand-in reported TYPE
                                                (SUBSCRIBE_REQ, UNSUBSCRIBE_REQ) of CODE from line N on
    check_quote_options.py items OBJECT         the items of the combo box OBJECT, one a line
    check_quote_options.py figures CONTRACT     each strike row on screen, "STRIKE CALL | PUT" with
                                                each side's 昨收价 and 未平仓合约; exits 1 unless every
                                                one is the world's option of that strike on the HSI
                                                contract CONTRACT (world_figures.js: its settlement,
                                                and its open interest of a moment while it was read)
    check_quote_options.py subscribed REPORTS N CODES...
                                                the CODES the "sub" stand-in saw no SUBSCRIBE_REQ
                                                for from line N on (none: exit 0)
"""
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widget_tree  # noqa: E402

OPTION = re.compile(r"^HSI\d+[CP]\d{4}$")


def carriers(path, start=0):
    """(line number, type name, [codes]) of each carrier the "sub" stand-in reported."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f):
            if number < start or not line.startswith("quote-sub {"):
                continue
            report = json.loads(line[len("quote-sub "):])
            if report.get("event") != "carrier":
                continue
            codes = [str(i.get("code", "")) for i in (report.get("body") or {}).get("baseInfo", [])]
            yield number, report["typeName"], codes


def option_requests(path, start=0):
    for number, kind, codes in carriers(path, start):
        if kind in ("SUBSCRIBE_REQ", "UNSUBSCRIBE_REQ"):
            options = [c for c in codes if OPTION.match(c)]
            if options:
                yield number, kind, options


def batches(path, start=0):
    """Runs of option subscriptions, each ended by a release: (first line, options)."""
    out = []
    current = None
    for number, kind, options in option_requests(path, start):
        if kind == "SUBSCRIBE_REQ":
            if current is None:
                current = (number, set())
                out.append(current)
            current[1].update(options)
        else:
            current = None
    return out


def world(codes):
    """The world's figures of the options now (world_figures.js), by code."""
    if not codes:
        return {}
    out = subprocess.run(["node", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers", "world_figures.js"),
                          *codes], check=True, capture_output=True, text=True).stdout
    return {f["code"]: f for f in map(json.loads, out.splitlines())}


def figures(contract):
    """(lines, bad): each shown strike with both sides' settlement and open interest, and
    whether any differs from the world's option of that strike on the contract (its interest
    moves with its trades: any it held from just before the rows were read to just after)."""
    def shown_rows():
        tree = widget_tree.load()
        tables = {n.get("object"): n for n in widget_tree.walk(tree) if n.get("visible") and "cells" in n}
        return ([row[0] for row in tables.get("option_strike_table", {}).get("cells", [])],
                {side: tables.get(name, {}).get("cells", []) for side, name in (("C", "option_calls_table"), ("P", "option_puts_table"))})
    strikes, _ = shown_rows()
    codes = [f"HSI{strike}{side}{contract[3:]}" for strike in strikes if strike.isdigit() for side in ("C", "P")]
    before = world(codes)
    strikes, sides = shown_rows()
    after = world(codes)
    lines, bad = [], not strikes
    for index, strike in enumerate(strikes):
        parts = [strike]
        for side in ("C", "P"):
            row = sides[side][index] if index < len(sides[side]) else []
            shown = (row[7], row[8]) if len(row) > 8 else ("?", "?")
            code = f"HSI{strike}{side}{contract[3:]}"
            if code not in before or code not in after:
                parts.append(f"{side} {shown[0]}/{shown[1]} (no option {code})")
                bad = True
                continue
            settlement = str(before[code]["option"]["opt"]["settlementPrice"])
            held = sorted(int(f[code]["option"]["opt"]["openInterest"]) for f in (before, after))
            parts.append(f"{side} {shown[0]}/{shown[1]}")
            if shown[0] != settlement or not shown[1].isdigit() or not held[0] <= int(shown[1]) <= held[1]:
                parts.append(f"(not {settlement}/{held[0]}..{held[1]})")
                bad = True
        lines.append(" ".join(parts))
    return lines, bad


def main():
    command = sys.argv[1]
    if command == "table":
        tree = widget_tree.load()
        for node in widget_tree.walk(tree):
            if node.get("object") == sys.argv[2] and node.get("visible"):
                x, y, w, h = node["rect"]
                cells = node.get("cells", [])
                print(f"{x} {y} {w} {h} {len(cells)}")
                for row in cells:
                    print("|".join(row))
                return 0
        return 1
    if command == "heads":
        cells = widget_tree.find(widget_tree.load(), cls="QAbstractButton", within=sys.argv[2])
        cells = [c for c in cells if c.get("text")]
        print("|".join(c["text"] for c in sorted(cells, key=lambda c: c["rect"][0])))
        return 0 if cells else 1
    if command == "edges":
        tree = widget_tree.load()
        tables = [n for n in widget_tree.walk(tree) if n.get("object") == sys.argv[2] and n.get("visible")]
        if not tables:
            return 1
        left, _, width, _ = tables[0]["rect"]
        cells = widget_tree.find(tree, cls="QAbstractButton", within=sys.argv[2])
        cells = sorted((c for c in cells if c.get("text") and c.get("visible")), key=lambda c: c["rect"][0])
        # Neighbouring cells share their one-pixel grid line.
        cut = [c["text"] for c in cells if c["rect"][0] < left < c["rect"][0] + c["rect"][2] - 1]
        whole = [c["text"] for c in cells if left <= c["rect"][0] and c["rect"][0] + c["rect"][2] <= left + width + 1]
        print("CUT|" + "|".join(cut))
        print("WHOLE|" + "|".join(whole))
        return 0 if cells else 1
    if command == "batches":
        for number, options in batches(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 0):
            print(f"{number} {len(options)}")
        return 0
    if command == "requests":
        print(sum(1 for _ in option_requests(sys.argv[2], int(sys.argv[3]))))
        return 0
    if command == "held":
        held = set()
        for _, kind, options in option_requests(sys.argv[2]):
            (held.update if kind == "SUBSCRIBE_REQ" else held.difference_update)(options)
        print(" ".join(sorted(held)))
        return 0
    if command == "lines":
        with open(sys.argv[2], encoding="utf-8") as f:
            print(sum(1 for _ in f))
        return 0
    if command == "code":
        path, start, kind, code = sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
        found = any(k == kind and code in codes for _, k, codes in carriers(path, start))
        print(1 if found else 0)
        return 0 if found else 1
    if command == "items":
        for node in widget_tree.walk(widget_tree.load()):
            if node.get("object") == sys.argv[2] and "items" in node:
                print("\n".join(node["items"]))
                return 0
        return 1
    if command == "figures":
        lines, bad = figures(sys.argv[2])
        print("\n".join(lines))
        return 1 if bad else 0
    if command == "subscribed":
        path, start, wanted = sys.argv[2], int(sys.argv[3]), set(sys.argv[4:])
        for _, kind, codes in carriers(path, start):
            if kind == "SUBSCRIBE_REQ":
                wanted.difference_update(codes)
        print(" ".join(sorted(wanted)))
        return 1 if wanted else 0
    sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    try:
        sys.exit(main())
    except BrokenPipeError:
        # A reader that took the first line only.
        sys.stderr.close()
        sys.exit(0)
