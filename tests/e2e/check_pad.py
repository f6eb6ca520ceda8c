#!/usr/bin/python3
"""Checks the gallery's pad page after gallery_pad.sh: the fixture user logged in (status 13),
the quote stand-in reported the pad's SUBSCRIBE_REQ of 00700 within 2 s of the pad being set, the
screenshot shows price text on both halves (digits as tall as a price's, not the flat dashes of the
"-- -- --" placeholder) in the colour the page logged, one of the shipped clr_rise, clr_fall and
clr_noChange; the real click on the buy half was logged as code 5 with w 10112, and after the
delete button the stand-in reported the UNSUBSCRIBE_REQ.

    check_pad.py <work folder> <color.xml>
"""
import os
import sys
import xml.etree.ElementTree as ET

from check_controls import pixel, read_image

KEYS = ("clr_rise", "clr_fall", "clr_noChange")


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


def check_price(shot, cell, colour):
    x0, y0, w, h = cell
    rows = set()
    count = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if max(abs(a - b) for a, b in zip(pixel(shot, x, y), colour)) <= 24:
                count += 1
                rows.add(y)
    # Digits stand about as tall as the font; dashes are a line or two.
    if count < 15 or not rows or max(rows) - min(rows) < 9:
        sys.exit(f"price cell {cell}: {count} pixels of {colour} over {len(rows)} rows")
    return count


def main():
    work, color_xml = sys.argv[1:3]
    log = lines_of(work, "log.txt")
    if "login 13" not in log:
        sys.exit(f"no login: {[l for l in log if l.startswith('login')]} {lines_of(work, 'stderr.txt')[-5:]}")
    if "pad ready" not in log:
        sys.exit("the pad was never set")
    if not lines_of(work, "subscribed.txt"):
        sys.exit("the quote stand-in saw no SUBSCRIBE_REQ of 00700 within 2 s")
    prices = lines_of(work, "shot_prices.txt")
    if not prices or "--" in prices[0]:
        sys.exit(f"no prices when the screenshot was taken: {prices}")
    keys = prices[0].split()[-2:]
    colours = shipped_colours(color_xml)
    if any(k not in colours for k in keys):
        sys.exit(f"the labels' colour keys {keys} are not shipped ones")
    cells = {line.split()[1]: tuple(int(v) for v in line.split()[2:6]) for line in lines_of(work, "shot_cells.txt")}
    shot = read_image(os.path.join(work, "pad.png"), False)
    counts = [check_price(shot, cells["pad_sell_price"], colours[keys[0]]),
              check_price(shot, cells["pad_buy_price"], colours[keys[1]])]
    after = log[log.index("pad ready"):]
    if not any(line.startswith("msg 5 10112 ") for line in after):
        sys.exit("the click on the buy half is not in the log")
    if "pad deleted" not in after or not lines_of(work, "withdrawn.txt"):
        sys.exit("the deleted pad's UNSUBSCRIBE_REQ never reached the stand-in")
    print(f"pad page ok: {prices[0].split('|')[0].split(' ', 1)[1]} in {keys}, {counts} price pixels")


if __name__ == "__main__":
    main()
