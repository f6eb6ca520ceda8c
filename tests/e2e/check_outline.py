#!/usr/bin/python3
"""The watch-list outline in the widget tree of a running terminal.

    check_outline.py cells LIST         the rows on screen of the list (object name), one JSON list
                                        of cell texts a line
    check_outline.py rowxy LIST TEXT    "x y" of the middle of the first row whose cells hold TEXT
    check_outline.py shown LIST         0 when the list is on screen
    check_outline.py docktab INDEX      "x y" of the middle of the INDEX-th tab (from 0) of the dock
                                        tab set the outline stands in
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widget_tree  # noqa: E402

ROW = 50  # the outline lists' row height, px


def list_node(tree, name):
    for node in widget_tree.walk(tree):
        if node.get("object") == name and node.get("visible"):
            return node
    return None


def table_of(node):
    for inner in widget_tree.walk({"windows": [node]}):
        if "cells" in inner:
            return inner
    return None


def main():
    command, name = sys.argv[1], sys.argv[2]
    tree = widget_tree.load()
    if command == "docktab":
        panel = next((n for n in widget_tree.walk(tree)
                      if widget_tree.short(n.get("class", "")) == "CPanelQuoteOutline" and n.get("visible")), None)
        if panel is None:
            return 1
        px, py, pw, _ = panel["rect"]
        # The tab headers: the image widgets of one height in the strip above the panel.
        tabs = sorted((n["rect"] for n in widget_tree.walk(tree)
                       if n.get("object") == "xub_imagewidget" and n.get("visible")
                       and n["rect"][1] < py and n["rect"][1] + n["rect"][3] <= py and px <= n["rect"][0] < px + pw),
                      key=lambda r: r[0])
        index = int(name)
        if index >= len(tabs):
            return 1
        x, y, w, h = tabs[index]
        print(x + w // 2 - 8, y + h // 2)
        return 0
    node = list_node(tree, name)
    if command == "shown":
        return 0 if node is not None else 1
    if node is None:
        return 1
    table = table_of(node)
    rows = table["cells"] if table else []
    if command == "cells":
        for row in rows:
            print(json.dumps(row, ensure_ascii=False))
    elif command == "rowxy":
        index = next((i for i, row in enumerate(rows) if any(sys.argv[3] in cell for cell in row)), -1)
        if index < 0:
            return 1
        x, y, w, h = table["rect"]
        heads = [n for n in widget_tree.walk({"windows": [table]})
                 if n is not table and n.get("visible") and "QAbstractButton" in n.get("classes", [])]
        top = min((n["rect"][1] + n["rect"][3] for n in heads), default=y + 25)
        print(x + w // 4, top + ROW * index + ROW // 2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
