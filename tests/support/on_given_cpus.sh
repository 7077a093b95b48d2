#!/bin/sh
# Runs COMMAND on CPUs chosen among those this process was given, and no others, as reprotest's
# own choice of CPUs would not (it picks among 0 to nproc-1, whatever CPUs it was given): the
# build of reprotest's variations (where its environment variation sets
# REPROTEST_CAPTURE_ENVIRONMENT) on a random count of them, two at least where there are two,
# the control build on one.
# Usage: tests/support/on_given_cpus.sh COMMAND [ARGUMENT...]
set -eu
cpus=$(python3 -c '
import os, random, sys
given = sorted(os.sched_getaffinity(0))
count = random.randint(min(2, len(given)), len(given)) if sys.argv[1] else 1
print(",".join(str(cpu) for cpu in sorted(random.sample(given, count))))
' "${REPROTEST_CAPTURE_ENVIRONMENT:-}")
echo "on CPUs $cpus" >&2
exec taskset -a -c "$cpus" "$@"
