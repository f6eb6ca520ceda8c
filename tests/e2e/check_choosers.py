#!/usr/bin/python3
"""Checks the gallery's choosers page after a click on the invert radio and on the market button:
the log holds 73 and 74 with l 1 from the radio and 5 from the button, and the button's pixels
changed between the two shots.

    check_choosers.py <before.png> <after.png> <log.txt>
"""
import sys

from check_controls import pixel, read_image

INVERT_ID = 7002
MARKET_ID = 8002


def main():
    before, after, log_path = sys.argv[1:4]
    lines = open(log_path, encoding="utf-8").read().splitlines()
    for want in (f"msg 73 {INVERT_ID} 1", f"msg 74 {INVERT_ID} 1"):
        if want not in lines:
            sys.exit(f"no '{want}' in the log")
    if not any(line.startswith(f"msg 5 {MARKET_ID} ") for line in lines):
        sys.exit("the market button's click is not in the log")
    cell = next(line.split()[2:] for line in lines if line.startswith("cell market "))
    x0, y0, w, h = (int(v) for v in cell)
    shots = [read_image(before, False), read_image(after, False)]
    changed = sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                  if pixel(shots[0], x, y) != pixel(shots[1], x, y))
    if changed < w * h // 4:
        sys.exit(f"only {changed} pixels of the market button changed")
    print("choosers page ok")


if __name__ == "__main__":
    main()
