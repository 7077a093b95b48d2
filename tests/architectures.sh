#!/usr/bin/env bash
# Cross-builds Carrowick for Debian's release architectures with Debian's cross compilers,
# warnings as errors, and runs the end-to-end sessions of tests/sessions/ on each, under
# qemu-user (i386 natively), comparing every output byte for byte. On arm64 (64-bit), armhf
# (32-bit, strict alignment), s390x (big-endian) and i386 it also builds and runs the whole
# test suite, under qemu-user or, on i386, natively. Build folders: build-cross-ARCH/.
# Usage: tests/architectures.sh [ARCH...]   (default: all six)
set -euo pipefail
cd "$(dirname "$0")/.."
architectures=("$@")
((${#architectures[@]})) || architectures=(arm64 armhf i386 ppc64el riscv64 s390x)
jobs=$(nproc)

for arch in "${architectures[@]}"; do
  case $arch in
    arm64 | armhf | s390x | i386) suite=ON ;;
    *) suite=OFF ;;
  esac
  build=build-cross-$arch
  echo "== $arch: building$([ $suite = ON ] && echo ' with the test suite')"
  mkdir -p "$build"
  cmake -S . -B "$build" -G Ninja --toolchain cmake/debian-cross.cmake \
    -DCARROWICK_DEBIAN_ARCH="$arch" -DCMAKE_BUILD_TYPE=Release -DCARROWICK_WERROR=ON \
    -DCARROWICK_TESTS="$suite" > "$build/configure.log" || { cat "$build/configure.log"; exit 1; }
  cmake --build "$build" -j "$jobs"

  emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$build/CMakeCache.txt")
  failed=0
  for input in tests/sessions/*.in; do
    expected=${input%.in}.out
    if ! ${emulator:+"$emulator"} "$build/console/carrowick" < "$input" | cmp -s - "$expected"; then
      echo "$arch: session $(basename "$input" .in) differs from $expected"
      failed=1
    fi
  done
  ((failed == 0)) || exit 1
  echo "$arch: every session as expected"

  if [ $suite = ON ]; then
    ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error
  fi
done
