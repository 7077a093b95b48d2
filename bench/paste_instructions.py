#!/usr/bin/env python3
"""The instructions a pasted character costs at the first-name prompt on a terminal, counted
by callgrind, for one or more builds side by side.

    bench/paste_instructions.py [LABEL=]BUILD ... [--size MIB]

Each build's program runs under callgrind on a pseudo-terminal twice: a name of SIZE MiB
(default 1) of letters is pasted at the Factory first-name prompt, then one of a sixteenth of
that, and the session ends with Ctrl-C once the last-name prompt shows. The difference of the
two counts over the difference of their lengths is what a pasted character costs, everything
else in the session (the start, the menus, the end) being the same in both. Callgrind's
counts are exact, so one run each is enough. Prints a line a build; asserts nothing.
"""
import argparse
import os
import pty
import signal
import tempfile
import time

from paste_benchmark import paste_the_first_name, to_the_first_name_prompt

TIME_LIMIT = 600


def instructions(program, name, out_file):
    pid, master = pty.fork()
    if pid == 0:
        os.execvp("valgrind", ["valgrind", "--tool=callgrind", "--log-file=/dev/null",
                               f"--callgrind-out-file={out_file}", program])
    os.set_blocking(master, False)
    try:
        deadline = time.monotonic() + TIME_LIMIT
        to_the_first_name_prompt(master, deadline)
        paste_the_first_name(master, name, deadline)
        os.kill(pid, signal.SIGINT)
        # Callgrind writes its counts as the program ends; the terminal is read until then so
        # that nothing waits on it.
        while os.waitpid(pid, os.WNOHANG) == (0, 0):
            try:
                os.read(master, 1 << 16)
            except (BlockingIOError, OSError):
                time.sleep(0.05)
    finally:
        os.close(master)
    with open(out_file) as counts:
        for line in counts:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    raise SystemExit(f"paste_instructions: no totals in {out_file}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--size", type=float, default=1)
    arguments = parser.parse_args()
    long = int(arguments.size * 2**20)
    short = long // 16
    with tempfile.TemporaryDirectory() as folder:
        for build in arguments.builds:
            label, _, path = build.rpartition("=")
            program = os.path.join(path, "console", "carrowick")
            out_file = os.path.join(folder, "callgrind.out")
            counts = [instructions(program, b"a" * size, out_file) for size in (long, short)]
            each = (counts[0] - counts[1]) / (long - short)
            print(f"{label or path}: {each:,.0f} instructions a pasted character "
                  f"({counts[0]:,} for {long:,} bytes, {counts[1]:,} for {short:,})")


if __name__ == "__main__":
    main()
