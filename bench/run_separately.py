#!/usr/bin/env python3
"""Runs every register benchmark in a process of its own and writes the results as JSON.

A benchmark run after others in the same process inherits their allocator state (chunks that
earlier registers freed), which the program itself never has: it never frees an entry. So each
benchmark and size gets a fresh process here. Given several builds (LABEL=PATH), the rounds
interleave them, benchmark by benchmark, so that the machine's changing load falls on all of
them alike; the figures are the medians over the rounds.

Usage: run_separately.py OUT.json LABEL=REGISTER_BENCHMARK [LABEL=...] [--rounds N]
       [--filter REGEX] [--min-time SECONDS]
"""
import argparse
import json
import statistics
import subprocess
import sys
import tempfile


def benchmark_names(program, pattern):
    listed = subprocess.run([program, "--benchmark_list_tests", f"--benchmark_filter={pattern}"],
                            check=True, capture_output=True, text=True).stdout
    return listed.split()


def run_one(program, name, min_time):
    """Nanoseconds per item of one benchmark, run alone in a new process."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([program, f"--benchmark_filter=^{name}$",
                        f"--benchmark_min_time={min_time}", f"--benchmark_out={out.name}",
                        "--benchmark_out_format=json"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        result = json.load(open(out.name))
    (run,) = result["benchmarks"]
    return 1e9 / run["items_per_second"], result["context"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("builds", nargs="+", metavar="LABEL=PATH")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--filter", default=".")
    parser.add_argument("--min-time", default="0.3")
    args = parser.parse_args()

    builds = dict(build.split("=", 1) for build in args.builds)
    names = benchmark_names(next(iter(builds.values())), args.filter)
    samples = {label: {name: [] for name in names} for label in builds}
    context = None
    for round_number in range(1, args.rounds + 1):
        for name in names:
            for label, program in builds.items():
                nanoseconds, context = run_one(program, name, args.min_time)
                samples[label][name].append(nanoseconds)
        print(f"round {round_number} of {args.rounds} done", file=sys.stderr)

    medians = {label: {name: statistics.median(values) for name, values in runs.items()}
               for label, runs in samples.items()}
    with open(args.out, "w") as out:
        json.dump({"context": context, "rounds": args.rounds, "medians": medians,
                   "samples": samples}, out, indent=1)


if __name__ == "__main__":
    main()
