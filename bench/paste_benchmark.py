#!/usr/bin/env python3
"""Times a name pasted at a prompt on a terminal, at two lengths, to see the line editor's
growth: linear is 16 times the time for 16 times the bytes.

    bench/paste_benchmark.py build [--rounds 5]

The program runs on a pseudo-terminal; the paste is written while what the program draws is
read, and the time runs from the paste's first byte to the next prompt. Prints each length's
best time, and the ratio of the two. Writes nothing but its table; no time is asserted, but a
paste that has not reached the next prompt within two minutes ends the benchmark with an error.
"""
import argparse
import os
import pty
import select
import time


# How long one paste may take, with the program's reads and draws, before the benchmark gives up.
TIME_LIMIT = 120


def wait_ready(master, deadline, writing):
    """Waits until the terminal has something to read, or room to write into when `writing`."""
    left = deadline - time.monotonic()
    if left <= 0:
        raise SystemExit(f"paste_benchmark: the program did not finish within {TIME_LIMIT} s")
    return select.select([master], [master] if writing else [], [], left)


def read_available(master, seen):
    try:
        seen.extend(os.read(master, 1 << 16))
    except BlockingIOError:
        pass
    except OSError as error:  # EIO: the program has closed the terminal
        raise SystemExit(f"paste_benchmark: the program ended early ({error})") from error


def read_until(master, text, deadline):
    seen = bytearray()
    while text not in seen:
        ready, _, _ = wait_ready(master, deadline, False)
        if ready:
            read_available(master, seen)
    return seen


def paste_time(program, size):
    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    # Non-blocking, so that a write the terminal has no room for never keeps us from reading
    # what the program draws, which would leave both waiting on each other.
    os.set_blocking(master, False)
    try:
        deadline = time.monotonic() + TIME_LIMIT
        read_until(master, b"choice: ", deadline)
        os.write(master, b"2\r")
        read_until(master, b"choice: ", deadline)
        os.write(master, b"1\r")
        read_until(master, b"first name: ", deadline)
        paste = b"a" * size + b"\r"
        deadline = time.monotonic() + TIME_LIMIT
        start = time.perf_counter()
        sent = 0
        seen = bytearray()
        while b"last name: " not in seen:
            ready, can_write, _ = wait_ready(master, deadline, sent < len(paste))
            if can_write:
                try:
                    sent += os.write(master, paste[sent:sent + 4096])
                except BlockingIOError:
                    pass
            if ready:
                read_available(master, seen)
                del seen[:-64]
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
    sizes = (64 << 10, 1 << 20)
    best = {size: min(paste_time(program, size) for _ in range(arguments.rounds)) for size in sizes}
    for size in sizes:
        print(f"{size >> 10:5d} KiB pasted: {best[size] * 1000:8.1f} ms")
    print(f"ratio: {best[sizes[1]] / best[sizes[0]]:.1f} (linear: 16, at most 32)")


if __name__ == "__main__":
    main()
