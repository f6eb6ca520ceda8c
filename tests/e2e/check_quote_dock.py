#!/usr/bin/python3
"""The quote dock in the widget tree of a running terminal, and the screenshot probes.

    check_quote_dock.py tabs ROW          one line per visible tab of the row (object name):
                                          "object x y current" with the tab's middle
    check_quote_dock.py current ROW       the object name of the row's current tab page
    check_quote_dock.py probe PNG KEY COLOR_XML X Y W H
                                          how many pixels of the rectangle have the colour KEY
    check_quote_dock.py clear             the disclaimer text and the market and category tabs it
                                          must keep clear of; fails when it is not shown, runs
                                          into a tab or out of the dock, or a market tab runs
                                          into the next
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widget_tree  # noqa: E402


def row_tabs(row):
    tree = widget_tree.load()
    for node in widget_tree.walk(tree):
        if node.get("object") == row and node.get("visible"):
            return [c for c in node.get("children", []) if c.get("visible") and "tab" in c]
    return []


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def clear():
    tree = widget_tree.load()
    nodes = {n.get("object"): n for n in widget_tree.walk(tree) if n.get("visible")}
    text, row = nodes.get("quote_disclaimer_text"), nodes.get("quote_market_row")
    if not text or not row:
        print("no disclaimer text or no market row on screen")
        return 1
    tabs = [c for c in row.get("children", []) if c.get("visible") and "tab" in c]
    # The current market's category row, where the disclaimer may sit instead.
    categories = [c for name, n in nodes.items() if (name or "").startswith("quote_category_row_")
                  for c in n.get("children", []) if c.get("visible") and "tab" in c]
    x, y, w, h = text["rect"]
    print(f"disclaimer [{text.get('text', '')}] at x {x}..{x + w}, tip [{text.get('tooltip', '')}]")
    bad = 0
    rx, _, rw, _ = row["rect"]
    if x + w > rx + rw:
        print(f"  it runs past the dock's right edge {rx + rw}")
        bad += 1
    for i, tab in enumerate(tabs):
        tx, _, tw, _ = tab["tab"]
        print(f"  {tab.get('text', '')} at x {tx}..{tx + tw}")
        if tx + tw > rx + rw:
            print(f"  {tab.get('text', '')} runs past the dock's right edge {rx + rw}")
            bad += 1
        if overlap(tab["tab"], text["rect"]):
            print(f"  {tab.get('text', '')} runs into the disclaimer")
            bad += 1
        if i + 1 < len(tabs) and overlap(tab["tab"], tabs[i + 1]["tab"]):
            print(f"  {tab.get('text', '')} runs into {tabs[i + 1].get('text', '')}")
            bad += 1
    for tab in categories:
        if overlap(tab["tab"], text["rect"]):
            print(f"  the category {tab.get('text', '')} at x {tab['tab'][0]} runs into the disclaimer")
            bad += 1
    if categories:
        print(f"  its category row ends at x {max(t['tab'][0] + t['tab'][2] for t in categories)}")
    return 1 if bad or not tabs else 0


def colour_of(key, color_xml):
    with open(color_xml, encoding="utf-8") as f:
        found = re.search(r'<color name="%s">(\d+),(\d+),(\d+)' % re.escape(key), f.read())
    if not found:
        sys.exit(f"no colour {key} in {color_xml}")
    return tuple(int(v) for v in found.groups())


def probe(png, key, color_xml, x, y, w, h):
    want = colour_of(key, color_xml)
    # ImageMagick writes the rectangle as plain text pixels: "x,y: (r,g,b) ..."
    out = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "txt:-"],
                         check=True, capture_output=True, text=True).stdout
    count = 0
    for line in out.splitlines()[1:]:
        m = re.search(r"\((\d+),(\d+),(\d+)", line)
        if m and tuple(int(v) for v in m.groups()) == want:
            count += 1
    return count


def main():
    command = sys.argv[1]
    if command == "tabs":
        for tab in row_tabs(sys.argv[2]):
            x, y, w, h = tab["tab"]
            print(f"{tab['object']} {x + w // 2} {y + h // 2} {int(tab['current'])}")
        return 0
    if command == "current":
        current = [t["object"] for t in row_tabs(sys.argv[2]) if t["current"]]
        print(current[0] if current else "-")
        return 0 if current else 1
    if command == "probe":
        png, key, color_xml = sys.argv[2:5]
        x, y, w, h = (int(v) for v in sys.argv[5:9])
        print(probe(png, key, color_xml, x, y, w, h))
        return 0
    if command == "clear":
        return clear()
    return 2


if __name__ == "__main__":
    sys.exit(main())
