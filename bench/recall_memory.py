#!/usr/bin/env python3
"""The memory that walking a prompt's history costs, on a terminal.

    bench/recall_memory.py build [RECALLS] [LINES] [KIB]

LINES (default 10) first names of KIB KiB each (default 100) are added to the Factory
category; then, at the next first-name prompt, RECALLS (default 1,000) steps of Up and Down in
turn walk between the two latest, and the last shown is entered. The resident size (VmRSS) at
that prompt before the walk, after it, and once the line is entered and its wait shows, in MiB,
beside what the history's lines take. Nothing is asserted.
"""
import os
import pty
import sys
import time

from long_name_memory import status_kib
from paste_benchmark import read_until, write_while_reading

TIME_LIMIT = 600


def main():
    if len(sys.argv) not in range(2, 6):
        sys.exit(__doc__.strip().splitlines()[2].strip())
    program = os.path.join(sys.argv[1], "console", "carrowick")
    recalls = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    lines = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    size = int(sys.argv[4]) * 1024 if len(sys.argv) > 4 else 100 * 1024

    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    os.set_blocking(master, False)
    deadline = time.monotonic() + TIME_LIMIT

    def typed(keys, until):
        write_while_reading(master, keys, deadline, lambda seen, sent: sent and until in seen)

    try:
        read_until(master, b"choice: ", deadline)
        typed(b"2\r", b"choice: ")
        for line in range(lines):
            typed(b"1\r", b"first name: ")
            typed(b"a" * (size - 1) + bytes([ord("A") + line % 26]) + b"\r", b"last name: ")
            typed(b"Lee\r", b"continue . . .")
            typed(b"k", b"choice: ")
        typed(b"1\r", b"first name: ")
        time.sleep(0.2)
        before = status_kib(pid, "VmRSS")
        # Up and Down in turn, and a Z at the end, whose echo says the walk has been drawn.
        typed(b"\x1b[A\x1b[B" * (recalls // 2) + b"\x1b[A" * (recalls % 2) + b"Z", b"Z")
        time.sleep(0.2)
        walked = status_kib(pid, "VmRSS")
        typed(b"\x7f\r", b"last name: ")
        typed(b"Lee\r", b"continue . . .")
        time.sleep(0.2)
        entered = status_kib(pid, "VmRSS")
    finally:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        os.close(master)
    print(f"{recalls} recalls of {size // 1024} KiB lines, {lines} in the history "
          f"({lines * size / 2**20:.1f} MiB): resident {before / 1024:.1f} MiB at the prompt "
          f"before, {walked / 1024:.1f} MiB after ({(walked - before) / 1024:+.1f}), "
          f"{entered / 1024:.1f} MiB once the line is entered ({(entered - before) / 1024:+.1f})")


if __name__ == "__main__":
    main()
