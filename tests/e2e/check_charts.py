#!/usr/bin/python3
"""Checks the gallery's charts page after gallery_charts.sh: the fixture user logged in (status
13); the minute chart holds at each screenshot the minutes of SEHK 00700's current trading day as
the fixture world gives them at that moment (world_bars.js), a minute more in the second while
Hong Kong trades, and once the day has an hour its price line (pixels of RGB 79, 155, 255 in the
chart's cell) and the average line (255, 162, 0) show in both;
the histogram logged eleven bars, and in the second screenshot each bar's cell shows its shipped
colour (clr_updown_fall left of the middle, clr_updown_noChange in it, clr_updown_rise right);
the stand-in saw the history query (type 17) of SEHK 00700, its minute-bar subscription (47) and
the rise/fall queries (900).

    check_charts.py <work folder> <color.xml>
"""
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

from check_controls import pixel, read_image

PRICE_LINE = (79, 155, 255)
AVERAGE_LINE = (255, 162, 0)
KEYS = ("clr_updown_fall", "clr_updown_noChange", "clr_updown_rise")


def lines_of(work, name):
    path = os.path.join(work, name)
    return open(path, encoding="utf-8").read().splitlines() if os.path.exists(path) else []


def shipped_colours(color_xml):
    root = ET.parse(color_xml).getroot()
    found = {e.get("name"): tuple(int(v) for v in e.text.split(",")[:3]) for e in root if e.get("name") in KEYS}
    missing = set(KEYS) - set(found)
    if missing:
        sys.exit(f"color.xml lacks {missing}")
    return found


def count_colour(shot, cell, colour):
    x0, y0, w, h = cell
    return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if pixel(shot, x, y) == colour)


def world_minutes(moments):
    """The minute day's length of SEHK 00700 in the fixture world at each moment (ms)."""
    peers = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "peers")
    script = ("const w = require(process.argv[1] + '/fixture_world'); const { worldBars } = require(process.argv[1] + "
              "'/world_bars'); const l = w.load(); const b = worldBars(w.worldMarket(l), l.markets); "
              "console.log(process.argv.slice(2).map((t) => b.minuteDay('SEHK:00700', 0, Number(t)).length).join(' '));")
    out = subprocess.run(["node", "-e", script, peers] + [str(m) for m in moments], capture_output=True, text=True,
                         check=True).stdout
    return [int(v) for v in out.split()]


def stand_in_carriers(work):
    """The carriers the stack's quote stand-in reported (its report lines carry a JSON object)."""
    out = []
    for line in lines_of(work, "stack.txt"):
        start = line.find("{")
        if start < 0:
            continue
        try:
            report = json.loads(line[start:])
        except ValueError:
            continue
        if report.get("event") == "carrier":
            out.append(report)
    return out


def main():
    work, color_xml = sys.argv[1:3]
    log = lines_of(work, "log.txt")
    if "login 13" not in log:
        sys.exit(f"no login: {[l for l in log if l.startswith('login')]} {lines_of(work, 'stderr.txt')[-5:]}")
    if "charts ready" not in log:
        sys.exit(f"the charts were never shown: {log[-5:]}")
    cells = {}
    for line in log:
        if line.startswith("cell "):
            parts = line.split()
            cells[parts[1]] = tuple(int(v) for v in parts[2:6])
    points = [lines_of(work, "first_points.txt"), lines_of(work, "second_points.txt")]
    if len(points[0]) < 2 or len(points[1]) < 2:
        sys.exit(f"no point counts at the screenshots: {points}")
    # The count read just after each screenshot: the world's day then, or a minute later if one began.
    for shown, moment in ((int(p[0]), int(p[1])) for p in points):
        expected = world_minutes([moment - 3000, moment + 1000])
        if shown not in expected or shown < 1:
            sys.exit(f"the minute chart shows {shown} minutes at {moment}, the world's day {expected}")
    if world_minutes([int(points[0][1])])[0] < world_minutes([int(points[1][1]) - 3000])[0] and \
            int(points[1][0]) <= int(points[0][0]):
        sys.exit(f"the minute chart did not grow while Hong Kong trades: {points}")
    shots = [read_image(os.path.join(work, name), False) for name in ("first.png", "second.png")]
    price = [count_colour(shot, cells["minchart"], PRICE_LINE) for shot in shots]
    average = [count_colour(shot, cells["minchart"], AVERAGE_LINE) for shot in shots]
    # A line to see once the day has an hour of minutes.
    if min(int(points[0][0]), int(points[1][0])) >= 60 and (min(price) < 60 or min(average) < 60):
        sys.exit(f"price line pixels {price}, average line pixels {average}")
    if "histogram bars 11" not in log:
        sys.exit(f"the histogram did not get eleven buckets: {[l for l in log if l.startswith('histogram')][-3:]}")
    colours = shipped_colours(color_xml)
    for i in range(11):
        key = KEYS[0] if i < 5 else KEYS[1] if i == 5 else KEYS[2]
        found = count_colour(shots[1], cells[f"bar_{i}"], colours[key])
        if found < 50:
            sys.exit(f"bar {i}: {found} pixels of {key} {colours[key]}")
    carriers = stand_in_carriers(work)
    queries = [c for c in carriers if c.get("type") == 17 and (c.get("body") or {}).get("code") == "00700"]
    minute_subs = [c for c in carriers if c.get("type") == 47 and (c.get("body") or {}).get("code") == "00700"]
    buckets = [c for c in carriers if c.get("type") == 900]
    if not queries or not minute_subs or len(buckets) < 2:
        sys.exit(f"the stand-in saw {len(queries)} history queries, {len(minute_subs)} minute subscriptions, "
                 f"{len(buckets)} rise/fall queries")
    print(f"charts ok: points {points[0][0]} -> {points[1][0]}, price line {price}, eleven bars, "
          f"history {queries[0]['body']}")


if __name__ == "__main__":
    main()
