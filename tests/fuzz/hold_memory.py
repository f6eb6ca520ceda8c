#!/usr/bin/python3
"""Starts a command from a process already holding MB mebibytes of touched memory, lets the
memory go once the command runs, and exits with the command's status: a child started this way
inherits a peak RSS above MB, as one started by a test runner that has grown would.
Usage: hold_memory.py MB COMMAND [ARG...]"""
import subprocess
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    held = bytearray(b'\x01') * (int(sys.argv[1]) << 20)
    child = subprocess.Popen(sys.argv[2:])
    # The child's starting peak is fixed at its exec, which Popen has waited for.
    del held
    status = child.wait()
    sys.exit(128 - status if status < 0 else status)


if __name__ == '__main__':
    main()
