#!/usr/bin/env python3
"""The hot-spot boards' end-to-end checks.

  check_hotspot.py lines REPORTS                 the report file's line count now
  check_hotspot.py queries REPORTS FROM [TO]     the "sub" stand-in's sort and rise/fall queries
                                                 after line FROM (up to TO), as "TYPE SESSION" lines
  check_hotspot.py rows TREE_JSON OBJECT         the table's rows with a code, one code a line
  check_hotspot.py differing PNG X Y W H BX BY   per mille of the rectangle's pixels unlike (BX, BY)
  check_hotspot.py expected TABLE                the five codes the fixture ranks first for that
                                                 ranking table (its first tab), best first (by
                                                 振幅: the day's range so far, the world's now; by
                                                 股息率, 换手率, 量比 and 市盈率 the stock's own at its
                                                 price and volume now, world_figures.js)
  check_hotspot.py columns TREE_JSON OBJECT      the table's shown header cells as "x w" (screen),
                                                 then the table itself as "table x w"
  check_hotspot.py names TREE_JSON TABLE...      each table's names as shown against the fixture's:
                                                 whole, or cut ("...") only when longer than four
                                                 characters; one "code shown fixture" line a row
  check_hotspot.py fair TREE_JSON TABLE...        each table's names of four characters or fewer
                                                 (as the fixture names them) that are not shown
                                                 whole, one "table code shown fixture" line each
  check_hotspot.py whole TREE_JSON TABLE...       each table's texts and column titles as shown:
                                                 a figure cut ("..."), a name cut before its
                                                 second character or a title its header cell cuts
                                                 is one line each
  check_hotspot.py rows_whole TREE_JSON COUNT TABLE...
                                                 each table's rows: COUNT of them, none under a
                                                 scroll bar (a table whose rows do not all fit shows
                                                 one); one line each that is not
  check_hotspot.py changes CODE [SESSION]        the change ratios ("12.38%", unsigned) the stock
                                                 can show: its fixture price moved by its day's
                                                 change, a step of 0.05 % either way, each on the
                                                 stock's price grid away from its previous close
                                                 (a tick either way where the grid is coarser)
"""
import json
import math
import os
import subprocess
import sys

import price_grid

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers", "fixtures")
# Ranking table -> (pool, figure, session): what the board's first tab asks the stand-in for.
RANKINGS = {
    "1500": ("hk_shares", "rf", 0), "1502": ("hk_shares", "dividendRatio", 0), "1503": ("hk_etfs", "rf", 0),
    "1504": ("hk_warrants", "turnover", 0), "1505": ("hk_shares", "turnoverRate", 0),
    "1506": ("hk_shares", "amplitude", 0),
    "2500": ("us_shares", "rf", 0), "2510": ("us_shares", "rf", 1), "2502": ("us_shares", "turnoverRate", 0),
    "2503": ("us_shares", "pe", 0), "2504": ("us_shares", "quantityRatio", 0), "2508": ("us_shares", "amplitude", 0),
}

QUERIES = ("QUERY_STOCK_SORT_REQ", "QUERY_PALTE_SORT_REQ", "QUERY_SHARE_WARRANT_SORT_REQ", "QUERY_MARKET_RF_VOL_REQ")


def queries(path, first, last):
    for n, line in enumerate(open(path, encoding="utf-8")):
        if n < first or (last is not None and n >= last) or not line.startswith("quote-sub {"):
            continue
        report = json.loads(line[len("quote-sub "):])
        if report.get("event") == "carrier" and report.get("typeName") in QUERIES:
            body = report.get("body") or {}
            print(report["typeName"], body.get("sessionType", 0) or 0, body.get("zone", 0) or 0)


def node_of(tree_path, obj):
    """The node of that object name in a dumped tree, None without one."""
    stack = [json.load(open(tree_path, encoding="utf-8"))]
    while stack:
        node = stack.pop()
        if isinstance(node, dict):
            if node.get("object") == obj:
                return node
            stack.extend(node.get("children", []) + node.get("windows", []))
        elif isinstance(node, list):
            stack.extend(node)
    return None


def rows(tree_path, obj):
    node = node_of(tree_path, obj) or {}
    for cells in node.get("cells", []):
        if cells and cells[0].strip():
            print(cells[0])


