#!/usr/bin/python3
"""What terminal_quote_futures.sh reads from the quote stand-in's reports and its screenshots.

    check_quote_futures.py held REPORTS ROOT            HKFE futures codes starting with ROOT the
                                                        "sub" stand-in holds subscribed, sorted
    check_quote_futures.py released REPORTS N ROOT      ROOT codes released after report line N
    check_quote_futures.py readable PNG COLOR_XML TOP BOTTOM NAME X W [NAME X W ...]
        "readable ..." when each named column (X, W wide) holds, between TOP and BOTTOM, a row
        flashed in a rise or fall background with text pixels of the rise or fall colour on it
    check_quote_futures.py rowy ROW                     the middle of a view row below the header
"""
import json
import re
import subprocess
import sys

sys.path.insert(0, __import__("os").path.dirname(__file__))
import check_quote_dock  # noqa: E402

HKFE = 16
ROW = 25        # a quote table's row height, px


def carriers(reports, after=0):
    with open(reports, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            if number <= after or not line.startswith("quote-sub {"):
                continue
            report = json.loads(line[len("quote-sub "):])
            if report.get("event") == "carrier":
                yield report


def codes(report, root):
    for info in (report.get("body") or {}).get("baseInfo", []):
        code = str(info.get("code", ""))
        if info.get("exchange") in (HKFE, "HKFE") and code.startswith(root):
            yield code


def held(reports, root):
    kept = set()
    for report in carriers(reports):
        for code in codes(report, root):
            if report["typeName"] == "SUBSCRIBE_REQ":
                kept.add(code)
            elif report["typeName"] == "UNSUBSCRIBE_REQ":
                kept.discard(code)
    return sorted(kept)


def released(reports, after, root):
    gone = set()
    for report in carriers(reports, after):
        if report["typeName"] == "UNSUBSCRIBE_REQ":
            gone.update(codes(report, root))
    return sorted(gone)


def near(a, b, limit=60):
    return sum(abs(x - y) for x, y in zip(a, b)) < limit


def readable(png, color_xml, top, bottom, columns):
    """columns: (name, x, width) of the high and low columns; rows from top to bottom."""
    colours = {key: check_quote_dock.colour_of(key, color_xml)
               for key in ("clr_bg_rise", "clr_bg_fall", "clr_rise", "clr_fall")}
    verdicts = []
    for name, left, width in columns:
        # ImageMagick writes the column as plain text pixels: "x,y: (r,g,b) ..."
        out = subprocess.run(["convert", png, "-crop", f"{width}x{bottom - top}+{left}+{top}", "+repage", "txt:-"],
                             check=True, capture_output=True, text=True).stdout
        pixels = {}
        for line in out.splitlines()[1:]:
            m = re.match(r"(\d+),(\d+): \((\d+),(\d+),(\d+)", line)
            if m:
                v = [int(g) for g in m.groups()]
                pixels[(v[0], v[1])] = tuple(v[2:5])
        best = None
        for row in range((bottom - top) // ROW):
            for bg, text in (("clr_bg_rise", "clr_rise"), ("clr_bg_fall", "clr_fall")):
                background = text_pixels = 0
                for py in range(row * ROW + 2, row * ROW + ROW - 2):
                    for px in range(2, width - 2):
                        pixel = pixels.get((px, py), (0, 0, 0))
                        if pixel == colours[bg]:
                            background += 1
                        elif near(pixel, colours[text]) and not near(pixel, colours[bg], 30):
                            text_pixels += 1
                if background > 200 and text_pixels > 5 and (best is None or text_pixels > best[2]):
                    best = (row, bg, text_pixels, background)
        if best is None:
            return f"unreadable: no flashed {name} cell with its text on it"
        verdicts.append(f"{name} row {best[0]} {best[1]}: {best[3]} background and {best[2]} text pixels")
    return "readable: " + "; ".join(verdicts)


def main():
    command = sys.argv[1]
    if command == "held":
        print(" ".join(held(sys.argv[2], sys.argv[3])))
    elif command == "released":
        print(" ".join(released(sys.argv[2], int(sys.argv[3]), sys.argv[4])))
    elif command == "readable":
        png, color_xml, top, bottom = sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
        columns = [(sys.argv[i], int(sys.argv[i + 1]), int(sys.argv[i + 2])) for i in range(6, len(sys.argv), 3)]
        print(readable(png, color_xml, top, bottom, columns))
    elif command == "rowy":
        print(int(sys.argv[2]) * ROW + ROW // 2)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
