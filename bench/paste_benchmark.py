#!/usr/bin/env python3
"""Times a name pasted at a prompt on a terminal, at two lengths, to see the line editor's
growth: linear is 16 times the time for 16 times the bytes.

    bench/paste_benchmark.py build [--rounds 5]

The program runs on a pseudo-terminal; the paste is written while what the program draws is
read, and the time runs from the paste's first byte to the next prompt. Prints each length's
best time, and the ratio of the two. Writes nothing but its table; no time is asserted.
"""
import argparse
import os
import pty
import select
import time


def read_until(master, text, seen):
    while text not in seen:
        ready, _, _ = select.select([master], [], [], 30)
        if not ready:
            raise SystemExit(f"no {text!r} within 30 s")
        seen.extend(os.read(master, 1 << 16))
    return seen


def paste_time(program, size):
    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    seen = bytearray()
    read_until(master, b"choice: ", seen)
    os.write(master, b"2\r")
    read_until(master, b"choice: ", bytearray())
    os.write(master, b"1\r")
    seen = read_until(master, b"first name: ", bytearray())
    paste = b"a" * size + b"\r"
    start = time.perf_counter()
    sent = 0
    seen = bytearray()
    while b"last name: " not in seen:
        writable = [master] if sent < len(paste) else []
        ready, can_write, _ = select.select([master], writable, [], 30)
        if can_write:
            sent += os.write(master, paste[sent:sent + 4096])
        if ready:
            seen.extend(os.read(master, 1 << 16))
            del seen[:-64]
    elapsed = time.perf_counter() - start
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(master)
    return elapsed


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