def expected(table):
    pool, figure, session = RANKINGS[table]
    world = json.load(open(os.path.join(FIXTURES, "broker.json"), encoding="utf-8"))["instruments"]
    figures = json.load(open(os.path.join(FIXTURES, "rankings.json"), encoding="utf-8"))["figures"]
    product = {"hk_shares": "EQUITY_ORDINARY_SHARES", "hk_etfs": "TRUST_EXCHANGE_TRADED_FUND",
               "us_shares": "EQUITY_ORDINARY_SHARES"}.get(pool)
    exchanges = ("NYSE", "NASDAQ") if pool.startswith("us") else ("SEHK",)
    # The warrant ranking ranks warrants: no CBBC or inline warrant.
    warrants = ("WARRANT_EQUITY_WARRANT", "WARRANT_DERIVATIVE_WARRANT", "WARRANT_EQUITY_LINKED_INSTRUMENT")
    members = [i["code"] for i in world if i["category"] == "STOCKS" and i["exchange"] in exchanges and
               (i["product"] == product if product else i["product"] in warrants)]
    if figure == "rf":
        figure = {1: "preRf", 2: "postRf"}.get(session, "rf")
        # A fund on an index has no change of its own: the world's now.
        unranked = [code for code in members if figure not in figures.get(code, {})]
        if unranked:
            out = subprocess.run(["node", os.path.join(FIXTURES, "..", "world_figures.js"), *unranked], check=True,
                                 capture_output=True, text=True).stdout
            for f in map(json.loads, out.splitlines()):
                figures.setdefault(f["code"], {})["rf"] = round((f["last"] - f["close"]) / f["close"] * 10000)
    # The stock's own at this moment, as the world gives it: the day's range reached as the day
    # goes, the ratios at its price and volume now.
    own = {"dividendRatio": "dividendRatioTtm", "turnoverRate": "turnoverRate", "quantityRatio": "quantityRatio",
           "pe": "peTtmRatio"}
    if figure == "amplitude" or figure in own:
        out = subprocess.run(["node", os.path.join(FIXTURES, "..", "world_figures.js"), *members], check=True,
                             capture_output=True, text=True).stdout
        moment = list(map(json.loads, out.splitlines()))
        figures = {f["code"]: {figure: f["amplitude"] if figure == "amplitude" else f["stock"][own[figure]]} for f in moment}
    members.sort(key=lambda code: (-figures.get(code, {}).get(figure, 0), code))
    for code in members[:5]:
        print(code)


def change_texts(code, session):
    world = json.load(open(os.path.join(FIXTURES, "broker.json"), encoding="utf-8"))["instruments"]
    figures = json.load(open(os.path.join(FIXTURES, "rankings.json"), encoding="utf-8"))["figures"]
    item = next(i for i in world if i["code"] == code)
    price = item["price"]
    change = figures[code][{1: "preRf", 2: "postRf"}.get(session, "rf")]
    # JavaScript's Math.round, as the stand-in rounds.
    rounded = lambda v: math.floor(v + 0.5)
    centre = price + rounded(price * change / 10000)
    move = max(1, rounded(price / 2000))
    # Each on the stock's price grid, the change never shrinking on it; where the grid is coarser
    # than the move and they meet, a tick either side of the middle one.
    lasts = [price_grid.on_grid(item, last, price) for last in (centre - move, centre, centre + move)]
    if lasts[0] == lasts[2]:
        middle = lasts[1]
        lasts = [middle - price_grid.tick_at(item, middle - 1), middle, middle + price_grid.tick_at(item, middle)]
    return ["%.2f%%" % (abs(rounded((last - price) / price * 10000)) / 100) for last in lasts if last != price]


def columns(tree_path, obj):
    node = node_of(tree_path, obj)
    if node is None:
        return
    inner = [node]
    while inner:
        child = inner.pop()
        header = any(c.endswith("CBaseTableHeader") for c in child.get("classes", []))
        for grand in child.get("children", []):
            if header and grand.get("visible") and any(c.endswith("CPushButton") for c in grand.get("classes", [])):
                print(grand["rect"][0], grand["rect"][2])
            elif not header:
                inner.append(grand)
    print("table", node["rect"][0], node["rect"][2])


