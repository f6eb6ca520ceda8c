#!/usr/bin/python3
"""Checks the gallery's table page: the click on the volume cell sorted it descending (the first rows
the page logged after it are in that order); the clipboard holds the header line and 5,000 rows of
five tab-separated fields; the filter popup listed the market column's four values.

    check_table.py <log.txt> <clipboard.txt>
"""
import csv
import sys


def main():
    log_path, clipboard_path = sys.argv[1:3]
    lines = open(log_path, encoding="utf-8").read().splitlines()
    tops = [line.split() for line in lines if line.startswith("top ")]
    if not tops:
        sys.exit("no sort click logged")
    _, column, order, *pairs = tops[-1]
    if column != "4" or order != "desc":
        sys.exit(f"the click sorted column {column} {order}")
    values = [int(pair.split("=")[1]) for pair in pairs]
    if values != sorted(values, reverse=True):
        sys.exit(f"the first rows are not in descending order: {values}")

    with open(clipboard_path, encoding="utf-8", newline="") as handle:
        rows = list(csv.reader(handle, delimiter="\t"))
    if len(rows) != 5001:
        sys.exit(f"the clipboard holds {len(rows)} lines, not 5,001")
    if rows[0] != ["代码", "名称", "市场", "最新价", "成交量"]:
        sys.exit(f"the header line is {rows[0]}")
    if any(len(row) != 5 for row in rows):
        sys.exit("a copied row has not five fields")

    filters = [line.split() for line in lines if line.startswith("filter ")]
    if not filters:
        sys.exit("the filter popup did not open")
    offered = set(filters[-1][2].split(","))
    if filters[-1][1] != "4" or offered != {"HK", "US", "SH", "SZ"}:
        sys.exit(f"the filter popup offered {filters[-1][1:]}")
    print(f"sorted {values[:3]}..., clipboard {len(rows)} lines, filter {sorted(offered)}")


if __name__ == "__main__":
    main()
