#!/usr/bin/python3
"""The detail grid of the instrument page in the widget tree of a running terminal.

    check_report_grids.py rowxy PAGE CODE       "x y" of the middle of the row of CODE in the
                                                 quote table of the list page (object name)
    check_report_grids.py grid                  "x y w h ITEMS" of the visible grid; ITEMS the
                                                 number of its cells
    check_report_grids.py cells                 "ID|TITLE|VALUE" of each cell of the visible grid
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widget_tree  # noqa: E402

ROW = 25  # a quote table's row height, px


def visible(nodes):
    return [n for n in nodes if n.get("visible")]


def table_of(tree, page):
    for node in widget_tree.walk(tree):
        if node.get("object") != page or not node.get("visible"):
            continue
        for inner in widget_tree.walk({"windows": [node]}):
            if "cells" in inner and widget_tree.short(inner.get("class", "")) == "CPriceDataTable":
                return inner
    return None


def rowxy(page, code):
    tree = widget_tree.load()
    table = table_of(tree, page)
    if table is None:
        sys.exit(f"no quote table on {page}")
    codes = [row[0] for row in table["cells"]]
    if code not in codes:
        sys.exit(f"{code} is not on screen in {page}: {codes}")
    x, y, w, h = table["rect"]
    # The header: the buttons along the table's top.
    heads = [n for n in widget_tree.walk({"windows": [table]})
             if n is not table and n.get("visible") and "QAbstractButton" in n["classes"]]
    top = min((n["rect"][1] + n["rect"][3] for n in heads), default=y + ROW)
    # In the code column, the second from the left (the first numbers the rows).
    lefts = sorted(heads, key=lambda n: n["rect"][0])
    cx = lefts[1]["rect"][0] + lefts[1]["rect"][2] // 2 if len(lefts) > 1 else x + 40
    return cx, top + codes.index(code) * ROW + ROW // 2


def grid():
    tree = widget_tree.load()
    grids = [n for n in widget_tree.walk(tree) if n.get("visible") and n.get("object") == "quote_detail_info_base"]
    if not grids:
        return None, []
    node = grids[0]
    items = [n for n in node.get("children", []) if n.get("object") == "info_item"]
    return node, items


def cells():
    node, items = grid()
    out = []
    for item in items:
        title = value = ""
        ident = ""
        for child in item.get("children", []):
            name = child.get("object") or ""
            if name.startswith("info_title_"):
                title = child.get("text", "")
                ident = name[len("info_title_"):]
            elif name.startswith("info_value_"):
                value = child.get("text", "")
        out.append(f"{ident}|{title}|{value}")
    return out


def main():
    command = sys.argv[1]
    if command == "rowxy":
        print(*rowxy(sys.argv[2], sys.argv[3]))
    elif command == "grid":
        node, items = grid()
        if node is None:
            sys.exit("no visible detail grid")
        print(*node["rect"], len(items))
    elif command == "cells":
        print("\n".join(cells()))
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
