#!/usr/bin/env bash
# The hardening of the program, built three ways and judged by tests/flags_verdict.sh: with no
# flags of a distributor's; with Debian's own build flags in the environment, as
# dpkg-buildflags exports them for a package with every hardening feature; and with a
# distributor's LDFLAGS choosing lazy binding.
# Usage: tests/distributor_flags.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# built NAME BUILD_TYPE [VARIABLE=VALUE...]: builds the program in $work/NAME with only the
# given flags in the environment, and writes its commands in $work/NAME.log as blhc reads a
# build log of dpkg-buildpackage: its architecture line, then the commands alone, without
# ninja's progress or the link line's leading ": &&".
built() {
  local name=$1 type=$2
  shift 2
  env -u CXXFLAGS -u CPPFLAGS -u LDFLAGS "$@" cmake -S . -B "$work/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE="$type" -DCARROWICK_TESTS=OFF > /dev/null
  {
    echo "dpkg-buildpackage: info: host architecture $(dpkg --print-architecture)"
    cmake --build "$work/$name" --target carrowick -v | sed -e 's/^\[[0-9]*\/[0-9]*\] //' -e 's/^: && //'
  } > "$work/$name.log"
}

built own RelWithDebInfo
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
built debian None CXXFLAGS="$CXXFLAGS" CPPFLAGS="$CPPFLAGS" LDFLAGS="$LDFLAGS"
built lazy RelWithDebInfo LDFLAGS=-Wl,-z,lazy
"$(dirname "$0")"/flags_verdict.sh "$work"
