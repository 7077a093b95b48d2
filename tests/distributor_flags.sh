#!/usr/bin/env bash
# Builds the program with Debian's own build flags in the environment, as dpkg-buildflags
# exports them for a package with every hardening feature, and checks with blhc that they
# reach every compile and link line; and that they win: their _FORTIFY_SOURCE level is the
# only one on the compile lines.
# Usage: tests/distributor_flags.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S . -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCARROWICK_TESTS=OFF > /dev/null
# blhc reads a build log of dpkg-buildpackage: its architecture line, and the commands alone,
# without ninja's progress or the link line's leading ": &&".
{
  echo "dpkg-buildpackage: info: host architecture $(dpkg --print-architecture)"
  cmake --build "$work/build" -v | sed -e 's/^\[[0-9]*\/[0-9]*\] //' -e 's/^: && //'
} > "$work/build.log"
blhc --all "$work/build.log"
compiles=$(grep -c -e ' -c /' "$work/build.log")
if [ "$compiles" = 0 ] || grep -e ' -c /' "$work/build.log" | grep -q -e '-D_FORTIFY_SOURCE=[^2]'; then
  echo "the compile lines do not all take Debian's _FORTIFY_SOURCE=2 alone"
  exit 1
fi
echo "Debian's flags reach all $compiles compile lines and the link line, and win"
