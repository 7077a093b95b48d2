#!/usr/bin/env python3
"""The memory the line editor costs on a terminal, beside the same session through a pipe.

    bench/terminal_memory.py build [NAME_MIB] [EMPLOYEES]

A long name (NAME_MIB, default 4) pasted at the Sales first-name prompt, then the report: the
peak resident size (VmHWM) and the resident size after the report (VmRSS), on a
pseudo-terminal and through a pipe, each in MiB and the terminal's as a multiple of the
pipe's. Then EMPLOYEES (default 20,000) added to the Factory category: the peak resident size
on each, and what an employee costs more at the terminal, in bytes.

The terminal is driven as an operator pastes: the whole session is written while what the
program draws is read, each wait answered by its key, within a time limit. Nothing is
asserted.
"""
import os
import pty
import subprocess
import sys
import threading
import time

from long_name_memory import status_kib
from paste_benchmark import write_while_reading

TIME_LIMIT = 600
END = b"choice: "


def on_terminal(program, session, last):
    """Runs `session` on a pseudo-terminal until `last` and the prompt after it have been
    drawn; returns the peak and the resident size then, in KiB."""
    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    os.set_blocking(master, False)
    found = False

    def at_the_prompt_after_last(seen, all_sent):
        nonlocal found
        found = found or last in seen
        done = found and all_sent and seen.endswith(END)
        del seen[:-(len(last) + 64)]
        return done

    try:
        write_while_reading(master, session, time.monotonic() + TIME_LIMIT,
                            at_the_prompt_after_last)
        time.sleep(0.2)
        return status_kib(pid, "VmHWM"), status_kib(pid, "VmRSS")
    finally:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        os.close(master)


def through_a_pipe(program, session, last):
    run = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    # Written beside the reading, so that neither waits on the other's full pipe.
    writer = threading.Thread(target=lambda: (run.stdin.write(session), run.stdin.flush()))
    writer.start()
    seen = b""
    found = False
    while True:
        chunk = run.stdout.read1(1 << 20)
        if not chunk:
            raise SystemExit("terminal_memory: the program ended early")
        seen += chunk
        found = found or last in seen
        if found and seen.endswith(END):
            break
        seen = seen[-(len(last) + 64):]
    writer.join()
    time.sleep(0.2)
    sizes = status_kib(run.pid, "VmHWM"), status_kib(run.pid, "VmRSS")
    run.kill()
    run.wait()
    return sizes


def session(steps, end_of_line):
    """The steps, each a line but "k", which is the key that answers a wait on a terminal."""
    out = b""
    for step in steps:
        if step == b"k":
            out += b"k" if end_of_line == b"\r" else b""
        else:
            out += step + end_of_line
    return out


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__.strip().splitlines()[2].strip())
    program = os.path.join(sys.argv[1], "console", "carrowick")
    mib = float(sys.argv[2]) if len(sys.argv) > 2 else 4
    employees = int(sys.argv[3]) if len(sys.argv) > 3 else 20000

    name = b"x" * int(mib * 2**20)
    steps = [b"3", b"1", name, b"Lee", b"k", b"5", b"k"]
    last = b"x Lee | 0 | 0"
    tty = on_terminal(program, session(steps, b"\r"), last)
    pipe = through_a_pipe(program, session(steps, b"\n"), last)
    print(f"a {mib:g} MiB name: peak {tty[0] / 1024:.1f} MiB on a terminal, {pipe[0] / 1024:.1f} MiB "
          f"through a pipe ({tty[0] / pipe[0]:.2f}x); after the report {tty[1] / 1024:.1f} MiB "
          f"({tty[1] / pipe[0]:.2f}x the pipe's peak)")

    steps = [b"2"]
    for i in range(employees):
        steps += [b"1", b"n%07d" % i, b"Lee", b"k"]
    steps += [b"3", b"n%07d" % (employees - 1), b"Lee", b"k"]
    last = b"Name: n%07d Lee" % (employees - 1)
    tty = on_terminal(program, session(steps, b"\r"), last)
    pipe = through_a_pipe(program, session(steps, b"\n"), last)
    print(f"{employees} employees: peak {tty[0] / 1024:.1f} MiB on a terminal, "
          f"{pipe[0] / 1024:.1f} MiB through a pipe: "
          f"{(tty[0] - pipe[0]) * 1024 / employees:.1f} bytes an employee more")


if __name__ == "__main__":
    main()
