#!/usr/bin/env python3
"""The line editor's costs, for builds side by side, in one run:

    bench/line_editor_costs.py [--cpu N] LABEL=SOURCE:BUILD ...

SOURCE is a tree of the program and BUILD its build folder (RelWithDebInfo), for this tree or
an earlier one checked out apart (see bench/README.md). For each build, one after another and
each process pinned to CPU N (default: the first this run may use):

- the instructions a pasted character costs at the first-name prompt (paste_instructions.py);
- the keys at the middle of a 100,000-character line (middle_of_a_line.cpp, built here against
  each tree's editor with the same flags);
- the memory of a 16 MiB name pasted, beside the same session through a pipe
  (terminal_memory.py);
- the session of make_session.py 10000 through pipes under callgrind: its instructions a line,
  its writes (strace), and whether its bytes are the first build's.

Prints everything it measured; asserts nothing. Needs valgrind, strace and g++.
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def pinned(cpu, command, **options):
    return subprocess.run(["taskset", "-c", str(cpu)] + command, check=True, **options)


def build_middle_of_a_line(source, build, out):
    libraries = [library for part in ("editor", "terminal", "output")
                 for library in glob.glob(os.path.join(build, part, "*.a"))]
    subprocess.run(["g++", "-std=c++17", "-O2", "-g", "-DNDEBUG", "-I", source,
                    os.path.join(HERE, "middle_of_a_line.cpp"), "-o", out,
                    "-Wl,--start-group"] + libraries + ["-Wl,--end-group"], check=True)


def through_pipes(cpu, program, session, folder):
    counts = os.path.join(folder, "callgrind.out")
    output = os.path.join(folder, "output")
    with open(session, "rb") as given, open(output, "wb") as taken:
        pinned(cpu, ["valgrind", "--tool=callgrind", "--log-file=/dev/null",
                     f"--callgrind-out-file={counts}", program], stdin=given, stdout=taken)
    with open(counts) as lines:
        instructions = next(int(line.split()[1]) for line in lines
                            if line.startswith(("summary:", "totals:")))
    trace = os.path.join(folder, "strace")
    with open(session, "rb") as given:
        pinned(cpu, ["strace", "-e", "trace=write", "-o", trace, program], stdin=given,
               stdout=subprocess.DEVNULL)
    with open(trace) as calls:
        writes = sum(1 for call in calls if call.startswith("write("))
    with open(output, "rb") as taken:
        written = taken.read()
    return instructions, writes, written


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--cpu", type=int, default=min(os.sched_getaffinity(0)))
    arguments = parser.parse_args()
    builds = []
    for given in arguments.builds:
        label, _, rest = given.partition("=")
        source, _, build = rest.partition(":")
        if not label or not source or not build:
            sys.exit(__doc__.strip().splitlines()[2].strip())
        builds.append((label, os.path.abspath(source), os.path.abspath(build)))
    cpu = arguments.cpu
    with tempfile.TemporaryDirectory() as folder:
        print("## Instructions a pasted character (callgrind, 1 MiB at the first-name prompt)",
              flush=True)
        pinned(cpu, [sys.executable, os.path.join(HERE, "paste_instructions.py")] +
               [f"{label}={build}" for label, _, build in builds])
        for label, source, build in builds:
            print(f"## The keys at the middle of a long line: {label}", flush=True)
            program = os.path.join(folder, f"middle_of_a_line-{label}")
            build_middle_of_a_line(source, build, program)
            pinned(cpu, [program])
        for label, _, build in builds:
            print(f"## A 16 MiB name on a terminal and through a pipe: {label}", flush=True)
            pinned(cpu, [sys.executable, os.path.join(HERE, "terminal_memory.py"), build, "16",
                         "2000"])
        print("## The session of make_session.py 10000 through pipes", flush=True)
        session = os.path.join(folder, "session.in")
        with open(session, "wb") as out:
            subprocess.run([sys.executable, os.path.join(HERE, "make_session.py"), "10000"],
                           stdout=out, check=True)
        first = None
        for label, _, build in builds:
            instructions, writes, written = through_pipes(
                cpu, os.path.join(build, "console", "carrowick"), session, folder)
            lines = written.count(b"\n")
            first = written if first is None else first
            same = "the same bytes as the first" if written == first else "OTHER BYTES"
            print(f"{label}: {instructions:,} instructions, {instructions / lines:.2f} a line; "
                  f"{writes:,} writes for {lines:,} lines, {len(written):,} bytes: {same}",
                  flush=True)


if __name__ == "__main__":
    main()
