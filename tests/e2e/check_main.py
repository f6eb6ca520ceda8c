#!/usr/bin/python3
"""Checks a run of gallery_main.sh: the main window's size (xwininfo), its tool, side and status
bars in the shipped images (screenshot against the centre of each image), the exit statuses of the
second start (255), of the first after the quit (0) and of a run after a switch of account (0) with
the new process it started at the login step, and the terminal's log: the hand-over, the
release steps in order, and the layout file written.

    check_main.py <work folder> <theme folder> <home> <layout file>
"""
import glob
import os
import sys

from check_gallery import read_ppm


def image_centre(path):
    width, height, pixels = read_ppm(path)
    # A multi-state image holds its states side by side; the first state's centre.
    i = ((height // 2) * width + width // 8) * 3
    return tuple(pixels[i:i + 3])


def close(a, b, tolerance=6):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def main():
    work, theme, home, layout = sys.argv[1:5]
    errors = []
    rects = {}
    for line in open(os.path.join(work, "log.txt"), encoding="utf-8"):
        parts = line.split()
        if len(parts) == 5 and parts[0] == "main":
            rects["main"] = [int(v) for v in parts[1:5]]
        elif len(parts) == 6 and parts[0] == "cell":
            rects[parts[1]] = [int(v) for v in parts[2:6]]
    if "main" not in rects:
        print("the main window never came up")
        return 1

    info = open(os.path.join(work, "xwininfo.txt"), encoding="utf-8").read()
    size = {}
    for line in info.splitlines():
        line = line.strip()
        for key in ("Width:", "Height:"):
            if line.startswith(key):
                size[key] = int(line.split()[1])
    if size.get("Width:", 0) < 1480 or size.get("Height:", 0) < 728:
        errors.append(f"xwininfo gives {size}, at least 1480 x 728 wanted")

    width, height, pixels = read_ppm(os.path.join(work, "main.png"))

    def pixel(x, y):
        i = (y * width + x) * 3
        return tuple(pixels[i:i + 3])

    def find(name):
        found = glob.glob(os.path.join(theme, "**", name + ".png"), recursive=True)
        return found[0] if found else None

    checks = (("top_bar", "norva_bg_top", 0.3, 0.5), ("side_bar", "norva_main_menu_bg", 0.5, 0.75),
              ("status_bar", "norva_bg_top", 0.6, 0.5))
    for cell, image, fx, fy in checks:
        path = find(image)
        if cell not in rects or path is None:
            errors.append(f"no {cell} cell or no image {image}")
            continue
        x, y, w, h = rects[cell]
        want = image_centre(path)
        got = pixel(x + int(w * fx), y + int(h * fy))
        if not close(got, want):
            errors.append(f"{cell} at {x + int(w * fx)},{y + int(h * fy)} is {got}, {image} is {want}")
    x, y, w, h = rects.get("top_bar", [0, 0, 0, 0])
    if h != 40:
        errors.append(f"the tool bar is {h} px high, not 40")

    status = dict(line.split() for line in open(os.path.join(work, "status.txt"), encoding="utf-8"))
    if status.get("second") != "255":
        errors.append(f"the second start ended with {status.get('second')}, not 255")
    if status.get("first") != "0":
        errors.append(f"the quit ended with {status.get('first')}, not 0")
    if status.get("switch") != "0":
        errors.append(f"the switch of account ended with {status.get('switch')}, not 0")
    if status.get("restarted", "none") == "none":
        errors.append("no new process reached the login step after the switch of account")

    data = os.path.join(home, ".local/share/Norva Holdings Group/NorvaPylon")
    lines = []
    for path in sorted(glob.glob(os.path.join(data, "log", "**", "*.log"), recursive=True)):
        lines += open(path, encoding="utf-8", errors="replace").read().splitlines()
    # The quit's run alone.
    tag = "][" + status.get("firstpid", "?") + "]["
    lines = [line for line in lines if tag in line]
    if not any("message from a second start: running" in line for line in lines):
        errors.append("the first instance logged no hand-over")
    at = 0
    for text in (" CBussinessCenter Release time = ", " CUiManager stop time = ",
                 " CUiManager saveLayoutToConfig time = ", " CUiManager closeDockWindows time = ",
                 " CQuoteHttpServer Release time = ", " CNetEngine Release time = ", " All Release time = "):
        while at < len(lines) and text not in lines[at]:
            at += 1
        if at == len(lines):
            errors.append(f"the log has no {text!r} after the steps before it")
            break
    if any(" qApp exit time = " in line for line in lines):
        errors.append("a quit set an exit code")
    started = os.path.getmtime(os.path.join(work, "start"))
    if not os.path.isfile(layout) or os.path.getmtime(layout) < started or os.path.getsize(layout) == 0:
        errors.append(f"the quit wrote no layout file {layout}")

    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
