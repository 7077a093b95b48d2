#!/usr/bin/env bash
# Fuzzes libFuzzer targets (register, windows_io, line_editor), each for SECONDS (default 60)
# from its committed corpus, fuzz/corpus/TARGET/, several side by side when named together
# (`register,line_editor`), once they are built. New inputs go to scratch folders; a failing
# input is written to the current folder, and any target's failure fails the run.
# Usage: fuzz/run_libfuzzer.sh TARGET[,TARGET...] [SECONDS]
set -euo pipefail
usage="usage: run_libfuzzer.sh register|windows_io|line_editor[,...] [SECONDS]"
IFS=, read -r -a targets <<< "${1:?$usage}"
seconds=${2:-60}
cd "$(dirname "$0")/.."
for target in "${targets[@]}"; do
  [ -d "fuzz/corpus/$target" ] || { echo "no fuzzer named $target"; exit 1; }
done
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
runs=()
for target in "${targets[@]}"; do
  mkdir "$scratch/$target"
  "build-fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    "$scratch/$target" "fuzz/corpus/$target" > "$scratch/$target.log" 2>&1 &
  runs+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  status=0
  wait "${runs[$i]}" || status=$?
  echo "== ${targets[$i]}: $(grep -c . "$scratch/${targets[$i]}.log") lines of libFuzzer's, ending:"
  tail -n 8 "$scratch/${targets[$i]}.log"
  if ((status != 0)); then
    echo "the ${targets[$i]} fuzzer failed, with status $status:"
    grep -v -E '^#[0-9]+' "$scratch/${targets[$i]}.log" | tail -n 40
    failed=1
  fi
done
exit "$failed"
