#!/usr/bin/python3
"""The futures page of the instrument panel in the widget tree of a running terminal, and what the
"history" quote stand-in decoded.

    check_report_futures.py rowxy PAGE CODE     "x y" of the middle of CODE's row in the first
                                                 quote table of the list page (any column)
    check_report_futures.py ticks               the number of ticks the page's tick view lists
    check_report_futures.py book                "SIDE LEVEL PRICE VOLUME" per level shown
    check_report_futures.py popup               "x y w h" of the related-contracts popup
    check_report_futures.py popuprow INDEX      "x y" of the middle of the popup's row INDEX
    check_report_futures.py popupcodes          the popup's contract names, one a line
    check_report_futures.py history REPORTS     "CODE COUNT VOL START SESSION" per instrument
                                                 asked at the "history" stand-in
    check_report_futures.py attributes          the shown contract attributes, "TITLE<tab>VALUE"
                                                 a row
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widget_tree  # noqa: E402

ROW = 25  # a quote table's row height, px


def visible_nodes(tree):
    return [n for n in widget_tree.walk(tree) if n.get("visible")]


def by_object(tree, name):
    return [n for n in visible_nodes(tree) if n.get("object") == name]


def header_bottom(table):
    heads = [n for n in widget_tree.walk({"windows": [table]})
             if n is not table and n.get("visible") and "QAbstractButton" in n["classes"]]
    return min((n["rect"][1] + n["rect"][3] for n in heads), default=table["rect"][1] + ROW)


def row_middle(table, code, row_height):
    rows = table.get("cells", [])
    for index, row in enumerate(rows):
        if code in row:
            x, y, w, h = table["rect"]
            return x + min(60, w // 4), header_bottom(table) + index * row_height + row_height // 2
    return None


def rowxy(page, code):
    tree = widget_tree.load()
    for node in by_object(tree, page):
        tables = [n for n in widget_tree.walk({"windows": [node]})
                  if "cells" in n and widget_tree.short(n.get("class", "")) == "CPriceDataTable"]
        tables.sort(key=lambda n: n["rect"][1])
        for table in tables:
            at = row_middle(table, code, ROW)
            if at:
                return at
    return None


def ticks():
    tree = widget_tree.load()
    views = by_object(tree, "tick_by_tick")
    return len(views[0].get("cells", [])) if views else -1


def book():
    tree = widget_tree.load()
    books = by_object(tree, "position_widget")
    return [" ".join(row) for row in books[0].get("cells", [])] if books else []


def attributes():
    tree = widget_tree.load()
    rows = []
    for block in by_object(tree, "contract_attribute"):
        for item in widget_tree.walk({"windows": [block]}):
            if item.get("object") != "attribute_item" or not item.get("visible"):
                continue
            parts = [c.get("text", "") for c in item.get("children", [])
                     if widget_tree.short(c.get("class", "")) == "CSimpleTextWidget"]
            if len(parts) >= 2:
                rows.append(f"{parts[0]}\t{parts[1]}")
    return rows


def popup_table(tree):
    for node in visible_nodes(tree):
        if node.get("object") == "related_quote_table":
            return node
    return None


def main():
    command = sys.argv[1]
    if command == "rowxy":
        at = rowxy(sys.argv[2], sys.argv[3])
        if not at:
            sys.exit(f"{sys.argv[3]} is not on screen in {sys.argv[2]}")
        print(*at)
    elif command == "ticks":
        print(ticks())
    elif command == "book":
        for line in book():
            print(line)
    elif command == "popup":
        tree = widget_tree.load()
        found = [n for n in visible_nodes(tree) if n.get("object") == "related_quote"]
        if not found:
            sys.exit(1)
        print(*found[0]["rect"])
    elif command in ("popuprow", "popupcodes"):
        tree = widget_tree.load()
        table = popup_table(tree)
        if table is None:
            sys.exit("no related-contracts table")
        if command == "popupcodes":
            for row in table.get("cells", []):
                print(row[0] if row else "")
            return
        index = int(sys.argv[2])
        if index >= len(table.get("cells", [])):
            sys.exit(f"the popup lists {len(table.get('cells', []))} rows")
        x, y, w, h = table["rect"]
        print(x + 40, header_bottom(table) + index * ROW + ROW // 2)
    elif command == "attributes":
        for line in attributes():
            print(line)
    elif command == "history":
        asked = {}
        for line in open(sys.argv[2], encoding="utf-8"):
            if not line.startswith("quote-history {"):
                continue
            report = json.loads(line[len("quote-history "):])
            if report.get("typeName") != "QUERY_TRADE_TICK_REQ":
                continue
            body = report.get("body") or {}
            code = body.get("code", "")
            count, _, _, _ = asked.get(code, (0, 0, 0, ""))
            asked[code] = (count + 1, body.get("vol", 0), body.get("start", 0), body.get("sessionType", "-"))
        for code, (count, vol, start, session) in asked.items():
            print(code, count, vol, start, session)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
