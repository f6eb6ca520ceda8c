#!/usr/bin/python3
"""Checks the tear-off run of the gallery's dock page: while "trade" floated over the desktop its
window was one more mapped top-level window with the opacity 0.7 (xprop, within 1 of 0.7 x
0xFFFFFFFF); releasing it there left one more mapped top-level window; while it was dragged back, the left 50 px strip of the main window showed
the red drop indicator above the floating element's top edge; after the release the extra window
is gone and the page logged its left column as the "trade" tab set.

    check_dock_drag.py <work folder>
"""
import os
import sys

from check_controls import pixel, read_image


def lines_of(path):
    with open(path, encoding="utf-8") as source:
        return [line for line in source.read().splitlines() if line.strip()]


def main():
    work = sys.argv[1]
    start = lines_of(os.path.join(work, "mapped_start.txt"))
    floating = lines_of(os.path.join(work, "mapped_floating.txt"))
    if len(floating) != len(start) + 1:
        sys.exit(f"{len(start)} windows at the start, {len(floating)} while the tab set floated")
    opacity = open(os.path.join(work, "opacity.txt"), encoding="utf-8").read().strip()
    try:
        value = int(opacity.rsplit("=", 1)[1])
    except (IndexError, ValueError):
        sys.exit(f"no opacity on the floating element: {opacity}")
    if abs(value - 0.7 * 0xFFFFFFFF) > 1:
        sys.exit(f"the floating element's opacity is {value}, not 0.7 of 0xFFFFFFFF")
    released = lines_of(os.path.join(work, "mapped_released.txt"))
    dropped = lines_of(os.path.join(work, "mapped_dropped.txt"))
    if len(released) != len(start) + 1:
        sys.exit(f"{len(start)} windows at the start, {len(released)} after the tear-off")
    if len(dropped) != len(start):
        sys.exit(f"{len(start)} windows at the start, {len(dropped)} after the drop back")
    log = lines_of(os.path.join(work, "log.txt"))
    wx, wy, _, wh = (int(v) for v in next(l for l in log if l.startswith("window ")).split()[1:5])
    shot = read_image(os.path.join(work, "over_strip.png"), False)
    # The cursor was 420 px down the window; the floating element hangs below the cursor.
    for y in range(wy + wh // 3 + 2, wy + 380, 7):
        for x in (wx + 2, wx + 25, wx + 47):
            if pixel(shot, x, y)[:3] != (255, 0, 0):
                sys.exit(f"the left strip at ({x - wx}, {y - wy}) is {pixel(shot, x, y)}, not the red indicator")
    if pixel(shot, wx + 60, wy + wh // 2)[:3] == (255, 0, 0):
        sys.exit("the indicator reaches past the 50 px strip")
    columns = [l for l in log if l.startswith("columns ")]
    if not columns or columns[-1] != "columns trade | quoterList,customerCode | report":
        sys.exit(f"the layout after the drop: {columns[-1:] if columns else 'never logged'}")
    print(f"dock drag ok: {len(start)} windows, one more while floating, red strip, {columns[-1]}")


if __name__ == "__main__":
    main()
