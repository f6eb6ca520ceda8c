#!/usr/bin/env python3
"""The hot-spot boards' end-to-end checks.

  check_hotspot.py lines REPORTS                 the report file's line count now
  check_hotspot.py queries REPORTS FROM [TO]     the "sub" stand-in's sort and rise/fall queries
                                                 after line FROM (up to TO), as "TYPE SESSION" lines
  check_hotspot.py rows TREE_JSON OBJECT         the table's rows with a code, one code a line
  check_hotspot.py differing PNG X Y W H BX BY   per mille of the rectangle's pixels unlike (BX, BY)
"""
import json
import subprocess
import sys

QUERIES = ("QUERY_STOCK_SORT_REQ", "QUERY_PALTE_SORT_REQ", "QUERY_SHARE_WARRANT_SORT_REQ", "QUERY_MARKET_RF_VOL_REQ")


def queries(path, first, last):
    for n, line in enumerate(open(path, encoding="utf-8")):
        if n < first or (last is not None and n >= last) or not line.startswith("quote-sub {"):
            continue
        report = json.loads(line[len("quote-sub "):])
        if report.get("event") == "carrier" and report.get("typeName") in QUERIES:
            body = report.get("body") or {}
            print(report["typeName"], body.get("sessionType", 0) or 0, body.get("zone", 0) or 0)


def rows(tree_path, obj):
    tree = json.load(open(tree_path, encoding="utf-8"))
    stack = [tree]
    while stack:
        node = stack.pop()
        if isinstance(node, dict):
            if node.get("object") == obj:
                for cells in node.get("cells", []):
                    if cells and cells[0].strip():
                        print(cells[0])
                return
            stack.extend(node.get("children", []) + node.get("windows", []))
        elif isinstance(node, list):
            stack.extend(node)


def pixels(png, x, y, w, h):
    out = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    return [line.split()[2] for line in out.splitlines()[1:] if len(line.split()) > 2]


def main():
    command = sys.argv[1]
    if command == "lines":
        print(sum(1 for _ in open(sys.argv[2], encoding="utf-8")))
    elif command == "queries":
        queries(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]) if len(sys.argv) > 4 else None)
    elif command == "rows":
        rows(sys.argv[2], sys.argv[3])
    elif command == "differing":
        png = sys.argv[2]
        x, y, w, h, bx, by = (int(v) for v in sys.argv[3:9])
        background = pixels(png, bx, by, 1, 1)[0]
        inside = pixels(png, x, y, w, h)
        print(1000 * sum(1 for p in inside if p != background) // max(1, len(inside)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
