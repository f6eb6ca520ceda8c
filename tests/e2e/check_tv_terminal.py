#!/usr/bin/python3
"""The chart page's candles on a screenshot of the terminal.

    check_tv_terminal.py candles <shot> <x> <y> <w> <h> <least>
        succeeds when the box holds at least <least> pixels (every second one counted) of both the
        dark theme's rise colour (red rises) and its fall colour as the chart pages draw them
"""
import sys

from check_controls import pixel, read_image

RISE = (240, 72, 72)
FALL = (44, 190, 104)


def main():
    if sys.argv[1] != "candles":
        sys.exit("unknown check " + sys.argv[1])
    shot = read_image(sys.argv[2], False)
    x0, y0, w, h, least = (int(v) for v in sys.argv[3:8])
    width, height = shot[0], shot[1]
    counts = {RISE: 0, FALL: 0}
    for y in range(max(0, y0), min(height, y0 + h), 2):
        for x in range(max(0, x0), min(width, x0 + w), 2):
            colour = pixel(shot, x, y)
            if colour in counts:
                counts[colour] += 1
    print(f"{counts[RISE]} rise and {counts[FALL]} fall pixels in {w}x{h}+{x0}+{y0}")
    sys.exit(0 if counts[RISE] >= least and counts[FALL] >= least else 1)


if __name__ == "__main__":
    main()
