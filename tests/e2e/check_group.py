#!/usr/bin/python3
"""Checks the gallery's group page: xwininfo found the main window and the one floating window of
trade type 2 at the rectangles of the fixture layout, before the switch and after coming back; the
type-1 main window stood at its own rectangle without a floating window; the picture of the main
window after "switch to 1" and "back to 2" equals the first one and differs from the type-1 one.

    check_group.py <work folder>
"""
import re
import sys

from check_controls import read_image

TYPE2 = {"main": [(100, 120, 1000, 700)], "float": [(1150, 200, 500, 400)]}
TYPE1 = {"main": [(60, 100, 900, 600)], "float": []}


def windows(path):
    found = {"main": [], "float": []}
    for line in open(path, encoding="utf-8"):
        kind, _, info = line.partition(" ")
        value = {key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
                 for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
        if "IsViewable" not in info:
            continue
        found[kind].append(tuple(value.values()))
    return found


def main():
    work = sys.argv[1]
    lines = open(f"{work}/log.txt", encoding="utf-8").read().splitlines()
    if "layout version 4" not in lines:
        sys.exit("the fixture layout was not read")
    for stage, expected in (("first", TYPE2), ("type1", TYPE1), ("again", TYPE2)):
        seen = windows(f"{work}/xwin_{stage}.txt")
        if seen != expected:
            sys.exit(f"{stage}: windows {seen}, expected {expected}")
    first, type1, again = (read_image(f"{work}/{name}.png", False) for name in ("first", "type1", "again"))
    if first[:2] != (1000, 700):
        sys.exit(f"the main window picture is {first[:2]}")
    if again != first:
        sys.exit("the main window of type 2 looks different after the switch back")
    if type1 == first:
        sys.exit("the type-1 main window looks like the type-2 one")
    print("group page: windows at their rectangles, type 2 the same after the switch back")


if __name__ == "__main__":
    main()
