#!/usr/bin/env python3
"""Writes the input of a long Carrowick session to standard output.

The session opens the Factory menu, adds N employees with distinct names, sets the hours of
each, searches each, shows the payroll report once, goes back and exits. The names are
random but the same for the same N and seed.
"""
import argparse
import random
import string
import sys


def names(count, seed):
    rng = random.Random(seed)
    seen = set()
    while len(seen) < count:
        first = rng.choice(string.ascii_uppercase) + "".join(
            rng.choices(string.ascii_lowercase, k=rng.randint(2, 6)))
        last = rng.choice(string.ascii_uppercase) + "".join(
            rng.choices(string.ascii_lowercase, k=rng.randint(2, 6)))
        if (first, last) not in seen:
            seen.add((first, last))
            yield first, last


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("count", type=int, help="employees to add")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--adds-only", action="store_true",
                        help="only add the employees, then exit")
    args = parser.parse_args()

    employees = list(names(args.count, args.seed))
    out = ["2"]
    out += [f"1\n{first}\n{last}" for first, last in employees]
    if not args.adds_only:
        out += [f"4\n{first}\n{last}\n{index % 80}"
                for index, (first, last) in enumerate(employees)]
        out += [f"3\n{first}\n{last}" for first, last in employees]
        out.append("5")
    out += ["0", "0"]
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
