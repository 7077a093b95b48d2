#!/usr/bin/env bash
# Fuzzes the whole program on standard input with AFL++ for SECONDS (default 60), seeded with
# the end-to-end sessions and the committed regression inputs. A crash, a sanitizer report or a
# run that does not end within a second is a failure: such inputs are listed and kept in
# build-afl/findings.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
cmake --preset afl > /dev/null
cmake --build --preset afl
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
cp tests/sessions/*.in "$seeds"/
cp fuzz/corpus/program/* "$seeds"/ 2>/dev/null || true
rm -rf build-afl/findings

export AFL_NO_UI=1 AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
  AFL_NO_AFFINITY=1 AFL_SKIP_CRASHES=0
afl-fuzz -V "$seconds" -t 1000 -m none -i "$seeds" -o build-afl/findings \
  -- build-afl/console/carrowick > build-afl/afl-fuzz.log 2>&1 || {
  tail -n 30 build-afl/afl-fuzz.log
  exit 1
}
grep -E "execs_done|corpus_count|saved_crashes|saved_hangs" build-afl/findings/default/fuzzer_stats
found=$(find build-afl/findings/default/crashes build-afl/findings/default/hangs -type f \
  ! -name README.txt)
if [ -n "$found" ]; then
  printf 'AFL++ found inputs that crash or hang the program:\n%s\n' "$found"
  exit 1
fi
