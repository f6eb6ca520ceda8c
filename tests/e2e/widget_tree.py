#!/usr/bin/python3
"""Reads the widget tree of a terminal started with the widget tree plugin (terminal_env.sh sets
NORVA_WIDGET_TREE_SOCKET) and finds widgets in it.

    widget_tree.py dump [SOCKET]                      the whole tree, indented JSON
    widget_tree.py find [SOCKET] [--class C] [--text T] [--object O] [--window W] [--contains]
        one line per match: "x y w h class object text", in tree order; ends with 1 when none
    widget_tree.py wait SECONDS [find options]        find, again until something matches

A class matches the widget's class or any class it inherits, with or without the namespace;
a text matches the text, placeholder or title (--contains: a part of it); a window is the title
of the top-level window. SOCKET defaults to $NORVA_WIDGET_TREE_SOCKET.
"""
import argparse
import json
import os
import socket
import sys
import time


def load(name=None, timeout=10.0):
    """The tree as a dict {"pid": ..., "windows": [node, ...]}; OSError when nobody answers."""
    name = name or os.environ["NORVA_WIDGET_TREE_SOCKET"]
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.settimeout(timeout)
    try:
        s.connect(name)
        chunks = []
        total = 0
        while True:
            chunk = s.recv(1 << 16)
            if not chunk:
                break
            total += len(chunk)
            if total > 64 << 20:
                raise OSError("the widget tree is larger than 64 MB")
            chunks.append(chunk)
    finally:
        s.close()
    return json.loads(b"".join(chunks).decode("utf-8"))


def walk(tree):
    """Every node, depth first, each with "window" (its top level's title) and "parents"."""
    def visit(node, window, parents):
        node["window"] = window
        node["parents"] = parents
        yield node
        for child in node.get("children", []):
            yield from visit(child, window, parents + [node])
    for top in tree.get("windows", []):
        yield from visit(top, top.get("title", ""), [])


def short(name):
    return name.rsplit("::", 1)[-1]


def texts(node):
    return [node[k] for k in ("text", "placeholder", "title") if node.get(k)]


def matches(node, cls=None, text=None, obj=None, window=None, contains=False, within=None, hidden=False):
    if not hidden and not node.get("visible"):
        return False
    # Pages stacked at one place are all visible: "within" keeps one page's widgets.
    if within is not None and not any(p.get("object") == within for p in node["parents"]):
        return False
    if cls is not None and cls not in node["classes"] and cls not in [short(c) for c in node["classes"]]:
        return False
    if text is not None:
        shown = texts(node)
        if not (any(text in t for t in shown) if contains else text in shown):
            return False
    if obj is not None and node.get("object") != obj:
        return False
    if window is not None and node["window"] != window:
        return False
    return True


def find(tree, cls=None, text=None, obj=None, window=None, contains=False, within=None, hidden=False):
    return [n for n in walk(tree) if matches(n, cls, text, obj, window, contains, within, hidden)]


def centre(node):
    x, y, w, h = node["rect"]
    return x + w // 2, y + h // 2


def line(node):
    x, y, w, h = node["rect"]
    shown = texts(node)
    return f"{x} {y} {w} {h} {short(node['class'])} {node.get('object') or '-'} {shown[0] if shown else ''}".rstrip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("command", choices=("dump", "find", "wait"))
    parser.add_argument("rest", nargs="*")
    parser.add_argument("--class", dest="cls")
    parser.add_argument("--text")
    parser.add_argument("--object")
    parser.add_argument("--window")
    parser.add_argument("--contains", action="store_true")
    parser.add_argument("--within", help="only widgets inside the widget of this object name")
    parser.add_argument("--hidden", action="store_true", help="hidden widgets too (pages not shown)")
    a = parser.parse_args()
    rest = list(a.rest)
    seconds = float(rest.pop(0)) if a.command == "wait" else 0.0
    name = rest[0] if rest else None
    if a.command == "dump":
        tree = load(name)
        for node in walk(tree):
            node.pop("window"), node.pop("parents")
        json.dump(tree, sys.stdout, ensure_ascii=False, indent=1)
        print()
        return 0
    end = time.monotonic() + seconds
    while True:
        try:
            found = find(load(name), a.cls, a.text, a.object, a.window, a.contains, a.within, a.hidden)
        except (OSError, ValueError):
            found = []
        if found or time.monotonic() >= end:
            break
        time.sleep(0.2)
    for node in found:
        print(line(node))
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
