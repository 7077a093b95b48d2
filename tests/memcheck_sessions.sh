#!/usr/bin/env bash
# Runs every end-to-end session under valgrind's memcheck: no invalid read or write, no use of
# uninitialised memory, nothing lost (definitely, indirectly or possibly), and still exactly the
# expected dialogue. Then one session whose name outgrows the output buffer's usual room, added,
# found and reported, with the same checks on its lines.
# Usage: tests/memcheck_sessions.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: memcheck_sessions.sh BUILD_DIR}
sessions=$(cd "$(dirname "$0")/sessions" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

memcheck() {
  valgrind --quiet --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
    "$build/console/carrowick" < "$1" > "$work/out"
}

verdict() {
  if "$@"; then echo "memcheck passed: $name"; else
    echo "memcheck FAILED: $name"
    failed=$((failed + 1))
  fi
}

session_passes() { memcheck "$sessions/$name.in" && cmp -s "$work/out" "$sessions/$name.out"; }

for input in "$sessions"/*.in; do
  name=$(basename "$input" .in)
  verdict session_passes
done

name=long_name
long=$(head -c 200000 /dev/zero | tr '\0' 'x')
printf '2\n1\n%s\nLee\n3\n%s\nLee\n5\n0\n0\n' "$long" "$long" > "$work/long.in"
printf 'Name: %s Lee\n' "$long" > "$work/search.line"
printf '%s Lee | 0 | 0\n' "$long" > "$work/report.line"
long_name_passes() {
  memcheck "$work/long.in" &&
    [ "$(grep -c -x -F -f "$work/search.line" "$work/out")" = 1 ] &&
    [ "$(grep -c -x -F -f "$work/report.line" "$work/out")" = 1 ]
}
verdict long_name_passes
exit "$failed"
