#!/usr/bin/python3
"""Checks of the instrument search in the real terminal (terminal_search.sh), on the widget tree.

    check_search.py assistant X Y W H TEXT   the keyboard assistant is shown 20 px inside the right
                                             and 40 px inside the bottom edge of the main window
                                             at X Y, W x H, its field holding TEXT
    check_search.py list CODE                the result list is shown under a field, its rows
                                             printed, CODE among their codes
    check_search.py first CODE NAME          the result list's first row reads CODE and NAME
    check_search.py clear                    the result list covers nothing of the keyboard assistant
                                             (its title, logo and close button in view)
    check_search.py closed                   neither the assistant nor a result list is shown
    check_search.py side TEXT                the side bar's checked button reads TEXT
    check_search.py field CODE               the tool bar's search box holds CODE
    check_search.py ticket CODE NAME         the stock ticket shows CODE and NAME, its texts printed
Ends with 1 and prints what is wrong when a check fails.
"""
import sys

import widget_tree


def shown(tree, cls):
    return widget_tree.find(tree, cls=cls)


def check_assistant(tree, x, y, w, h, text):
    found = shown(tree, "CKeyBoardAssistant")
    if not found:
        print("no keyboard assistant is shown")
        return 1
    ax, ay, aw, ah = found[0]["rect"]
    print(f"assistant {aw} x {ah} at {ax},{ay}; main window {w} x {h} at {x},{y}")
    errors = []
    if ax + aw != x + w - 20 or ay + ah != y + h - 40:
        errors.append(f"its lower right {ax + aw},{ay + ah} is not {x + w - 20},{y + h - 40}")
    fields = [n for n in widget_tree.walk({"windows": [found[0]]})
              if n.get("object") == "smartKeyBoardLineEdit" and n.get("visible")]
    typed = fields[0].get("text", "") if fields else None
    if typed != text:
        errors.append(f"its field holds {typed!r}, not {text!r}")
    for error in errors:
        print(error)
    return 1 if errors else 0


def check_list(tree, code):
    found = shown(tree, "CStockCodeSmartKeyboardWidget")
    if not found:
        print("no result list is shown")
        return 1
    rows = found[0].get("cells", [])
    x, y, w, h = found[0]["rect"]
    print(f"result list {w} x {h} at {x},{y}:")
    for row in rows:
        print("   ", " | ".join(str(c) for c in row))
    if not any(code in [str(c) for c in row] for row in rows):
        print(f"no row of {code}")
        return 1
    return 0


def check_first(tree, code, name):
    found = shown(tree, "CStockCodeSmartKeyboardWidget")
    rows = found[0].get("cells", []) if found else []
    first = [str(c) for c in rows[0]] if rows else []
    print("first row:", " | ".join(first) if rows else "none", f"({len(rows)} rows)")
    return 0 if code in first and name in first else 1


def check_clear(tree):
    assistants = shown(tree, "CKeyBoardAssistant")
    lists = shown(tree, "CStockCodeSmartKeyboardWidget")
    if not assistants or not lists:
        print("no keyboard assistant with a result list is shown")
        return 1
    lx, ly, lw, lh = lists[0]["rect"]
    print(f"result list {lw} x {lh} at {lx},{ly}")
    covered = []
    for node in widget_tree.walk({"windows": [assistants[0]]}):
        x, y, w, h = node["rect"]
        if node.get("visible") and w > 0 and h > 0 and x < lx + lw and lx < x + w and y < ly + lh and ly < y + h:
            covered.append(f"{node['class'].split('::')[-1]} {node.get('text', '')} at {x},{y} {w} x {h}")
    for text in covered:
        print("covered:", text)
    return 1 if covered else 0


def check_closed(tree):
    left = [cls for cls in ("CKeyBoardAssistant", "CStockCodeSmartKeyboardWidget") if shown(tree, cls)]
    for cls in left:
        print(f"{cls} is still shown")
    return 1 if left else 0


def check_side(tree, text):
    bars = shown(tree, "CMainSideBar")
    if not bars:
        print("no side bar")
        return 1
    checked = [n.get("text") for n in widget_tree.walk({"windows": [bars[0]]})
               if "QAbstractButton" in n["classes"] and n.get("visible") and n.get("checked") and n.get("text")]
    print("side bar checked:", checked)
    return 0 if checked == [text] else 1


def check_field(tree, code):
    bars = shown(tree, "CMainToolBar")
    fields = [n for n in widget_tree.walk({"windows": bars[:1]})
              if n.get("object") == "smartKeyBoardLineEdit" and n.get("visible")]
    typed = fields[0].get("text", "") if fields else None
    print("tool bar search box:", repr(typed))
    return 0 if typed == code else 1


def check_ticket(tree, code, name):
    shown = [n.get("text") for n in widget_tree.walk(tree)
             if n.get("visible") and n.get("text") and any(p.get("object") == "stock_ticket" for p in n["parents"])]
    print("stock ticket:", " | ".join(shown))
    return 0 if any(code in t for t in shown) and any(name in t for t in shown) else 1


def main():
    command, args = sys.argv[1], sys.argv[2:]
    tree = widget_tree.load()
    if command == "assistant":
        x, y, w, h = (int(a) for a in args[:4])
        return check_assistant(tree, x, y, w, h, args[4])
    if command == "list":
        return check_list(tree, args[0])
    if command == "first":
        return check_first(tree, args[0], args[1])
    if command == "clear":
        return check_clear(tree)
    if command == "closed":
        return check_closed(tree)
    if command == "side":
        return check_side(tree, args[0])
    if command == "field":
        return check_field(tree, args[0])
    if command == "ticket":
        return check_ticket(tree, args[0], args[1])
    print(f"unknown command {command}")
    return 2


if __name__ == "__main__":
    sys.exit(main())
