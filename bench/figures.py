#!/usr/bin/env python3
"""Turns the JSON written by run_separately.py into the figures of bench/README.md.

Prints two tables: the time per operation of the register as built now ("after"), with its
ratio to std::map and its growth from the smallest n to the largest; and, where the results
hold an earlier build ("before"), the two side by side with the change. Plots the time per
operation against n with gnuplot: the register now (solid), before (dotted), std::map (dashed).
The files are merged, so the register's rounds and the map's may come from separate runs.

Usage: figures.py PLOT.png RESULTS.json [RESULTS.json ...]
"""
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
STYLES = {("after", "Register"): "", ("before", "Register"): " dashtype 3",
          ("after", "StdMap"): " dashtype 2"}


def load(paths):
    """{(label, store): {operation: {n: nanoseconds per item}}}."""
    series = {}
    for path in paths:
        for label, runs in json.load(open(path))["medians"].items():
            for name, nanoseconds in runs.items():
                benchmark, n = name.rsplit("/", 1)
                operation, store = benchmark.rstrip(">").split("<")
                series.setdefault((label, store), {}).setdefault(operation, {})[int(n)] = \
                    nanoseconds
    return series


def header(first, sizes, last):
    print(f"| {first} | " + " | ".join(f"n = {n:,}" for n in sizes) + f" | {last} |")
    print("|---" * (len(sizes) + 2) + "|")


def print_tables(series):
    ours, theirs = series[("after", "Register")], series[("after", "StdMap")]
    sizes = sorted(next(iter(ours.values())))
    growth = f"growth {sizes[0]:,} → {sizes[-1]:,}"
    header("operation", sizes, growth)
    for operation, times in ours.items():
        cells = [f"{times[n]:,.0f} ns ({times[n] / theirs[operation][n]:.2f}× map)"
                 for n in sizes]
        print(f"| {LABELS[operation]} | " + " | ".join(cells) +
              f" | {times[sizes[-1]] / times[sizes[0]]:.2f}× |")
    before = series.get(("before", "Register"))
    if before is None:
        return
    print()
    header("operation: before → after", sizes, growth + ", before → after")
    for operation, times in ours.items():
        was = before[operation]
        cells = [f"{was[n]:,.0f} → {times[n]:,.0f} ns ({100 * (times[n] / was[n] - 1):+.0f} %)"
                 for n in sizes]
        print(f"| {LABELS[operation]} | " + " | ".join(cells) +
              f" | {was[sizes[-1]] / was[sizes[0]]:.2f}× → "
              f"{times[sizes[-1]] / times[sizes[0]]:.2f}× |")


def plot(series, image):
    operations = list(LABELS)
    lines = [(label, store, operation) for (label, store) in STYLES if (label, store) in series
             for operation in operations]
    sizes = sorted({n for (label, store, operation) in lines
                    for n in series[(label, store)][operation]})
    with tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False) as data:
        for label, store, operation in lines:
            name = "map" if store == "StdMap" else f"register, {label}"
            data.write(f'"{operation} ({name})"\n')
            points = series[(label, store)][operation]
            data.writelines(f"{n} {ns:.1f}\n" for n, ns in sorted(points.items()))
            data.write("\n\n")
    plots = ", ".join(
        f"'{data.name}' index {i} with linespoints title columnheader(1)"
        f" linecolor {operations.index(operation) + 1}{STYLES[(label, store)]}"
        for i, (label, store, operation) in enumerate(lines))
    script = f"""
set terminal pngcairo size 1100,700
set output '{image}'
set logscale xy
set xrange [{sizes[0] / 2}:{sizes[-1] * 2}]
set xlabel 'employees in the register (n)'
set ylabel 'time per operation (ns)'
set key outside right
set grid
set title 'Register now (solid), before the output layer (dotted), std::map (dashed)'
plot {plots}
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    series = load(sys.argv[2:])
    print_tables(series)
    plot(series, sys.argv[1])


if __name__ == "__main__":
    main()
