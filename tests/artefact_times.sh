#!/usr/bin/env bash
# SOURCE_DATE_EPOCH against the times the artefacts can hold. Outside the range of what a
# command makes, every way of making the release stops at configure, before anything is
# built, with the line naming the range: cmake/release.sh, the package workflow, the source
# tarball and the Windows preset, in a clone of the committed sources. At each end of each
# range, the artefacts hold that very time in every entry: the packages of BUILD_PACKAGE and
# the zip of BUILD_WINDOWS (built folders) are made again into a scratch folder.
# Usage: tests/artefact_times.sh BUILD_PACKAGE BUILD_WINDOWS
set -euo pipefail
usage="usage: artefact_times.sh BUILD_PACKAGE BUILD_WINDOWS"
build_package=$(realpath "${1:?$usage}")
build_windows=$(realpath "${2:?$usage}")
cd "$(dirname "$0")/.."
here=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

zip="a zip can hold: 315532800 to 4354819198 in even seconds (1980-01-01 00:00:00 to 2107-12-31 23:59:58 UTC)"
rpm="an RPM can hold: 0 to 4294967295 (1970-01-01 00:00:00 to 2106-02-07 06:28:15 UTC)"

clone=$work/carrowick
git clone --quiet . "$clone"

# refused EPOCH RANGE COMMAND...: COMMAND, run in the clone, fails with the range's line, and
# with no error of CMake's own besides.
refused() {
  local epoch=$1 range=$2
  shift 2
  if (cd "$clone" && SOURCE_DATE_EPOCH=$epoch "$@") > "$work/said" 2>&1; then
    echo "SOURCE_DATE_EPOCH=$epoch was taken: $*"
    failed=1
  elif ! grep -q -x -F -e "   SOURCE_DATE_EPOCH=$epoch is not a time $range" "$work/said"; then
    echo "SOURCE_DATE_EPOCH=$epoch was refused without naming the range ($range): $*"
    cat "$work/said"
    failed=1
  elif [ "$(grep -c '^CMake Error' "$work/said")" != 1 ]; then
    echo "SOURCE_DATE_EPOCH=$epoch was refused with other errors beside the range's: $*"
    cat "$work/said"
    failed=1
  fi
}

# taken EPOCH COMMAND...: COMMAND, run in the clone, takes the time.
taken() {
  local epoch=$1
  shift
  if ! (cd "$clone" && SOURCE_DATE_EPOCH=$epoch "$@") > "$work/said" 2>&1; then
    echo "SOURCE_DATE_EPOCH=$epoch was refused: $*"
    cat "$work/said"
    failed=1
  fi
}

# The source tarball's own command, in script mode, into the scratch folder.
tarball_command=(cmake -DSOURCE_DIR="$clone" -DNAME=carrowick -DRELEASE_EPOCH=0
  -DOUTPUT="$work/script-mode.tar.gz" -DTIMES=rpm -P cmake/source_tarball.cmake)

# refused_at_once EPOCH RANGE COMMAND...: in a fresh clone's state, COMMAND is refused and has
# compiled nothing.
refused_at_once() {
  git -C "$clone" clean --quiet -dxff
  refused "$@"
  if [ -n "$(find "$clone" -path "$clone/.git" -prune -o -name '*.o' -print -o -name '*.obj' -print)" ]; then
    echo "SOURCE_DATE_EPOCH=$1 was refused only after a build had begun: ${*:3}"
    failed=1
  fi
}

refused_at_once 5000000000 "$zip" cmake/release.sh
refused_at_once 100 "$zip" cmake/release.sh
refused_at_once 4294967296 "$rpm" cmake/release.sh  # a zip holds it, the RPM does not
refused_at_once 5000000000 "$rpm" cmake --workflow --preset package
refused_at_once 4294967296 "$rpm" cmake --preset package
refused_at_once 5000000000 "$zip" cmake --preset windows
# Past what CMake's arithmetic holds too: 2^63 and 2^64, of 19 and 20 digits.
for epoch in 315532798 315532801 4354819200 -1 2026-12-25 9223372036854775808 \
  18446744073709551616; do
  refused_at_once "$epoch" "$zip" cmake --preset windows
done
refused_at_once 18446744073709551616 "$rpm" cmake --preset package
# In script mode, as the tarball's own command runs: past CMake's arithmetic, and a time past
# the range behind leading zeros, with zeros after its first digit too.
for epoch in 9223372036854775808 18446744073709551616 05000000000 00000000000005000000000; do
  refused "$epoch" "$rpm" "${tarball_command[@]}"
done
# Leading zeros count for nothing: a time in range, of 22 characters, and 0 as zeros alone.
git -C "$clone" clean --quiet -dxff
taken 0000000000001700000000 cmake --preset windows
for epoch in 0000000000001700000000 000; do
  taken "$epoch" "${tarball_command[@]}"
done
# Given after a configure without it, to the packages' and the tarball's own commands.
git -C "$clone" clean --quiet -dxff
(cd "$clone" && cmake --preset package > /dev/null)
refused 5000000000 "$rpm" cmake --build --preset package --target package_source
refused 5000000000 "$rpm" cpack --config "$build_package/CPackConfig.cmake" -B "$work/late"
refused 100 "$zip" cpack --config "$build_windows/CPackConfig.cmake" -B "$work/late"

# made EPOCH COMMAND...: COMMAND makes artefacts at EPOCH, or the script stops with what it said.
made() {
  local epoch=$1
  shift
  SOURCE_DATE_EPOCH=$epoch "$@" > "$work/said" 2>&1 || {
    cat "$work/said"
    exit 1
  }
}

# held EPOCH ARTEFACT...: every time stamp in each artefact is EPOCH.
held() {
  local epoch=$1
  shift
  "$here/tests/release_times.py" "$epoch" "$@" || {
    echo "not every time is $epoch, above"
    failed=1
  }
}
for epoch in 0 4294967295; do
  out=$work/linux-$epoch
  made "$epoch" cpack --config "$build_package/CPackConfig.cmake" -B "$out"
  made "$epoch" cmake -DSOURCE_DIR="$here" -DNAME=carrowick -DRELEASE_EPOCH=0 \
    -DOUTPUT="$out/carrowick.tar.gz" -DTIMES=rpm -P cmake/source_tarball.cmake
  held "$epoch" "$out"/*.deb "$out"/*.rpm "$out"/carrowick.tar.gz
done
for epoch in 315532800 4354819198; do
  out=$work/windows-$epoch
  made "$epoch" cpack --config "$build_windows/CPackConfig.cmake" -B "$out"
  held "$epoch" "$out"/*.zip
done

((failed == 0)) || exit 1
echo "each time outside an artefact's range is refused at configure, and each end of it held"
