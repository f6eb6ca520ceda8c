#!/usr/bin/python3
"""The US and forex lists in the widget tree of a running terminal and in the stand-ins' reports.

    check_quote_us_forex.py cells PAGE           the rows on screen of the quote table of the page
                                                 (object name), one JSON list of cell texts a line
    check_quote_us_forex.py sessions REPORTS CODE...
                                                 per code: "CODE intraday pre post" with 1 for each
                                                 session the "sub" stand-in holds subscribed (the
                                                 intraday one counted with its three child types)
    check_quote_us_forex.py level REPORTS CODE   the quote level (number) of the code's subscription
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import widget_tree  # noqa: E402

LEVELS = {"DELAY_QUOTE_MSG": 0, "REAL_QUOTE_MSG": 1, "BMP_QUOTE_MSG": 2, "D_LITE_QUOTE_MSG": 3}


def cells(page):
    tree = widget_tree.load()
    for node in widget_tree.walk(tree):
        if node.get("object") != page:
            continue
        for inner in widget_tree.walk({"windows": [node]}):
            if "cells" in inner and widget_tree.short(inner.get("class", "")) == "CPriceDataTable":
                return inner["cells"]
    return []


def requests(reports):
    """The SUBSCRIBE_REQ and UNSUBSCRIBE_REQ bodies the "sub" stand-in decoded, in order."""
    out = []
    with open(reports, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("quote-sub {"):
                continue
            report = json.loads(line[len("quote-sub "):])
            if report.get("event") == "carrier" and report.get("typeName") in ("SUBSCRIBE_REQ", "UNSUBSCRIBE_REQ"):
                out.append((report["typeName"] == "SUBSCRIBE_REQ", report.get("body") or {}))
    return out


def held(reports):
    """(code, session, child type) -> the body of its subscription, for those held now."""
    state = {}
    for subscribe, body in requests(reports):
        session = body.get("sessionType", "INTRADAY")
        child = body.get("childType", "SUB_NONE")
        for info in body.get("baseInfo", []):
            key = (str(info.get("code", "")), session, child)
            if subscribe:
                state[key] = body
            else:
                state.pop(key, None)
    return state


def main():
    command = sys.argv[1]
    if command == "cells":
        for row in cells(sys.argv[2]):
            print(json.dumps(row, ensure_ascii=False))
    elif command == "sessions":
        state = held(sys.argv[2])
        for code in sys.argv[3:]:
            intraday = all((code, "INTRADAY", child) in state for child in ("SUB_BASIC", "SUB_SNAPSHOT", "SUB_ORDER_BOOK"))
            pre = (code, "PRE_MARKET", "SUB_SNAPSHOT") in state
            post = (code, "POST_MARKET", "SUB_SNAPSHOT") in state
            print(code, int(intraday), int(pre), int(post))
    elif command == "level":
        for (code, session, child), body in held(sys.argv[2]).items():
            if code == sys.argv[3] and session == "INTRADAY" and child == "SUB_SNAPSHOT":
                print(LEVELS.get(body.get("subQuoteType", "DELAY_QUOTE_MSG"), 0))
                return
        sys.exit(1)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
