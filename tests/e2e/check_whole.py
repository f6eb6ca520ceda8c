#!/usr/bin/python3
"""Texts whole where a trader reads them, from the widget tree on stdin (terminal_english_texts.sh).

    check_whole.py CASE...   each CASE one of
        TEXT          every visible widget showing TEXT (~TEXT: holding it) as wide as it asks
                      and inside each widget it lies in
        tabs:OBJECT   every tab of that tab row painting its title whole, inside the row
        bar:OBJECT    that tab bar as wide as its tabs ask (none cut)
        titles:OBJECT every visible table whose object starts so drawing its column titles whole
Prints one line a case; 1 when one fails.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widget_tree  # noqa: E402

nodes = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("visible")]


def right(r):
    return r[0] + r[2]


def within(n):
    """The tightest box its ancestors give it (each clips what it holds)."""
    left, end = -10**6, 10**6
    for p in n["parents"]:
        if "rect" in p:
            left, end = max(left, p["rect"][0]), min(end, right(p["rect"]))
    return left, end


def text_case(case):
    contains = case.startswith("~")
    text = case[1:] if contains else case
    found = [n for n in nodes if n.get("text") and (text in n["text"] if contains else n["text"] == text)]
    if not found:
        return f"no {text!r} shown"
    bad = []
    for n in found:
        left, end = within(n)
        x, w = n["rect"][0], n["rect"][2]
        if w < n.get("hint", 0) or x < left or x + w > end:
            bad.append(f"{n['text']!r} {x}..{x + w} of {n.get('hint')} px inside {left}..{end}")
    return "; ".join(bad) or f"{len(found)} whole"


def tabs_case(name):
    rows = [n for n in nodes if n.get("object") == name]
    if not rows:
        return f"no tab row {name}"
    row = rows[0]
    tabs = [n for n in nodes if "tab" in n and n["parents"] and n["parents"][-1] is row]
    bad = [f"{t.get('text')!r} as {t.get('shown')!r} to {right(t['tab'])}" for t in tabs
           if t.get("shown", t.get("text")) != t.get("text") or right(t["tab"]) > right(row["rect"])]
    if not tabs:
        return f"no tabs in {name}"
    return "; ".join(bad) + f" (the row to {right(row['rect'])})" if bad else f"{len(tabs)} tabs whole"


def bar_case(name):
    bars = [n for n in nodes if n.get("object") == name]
    if not bars:
        return f"no tab bar {name}"
    b = bars[0]
    return f"{b['tabs']} whole" if b["rect"][2] >= b.get("hint", 10**6) else f"{b['tabs']} in {b['rect'][2]} px of {b.get('hint')}"


def titles_case(prefix):
    tables = [n for n in nodes if n.get("object", "").startswith(prefix) and "clippedTitles" in n]
    if not tables:
        return f"no table {prefix}*"
    bad = [f"{t['object']} cuts {t['clippedTitles']}" for t in tables if t["clippedTitles"]]
    return "; ".join(bad) or f"{len(tables)} tables' titles whole"


failed = False
for case in sys.argv[1:]:
    kind, _, arg = case.partition(":")
    check = {"tabs": tabs_case, "bar": bar_case, "titles": titles_case}.get(kind)
    result = check(arg) if check else text_case(case)
    ok = result.endswith("whole")
    failed |= not ok
    print(f"{'ok ' if ok else 'CUT'} {case}: {result}")
sys.exit(1 if failed else 0)
