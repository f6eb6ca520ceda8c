#!/usr/bin/python3
"""Checks the gallery's quote-widgets page after gallery_quote_widgets.sh: the fixture user logged
in (status 13); both screenshots show ten bid rows on the shipped clr_item_bg_buy and ten ask rows
on clr_item_bg_sell (sampled left of each row's price); the order-book texts the page logged and
the pixels of the rows differ between the two screenshots; the tick view grew between them and
shows ticks (pixels of the shipped tick row backgrounds); the real pointer moved from bid row 2 to
row 3 and away gave 5000035 with l 3, -3, 4 and -4, the column's hover sum 4 over row 3 and 0 after; the gear popup showed, the real click on
"五档" selected it once, and a click outside closed it again without another choice.

    check_quote_widgets.py <work folder> <color.xml>
"""
import os
import sys
import xml.etree.ElementTree as ET

from check_controls import pixel, read_image

KEYS = ("clr_item_bg_buy", "clr_item_bg_sell", "clr_table_item_raise_bg", "clr_table_item_fall_bg")
ROWS = 10
ROW_HEIGHT = 20


def lines_of(work, name):
    path = os.path.join(work, name)
    return open(path, encoding="utf-8").read().splitlines() if os.path.exists(path) else []


def shipped_colours(color_xml):
    root = ET.parse(color_xml).getroot()
    found = {e.get("name"): tuple(int(v) for v in e.text.split(",")[:3]) for e in root if e.get("name") in KEYS}
    missing = set(KEYS) - set(found)
    if missing:
        sys.exit(f"color.xml lacks {missing}")
    return found


def near(a, b, tolerance=6):
    return max(abs(x - y) for x, y in zip(a, b)) <= tolerance


def rows_on(shot, cell, colour):
    """The rows of a side whose left margin shows the side's colour."""
    x0, y0, w, h = cell
    top = y0 + (h - ROWS * ROW_HEIGHT) // 2
    return sum(1 for i in range(ROWS) if near(pixel(shot, x0 + 2, top + i * ROW_HEIGHT + ROW_HEIGHT // 2), colour))


def region_differs(first, second, cell):
    x0, y0, w, h = cell
    return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if pixel(first, x, y) != pixel(second, x, y))


def count_colour(shot, cell, colours):
    x0, y0, w, h = cell
    return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if any(near(pixel(shot, x, y), c) for c in colours))


def main():
    work, color_xml = sys.argv[1:3]
    log = lines_of(work, "log.txt")
    if "login 13" not in log:
        sys.exit(f"no login: {[l for l in log if l.startswith('login')]} {lines_of(work, 'stderr.txt')[-5:]}")
    if "widgets ready" not in log:
        sys.exit(f"the widgets were never fed: {log[-5:]}")
    cells = {}
    for line in log:
        if line.startswith("cell "):
            parts = line.split()
            cells[parts[1]] = tuple(int(v) for v in parts[2:6])
    colours = shipped_colours(color_xml)
    shots = [read_image(os.path.join(work, name), False) for name in ("first.png", "second.png")]
    for name, shot in zip(("first", "second"), shots):
        bids = rows_on(shot, cells["bid"], colours["clr_item_bg_buy"])
        asks = rows_on(shot, cells["ask"], colours["clr_item_bg_sell"])
        if bids != ROWS or asks != ROWS:
            sys.exit(f"{name} screenshot: {bids} bid rows on clr_item_bg_buy, {asks} ask rows on clr_item_bg_sell")
    books = [lines_of(work, "first_book.txt"), lines_of(work, "second_book.txt")]
    if not books[0] or not books[1] or books[0] == books[1]:
        sys.exit(f"the order book did not change between the screenshots: {books}")
    if books[1][0].count(";") != 2 * ROWS or "--" in books[1][0]:
        sys.exit(f"not ten levels a side: {books[1][0]}")
    changed = region_differs(shots[0], shots[1], cells["bid"]) + region_differs(shots[0], shots[1], cells["ask"])
    if changed == 0:
        sys.exit("the rows show the same pixels in both screenshots")
    ticks = [int((lines_of(work, name) or ["0"])[0] or 0) for name in ("first_ticks.txt", "second_ticks.txt")]
    if not 0 < ticks[0] < ticks[1]:
        sys.exit(f"the tick view did not grow: {ticks}")
    tick_pixels = count_colour(shots[1], cells["ticks"], [colours["clr_table_item_raise_bg"], colours["clr_table_item_fall_bg"]])
    if tick_pixels < 200:
        sys.exit(f"the tick view shows {tick_pixels} pixels of tick rows")
    after = log[log.index("widgets ready"):]
    hovers = [line.split()[1:] for line in after if line.startswith("hover ")]
    expected = [["5000035", "3", "sum", "3"], ["5000035", "-3", "sum", "0"], ["5000035", "4", "sum", "4"],
                ["5000035", "-4", "sum", "0"]]
    if hovers != expected:
        sys.exit(f"the pointer over bid rows 2 and 3 gave {hovers}")
    if "gear shown" not in after:
        sys.exit("the gear popup never showed")
    selected = [line for line in after if line.startswith("gear selected")]
    if selected != ["gear selected 5"]:
        sys.exit(f"the click on 五档 gave {selected}")
    shown = [line for line in after if line in ("gear shown", "gear hidden")]
    if shown[-1] != "gear hidden" or shown.count("gear shown") < 2:
        sys.exit(f"the popup did not close on the click outside: {shown}")
    print(f"quote widgets ok: {changed} row pixels changed, ticks {ticks[0]} -> {ticks[1]}, {tick_pixels} tick pixels")


if __name__ == "__main__":
    main()
