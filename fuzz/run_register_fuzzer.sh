#!/usr/bin/env bash
# Fuzzes the register with libFuzzer for SECONDS (default 60), from the committed corpus.
# New inputs go to a scratch folder; a failing input is written to the current folder.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build-fuzz/fuzz/register_fuzzer -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  "$scratch" fuzz/corpus/register
