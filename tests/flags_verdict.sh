#!/usr/bin/env bash
# Judges the three builds of tests/distributor_flags.sh, as it left them in DIR: the build
# logs own.log, debian.log and lazy.log (each command on a line of its own, as blhc reads a
# build log) and the program of our own build, own/console/carrowick.
#  - our own build: each of the project's hardening options is on every compile line, or on
#    every link line, and the program's own functions begin with endbr64 (the control-flow
#    protection; the C start files alone would bring two);
#  - Debian's flags: blhc finds them on every compile and link line, and they win (their
#    _FORTIFY_SOURCE level is the only one on the compile lines);
#  - a distributor's LDFLAGS of lazy binding: the link line takes it, and not ours.
# Usage: tests/flags_verdict.sh DIR
set -euo pipefail
dir=${1:?usage: flags_verdict.sh DIR}
failed=0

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

lacking compile "$(compile_lines "$dir/own.log")" -fPIE -fstack-protector-strong \
  -fstack-clash-protection -fcf-protection=full -D_GLIBCXX_ASSERTIONS -D_FORTIFY_SOURCE=3
lacking link "$(link_lines "$dir/own.log")" -fPIE -pie -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack
if [ "$(uname -m)" = x86_64 ]; then
  for function in main 'EmployeeTree::singleLeftRotation(EmployeeNode*)'; do
    first=$(first_instruction "$dir/own/console/carrowick" "$function")
    if [[ "$first" != *endbr64* ]]; then
      echo "$function does not begin with endbr64 but with: ${first:-nothing found}"
      failed=1
    fi
  done
fi

blhc --all "$dir/debian.log" || failed=1
debian_compiles=$(compile_lines "$dir/debian.log")
if [ -z "$debian_compiles" ] || grep -q -e '-D_FORTIFY_SOURCE=[^2]' <<< "$debian_compiles"; then
  echo "the compile lines do not all take Debian's _FORTIFY_SOURCE=2 alone"
  failed=1
fi

lazy_links=$(link_lines "$dir/lazy.log")
lacking link "$lazy_links" -Wl,-z,lazy
if grep -q -e '-z,now' <<< "$lazy_links"; then
  echo "the link line holds -z,now where the distributor's LDFLAGS chose -z,lazy"
  failed=1
fi

((failed == 0)) || exit 1
echo "our hardening is on every line of our own build; Debian's flags reach every line and win, as does an LDFLAGS of lazy binding"
