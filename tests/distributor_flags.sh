#!/usr/bin/env bash
# The hardening of the program, built three ways:
#  - with no flags of a distributor's: each of the project's own hardening options is on
#    every compile line, or on every link line, and the program's own functions begin with
#    endbr64 (the control-flow protection; the C start files alone would bring two);
#  - with Debian's own build flags in the environment, as dpkg-buildflags exports them for a
#    package with every hardening feature: blhc finds them on every compile and link line, and
#    they win (their _FORTIFY_SOURCE level is the only one on the compile lines);
#  - with a distributor's LDFLAGS choosing lazy binding: the link line takes it, and not ours.
# Usage: tests/distributor_flags.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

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

compile_lines() { grep -e ' -c /' "$1"; }
link_lines() { grep -e ' -o console/carrowick ' "$1"; }

# lacking WHAT LINES OPTION...: fails, naming them, unless every line holds every option.
lacking() {
  local what=$1 lines=$2
  shift 2
  [ -n "$lines" ] || { echo "no $what lines"; failed=1; return; }
  for option in "$@"; do
    if grep -v -q -F -e " $option " <<< "$lines"; then
      echo "not every $what line holds $option"
      failed=1
    fi
  done
}

# The first instruction of FUNCTION (as objdump -C names it) in BINARY.
first_instruction() {
  objdump -d -C --no-show-raw-insn "$1" |
    awk -v label="<$2>:" 'next_one { print; next_one = 0 }
      substr($0, index($0, " ") + 1) == label { next_one = 1 }'
}

built own RelWithDebInfo
lacking compile "$(compile_lines "$work/own.log")" -fPIE -fstack-protector-strong \
  -fstack-clash-protection -fcf-protection=full -D_GLIBCXX_ASSERTIONS -D_FORTIFY_SOURCE=3
lacking link "$(link_lines "$work/own.log")" -fPIE -pie -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack
if [ "$(uname -m)" = x86_64 ]; then
  for function in main 'EmployeeTree::singleLeftRotation(EmployeeNode*)'; do
    first=$(first_instruction "$work/own/console/carrowick" "$function")
    if [[ "$first" != *endbr64* ]]; then
      echo "$function does not begin with endbr64 but with: ${first:-nothing found}"
      failed=1
    fi
  done
fi

eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
built debian None CXXFLAGS="$CXXFLAGS" CPPFLAGS="$CPPFLAGS" LDFLAGS="$LDFLAGS"
blhc --all "$work/debian.log" || failed=1
debian_compiles=$(compile_lines "$work/debian.log")
if [ -z "$debian_compiles" ] || grep -q -e '-D_FORTIFY_SOURCE=[^2]' <<< "$debian_compiles"; then
  echo "the compile lines do not all take Debian's _FORTIFY_SOURCE=2 alone"
  failed=1
fi

built lazy RelWithDebInfo LDFLAGS=-Wl,-z,lazy
lazy_links=$(link_lines "$work/lazy.log")
lacking link "$lazy_links" -Wl,-z,lazy
if grep -q -e '-z,now' <<< "$lazy_links"; then
  echo "the link line holds -z,now where the distributor's LDFLAGS chose -z,lazy"
  failed=1
fi

((failed == 0)) || exit 1
echo "our hardening is on every line of our own build; Debian's flags reach every line and win, as does an LDFLAGS of lazy binding"
