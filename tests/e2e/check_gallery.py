#!/usr/bin/python3
"""Reads a screenshot (through ImageMagick's convert, as PPM) and the cells the gallery printed:
the background outside every cell is color.xml's clr_bk, and each image cell differs from it.

    check_gallery.py <shot.png> <cells.txt> <color.xml>
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def read_ppm(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


def main():
    shot, cells_path, color_xml = sys.argv[1:4]
    root = ET.parse(color_xml).getroot()
    bk = next(tuple(int(v) for v in e.text.split(",")[:3]) for e in root if e.get("name") == "clr_bk")
    width, height, pixels = read_ppm(shot)

    def pixel(x, y):
        i = (y * width + x) * 3
        return tuple(pixels[i:i + 3])

    window = None
    cells = []
    for line in open(cells_path, encoding="utf-8"):
        parts = line.split()
        if parts and parts[0] == "window":
            window = [int(v) for v in parts[1:5]]
        elif parts and parts[0] == "cell":
            # Image names may hold blanks: the rectangle is the last four fields.
            cells.append((" ".join(parts[1:-4]), [int(v) for v in parts[-4:]]))
    errors = []
    if window is None or not cells:
        errors.append("the gallery printed no window or cells")
    else:
        wx, wy, ww, wh = window
        # The page's margin: its corners and the band left of the cells.
        for x, y in ((wx + 2, wy + 2), (wx + ww - 3, wy + 2), (wx + 2, wy + wh - 3), (wx + ww - 3, wy + wh - 3)):
            if pixel(x, y) != bk:
                errors.append(f"background at {x},{y} is {pixel(x, y)}, color.xml says {bk}")
        for name, (x, y, w, h) in cells:
            if not any(pixel(px, py) != bk for py in range(y, min(y + h, height)) for px in range(x, min(x + w, width))):
                errors.append(f"cell {name} shows only the background")
    for error in errors:
        print(error)
    print(f"{len(cells)} image cells on background {bk}: {'FAILED' if errors else 'ok'}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
