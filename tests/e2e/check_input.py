#!/usr/bin/python3
"""Checks the gallery's input page after gallery_input.sh: the digit pad opened as a new viewable
window at the place the page logged, the focus moved into it with the first key and the pad stayed
while "1.5" was written, the focus moving on to the plain edit closed it; the calendar pad opened as
a new window, its current day (today: the edit was empty) is a filled RGB 55, 115, 225 circle with
white digits and its four paging buttons show the shipped images; a click on the 15th (16th on the
15th) delivered 211 with that date, wrote it and closed the pad; opened again, "今天" wrote today and
closed it.

    check_input.py <work folder> <theme folder>
"""
import datetime
import os
import sys

from check_controls import pixel, read_image

CURRENT_DAY = (55, 115, 225)
PAGING_IMAGES = {2: "norva_icon_double brace_ left", 3: "norva_icon_brace_ left",
                 4: "norva_icon_brace_ right", 5: "norva_icon_double brace_ right"}


def close(a, b, tolerance=3):
    return max(abs(x - y) for x, y in zip(a, b)) <= tolerance


def windows(work, step):
    with open(os.path.join(work, f"mapped_{step}.txt"), encoding="utf-8") as source:
        return {line.split()[1] for line in source if len(line.split()) == 2}


def cell(lines, name):
    found = next(line.split()[2:] for line in lines if line.startswith(f"cell {name} "))
    return tuple(int(v) for v in found)


def pad_rect(lines, name):
    """The pad's first "pad NAME shown x y w h" rectangle as the page logged it, and as xwininfo
    writes a geometry."""
    shown = [line.split()[3:] for line in lines if line.startswith(f"pad {name} shown ")]
    if not shown:
        sys.exit(f"the {name} never opened")
    x, y, w, h = shown[0]
    return " ".join(shown[0]), f"{w}x{h}+{x}+{y}"


def after(lines, first, then):
    """Whether the line `then` comes after the first line `first`."""
    return first in lines and then in lines[lines.index(first):]


def check_digits(work, lines):
    rect, pad = pad_rect(lines, "digits_pad")
    if pad in windows(work, "start") or pad not in windows(work, "digits_open"):
        sys.exit(f"the digit pad {pad} is no new viewable window after the icon's click")
    if pad not in windows(work, "digits_typed"):
        sys.exit("the digit pad closed while its keys were clicked")
    if not after(lines, f"pad digits_pad shown {rect}", "focus digits_pad"):
        sys.exit("the focus never moved into the digit pad")
    typed = [line for line in lines if line.startswith("edit digits ")]
    if typed[-3:] != ["edit digits 1", "edit digits 1.", "edit digits 1.5"]:
        sys.exit(f"the digit pad wrote {typed}")
    if not after(lines, "focus digits_pad", "focus other") or pad in windows(work, "digits_left"):
        sys.exit("the digit pad stayed open when the focus moved from it to the plain edit")


def check_current_day(shot, lines):
    x0, y0, w, h = cell(lines, "cal_current")
    blue = white = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            got = pixel(shot, x, y)
            blue += close(got, CURRENT_DAY)
            # Antialiased digits: their light pixels, not only the pure white ones ("31" has five).
            white += min(got[:3]) >= 200
    # The circle is as high as the cell; the digits cover a small part of it.
    if blue < h * h // 2 or white < 6:
        sys.exit(f"the current day shows {blue} pixels of {CURRENT_DAY} and {white} white ones")
    return blue


def check_paging(shot, lines, theme):
    compared = 0
    for button_id, name in PAGING_IMAGES.items():
        x0, y0, w, h = cell(lines, f"cal_page_{button_id}")
        image = read_image(os.path.join(theme, name + ".png"), True)
        if (w, h) != (image[0] // 4, image[1]):
            sys.exit(f"{name}: the button is {w}x{h}, one state of the image {image[0] // 4}x{image[1]}")
        back = pixel(shot, x0, y0)  # the corner of the glyph is transparent
        drawn = 0
        for y in range(h):
            for x in range(w):
                r, g, b, a = pixel(image, x, y)
                if a < 128:
                    continue
                want = tuple((c * a + k * (255 - a)) // 255 for c, k in zip((r, g, b), back))
                got = pixel(shot, x0 + x, y0 + y)
                if not close(got, want, 6):
                    sys.exit(f"{name}: pixel ({x}, {y}) is {got}, the image over the bar gives {want}")
                drawn += 1
        if drawn < 8:
            sys.exit(f"{name}: only {drawn} pixels of the glyph are drawn")
        compared += drawn
    return compared


def check_calendar(work, lines, theme):
    rect, pad = pad_rect(lines, "calendar_pad")
    if pad in windows(work, "digits_left") or pad not in windows(work, "calendar_open"):
        sys.exit(f"the calendar pad {pad} is no new viewable window after the icon's click")
    shot = read_image(os.path.join(work, "calendar.png"), False)
    blue = check_current_day(shot, lines)
    glyphs = check_paging(shot, lines, theme)
    # The pad's today is Beijing's, the terminal's trading day whatever the machine's zone.
    today = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=8))).date()
    day = today.replace(day=16 if today.day == 15 else 15).isoformat()
    if not after(lines, "msg 211 0 0", f"text {day}") or f"edit date {day}" not in lines:
        sys.exit(f"the click on {day} was not delivered or not written")
    if pad in windows(work, "calendar_day") or not after(lines, f"edit date {day}", f"pad calendar_pad hidden {rect}"):
        sys.exit("the calendar pad stayed open after a day was picked")
    if not after(lines, f"edit date {day}", f"edit date {today.isoformat()}"):
        sys.exit("今天 did not write today")
    if pad in windows(work, "calendar_today") or not after(lines, f"edit date {today.isoformat()}", f"pad calendar_pad hidden {rect}"):
        sys.exit("今天 did not close the calendar pad")
    return day, blue, glyphs


def main():
    work, theme = sys.argv[1:3]
    lines = open(os.path.join(work, "log.txt"), encoding="utf-8").read().splitlines()
    lines = lines[lines.index("ready"):]
    check_digits(work, lines)
    day, blue, glyphs = check_calendar(work, lines, theme)
    print(f"input page ok: digit pad wrote 1.5, calendar wrote {day} then today, "
          f"{blue} pixels of the current day's circle, {glyphs} glyph pixels of the paging buttons")


if __name__ == "__main__":
    main()
