#!/usr/bin/python3
"""Writes a copy of a system configuration in which every loopback port, and each extra port
given, is replaced by a free port of its own (the same old port always by the same new one), so
that a local stack of stand-ins runs beside any other; prints the new numbers of the extra ports.

    local_ports.py <sys_config.xml> <copy.xml> [<extra port> ...]
"""
import re
import socket
import sys


def free_ports(count):
    sockets = []
    for _ in range(count):
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        sockets.append(s)
    ports = [s.getsockname()[1] for s in sockets]
    for s in sockets:
        s.close()
    return ports


def main():
    source, copy = sys.argv[1:3]
    extra = [int(p) for p in sys.argv[3:]]
    text = open(source, encoding="utf-8").read()
    pattern = re.compile(r"(//(?:127\.0\.0\.1|localhost)):(\d+)")
    old = sorted({int(m.group(2)) for m in pattern.finditer(text)} | set(extra))
    new = dict(zip(old, free_ports(len(old))))
    text = pattern.sub(lambda m: f"{m.group(1)}:{new[int(m.group(2))]}", text)
    open(copy, "w", encoding="utf-8").write(text)
    print(" ".join(str(new[p]) for p in extra))


if __name__ == "__main__":
    main()
