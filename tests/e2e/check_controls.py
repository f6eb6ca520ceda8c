#!/usr/bin/python3
"""Checks the toggle button of the gallery's controls page before and after a click: its left
border column shows state 0 of the shipped four-state image first and state 2 (checked) after, and
the page logged code 5 and code 4 with l 4 for it.

    check_controls.py <before.png> <after.png> <log.txt> <img_btn_small_normal.png>
"""
import subprocess
import sys

TOGGLE_ID = 5001


def read_image(path, alpha):
    kind = "pam:-" if alpha else "ppm:-"
    args = ["convert", path, "-depth", "8"] + (["-alpha", "on"] if alpha else []) + [kind]
    data = subprocess.run(args, check=True, capture_output=True).stdout
    if alpha:
        header, _, body = data.partition(b"ENDHDR\n")
        fields = dict(line.split(b" ", 1) for line in header.split(b"\n")[1:] if b" " in line)
        return int(fields[b"WIDTH"]), int(fields[b"HEIGHT"]), 4, body
    parts = data.split(maxsplit=4)
    return int(parts[1]), int(parts[2]), 3, parts[4]


def pixel(image, x, y):
    width, _, depth, data = image
    i = (y * width + x) * depth
    return tuple(data[i:i + depth])


def main():
    before, after, log_path, strip_path = sys.argv[1:5]
    lines = open(log_path, encoding="utf-8").read().splitlines()
    cell = next(line.split()[2:] for line in lines if line.startswith("cell toggle "))
    x0, y0, w, h = (int(v) for v in cell)
    strip = read_image(strip_path, True)
    state_width = strip[0] // 4
    if (w, h) != (state_width, strip[1]):
        sys.exit(f"toggle is {w}x{h}, one state is {state_width}x{strip[1]}")
    shots = {"before": read_image(before, False), "after": read_image(after, False)}
    compared = 0
    for y in range(h):
        for x in range(1, 7):  # the left border: no caption there, no stretch at state size
            normal = pixel(strip, x, y)
            checked = pixel(strip, 2 * state_width + x, y)
            if normal[3] != 255 or checked[3] != 255 or normal[:3] == checked[:3]:
                continue
            compared += 1
            for name, want in (("before", normal[:3]), ("after", checked[:3])):
                got = pixel(shots[name], x0 + x, y0 + y)
                if max(abs(a - b) for a, b in zip(got, want)) > 3:
                    sys.exit(f"{name}: pixel ({x}, {y}) of the toggle is {got}, the image has {want}")
    if compared < 5:
        sys.exit(f"only {compared} opaque pixels tell the normal and checked pictures apart")
    messages = [tuple(int(v) for v in line.split()[1:4]) for line in lines if line.startswith("msg ")]
    mine = [m for m in messages if m[1] == TOGGLE_ID and m[0] in (1, 4, 5)]
    if mine != [(1, TOGGLE_ID, mine[0][2] if mine else 0), (5, TOGGLE_ID, 4), (4, TOGGLE_ID, 4)]:
        sys.exit(f"toggle messages: {mine}")
    print(f"toggle checked in {compared} pixels; messages {mine}")


if __name__ == "__main__":
    main()
