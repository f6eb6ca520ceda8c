#!/usr/bin/python3
"""Checks the gallery's choosers page after clicks on the invert radio, the market button and the
second tab, a drag of the slider from 20 to 80 and a click on the second row of the saved-name
popup: the log holds 73 and 74 with l 1 from the radio, 5 from the button, 56 with l 1 from the tab
control, 57 ending at 80 from the slider and 71 with the second name from the box; the button's
pixels changed; the second tab's corner shows the shipped unselected picture before and the selected
one after; the groove between 25 and 70 shows the groove picture before and the fill picture after.

    check_choosers.py <before.png> <after.png> <log.txt> <tab normal.png> <tab selected.png>
                      <slider groove.png> <slider fill.png>
"""
import sys

from check_controls import pixel, read_image

INVERT_ID = 7002
MARKET_ID = 8002
TABS_ID = 7100
SLIDER_ID = 7200
NAMES_ID = 7304
SECOND_NAME = "13900139000"
TAB_STATES = 4


def cell(lines, name):
    found = next(line.split()[2:] for line in lines if line.startswith(f"cell {name} "))
    return tuple(int(v) for v in found)


def close(a, b):
    return max(abs(x - y) for x, y in zip(a, b)) <= 3


def check_tab(shots, lines, normal_path, selected_path):
    x0, y0, _, _ = cell(lines, "tab2")
    normal, selected = read_image(normal_path, True), read_image(selected_path, True)
    compared = 0
    # The top-left corner of the nine-grid (x below 2, y below 8) is drawn at its own size; its
    # first column is shared with the first tab (spacing -1), which lies on top while it is current.
    for y in range(8):
        for x in range(1, 2):
            want_before, want_after = pixel(normal, x, y), pixel(selected, x, y)
            if want_before[3] != 255 or want_after[3] != 255 or want_before[:3] == want_after[:3]:
                continue
            compared += 1
            for name, want in (("before", want_before), ("after", want_after)):
                got = pixel(shots[name], x0 + x, y0 + y)
                if not close(got, want[:3]):
                    sys.exit(f"{name}: tab pixel ({x}, {y}) is {got}, the image has {want[:3]}")
    if compared < 4:
        sys.exit(f"only {compared} opaque pixels tell the two tab pictures apart")
    return compared


def check_fill(shots, lines, groove_path, fill_path):
    tx, _, tw, _ = cell(lines, "slider_track")
    _, gy, _, gh = cell(lines, "slider_groove")
    groove, fill = read_image(groove_path, True), read_image(fill_path, True)
    y = gy + gh // 2
    want_before = pixel(groove, groove[0] // 2, groove[1] // 2)
    want_after = pixel(fill, fill[0] // 2, fill[1] // 2)
    for x in range(tx + tw * 25 // 100, tx + tw * 70 // 100):
        for name, want in (("before", want_before), ("after", want_after)):
            got = pixel(shots[name], x, y)
            if not close(got, want[:3]):
                sys.exit(f"{name}: slider groove at x {x - tx} is {got}, the image has {want[:3]}")


def main():
    before, after, log_path, tab_normal, tab_selected, groove, fill = sys.argv[1:8]
    lines = open(log_path, encoding="utf-8").read().splitlines()
    after_ready = lines[lines.index("ready"):]
    for want in (f"msg 73 {INVERT_ID} 1", f"msg 74 {INVERT_ID} 1", f"msg 56 {TABS_ID} 1"):
        if want not in after_ready:
            sys.exit(f"no '{want}' in the log")
    if not any(line.startswith(f"msg 5 {MARKET_ID} ") for line in after_ready):
        sys.exit("the market button's click is not in the log")
    moves = [line for line in after_ready if line.startswith(f"msg 57 {SLIDER_ID} ")]
    if not moves or moves[-1] != f"msg 57 {SLIDER_ID} 80":
        sys.exit(f"slider moves: {moves}")
    chosen = [i for i, line in enumerate(after_ready) if line == f"msg 71 {NAMES_ID} 0"]
    if not chosen or after_ready[chosen[-1] + 1] != f"row {SECOND_NAME}":
        sys.exit(f"the saved-name row was not chosen: {[l for l in after_ready if l.startswith(('msg 71', 'row'))]}")
    x0, y0, w, h = cell(lines, "market")
    shots = {"before": read_image(before, False), "after": read_image(after, False)}
    changed = sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                  if pixel(shots["before"], x, y) != pixel(shots["after"], x, y))
    if changed < w * h // 4:
        sys.exit(f"only {changed} pixels of the market button changed")
    compared = check_tab(shots, lines, tab_normal, tab_selected)
    check_fill(shots, lines, groove, fill)
    print(f"choosers page ok: tab in {compared} pixels, {len(moves)} slider moves")


if __name__ == "__main__":
    main()
