#!/usr/bin/python3
"""The checks of terminal_least_size_controls.sh over a dump of the widget tree, each printing
what it found and ending with 0 when it holds:

    check_least_size.py TREE calendar             no calendar pad on screen
    check_least_size.py TREE send TEXT [or_bar]   the ticket's send button TEXT whole inside its
                                                  scroll area and the trading view (or_bar: or the
                                                  area's bar drawn)
    check_least_size.py TREE modify               the ticket reads 改单中, whole across the view
    check_least_size.py TREE pad TEXT             the quick box's quantity reads TEXT whole
    check_least_size.py TREE hotspot A|B          美股热点's index tabs A and B whole, their chart
                                                  and the histogram inside the upper area (-: the
                                                  tabs whatever their names)
    check_least_size.py TREE no_line OBJECT A|B   no text A or B inside the object or class
    check_least_size.py TREE no_dashes            no line of dashes under the price of the
                                                  instrument page's header
    check_least_size.py TREE half                 the shown trade table: every column whose cells
                                                  read has a title painted (cut or whole) over them
    check_least_size.py TREE grid_title ID        the detail grid's title of field ID whole
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widget_tree  # noqa: E402

nodes = list(widget_tree.walk(json.load(open(sys.argv[1], encoding="utf-8"))))
check, args = sys.argv[2], sys.argv[3:]

# Inside the object NAME; of the class NAME (or one it inherits); shown objects of that name.
inside = lambda n, name: widget_tree.matches(n, within=name, hidden=True)
cls = lambda n, name: widget_tree.matches(n, cls=name, hidden=True)
shown = lambda name: [n for n in nodes if widget_tree.matches(n, obj=name)]

def whole(r, box):
    return box[0] <= r[0] and r[0] + r[2] <= box[0] + box[2] and box[1] <= r[1] and r[1] + r[3] <= box[1] + box[3]

def view():
    trading = shown("tradingWidget")
    if not trading:
        sys.exit("no trading widget")
    x, y, w, h = trading[0]["rect"]
    row = shown("trade_row_scroll")
    return [x, y, w, h - (row[0]["rect"][3] if row else 0)]

if check == "calendar":
    # No calendar pad on screen.
    pads = [n for n in nodes if cls(n, "CSoftCalendarWidget") and n.get("visible")]
    print(f"calendar pads shown: {[p['rect'] for p in pads]}")
    sys.exit(1 if pads else 0)

if check == "send":
    # The send button inside the ticket's scroll area and the trading widget's view, or (with
    # "or_bar") the area's bar shown.
    text, or_bar = args[0], args[1:] == ["or_bar"]
    box = view()
    areas = [n for n in nodes if cls(n, "QScrollArea") and n.get("visible") and inside(n, "tradingWidget")]
    if not areas:
        sys.exit("no ticket scroll area")
    area = areas[0]
    sends = [n for n in nodes if n.get("visible") and cls(n, "CPushButton") and n.get("text") == text
             and any(p is area for p in n["parents"])]
    bars = [n for n in nodes if cls(n, "QScrollBar") and n.get("visible") and any(p is area for p in n["parents"])
            and n["rect"][3] > n["rect"][2] and n.get("opacity", 1) > 0]
    seen = [s for s in sends if whole(s["rect"], area["rect"]) and whole(s["rect"], box)]
    print(f"{text}: {[s['rect'] for s in sends]} in the area {area['rect']} and the view {box}; its bar {[b['rect'] for b in bars]}")
    sys.exit(0 if sends and (seen or (or_bar and bars)) else 1)

if check == "modify":
    # The ticket reads 改单中 and lies whole across the trading widget's view.
    box = view()
    tickets = [n for n in shown("stock_ticket") + shown("hk_future_ticket") if inside(n, "tradingWidget")]
    banner = [n for n in nodes if n.get("visible") and n.get("text") == "改单中" and tickets and any(p is tickets[0] for p in n["parents"])]
    print(f"ticket {[t['rect'] for t in tickets]}, 改单中 {[b['rect'] for b in banner]}, the view {box}")
    # Across, the ticket whole; down, its foot is its scroll area's (under the row's bar).
    across = tickets and box[0] <= tickets[0]["rect"][0] and tickets[0]["rect"][0] + tickets[0]["rect"][2] <= box[0] + box[2]
    sys.exit(0 if across and banner and whole(banner[0]["rect"], box) else 1)

if check == "pad":
    # The quick box's quantity: its text as wide as its room at most.
    cells = [n for n in nodes if n.get("visible") and cls(n, "QLineEdit") and any(cls(p, "CCustomSellOrBuyWidget") for p in n["parents"])]
    if not cells or "textWidth" not in cells[0]:
        sys.exit(f"no quantity in the quick box: {[c.get('text') for c in cells]}")
    c = cells[0]
    print(f"quick box quantity {c.get('text')!r}: {c['textWidth']} px in {c['roomWidth']} px")
    sys.exit(0 if c.get("text") == args[0] and c["textWidth"] <= c["roomWidth"] else 1)

if check == "hotspot":
    # The index ETF tabs and the minute chart on 美股热点, beside the histogram inside its area.
    page = [n for n in shown("quote_page_3001")]
    tabs = [n for n in shown("tradeViewTabBar") if inside(n, "quote_page_3001")]
    chart = [n for n in shown("hotspotMinChart") if inside(n, "quote_page_3001")]
    bars = [n for n in shown("hotspotHistogram") if inside(n, "quote_page_3001")]
    areas = [n for n in shown("hotspotUpperArea") if inside(n, "quote_page_3001")]
    if not page or not areas:
        sys.exit("no 美股热点")
    names = tabs[0].get("tabs", []) if tabs else []
    print(f"tabs {names} {[t['rect'] for t in tabs]}, chart {[c['rect'] for c in chart]}, histogram {[b['rect'] for b in bars]} in {areas[0]['rect']}")
    wanted = [] if args[0] == "-" else args[0].split("|")
    ok = tabs and chart and bars and all(w in names for w in wanted) and tabs[0]["rect"][2] >= tabs[0].get("hint", 0)
    ok = ok and all(whole(n[0]["rect"], areas[0]["rect"]) for n in (tabs, chart, bars))
    sys.exit(0 if ok else 1)

if check == "no_line":
    # No text of the pre-market line inside the object (its class or name).
    within = args[0]
    words = args[1].split("|")
    seen = [n for n in nodes if n.get("visible") and (inside(n, within) or any(cls(p, within) for p in n["parents"]))
            and any(w in (n.get("text", "") + " ".join(" ".join(r) for r in n.get("cells", []))) for w in words)]
    for n in seen[:5]:
        print(f"  {widget_tree.short(n['class'])} {n.get('object', '')}: {n.get('text', '')} {n.get('cells', '')}")
    sys.exit(1 if seen else 0)

if check == "no_dashes":
    # Under the header's price only captioned lines: no row of "--" alone.
    prices = [n for n in shown("quote_detail_price")]
    if not prices:
        sys.exit("no instrument page header")
    px, py, pw, ph = prices[0]["rect"]
    dashes = [n for n in nodes if n.get("visible") and inside(n, "quote_detail_widget") and cls(n, "QLabel")
              and n.get("text", "").strip() == "--" and n["rect"][1] >= py + ph - 2]
    print(f"dashes under the price at {py + ph}: {[n['rect'] for n in dashes]}")
    sys.exit(1 if dashes else 0)

if check == "half":
    # Each column's painted title over its cells as painted: a column whose cells read is titled.
    tables = [n for n in nodes if "cells" in n and n.get("visible") and inside(n, "tradingWidget")]
    if not tables:
        sys.exit("no table shown in the trading widget")
    table = tables[0]
    titles, painted = table.get("titles", []), table.get("shownTitles", [])
    untitled = set()
    for row in table.get("shown", []):
        for index, text in enumerate(row):
            if text.strip() and text != "..." and index < len(painted) and not painted[index].strip():
                untitled.add(titles[index] if index < len(titles) else str(index))
    print(f"titles painted {painted}; cells under no title: {sorted(untitled)}")
    sys.exit(1 if untitled or not painted else 0)

if check == "grid_title":
    items = [n for n in nodes if n.get("visible") and n.get("object") == "info_title_" + args[0]]
    values = [n for n in nodes if n.get("visible") and n.get("object") == "info_value_" + args[0]]
    if not items or not values:
        sys.exit(f"no field {args[0]} in the detail grid")
    title, value = items[0].get("text", ""), values[0].get("text", "")
    print(f"field {args[0]}: {title!r} {value!r}")
    sys.exit(1 if title.endswith("…") or title.endswith("...") or not title else 0)

sys.exit(f"no check {check}")
