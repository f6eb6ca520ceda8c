#!/usr/bin/python3
"""Writes a plain PDF of N pages for the web popup's tests and the file stand-in.

    make_pdf.py OUT PAGES [WIDTH HEIGHT]    (points; A4 595 x 842 by default)

Each page carries its number in large type and a filled band, so a drawn page is not blank.
"""
import sys


def make_pdf(path, pages, width=595, height=842):
    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    catalog = add(None)
    tree = add(None)
    font = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    kids = []
    for n in range(1, pages + 1):
        text = ("0.2 0.4 0.8 rg 40 %d %d 60 re f 0 g BT /F1 48 Tf 60 %d Td (Page %d) Tj ET"
                % (height - 120, width - 80, height - 220, n)).encode()
        content = add(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(text), text))
        kids.append(add(("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R "
                         "/Resources << /Font << /F1 %d 0 R >> >> >>"
                         % (tree, width, height, content, font)).encode()))
    objects[catalog - 1] = ("<< /Type /Catalog /Pages %d 0 R >>" % tree).encode()
    objects[tree - 1] = ("<< /Type /Pages /Kids [%s] /Count %d >>"
                         % (" ".join("%d 0 R" % k for k in kids), pages)).encode()
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (i, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, catalog, xref)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    args = sys.argv[1:]
    size = (int(args[2]), int(args[3])) if len(args) >= 4 else (595, 842)
    make_pdf(args[0], int(args[1]), *size)
