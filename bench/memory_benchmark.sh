#!/usr/bin/env bash
# Peak memory per employee of a session that adds N employees (default 1000000) with names of
# at most 15 bytes: the maximum resident size with N employees, less that with none, over N.
# Usage: memory_benchmark.sh BUILD [N]
set -euo pipefail
build=${1:?usage: memory_benchmark.sh BUILD_DIR [N]}
n=${2:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak_kib() {
  python3 "$here/make_session.py" "$1" --adds-only > "$work/session.in"
  /usr/bin/time -f %M -o "$work/peak" "$build/console/carrowick" < "$work/session.in" > /dev/null
  cat "$work/peak"
}
empty=$(peak_kib 0)
full=$(peak_kib "$n")
echo "peak resident: $empty KiB empty, $full KiB with $n employees:" \
  "$(awk -v empty="$empty" -v full="$full" -v n="$n" \
    'BEGIN { printf "%.1f", (full - empty) * 1024 / n }') bytes per employee"
