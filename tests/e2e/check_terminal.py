#!/usr/bin/python3
"""Checks of the real terminal's runs (terminal_env.sh).

    check_terminal.py main [TREE.json]    the main window of the shipped layout in the widget tree
                                          (default: asked of $NORVA_WIDGET_TREE_SOCKET): tool bar,
                                          side bar with its five buttons and texts, status bar
                                          "已连接" with the HK and US market states filled, the
                                          layout's quote dock and watch-list outline
    check_terminal.py connection [TREE.json]   prints the status bar's connection text
    check_terminal.py reason [TREE.json]  prints why the status bar reads "未连接" (its tool tip)
    check_terminal.py release LOG PID     the release steps of the close sequence in order in the
                                          run PID's lines of the log LOG ("-": standard input)
Ends with 1 and prints what is wrong when a check fails.
"""
import json
import sys

import widget_tree

SIDE_BUTTONS = ["我的", "行情", "交易", "资讯", "MT5"]
LAYOUT_PANELS = ["CQuoteWidget", "CPanelQuoteOutline"]
RELEASE_STEPS = (" CBussinessCenter Release time = ", " CUiManager stop time = ",
                 " CUiManager saveLayoutToConfig time = ", " CUiManager closeDockWindows time = ",
                 " CQuoteHttpServer Release time = ", " CNetEngine Release time = ", " All Release time = ")


def load(args):
    if args:
        with open(args[0], encoding="utf-8") as f:
            return json.load(f)
    return widget_tree.load()


def one(tree, cls, errors):
    found = widget_tree.find(tree, cls=cls)
    if not found:
        errors.append(f"no visible {cls}")
        return None
    return found[0]


def status_bar_texts(bar):
    """The market state labels (the first two plain labels) and the connection button's text."""
    labels = [c for c in bar.get("children", []) if c["class"].endswith("::CLabel") and c.get("visible")]
    buttons = [c for c in bar.get("children", []) if "QAbstractButton" in c["classes"] and c.get("visible")]
    states = [c.get("text", "") for c in labels[:2]]
    connection = buttons[-1].get("text", "") if buttons else ""
    return states, connection


def connection_reason(bar):
    buttons = [c for c in bar.get("children", []) if "QAbstractButton" in c["classes"] and c.get("visible")]
    return buttons[-1].get("tooltip", "") if buttons else ""


def check_main(tree):
    errors = []
    window = one(tree, "CMainWindow", errors)
    tool = one(tree, "CMainToolBar", errors)
    side = one(tree, "CMainSideBar", errors)
    status = one(tree, "CStatusBar", errors)
    if side is not None:
        texts = [n.get("text") for n in widget_tree.walk({"windows": [side]})
                 if "QAbstractButton" in n["classes"] and n.get("visible") and n.get("text")]
        missing = [t for t in SIDE_BUTTONS if t not in texts]
        if missing:
            errors.append(f"the side bar's buttons are {texts}; missing {missing}")
        else:
            print("side bar buttons:", " ".join(t for t in texts))
    if status is not None:
        states, connection = status_bar_texts(status)
        if connection != "已连接":
            errors.append(f"the status bar's connection reads {connection!r}, not 已连接")
        if len(states) != 2 or any(s in ("", "未知") for s in states):
            errors.append(f"the HK and US market states read {states}")
        else:
            print("market states:", " | ".join(states), "; connection:", connection)
    # The shipped layout opens on 行情: the quote dock beside the watch-list outline.
    shown = [cls for cls in LAYOUT_PANELS if widget_tree.find(tree, cls=cls)]
    if shown != LAYOUT_PANELS:
        errors.append(f"the shipped layout's panels shown are {shown}, not {LAYOUT_PANELS}")
    else:
        print("layout panels:", ", ".join(shown))
    panels = widget_tree.find(tree, cls="CPlaceholderPanel")
    if panels:
        print("placeholder panels:", ", ".join(p.get("title", "?") for p in panels))
    if window is not None and tool is not None and side is not None and status is not None:
        x, y, w, h = window["rect"]
        print(f"main window {w} x {h} at {x},{y}; tool bar {tool['rect'][3]} px high")
    for error in errors:
        print(error)
    return 1 if errors else 0


def check_release(log, pid):
    lines = open(log, encoding="utf-8", errors="replace").read().splitlines() if log != "-" \
        else sys.stdin.read().splitlines()
    tag = f"][{pid}]["
    lines = [line for line in lines if tag in line]
    at = 0
    for text in RELEASE_STEPS:
        while at < len(lines) and text not in lines[at]:
            at += 1
        if at == len(lines):
            print(f"the log of {pid} has no {text.strip()!r} after the steps before it")
            return 1
    print(f"the log of {pid} has every release step in order")
    return 0


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "main":
        return check_main(load(args))
    if command == "connection":
        status = widget_tree.find(load(args), cls="CStatusBar")
        print(status_bar_texts(status[0])[1] if status else "")
        return 0 if status else 1
    if command == "reason":
        status = widget_tree.find(load(args), cls="CStatusBar")
        print(connection_reason(status[0]) if status else "")
        return 0 if status else 1
    if command == "release":
        return check_release(args[0], args[1])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
