#!/usr/bin/python3
"""Checks the gallery's bars page: the tool bar, side bar and status bar show the shipped skin's
backgrounds; the main menu opened beside the settings button, pulled up to keep 30 px under it;
the real clicks and the typed code reached the page as their messages; dismissing the notices
stopped the notice poll and hid the ticker.

    check_bars.py <work folder> <theme folder>
"""
import sys

from check_controls import pixel, read_image


def cells(lines):
    found = {}
    for line in lines:
        if line.startswith("cell "):
            name, *values = line.split()[1:]
            found[name] = tuple(int(v) for v in values)
    return found


def centre_pixel(path):
    image = read_image(path, False)
    return pixel(image, image[0] // 2, image[1] // 2)


def main():
    work, theme = sys.argv[1:3]
    lines = open(f"{work}/log.txt", encoding="utf-8").read().splitlines()
    cell = cells(lines)
    shot = read_image(f"{work}/shot.png", False)
    top = centre_pixel(f"{theme}/norva_bg_top.png")
    side = centre_pixel(f"{theme}/norva_main_menu_bg.png")
    tx, ty, tw, th = cell["toolbar"]
    sx, sy, sw, sh = cell["sidebar"]
    bx, by, bw, bh = cell["statusbar"]
    checks = [
        ("tool bar", pixel(shot, tx + 4, ty + 3), top),
        ("status bar", pixel(shot, bx + 4, by + 3), top),
        ("side bar", pixel(shot, sx + 2, cell["settings"][1] - 15), side),
    ]
    for name, seen, expected in checks:
        if seen != expected:
            sys.exit(f"{name}: {seen}, expected {expected}")
    if th != 40 or sh != 600:
        sys.exit(f"bar sizes {cell['toolbar']} {cell['sidebar']}")

    mx, my, mw, mh = cell["menu"]
    opened = [line for line in lines if line.startswith("menu at ")]
    if opened != [f"menu at {mx} {my}"]:
        sys.exit(f"the menu opened {opened}, expected at {mx} {my}")
    if my + mh != sy + sh - 30 or mx != sx + sw:
        sys.exit(f"the menu at {cell['menu']} is not beside the side bar 30 px above the bottom")
    menu = read_image(f"{work}/menu.png", False)
    if all(pixel(menu, mx + x, my + mh // 2) == pixel(shot, mx + x, my + mh // 2) for x in range(2, mw - 2)):
        sys.exit("the menu did not show")

    wanted = ["msg 5 30002 ", "msg 4 10009 0 ", "msg 5 2 ", "msg 5 203 ", "msg 5000003 1 0 SEHK|00700",
              "msg 5 876 "]
    found = [next((i for i, line in enumerate(lines) if line.startswith(w)), None) for w in wanted]
    if None in found or found != sorted(found):
        sys.exit(f"messages {found} for {wanted}:\n" + "\n".join(line for line in lines if line.startswith("msg")))
    if "stop notice polling" not in lines:
        sys.exit("the notice poll was not stopped")
    dismissed = read_image(f"{work}/dismissed.png", False)
    dx, dy, dw, dh = cell["dismiss"]
    if pixel(dismissed, dx + dw // 2, dy + dh // 2) == pixel(shot, dx + dw // 2, dy + dh // 2):
        sys.exit("the dismiss button still shows")
    print("bars page: shipped backgrounds, the menu beside the settings button, every click sent")


if __name__ == "__main__":
    main()