def names(tree_path, tables):
    world = json.load(open(os.path.join(FIXTURES, "broker.json"), encoding="utf-8"))["instruments"]
    fixture = {i["code"]: (i.get("names") or [i["code"]])[0] for i in world}
    bad = 0
    for table in tables:
        node = node_of(tree_path, "hotspotTable_" + table) or {}
        shown_rows = node.get("shown", [])
        if not shown_rows:
            print(f"{table}: no names shown")
            bad += 1
        for shown in shown_rows:
            code, name = shown[0].strip(), shown[1]
            want = fixture.get(code, "")
            cut = name.endswith("...") and want.startswith(name[:-3]) and len(want) > 4
            verdict = "whole" if name == want else "cut" if cut else "WRONG"
            print(table, code, name, want, verdict)
            bad += verdict == "WRONG"
    return 1 if bad else 0


def fair(tree_path, tables):
    world = json.load(open(os.path.join(FIXTURES, "broker.json"), encoding="utf-8"))["instruments"]
    fixture = {i["code"]: (i.get("names") or [i["code"]])[0] for i in world}
    bad = 0
    for table in tables:
        for shown in (node_of(tree_path, "hotspotTable_" + table) or {}).get("shown", []):
            code, name = shown[0].strip(), shown[1]
            want = fixture.get(code, "")
            if len(want) <= 4 and name != want:
                print(table, code, name, want)
                bad += 1
    return 1 if bad else 0


def whole(tree_path, tables):
    bad = 0
    for table in tables:
        node = node_of(tree_path, "hotspotTable_" + table) or {}
        if not node.get("shown"):
            print(f"{table}: no rows shown")
            bad += 1
        for cells, shown in zip(node.get("cells", []), node.get("shown", [])):
            for column, (text, painted) in enumerate(zip(cells, shown)):
                # The second column is the name, cut after one character or more where it does
                # not fit (its tip shows it whole).
                cut = column == 1 and painted.endswith("...") and len(painted) >= 4 and text.startswith(painted[:-3])
                if painted != text and not cut:
                    print(f"{table} {cells[0]}: [{painted}] shown for [{text}]")
                    bad += 1
        for title in node.get("clippedTitles", []):
            print(f"{table}: title [{title}] cut")
            bad += 1
    return 1 if bad else 0


def pixels(png, x, y, w, h):
    out = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    return [line.split()[2] for line in out.splitlines()[1:] if len(line.split()) > 2]


def rows_whole(tree_path, count, tables):
    bad = 0
    for table in tables:
        node = node_of(tree_path, "hotspotTable_" + table) or {}
        rows = len(node.get("cells", []))
        bars = [c for c in node.get("children", []) if c.get("visible") and
                any(k.endswith("CScrollBar") for k in c.get("classes", []))]
        if rows != count or bars:
            print(f"{table}: {rows} rows, {len(bars)} scroll bars shown, height {node.get('rect', [0, 0, 0, 0])[3]}")
            bad += 1
    return 1 if bad else 0


def main():
    command = sys.argv[1]
    if command == "lines":
        print(sum(1 for _ in open(sys.argv[2], encoding="utf-8")))
    elif command == "queries":
        queries(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]) if len(sys.argv) > 4 else None)
    elif command == "rows":
        rows(sys.argv[2], sys.argv[3])
    elif command == "expected":
        expected(sys.argv[2])
    elif command == "names":
        return names(sys.argv[2], sys.argv[3:])
    elif command == "fair":
        return fair(sys.argv[2], sys.argv[3:])
    elif command == "whole":
        return whole(sys.argv[2], sys.argv[3:])
    elif command == "rows_whole":
        return rows_whole(sys.argv[2], int(sys.argv[3]), sys.argv[4:])
    elif command == "changes":
        print("\n".join(change_texts(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 0)))
    elif command == "columns":
        columns(sys.argv[2], sys.argv[3])
    elif command == "differing":
        png = sys.argv[2]
        x, y, w, h, bx, by = (int(v) for v in sys.argv[3:9])
        background = pixels(png, bx, by, 1, 1)[0]
        inside = pixels(png, x, y, w, h)
        print(1000 * sum(1 for p in inside if p != background) // max(1, len(inside)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
