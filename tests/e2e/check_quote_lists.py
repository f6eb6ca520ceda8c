#!/usr/bin/python3
"""The quote lists' names against the fixture world (terminal_quote_lists.sh, terminal_quote_futures.sh).

    check_quote_lists.py names TREE_JSON PAGE [--tables N] [CODE ...]   every row with a code of the
        page's tables shows a name, the fixture's simplified-Chinese one where the fixture names the
        code; the first N tables (1 unless given) have rows and the CODEs (a board's plate members)
        are among the rows. Prints the rows; ends with 1 on a fault.
    check_quote_lists.py plate ZONE PLATE                   the members of a plate in the quote
        stand-in's plate fixture (ZONE HK or US, PLATE as named there), one code a line
    check_quote_lists.py ticks TREE_JSON PAGE MIN           every price of the page's Hong Kong stock
        rows (最新价, 买一价, 卖一价, 最高, 最低) lies on the stock's price grid by the fixture's spread
        table (a generated load stock's: table "01"), the previous close excepted (the fixture's
        own). Prints the rows checked; ends with 1 on a price off its tick, else with 2 when fewer
        than MIN rows of the fixture's stocks showed prices.
"""
import json
import os
import re
import sys

import price_grid

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers", "fixtures")


def fixture_names():
    world = json.load(open(os.path.join(FIXTURES, "broker.json"), encoding="utf-8"))["instruments"]
    return {item["code"]: item["names"][0] for item in world}


def plate(zone, name):
    text = open(os.path.join(FIXTURES, "quote_plates.txtpb"), encoding="utf-8").read()
    for block in re.findall(r"infos \{(.*?)\n\}", text, re.S):
        if re.search(rf"zone: {zone}\b", block) and re.search(rf"plate_type: {name}\b", block):
            for code in re.findall(r'instr_code: "([^"]+)"', block):
                print(code)


def page_tables(tree, page):
    """The shown tables with rows inside the page, in tree order."""
    found = []

    def visit(node, inside):
        inside = inside or node.get("object") == page
        if inside and node.get("visible") and "cells" in node:
            found.append(node)
        for child in node.get("children", []):
            visit(child, inside)
    for top in tree.get("windows", []):
        visit(top, False)
    return found


def names(tree_path, page, args):
    tables_wanted = 1
    if args[:1] == ["--tables"]:
        tables_wanted, args = int(args[1]), args[2:]
    tables = page_tables(json.load(open(tree_path, encoding="utf-8")), page)
    known = fixture_names()
    faults = []
    shown = []
    for index, table in enumerate(tables):
        print(f"table {index} ({table.get('object', '')}):")
        rows = 0
        for cells in table.get("cells", []):
            if len(cells) < 2 or not cells[0].strip():
                continue
            rows += 1
            code, name = cells[0].strip(), cells[1].strip()
            shown.append(code)
            print(f"  {code} {name}")
            want = known.get(code)
            if want is None and code.isdigit() and int(code) >= 10000:
                # A generated load stock names itself after its code.
                want = f"测试{code}"
            if want is not None and name != want:
                faults.append(f"{code} shows the name [{name}], not [{want}]")
            elif not name or name == "--":
                faults.append(f"{code} shows no name")
        if index < tables_wanted and rows == 0:
            faults.append(f"table {index} has no row")
    if len(tables) < tables_wanted:
        faults.append(f"{len(tables)} tables with rows, not {tables_wanted}")
    for code in args:
        if code not in shown:
            faults.append(f"{code} has no row")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


# The stock row's price columns: 最新价, 买一价, 卖一价, 最高, 最低.
PRICE_COLUMNS = {2: "最新价", 5: "买一价", 6: "卖一价", 10: "最高", 11: "最低"}


def ticks(tree_path, page, least):
    world = {i["code"]: i for i in json.load(open(os.path.join(FIXTURES, "broker.json"), encoding="utf-8"))["instruments"]
             if i["exchange"] == "SEHK"}
    faults = []
    fixture_rows = 0
    for table in page_tables(json.load(open(tree_path, encoding="utf-8")), page):
        for cells in table.get("cells", []):
            code = cells[0].strip() if cells else ""
            item = world.get(code)
            if item is None and code.isdigit() and int(code) >= 10000:
                item = {"exchange": "SEHK", "spread": "01", "precision": 3, "priceTick": 10, "price": None}
            if item is None or len(cells) <= max(PRICE_COLUMNS):
                continue
            close = item["price"]
            shown = {name: cells[i].strip() for i, name in PRICE_COLUMNS.items()
                     if re.fullmatch(r"[0-9,]+\.[0-9]+", cells[i].strip())}
            if not shown:
                continue
            fixture_rows += code in world
            print(code, " ".join(f"{name} {text}" for name, text in shown.items()))
            for name, text in shown.items():
                at_close = close is not None and round(float(text.replace(",", "")) * 10 ** item["precision"]) == close
                if not at_close and not price_grid.text_on_grid(item, text):
                    faults.append(f"{code} {name} {text} is off its tick")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    if fixture_rows < least:
        print(f"{fixture_rows} fixture stocks showed prices, not {least}")
        return 2
    return 0


def main():
    if sys.argv[1] == "names":
        return names(sys.argv[2], sys.argv[3], sys.argv[4:])
    if sys.argv[1] == "ticks":
        return ticks(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    if sys.argv[1] == "plate":
        plate(sys.argv[2], sys.argv[3])
        return 0
    print(f"unknown command {sys.argv[1]}")
    return 2


if __name__ == "__main__":
    sys.exit(main())
