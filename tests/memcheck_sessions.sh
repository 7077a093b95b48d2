#!/usr/bin/env bash
# Runs every end-to-end session under valgrind's memcheck: no invalid read or write, no use of
# uninitialised memory, nothing lost (definitely, indirectly or possibly), and still exactly the
# expected dialogue.
# Usage: tests/memcheck_sessions.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: memcheck_sessions.sh BUILD_DIR}
sessions=$(cd "$(dirname "$0")/sessions" && pwd)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failed=0
for input in "$sessions"/*.in; do
  name=$(basename "$input" .in)
  if valgrind --quiet --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
    "$build/console/carrowick" < "$input" > "$out" && cmp -s "$out" "$sessions/$name.out"; then
    echo "memcheck passed: $name"
  else
    echo "memcheck FAILED: $name"
    failed=$((failed + 1))
  fi
done
exit "$failed"
