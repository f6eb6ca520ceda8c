#!/usr/bin/python3
"""Checks the gallery's dock page before and after a click on the second tab of the left tab set:
in both pictures the column at x 700 of the dock area shows the window background down the whole
panel height while its neighbours at 699 and 701 show the panels; the left panel area's title
pixels changed with the click; the clicked tab is filled with the active tab colour after it and
not before; the log, after "ready", names "customerCode" as the current tab (panelState 2).

    check_dock.py <before.png> <after.png> <log.txt>
"""
import sys

from check_controls import pixel, read_image


def numbers(lines, prefix):
    found = next(line.split()[len(prefix.split()):] for line in lines if line.startswith(prefix + " "))
    return tuple(int(v) for v in found)


def close(a, b, tolerance=3):
    return max(abs(x - y) for x, y in zip(a, b)) <= tolerance


def bright(image, rect):
    x0, y0, w, h = rect
    return {(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w) if sum(pixel(image, x, y)[:3]) > 450}


def main():
    before_path, after_path, log_path = sys.argv[1:4]
    lines = open(log_path, encoding="utf-8").read().splitlines()
    after_ready = lines[lines.index("ready"):]
    if "panelState customerCode 2" not in after_ready:
        sys.exit(f"the click did not make customerCode current: {[l for l in after_ready if l.startswith(('msg', 'panel'))]}")
    background = numbers(lines, "background")
    active = numbers(lines, "colour clr_dock_tab_active")
    wx, wy, ww, wh = numbers(lines, "window")
    if ww != 1201:
        sys.exit(f"the dock area is {ww} pixels wide")
    panel = numbers(lines, "cell left_panel")
    tab = numbers(lines, "cell left_tab2")
    shots = {"before": read_image(before_path, False), "after": read_image(after_path, False)}
    for name, shot in shots.items():
        for y in range(panel[1] + 2, panel[1] + panel[3] - 2):
            gap = pixel(shot, wx + 700, y)
            if not close(gap, background):
                sys.exit(f"{name}: the gap at x 700, y {y - wy} is {gap}, the background is {background}")
            # Row 450 is the gap between the right column's two tab sets.
            for x in (699,) if y - wy == 450 else (699, 701):
                if close(pixel(shot, wx + x, y), background, 1):
                    sys.exit(f"{name}: x {x}, y {y - wy} shows the background, not a panel")
    inside = (tab[0] + 2, tab[1] + 2)
    if close(pixel(shots["before"], *inside), active) or not close(pixel(shots["after"], *inside), active):
        sys.exit(f"second tab: before {pixel(shots['before'], *inside)}, after {pixel(shots['after'], *inside)}, "
                 f"active colour {active}")
    title_before, title_after = bright(shots["before"], panel), bright(shots["after"], panel)
    if len(title_before) < 20 or len(title_after) < 20 or len(title_before ^ title_after) < 20:
        sys.exit(f"title pixels: {len(title_before)} before, {len(title_after)} after, "
                 f"{len(title_before ^ title_after)} differ")
    print(f"dock page ok: gap at 700, {len(title_after)} title pixels, tab filled {active}")


if __name__ == "__main__":
    main()
