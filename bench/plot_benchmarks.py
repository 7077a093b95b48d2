#!/usr/bin/env python3
"""Plots time per operation against n from register_benchmark's JSON output, with gnuplot.

Usage: plot_benchmarks.py RESULTS.json OUT.png
"""
import collections
import json
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    results, image = sys.argv[1], sys.argv[2]
    series = collections.OrderedDict()
    for run in json.load(open(results))["benchmarks"]:
        name, n = run["name"].rsplit("/", 1)
        series.setdefault(name, []).append((int(n), 1e9 / run["items_per_second"]))

    with tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False) as data:
        for name, points in series.items():
            data.write(f'"{name}"\n')
            data.writelines(f"{n} {ns:.1f}\n" for n, ns in points)
            data.write("\n\n")
    operations = list(dict.fromkeys(name.removeprefix("register").removeprefix("map")
                                    for name in series))
    plots = ", ".join(
        f"'{data.name}' index {i} with linespoints title columnheader(1)"
        f" linecolor {operations.index(name.removeprefix('register').removeprefix('map')) + 1}"
        f"{' dashtype 2' if name.startswith('map') else ''}"
        for i, name in enumerate(series))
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


if __name__ == "__main__":
    main()
