#!/usr/bin/env python3
"""Turns the JSON written by run_separately.py into the figures of bench/README.md.

Prints, for each build that holds both the register and std::map ("traced" and "bare", or
"after"), the time per operation of the register with its ratio to the map and its growth
from the smallest n to the largest; and, where the results hold an earlier build ("before")
beside "after", the two side by side with the change. Plots the time per operation against n
with gnuplot: the register thick, the map thin, the first build solid and the second dotted.
The files are merged, so the rounds of the small sizes and of the largest may come from
separate runs.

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


def builds(series):
    """The builds' labels, in the order the results give them."""
    return list(dict.fromkeys(label for label, _ in series))


def print_tables(series):
    for label in builds(series):
        if (label, "Register") not in series or (label, "StdMap") not in series:
            continue
        ours, theirs = series[(label, "Register")], series[(label, "StdMap")]
        sizes = sorted(next(iter(ours.values())))
        growth = f"growth {sizes[0]:,} → {sizes[-1]:,}"
        print(f"{label}:\n")
        header("operation", sizes, growth)
        for operation, times in ours.items():
            cells = [f"{times[n]:,.0f} ns ({times[n] / theirs[operation][n]:.2f}× map)"
                     for n in sizes]
            print(f"| {LABELS[operation]} | " + " | ".join(cells) +
                  f" | {times[sizes[-1]] / times[sizes[0]]:.2f}× |")
        print()
    before, ours = series.get(("before", "Register")), series.get(("after", "Register"))
    if before is None or ours is None:
        return
    sizes = sorted(next(iter(ours.values())))
    growth = f"growth {sizes[0]:,} → {sizes[-1]:,}"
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
    labels = builds(series)[:2]
    lines = [(label, store, operation) for label in labels for store in ("Register", "StdMap")
             if (label, store) in series for operation in operations]
    sizes = sorted({n for (label, store, operation) in lines
                    for n in series[(label, store)][operation]})
    with tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False) as data:
        for label, store, operation in lines:
            name = "map" if store == "StdMap" else "register"
            data.write(f'"{operation} ({name}, {label})"\n')
            points = series[(label, store)][operation]
            data.writelines(f"{n} {ns:.1f}\n" for n, ns in sorted(points.items()))
            data.write("\n\n")

    def style(label, store):
        width = " linewidth 2" if store == "Register" else " linewidth 1"
        return width + ("" if label == labels[0] else " dashtype 3")

    plots = ", ".join(
        f"'{data.name}' index {i} with linespoints title columnheader(1)"
        f" linecolor {operations.index(operation) + 1}{style(label, store)}"
        for i, (label, store, operation) in enumerate(lines))
    second = f", {labels[1]} dotted" if len(labels) > 1 else ""
    script = f"""
set terminal pngcairo size 1100,700
set output '{image}'
set logscale xy
set xrange [{sizes[0] / 2}:{sizes[-1] * 2}]
set xlabel 'employees in the register (n)'
set ylabel 'time per operation (ns)'
set key outside right
set grid
set title 'Register (thick) and std::map (thin): {labels[0]} solid{second}'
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
