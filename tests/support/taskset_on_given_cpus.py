#!/usr/bin/env python3
"""taskset as reprotest calls it, `taskset -a -c LIST COMMAND...`, for a run kept to the CPUs it
was given: reprotest picks LIST among 0 to nproc-1, whatever CPUs those are, and here its n-th
CPU is the n-th of those this process may run on. Put on PATH as `taskset` by
tests/reprotest_release.sh.
"""
import os
import sys


def cpus(spec):
    """The CPUs of a list such as 0,2-3."""
    listed = []
    for part in spec.split(","):
        first, _, last = part.partition("-")
        listed += range(int(first), int(last or first) + 1)
    return listed


def main():
    args = sys.argv[1:]
    at = args.index("-c") + 1
    given = sorted(os.sched_getaffinity(0))
    mapped = ",".join(str(cpu) for cpu in sorted({given[n % len(given)] for n in cpus(args[at])}))
    print(f"taskset: reprotest's CPUs {args[at]} are this run's {mapped}", file=sys.stderr)
    args[at] = mapped
    os.execv("/usr/bin/taskset", ["taskset"] + args)


if __name__ == "__main__":
    main()
