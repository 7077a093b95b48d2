#!/usr/bin/env python3
"""Times a whole Carrowick session beside its output floor, in interleaved rounds.

The session (make_session.py N) is run with its output to a file on tmpfs and to /dev/null, by
the program of each build given and by the output floor, which writes the same bytes with one
write per line. Each round runs every program on every target once, in turn, so that the
machine's changing load falls on all alike. Reported: the median wall, user and system times,
and each program's ratio to the floor, paired round by round, as median and range. Every
program's output must equal the first build's.

Usage: session_benchmark.py BUILD_DIR [N] [--rounds R] [--also LABEL=BUILD_DIR ...] [--out JSON]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def timed_run(command, stdin_path, stdout_path):
    """Wall, user and system seconds of one run."""
    with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdin=stdin, stdout=stdout)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{command[0]} ended with status {status}")
    return {"wall": wall, "user": usage.ru_utime, "system": usage.ru_stime}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("count", type=int, nargs="?", default=100000)
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--also", action="append", default=[], metavar="LABEL=BUILD_DIR",
                        help="another build to time beside the first")
    parser.add_argument("--out", help="where to write every sample as JSON")
    args = parser.parse_args()

    builds = {"carrowick": args.build}
    builds.update(also.split("=", 1) for also in args.also)
    tmpfs = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=tmpfs) as work:
        session = os.path.join(work, "session.in")
        expected = os.path.join(work, "expected.out")
        output = os.path.join(work, "out")
        with open(session, "wb") as out:
            subprocess.run([sys.executable, os.path.join(HERE, "make_session.py"),
                            str(args.count)], stdout=out, check=True)
        commands = {label: [os.path.join(build, "console", "carrowick")]
                    for label, build in builds.items()}
        timed_run(commands["carrowick"], session, expected)
        for label, command in commands.items():
            timed_run(command, session, output)
            if open(output, "rb").read() != open(expected, "rb").read():
                sys.exit(f"{label} wrote another output")
        commands["floor"] = [os.path.join(args.build, "bench", "output_floor"), expected]
        with open(expected, "rb") as text:
            lines = sum(chunk.count(b"\n") for chunk in iter(lambda: text.read(1 << 20), b""))
        print(f"session of {args.count} employees: {os.path.getsize(session)} bytes in, "
              f"{lines} lines out")

        targets = {"tmpfs": output, "/dev/null": os.devnull}
        samples = {target: {label: [] for label in commands} for target in targets}
        for round_number in range(1, args.rounds + 1):
            for target, path in targets.items():
                for label, command in commands.items():
                    samples[target][label].append(timed_run(command, session, path))
            print(f"round {round_number} of {args.rounds} done", file=sys.stderr)

    for target, runs in samples.items():
        print(f"\noutput to {target}, medians of {args.rounds} rounds")
        print(f"{'':12} {'wall s':>8} {'user s':>8} {'system s':>9}   ratio to the floor (range)")
        for label, times in runs.items():
            median = {kind: statistics.median(t[kind] for t in times) for kind in times[0]}
            ratios = [t["wall"] / floor["wall"] for t, floor in zip(times, runs["floor"])]
            ratio = (f"{statistics.median(ratios):.2f} ({min(ratios):.2f}-{max(ratios):.2f})"
                     if label != "floor" else "")
            print(f"{label:12} {median['wall']:8.2f} {median['user']:8.2f} "
                  f"{median['system']:9.2f}   {ratio}")
    if args.out:
        with open(args.out, "w") as out:
            json.dump({"count": args.count, "rounds": args.rounds, "samples": samples}, out,
                      indent=1)


if __name__ == "__main__":
    main()
