#!/usr/bin/env python3
"""Times names pasted at a prompt on a terminal, to see the line editor's growth: letters at
two lengths (linear is 16 times the time for 16 times the bytes); one letter with 5,000 and
with 20,000 combining marks, one character that grows by each (linear: 4 times); and 64 KiB of
marks beside 64 KiB of letters.

    bench/paste_benchmark.py build [--rounds 5]

The program runs on a pseudo-terminal; the paste is written while what the program draws is
read, and the time runs from the paste's first byte to the next prompt. Prints each paste's
best time, and the ratios. Writes nothing but its table; no time is asserted, but a paste that
has not reached the next prompt within two minutes ends the benchmark with an error.
"""
import argparse
import os
import pty
import select
import sys
import time


# How long one paste may take, with the program's reads and draws, before the benchmark gives up.
TIME_LIMIT = 120


def wait_ready(master, deadline, writing):
    """Waits until the terminal has something to read, or room to write into when `writing`."""
    left = deadline - time.monotonic()
    if left <= 0:
        raise SystemExit(f"{os.path.basename(sys.argv[0])}: the program did not finish in time")
    return select.select([master], [master] if writing else [], [], left)


def read_available(master, seen):
    try:
        seen.extend(os.read(master, 1 << 16))
    except BlockingIOError:
        pass
    except OSError as error:  # EIO: the program has closed the terminal
        raise SystemExit(f"{os.path.basename(sys.argv[0])}: the program ended early ({error})") \
            from error


def write_while_reading(master, data, deadline, finished):
    """Writes `data` to the terminal, whose master is non-blocking, while reading what the
    program draws, until finished(seen, all_sent) is true: `seen` is what was read since it
    last cut it short."""
    sent = 0
    seen = bytearray()
    while not finished(seen, sent == len(data)):
        ready, can_write, _ = wait_ready(master, deadline, sent < len(data))
        if can_write:
            try:
                sent += os.write(master, data[sent:sent + 4096])
            except BlockingIOError:
                pass
        if ready:
            read_available(master, seen)


def read_until(master, text, deadline):
    seen = bytearray()
    while text not in seen:
        ready, _, _ = wait_ready(master, deadline, False)
        if ready:
            read_available(master, seen)
    return seen


def to_the_first_name_prompt(master, deadline):
    """Takes the program on the terminal to the Factory category's first-name prompt."""
    read_until(master, b"choice: ", deadline)
    os.write(master, b"2\r")
    read_until(master, b"choice: ", deadline)
    os.write(master, b"1\r")
    read_until(master, b"first name: ", deadline)


def paste_the_first_name(master, name, deadline):
    """Pastes `name` and Enter at the first-name prompt, until the last-name prompt shows."""
    def at_the_next_prompt(seen, _):
        reached = b"last name: " in seen
        del seen[:-64]
        return reached

    write_while_reading(master, name + b"\r", deadline, at_the_next_prompt)


def paste_time(program, name):
    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    # Non-blocking, so that a write the terminal has no room for never keeps us from reading
    # what the program draws, which would leave both waiting on each other.
    os.set_blocking(master, False)
    try:
        to_the_first_name_prompt(master, time.monotonic() + TIME_LIMIT)
        deadline = time.monotonic() + TIME_LIMIT
        start = time.perf_counter()
        paste_the_first_name(master, name, deadline)
        return time.perf_counter() - start
    finally:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        os.close(master)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=5)
    arguments = parser.parse_args()
    program = os.path.join(arguments.build, "console", "carrowick")
    acute = "\u0301".encode()
    pastes = {
        "64 KiB of letters": b"a" * (64 << 10),
        "1 MiB of letters": b"a" * (1 << 20),
        "a and 5,000 marks": b"a" + acute * 5000,
        "a and 20,000 marks": b"a" + acute * 20000,
        "64 KiB of marks": b"a" + acute * (32 << 10),
    }
    best = {what: min(paste_time(program, name) for _ in range(arguments.rounds))
            for what, name in pastes.items()}
    for what in pastes:
        print(f"{what:>20} pasted: {best[what] * 1000:8.1f} ms")
    print(f"letters, 1 MiB against 64 KiB: {best['1 MiB of letters'] / best['64 KiB of letters']:.1f}"
          " (linear: 16, at most 32)")
    print(f"marks, 20,000 against 5,000: {best['a and 20,000 marks'] / best['a and 5,000 marks']:.1f}"
          " (linear: 4, at most 8)")
    print(f"64 KiB, marks against letters: {best['64 KiB of marks'] / best['64 KiB of letters']:.1f}")

if __name__ == "__main__":
    main()
