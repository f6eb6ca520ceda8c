#!/usr/bin/python3
"""Checks the gallery's tv-chart page after gallery_tv_chart.sh: the fixture user logged in; the
first chart page drew SEHK 00700's candles (pixels of the page's rise and fall colours of the dark
theme, red rising, inside its view on the first screenshot); in the four-chart layout every page
answered its history with bars (15, 30 and 1D for the three new ones) and each quarter of the
chart area shows candles of both colours; the quote stand-in saw the seven K-line subscriptions of
00700, its minute-bar subscription and the K-line queries of the pages' histories.

    check_tv_chart.py <work folder>
"""
import os
import sys

from check_charts import lines_of, stand_in_carriers
from check_controls import pixel, read_image

RISE = (240, 72, 72)
FALL = (44, 190, 104)


def count(shot, box, colour):
    x0, y0, w, h = box
    width, height = shot[0], shot[1]
    return sum(1 for y in range(max(0, y0), min(height, y0 + h), 2)
               for x in range(max(0, x0), min(width, x0 + w), 2) if pixel(shot, x, y) == colour)


def main():
    work = sys.argv[1]
    log = lines_of(work, "log.txt")
    failures = []
    if "login 13" not in log:
        failures.append("the fixture user did not log in")
    cell = next((line.split()[2:] for line in log if line.startswith("cell index0 ")), None)
    if cell is None or not os.path.exists(os.path.join(work, "one.png")):
        sys.exit("the first chart page drew no bars:\n" + "\n".join(log[-30:]))
    x, y, w, h = (int(v) for v in cell)
    one = read_image(os.path.join(work, "one.png"), False)
    rise, fall = count(one, (x, y, w, h), RISE), count(one, (x, y, w, h), FALL)
    print(f"one chart: {rise} rise and {fall} fall pixels (every second one counted)")
    if rise < 30 or fall < 30:
        failures.append(f"the first chart shows no candles of both colours ({rise} rise, {fall} fall)")

    four_path = os.path.join(work, "four.png")
    if not os.path.exists(four_path):
        failures.append("the four-chart layout did not answer every history:\n" + "\n".join(log[-30:]))
    else:
        four = read_image(four_path, False)
        # The panel spans the first view's item; the quarters of its area.
        left, top, width, height = x - 3, y - 3, 980, 600
        for i, (qx, qy) in enumerate(((0, 0), (1, 0), (0, 1), (1, 1))):
            box = (left + qx * width // 2, top + qy * height // 2, width // 2, height // 2)
            r, f = count(four, box, RISE), count(four, box, FALL)
            print(f"quarter {i + 1}: {r} rise and {f} fall pixels")
            if r < 10 or f < 10:
                failures.append(f"chart {i + 1} of four shows no candles ({r} rise, {f} fall)")

    carriers = stand_in_carriers(work)
    periods = sorted({(c.get("body") or {}).get("peroidType") for c in carriers if c.get("type") == 41
                      and any(b.get("code") == "00700" for b in (c.get("body") or {}).get("baseInfo", []))})
    if len(periods) != 7:
        failures.append(f"the K-line subscriptions of 00700 were {periods}, not seven periods")
    if not any(c.get("type") == 47 and (c.get("body") or {}).get("code") == "00700" for c in carriers):
        failures.append("no minute-bar subscription of 00700")
    if not any(c.get("type") == 11 and (c.get("body") or {}).get("code") == "00700" for c in carriers):
        failures.append("no K-line query of 00700")
    if failures:
        sys.exit("\n".join(failures))
    print("tv-chart: ok")


if __name__ == "__main__":
    main()
