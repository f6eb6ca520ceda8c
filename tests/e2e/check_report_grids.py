#!/usr/bin/python3
"""The detail grid of the instrument page in the widget tree of a running terminal.

    check_report_grids.py rowxy PAGE CODE       "x y" of the middle of the row of CODE in the
                                                 quote table of the list page (object name)
    check_report_grids.py grid                  "x y w h ITEMS" of the visible grid; ITEMS the
                                                 number of its cells
    check_report_grids.py cells                 "ID|TITLE|VALUE" of each cell of the visible grid
    check_report_grids.py listcell PAGE CODE COLUMN   the text of that column of the row of CODE in
                                                 the quote table of the list page
    check_report_grids.py fixture CODE          "ID VALUE" of each cell the grid of the instrument's
                                                 kind shows as the fixture world gives it: the
                                                 previous close (the fixture price), the board lot,
                                                 a fund's average (the day's turnover over its
                                                 volume, at this moment), a Hong Kong share's
                                                 counts of shares and its ratios at this moment
                                                 (world_figures.js: market values, P/B, dividend,
                                                 换手率, 量比, 委比), a warrant's and a CBBC's terms
                                                 at its and its underlying's prices of this moment
                                                 and its dates, an index's counts and its turnover
                                                 so far (world_figures.js)
    check_report_grids.py average CODE          the instrument's 均价 as the quote stand-in gives it
                                                 now (world_figures.js), as every screen reads a
                                                 price of it
    check_report_grids.py matches CODE          the visible grid shows every cell of "fixture CODE";
                                                 prints the cells that differ, ends with 1 on one
    check_report_grids.py inside                every value of the visible grid inside the part of
                                                 its cell that shows (left of the next cell), and
                                                 the header's price, change, ratio and time inside
                                                 the header; prints each one that is not, ends with
                                                 1 on one
"""
import decimal
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widget_tree  # noqa: E402
from price_grid import shown_price  # noqa: E402

ROW = 25  # a quote table's row height, px
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers", "fixtures")
WARRANTS = ("WARRANT_EQUITY_WARRANT", "WARRANT_DERIVATIVE_WARRANT", "WARRANT_EQUITY_LINKED_INSTRUMENT")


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


def listcell(page, code, column):
    table = table_of(widget_tree.load(), page)
    if table is None:
        sys.exit(f"no quote table on {page}")
    for row in table["cells"]:
        if row and row[0] == code:
            return row[column] if len(row) > column else ""
    sys.exit(f"{code} is not on screen in {page}")


def js_round(value):
    """JavaScript's Math.round, as the stand-in rounds its wire figures."""
    return math.floor(value + 0.5)


def units(value):
    """A figure in the grids' Chinese units, two decimals."""
    if abs(value) < 10000:
        return str(int(value))
    if abs(value) < 1e8:
        return f"{value / 10000:.2f}万"
    return f"{value / 1e8:.2f}亿"


def now(code):
    """What the quote stand-in gives the instrument at this moment (world_figures.js)."""
    out = subprocess.run(["node", os.path.join(FIXTURES, "..", "world_figures.js"), code], check=True,
                         capture_output=True, text=True).stdout
    return json.loads(out)


def average(code):
    """The day's turnover over its volume the stand-in gives the instrument now, read as its price."""
    figures = now(code)
    return shown_price(figures["exchange"], figures["average"] / 10 ** figures["precision"])


def ratio(value, percent=False):
    """A wire ratio (1/10000) as a grid shows it: two decimals, or a percent of two."""
    return f"{value / 100:.2f}%" if percent else f"{value / 10000:.2f}"


def day(stored):
    """A stored "YYYY-MM-DD hh:mm:ss" date as a grid shows it."""
    return stored[:10].replace("-", "/") if stored else "0000/00/00"


