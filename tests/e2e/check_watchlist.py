#!/usr/bin/python3
"""The watch-list tabs in the widget tree of a running terminal.

    check_watchlist.py codes PAGE         the codes of the rows on screen of the page's table
    check_watchlist.py cells PAGE         the rows on screen, one JSON list of cell texts a line
    check_watchlist.py row_at PAGE CODE   "X Y" on screen of the middle of the code's cell
    check_watchlist.py classes            "PAGE CLASS" for every quote page of the watch-list
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widget_tree  # noqa: E402


def page_node(tree, page):
    for node in widget_tree.walk(tree):
        if node.get("object") == page:
            return node
    return None


def table_of(tree, page):
    node = page_node(tree, page)
    if node is None:
        return None
    for inner in widget_tree.walk({"windows": [node]}):
        if "cells" in inner and widget_tree.short(inner.get("class", "")) == "CPriceDataTable":
            return inner
    return None


def main():
    command = sys.argv[1]
    tree = widget_tree.load()
    if command == "classes":
        for node in widget_tree.walk(tree):
            name = node.get("object", "")
            if name.startswith("quote_page_100"):
                print(name, widget_tree.short(node.get("class", "")))
        return 0
    table = table_of(tree, sys.argv[2])
    rows = table["cells"] if table else []
    if command == "codes":
        print(" ".join(row[0] for row in rows if row))
    elif command == "cells":
        for row in rows:
            print(json.dumps(row, ensure_ascii=False))
    elif command == "row_at":
        codes = [row[0] for row in rows if row]
        if sys.argv[3] not in codes:
            return 1
        index = codes.index(sys.argv[3])
        # The body columns of the table: the rows start at their top, one row height apart.
        columns = sorted((n["rect"] for n in widget_tree.walk({"windows": [table]})
                          if n.get("object") == "xub_i_basetablepanelcolumn" and n.get("visible")),
                         key=lambda rect: rect[0])
        if len(columns) < 2:
            return 1
        # Past the row numbers: the code column.
        x, y, w, h = columns[1]
        row_height = int(os.environ.get("ROW_HEIGHT", "25"))
        print(x + w // 2, y + row_height * index + row_height // 2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
