#!/usr/bin/python3
"""Checks the gallery's ticket page after gallery_ticket.sh: the fixture user logged in, the typed
00700 was chosen, two screenshots apart show two last prices of the quote stand-in, the first live price
refilled the price cell and later ones did not, and the last price (274) and change (279) are
drawn in the shipped colour of the key the page logged: the stand-in's pushes always rise or fall, so
clr_rise or clr_fall.

    check_ticket.py <work folder> <color.xml>
"""
import os
import sys

from check_controls import pixel, read_image
from check_pad import lines_of, shipped_colours


def ink(shot, cell, colour):
    x0, y0, w, h = cell
    rows = set()
    count = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if max(abs(a - b) for a, b in zip(pixel(shot, x, y), colour)) <= 24:
                count += 1
                rows.add(y)
    return count, (max(rows) - min(rows) + 1) if rows else 0


def main():
    work, color_xml = sys.argv[1:3]
    log = lines_of(work, "log.txt")
    if "login 13" not in log:
        sys.exit(f"no login: {[l for l in log if l.startswith('login')]} {lines_of(work, 'stderr.txt')[-5:]}")
    if not any(l.startswith("code ") and "00700" in l for l in log):
        sys.exit(f"the typed code was not chosen: {[l for l in log if l.startswith('code')]}")
    colours = shipped_colours(color_xml)
    seen = []
    for n in (1, 2):
        shot_line = lines_of(work, f"shot_{n}.txt")
        if not shot_line:
            sys.exit(f"no last price at screenshot {n}")
        _, price, change, key274, key279, cell_text = shot_line[0].split()
        seen.append((price, cell_text))
        if key274 not in colours or key279 not in colours:
            sys.exit(f"screenshot {n}: colour keys {key274} {key279} are not shipped ones")
        if {key274, key279} - {"clr_rise", "clr_fall"}:
            sys.exit(f"screenshot {n}: a pushed change shows {key274} {key279}, not a rise or fall colour")
        cells = {l.split()[1]: tuple(int(v) for v in l.split()[2:6]) for l in lines_of(work, f"cells_{n}.txt")}
        shot = read_image(os.path.join(work, f"ticket_{n}.png"), False)
        for name, key in (("stock_last", key274), ("stock_change", key279)):
            # A push may land between the page's line and the grab, turning a rise into a fall.
            best = max(ink(shot, cells[name], colours[k]) for k in ("clr_rise", "clr_fall"))
            count, height = best
            if count < 10 or height < 6:
                sys.exit(f"screenshot {n}: {name} shows {count} pixels of a rise or fall colour over {height} rows")
    if seen[0][0] == seen[1][0]:
        sys.exit(f"the last price did not follow the pushes: {seen}")
    # The previous close may stand first, with no change beside it, until the live quote comes.
    lasts = [l.split()[1] for l in log
             if l.startswith("last ") and l.split()[1][0].isdigit() and l.split()[2] != "-"]
    if abs(float(seen[1][1]) - float(lasts[0])) > 1e-9:
        sys.exit(f"the price cell {seen[1][1]} is not the first live price {lasts[0]}")
    print(f"ticket page ok: last {seen[0][0]} then {seen[1][0]}, price cell {seen[1][1]}")


if __name__ == "__main__":
    main()
