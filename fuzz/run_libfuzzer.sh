#!/usr/bin/env bash
# Fuzzes one of the libFuzzer targets, register or windows_io, for SECONDS (default 60), from
# its committed corpus, fuzz/corpus/TARGET/. New inputs go to a scratch folder; a failing
# input is written to the current folder.
# Usage: fuzz/run_libfuzzer.sh register|windows_io [SECONDS]
set -euo pipefail
target=${1:?usage: run_libfuzzer.sh register|windows_io [SECONDS]}
seconds=${2:-60}
cd "$(dirname "$0")/.."
[ -d "fuzz/corpus/$target" ] || { echo "no fuzzer named $target"; exit 1; }
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"build-fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  "$scratch" "fuzz/corpus/$target"