def fixture(code):
    """The cells of the instrument's grid as the fixture world gives them, by field id."""
    world = json.load(open(os.path.join(FIXTURES, "broker.json"), encoding="utf-8"))["instruments"]
    item = next(i for i in world if i["code"] == code)
    close = item["price"] / 10 ** item["precision"]
    # A price as every screen reads it: an index's with its own precision.
    cells = {5: shown_price(item["exchange"], close, item["category"], item["precision"])}
    if item["category"] == "INDEX":
        counts = item["index"]
        # Its turnover is its market's so far, as the world gives it now.
        turnover = now(code)["index"]["marketTrunover"] / 10 ** item["precision"]
        cells.update({7: str(counts["advance"]), 8: str(counts["flat"]), 9: str(counts["decline"]),
                      3: units(turnover)})
        return cells
    product = item["product"]
    if product in WARRANTS or product == "WARRANT_CALLABLE_BULL_BEAR_CONTRACT":
        terms = item["terms"]
        under = next(i for i in world if i["exchange"] == "SEHK" and i["code"] == terms["underlying"])
        underlying = under["price"] / 10 ** under["precision"]
        # Its terms at its price and its underlying's of this moment, wire figures in
        # ten-thousandths.
        moment = now(code)
        own = moment["terms"]
        maturity, last_day = (day(d) for d in moment["dates"])
        cells.update({7: f"{terms['strike']:.3f}", 8: ratio(own["leverageRatio"]), 9: str(item["lotSize"])})
        if product == "WARRANT_CALLABLE_BULL_BEAR_CONTRACT":
            cells.update({10: ratio(own["conversionRatio"]), 11: ratio(own["premium"], True),
                          14: f"{own['makePoint'] / 10000:.3f}", 16: maturity, 17: last_day})
        else:
            cells.update({12: ratio(own["conversionRatio"]), 13: ratio(own["premium"], True),
                          16: f"{own['makePoint'] / 10000:.3f}", 18: f"{js_round(terms['delta'] * 10000) / 10000:.2f}",
                          10: f"{js_round(terms['volatility'] * 100) / 100:.2f}", 19: maturity, 20: last_day})
        return cells
    if product.startswith("TRUST_"):
        cells.update({8: average(code), 12: str(item["lotSize"])})
        return cells
    cells[17] = str(item["lotSize"])
    if item["exchange"] == "SEHK":
        # A share's counts of shares and its ratios at its price, volume and book of this moment.
        own, counts = now(code)["stock"], item["fundamentals"]
        cells.update({9: ratio(own["turnoverRate"], True), 10: ratio(own["committee"], True), 11: units(counts["outstanding"]),
                      13: ratio(own["quantityRatio"]), 14: units(own["circularMarketVal"]), 15: ratio(own["pbRatio"]),
                      16: units(counts["issued"]), 18: ratio(own["dividendRatioTtm"], True), 19: units(own["totalMarketVal"]),
                      20: ratio(own["dividendTtm"])})
    return cells


def rounded_units(text):
    """A figure in units rounded to its unit, as a cell too narrow for its decimals beside its whole
    title shows it ("13954.92亿" as "13955亿"); None for a figure without a unit."""
    if not text or text[-1] not in "万亿":
        return None
    number = decimal.Decimal(text[:-1]).quantize(decimal.Decimal(1), rounding=decimal.ROUND_HALF_UP)
    return f"{number}{text[-1]}"


def amount(text):
    """A figure in the grids' Chinese units as a number, None for another text."""
    scale = {"亿": 1e8, "万": 1e4}.get(text[-1:], 1)
    try:
        return float(text[:-1] if scale != 1 else text) * scale
    except ValueError:
        return None


def matches(code):
    # The world just before and just after the grid is read: a figure that grows while its market
    # trades (an index's turnover) shows a value between the two.
    before = fixture(code)
    shown = {}
    for cell in cells():
        ident, _, value = cell.split("|", 2)
        shown[ident] = value
    after = fixture(code)
    bad = 0
    for ident, want in sorted(after.items()):
        got = shown.get(str(ident), "<no cell>")
        low, high = sorted(amount(w) if amount(w) is not None else float("nan") for w in (before[ident], want))
        ok = (got in (before[ident], want) or got == rounded_units(want)
              or (amount(got) is not None and low <= amount(got) <= high))
        print(f"{ident} {got}" + ("" if ok else f"  (the fixture gives {want})"))
        bad += not ok
    return 1 if bad else 0


def inside():
    tree = widget_tree.load()
    node, items = grid()
    bad = []
    if node is None:
        return ["no visible detail grid"]
    gx, _, gw, _ = node["rect"]
    placed = sorted(items, key=lambda n: (n["rect"][1], n["rect"][0]))
    for i, item in enumerate(placed):
        nxt = placed[i + 1] if i + 1 < len(placed) and placed[i + 1]["rect"][1] == item["rect"][1] else None
        right = nxt["rect"][0] if nxt else gx + gw
        for child in item.get("children", []):
            if (child.get("object") or "").startswith("info_value_") and child.get("visible"):
                x, _, w, _ = child["rect"]
                if x + w > right:
                    bad.append(f"{child['object']} [{child.get('text', '')}] ends at {x + w}, its cell shows up to {right}")
    headers = [n for n in widget_tree.walk(tree) if n.get("visible") and n.get("object") == "quote_detail_widget"]
    if headers:
        hx, _, hw, _ = headers[0]["rect"]
        for n in widget_tree.walk({"windows": [headers[0]]}):
            if n.get("visible") and n.get("object") in ("quote_detail_price", "quote_detail_change", "quote_detail_time"):
                x, _, w, _ = n["rect"]
                if x < hx or x + w > hx + hw:
                    bad.append(f"{n['object']} [{n.get('text', '')}] at {x}..{x + w}, the header {hx}..{hx + hw}")
    return bad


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
    elif command == "listcell":
        print(listcell(sys.argv[2], sys.argv[3], int(sys.argv[4])))
    elif command == "fixture":
        for ident, value in sorted(fixture(sys.argv[2]).items()):
            print(ident, value)
    elif command == "average":
        print(average(sys.argv[2]))
    elif command == "matches":
        sys.exit(matches(sys.argv[2]))
    elif command == "inside":
        bad = inside()
        print("\n".join(bad))
        sys.exit(1 if bad else 0)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
