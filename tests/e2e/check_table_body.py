#!/usr/bin/python3
"""Checks the gallery's table-body page: the two feed screenshots differ inside the fed cells and
are equal over the header; the drag logged the drop of column 2 at slot 0 and the header's first
cell now shows what the third showed before; the click on row 5 logged its selection and row 5's
left padding shows the shipped selection colour (focused or not: the virtual screen has no window
manager to activate the window).

    check_table_body.py <fed1.png> <fed2.png> <dropped.png> <selected.png> <log.txt>
"""
import sys

from check_controls import pixel, read_image


def cell(lines, name):
    found = next(line.split()[2:] for line in lines if line.startswith(f"cell {name} "))
    return tuple(int(v) for v in found)


def color(lines, name):
    found = next(line.split()[2:] for line in lines if line.startswith(f"color {name} "))
    return tuple(int(v) for v in found)


def differing(a, b, rect):
    x0, y0, w, h = rect
    return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if pixel(a, x, y) != pixel(b, x, y))


def main():
    fed1, fed2, dropped, selected, log_path = sys.argv[1:6]
    lines = open(log_path, encoding="utf-8").read().splitlines()
    shots = {name: read_image(path, False) for name, path in
             (("fed1", fed1), ("fed2", fed2), ("dropped", dropped), ("selected", selected))}

    header = cell(lines, "header")
    fed = cell(lines, "fed")
    changed = differing(shots["fed1"], shots["fed2"], fed)
    if changed < 50:
        sys.exit(f"only {changed} pixels of the fed cells changed in 1 s")
    still = differing(shots["fed1"], shots["fed2"], header)
    if still != 0:
        sys.exit(f"{still} pixels of the header changed while only cells were fed")

    drops = [line.split() for line in lines if line.startswith("msg 31 ")]
    if not drops or drops[-1][2:4] != ["2", "0"]:
        sys.exit(f"no drop of column 2 at slot 0 logged: {drops}")
    # The caption of the third cell is now in the first cell's place.
    x0, y0, w0, h0 = cell(lines, "hcell0")
    x2, y2, w2, h2 = cell(lines, "hcell2")
    first_after = [pixel(shots["dropped"], x0 + x, y0 + y) for y in range(h0) for x in range(min(w0, w2))]
    third_before = [pixel(shots["fed1"], x2 + x, y2 + y) for y in range(h2) for x in range(min(w0, w2))]
    same = sum(1 for a, b in zip(first_after, third_before) if a == b)
    if same < 0.9 * len(first_after):
        sys.exit(f"the first header cell does not show the dragged column ({same} of {len(first_after)} pixels)")

    selections = [line.split() for line in lines if line.startswith("msg 39 ")]
    if not selections or selections[-1][3] != "5":
        sys.exit(f"no selection of row 5 logged: {selections}")
    rx, ry, rw, rh = cell(lines, "row5")
    got = pixel(shots["selected"], rx + 2, ry + rh // 2)
    wanted = (color(lines, "selected"), color(lines, "selected_no_focus"))
    if got not in wanted:
        sys.exit(f"row 5 shows {got}, the selection colours are {wanted}")
    print(f"fed pixels changed {changed}, header still, drop at slot 0, row 5 in {got}")


if __name__ == "__main__":
    main()
