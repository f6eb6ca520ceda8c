#!/usr/bin/python3
"""Checks the gallery's login page: the window is 775 x 500; before typing, the banner picture fills
the left part, "个人登录" shows the pressed state of the shipped account-kind picture while
"企业客户登录" shows its normal state, and the tab "手机号" has its underline in the pressed text
colour while "验证码" has none; the typed phone number and password dots are brighter than the
empty fields' hints and plainly readable; after Return the logging-in page came up with the account
and the dialog ended with 1; the log files hold " AUTO LOGIN:" and neither the password nor a token.

    check_login.py <before.png> <welcome.png> <log.txt> <cells.txt> <banner.png> <kind button.png>
                   <color.xml> <home folder> <start marker> <typed.png>
"""
import os
import re
import sys

from check_controls import pixel, read_image

PASSWORD = "Abcdefg1"
ACCOUNT = "8613800138000"
KIND_WIDTH = 143


def cell(lines, name):
    found = next(line.split()[2:] for line in lines if line.startswith(f"cell {name} "))
    return tuple(int(v) for v in found)


def close(a, b, tolerance=3):
    return max(abs(x - y) for x, y in zip(a, b)) <= tolerance


def skin_color(path, key):
    text = open(path, encoding="utf-8").read()
    found = re.search(rf'<color name="{key}">(\d+),(\d+),(\d+)', text)
    return tuple(int(v) for v in found.groups())


# Lightness 0..1 of the brightest pixel inside a field, its bottom line and right end (the region
# code, the eye button) left out.
def peak_grey(image, box, left=0, right=0):
    x, y, w, h = box
    return max(sum(pixel(image, px, py)) / 765 for px in range(x + left, x + w - right) for py in range(y + 1, y + h - 3))


def main():
    before_path, welcome_path, log_path, cells_path, banner_path, kind_path, colors_path, home, start, typed_path = \
        sys.argv[1:11]
    since = os.path.getmtime(start)
    log_files = [os.path.join(folder, name) for folder, _, names in os.walk(home) for name in names
                 if name.endswith(".log") and os.path.getmtime(os.path.join(folder, name)) >= since]
    lines = open(log_path, encoding="utf-8").read().splitlines()
    cells = open(cells_path, encoding="utf-8").read().splitlines()
    errors = []
    window = next(tuple(int(v) for v in line.split()[1:]) for line in lines if line.startswith("window "))
    wx, wy, ww, wh = window
    if (ww, wh) != (775, 500):
        errors.append(f"the dialog is {ww} x {wh}")
    shot = read_image(before_path, False)

    banner = read_image(banner_path, False)
    compared = 0
    for bx, by in [(40, 60), (200, 250), (380, 450), (100, 400)]:
        got = pixel(shot, wx + 1 + bx, wy + 1 + by)
        want = pixel(banner, bx, by)
        compared += 1
        if not close(got, want):
            errors.append(f"banner at {bx},{by}: {got}, picture {want}")

    kinds = read_image(kind_path, False)
    for name, state in (("personal", 2), ("enterprise", 0)):
        x, y, w, h = cell(cells, name)
        # Inside the border, left of the caption.
        got = pixel(shot, x + 6, y + h // 2)
        want = pixel(kinds, state * KIND_WIDTH + 6, h // 2)
        if not close(got, want):
            errors.append(f"{name}: {got}, state {state} of the picture is {want}")

    underline = skin_color(colors_path, "clr_ratio_buy")
    for name, expected in (("tab_phone", True), ("tab_sms", False)):
        x, y, w, h = cell(cells, name)
        found = any(close(pixel(shot, x + w // 2, y + h - dy), underline, 30) for dy in (1, 2))
        if found != expected:
            errors.append(f"{name}: underline {'missing' if expected else 'drawn'}")

    typed = read_image(typed_path, False)
    for name, left, right in (("phone", 62, 22), ("password", 0, 24)):
        hint = peak_grey(shot, cell(cells, name), left, right)
        text = peak_grey(typed, cell(cells, name), left, right)
        if text < 0.6 or text < hint + 0.1:
            errors.append(f"{name}: typed text peaks at grey {text:.2f}, its empty hint at {hint:.2f}")

    if not any(line.startswith("page 0x10000006") for line in lines):
        errors.append("the logging-in page did not come up")
    if f"headline {ACCOUNT}" not in lines:
        errors.append("the logging-in page does not show the account")
    results = [line for line in lines if line.startswith("login ")]
    if results != ["login 1"]:
        errors.append(f"the dialog ended with {results}")
    read_image(welcome_path, False)

    text = "".join(open(path, encoding="utf-8", errors="replace").read() for path in log_files)
    if " AUTO LOGIN:" not in text:
        errors.append(f"no AUTO LOGIN line in {log_files}")
    if PASSWORD in text:
        errors.append("the password is in the log")
    if re.search(r"[0-9a-f]{48}", text):
        errors.append("a token is in the log")

    for error in errors:
        print("FAIL:", error)
    print(f"login page: {compared} banner pixels, kinds, tabs, flow, {len(log_files)} logs: "
          f"{'FAILED' if errors else 'ok'}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
