#!/usr/bin/env python3
"""Turns register_benchmark's JSON output into the figures of bench/README.md.

Prints the table of time per operation, with the ratio to std::map measured in the same run
and the growth from the smallest n to the largest, and plots time per operation against n
with gnuplot.

Usage: figures.py RESULTS.json PLOT.png
"""
import collections
import json
import subprocess
import sys
import tempfile

LABELS = {
    "insert": "insert (new names)",
    "searchPresent": "search, present",
    "searchAbsent": "search, absent",
    "updateHours": "updateHours",
    "remove": "remove",
    "displayReport": "displayReport, per line",
}


def load(results):
    """{(operation, store): {n: nanoseconds per item}} in the order of the run."""
    series = collections.OrderedDict()
    for run in json.load(open(results))["benchmarks"]:
        name, n = run["name"].rsplit("/", 1)
        operation, store = name.rstrip(">").split("<")
        series.setdefault((operation, store), {})[int(n)] = 1e9 / run["items_per_second"]
    return series


def print_table(series):
    sizes = sorted(next(iter(series.values())))
    print("| operation | " + " | ".join(f"n = {n:,}" for n in sizes) +
          f" | growth {sizes[0]:,} → {sizes[-1]:,} |")
    print("|---" * (len(sizes) + 2) + "|")
    for operation in dict.fromkeys(op for op, _ in series):
        ours, theirs = series[(operation, "Register")], series[(operation, "StdMap")]
        cells = [f"{ours[n]:,.0f} ns ({ours[n] / theirs[n]:.2f}× map)" for n in sizes]
        growth = ours[sizes[-1]] / ours[sizes[0]]
        print(f"| {LABELS.get(operation, operation)} | " + " | ".join(cells) +
              f" | {growth:.2f}× |")


def plot(series, image):
    operations = list(dict.fromkeys(op for op, _ in series))
    with tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False) as data:
        for (operation, store), points in series.items():
            data.write(f'"{operation} ({store})"\n')
            data.writelines(f"{n} {ns:.1f}\n" for n, ns in sorted(points.items()))
            data.write("\n\n")
    plots = ", ".join(
        f"'{data.name}' index {i} with linespoints title columnheader(1)"
        f" linecolor {operations.index(operation) + 1}"
        f"{' dashtype 2' if store == 'StdMap' else ''}"
        for i, (operation, store) in enumerate(series))
    script = f"""
set terminal pngcairo size 1000,650
set output '{image}'
set logscale xy
set xrange [500:2000000]
set xlabel 'employees in the register (n)'
set ylabel 'time per operation (ns)'
set key outside right
set grid
set title 'Register operations (solid) against std::map (dashed)'
plot {plots}
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    series = load(sys.argv[1])
    print_table(series)
    plot(series, sys.argv[2])


if __name__ == "__main__":
    main()
