#!/usr/bin/env bash
# Times a whole session of N employees (default 100000) through files, beside the output floor:
# the same output bytes written with one write per line. Usage: session_benchmark.sh BUILD [N] [RUNS]
set -euo pipefail
build=${1:?usage: session_benchmark.sh BUILD_DIR [N] [RUNS]}
n=${2:-100000}
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/make_session.py" "$n" > "$work/session.in"
"$build/console/carrowick" < "$work/session.in" > "$work/expected.out"
echo "session of $n employees: $(wc -c < "$work/session.in") bytes in," \
  "$(wc -l < "$work/expected.out") lines out"
hyperfine --runs "$runs" --warmup 1 --export-json "$build/session_benchmark.json" \
  -n carrowick "$build/console/carrowick < $work/session.in > $work/out" \
  -n floor "$build/bench/output_floor $work/expected.out > $work/out"
cmp -s "$work/out" "$work/expected.out"
