#!/usr/bin/python3
"""Writes the scheme files of a test skin below RESOURCE (the resource folder), independently
of the loader under test: python3 xml.etree, one file per case."""
import os
import sys
import xml.etree.ElementTree as ET


def write(path, root):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    ET.ElementTree(root).write(path, encoding="utf-8", xml_declaration=True)


def scheme(tag, name, scheme_id):
    return ET.Element(tag, {"name": name, "id": str(scheme_id)})


def colors(entries, name="test", scheme_id=3):
    root = scheme("colorscheme", name, scheme_id)
    for key, text in entries:
        ET.SubElement(root, "color", {"name": key}).text = text
    return root


def fonts(entries):
    root = scheme("fontscheme", "fonts", 1)
    for key, family, size, weight, italic, underline in entries:
        ET.SubElement(root, "font", {"name": key, "family": family, "size": str(size), "weight": str(weight),
                                     "italic": str(italic), "underline": str(underline)})
    return root


def sizes(entries):
    root = scheme("sizescheme", "sizes", 2)
    for key, value in entries:
        ET.SubElement(root, "size", {"name": key}).text = value
    return root


def main(resource):
    theme = os.path.join(resource, "theme", "metro_black")
    write(os.path.join(theme, "color.xml"), colors([
        ("clr_rise", "255,0,0"),
        ("clr_three", "128,64,32"),
        ("clr_four", "1,2,3,4"),
        ("clr_two", "1,2"),
        ("clr_five", "1,2,3,4,5"),
        ("clr_range", "300,0,0"),
        ("clr_text", "abc,7,8"),
    ]))
    write(os.path.join(theme, "customer_color.xml"), colors([
        ("clr_rise", "0,255,0"),
        ("clr_added", "9,9,9,9"),
    ], name="customer", scheme_id=4))

    # color, color, comment, size, color: reading stops at the size element.
    mixed = colors([("clr_m1", "1,1,1"), ("clr_m2", "2,2,2")])
    mixed.append(ET.Comment("a comment is skipped"))
    ET.SubElement(mixed, "size", {"name": "siz_x"}).text = "4"
    ET.SubElement(mixed, "color", {"name": "clr_m3"}).text = "3,3,3"
    write(os.path.join(resource, "mixed", "color.xml"), mixed)

    default = os.path.join(resource, "font", "default")
    write(os.path.join(default, "font.xml"), fonts([
        ("fnt_default_large", "DejaVu Sans", 15, 50, 0, 0),
        ("fnt_default", "DejaVu Sans", 12, 75, 1, 1),
        ("fnt_table_number_default", "DejaVu Sans", 12, 50, 0, 0),
    ]))
    write(os.path.join(default, "customer_font.xml"), fonts([("fnt_12", "DejaVu Sans", 12, 50, 0, 0)]))
    write(os.path.join(default, "size.xml"), sizes([("siz_top_bar_height", "30"), ("siz_bad", "x")]))
    write(os.path.join(default, "customer_size.xml"), sizes([("siz_top_bar_height", "32")]))

    scheme_1_2 = os.path.join(resource, "font", "1_2")
    write(os.path.join(scheme_1_2, "font.xml"), fonts([("fnt_default", "DejaVu Sans", 20, 50, 0, 0)]))
    write(os.path.join(scheme_1_2, "size.xml"), sizes([("siz_side_bar_width", "60")]))

    # A damaged file changes nothing.
    os.makedirs(os.path.join(resource, "damaged"), exist_ok=True)
    with open(os.path.join(resource, "damaged", "color.xml"), "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0"?><colorscheme name="x" id="1"><color name="clr_rise">9,9,9</col')


if __name__ == "__main__":
    main(sys.argv[1])
