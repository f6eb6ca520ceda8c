#!/usr/bin/python3
"""Checks a run of gallery_mt5_dialogs.sh: the user and the MT5 account logged in, the gateway
answered the position query of M3001 and the dialog holds its EURUSD position 600, the quote
stand-in was asked for EURUSD, two screenshots apart show two different Bid/Ask pairs of the
stand-in's pushes, each drawn in the shipped colour of the key the dialog logged, and no file of
the run holds the trade password.

    check_mt5_dialogs.py <work folder> <color.xml> <fixture trade password>
"""
import json
import os
import sys

from check_controls import pixel, read_image
from check_pad import lines_of, shipped_colours


def ink(shot, cell, colour):
    x0, y0, w, h = cell
    count = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if max(abs(a - b) for a, b in zip(pixel(shot, x, y), colour)) <= 24:
                count += 1
    return count


def main():
    work, color_xml, password = sys.argv[1:4]
    log = lines_of(work, "log.txt")
    stack = lines_of(work, "stack.txt")
    if "login 13" not in log:
        sys.exit(f"no login: {[l for l in log if l.startswith('login')]} {lines_of(work, 'stderr.txt')[-5:]}")
    if "trade status 21" not in log:
        sys.exit(f"the MT5 account did not log in: {[l for l in log if l.startswith('trade')]}")
    if not any(l.startswith("position 600 EURUSD 5700") for l in log):
        sys.exit(f"the gateway's EURUSD position was not opened: {[l for l in log if l.startswith('position')]}")
    queried = False
    for line in stack:
        if line.startswith("trade cmd /mt5 "):
            cmd = json.loads(line[len("trade cmd /mt5 "):])
            carrier = cmd.get("carrier", {})
            queried = queried or (carrier.get("type") == "POSITION_REQ" and "M3001" in json.dumps(cmd))
    if not queried:
        sys.exit("the gateway saw no POSITION_REQ of M3001")
    if not any("SUBSCRIBE" in l and "EURUSD" in l for l in stack):
        sys.exit("the quote stand-in was not asked for EURUSD")

    colours = shipped_colours(color_xml)
    cells = {l.split()[1]: tuple(int(v) for v in l.split()[2:6]) for l in log if l.startswith("cell ")}
    pairs = []
    for n in (1, 2):
        shot_line = lines_of(work, f"shot_{n}.txt")
        if not shot_line or not shot_line[0].startswith("quote "):
            sys.exit(f"no quote at screenshot {n}")
        parts = shot_line[0].split()
        bid, ask, bid_key, ask_key = parts[1:5]
        if not (bid.startswith("1.0") and ask.startswith("1.0") and len(bid) == 7 and len(ask) == 7):
            sys.exit(f"screenshot {n}: Bid {bid} Ask {ask} are not five-digit EURUSD prices")
        if float(ask) < float(bid):
            sys.exit(f"screenshot {n}: Ask {ask} under Bid {bid}")
        pairs.append((bid, ask))
        shot = read_image(os.path.join(work, f"close_{n}.png"), False)
        for name, key in (("bid", bid_key), ("ask", ask_key)):
            if key not in colours:
                sys.exit(f"screenshot {n}: {name} colour key {key} is not a shipped one")
            count = ink(shot, cells[name], colours[key])
            if count < 10:
                sys.exit(f"screenshot {n}: the {name} label shows {count} pixels of {key}")
    if pairs[0] == pairs[1]:
        sys.exit(f"the Bid and Ask did not follow the pushes: {pairs}")
    for name in os.listdir(work):
        path = os.path.join(work, name)
        # The stand-in's own record of the login it received holds it by design.
        if name != "stack.txt" and os.path.isfile(path) and password.encode() in open(path, "rb").read():
            sys.exit(f"{name} holds the trade password")
    print(f"mt5 dialogs: position 600 EURUSD 0.57 lot, Bid/Ask {pairs[0]} then {pairs[1]} in the shipped colours")


if __name__ == "__main__":
    main()
