#!/usr/bin/env bash
# Checks the Debian package made by `cmake --workflow --preset package`: its contents, its
# manual page, lintian's verdict, and an installed carrowick running a session through a pipe.
# The package is removed again at the end. Usage: tests/package_check.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "${1:?usage: package_check.sh PACKAGE.deb}")
sessions=$(cd "$(dirname "$0")/sessions" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "contents:"
dpkg-deb -c "$deb"
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$')
expected=$'./usr/bin/carrowick\n./usr/share/man/man1/carrowick.1.gz'
if [ "$files" != "$expected" ]; then
  printf 'the package should hold the program and its manual page only, not:\n%s\n' "$files"
  exit 1
fi

dpkg-deb -x "$deb" "$work/root"
warnings=$(man --warnings -l "$work/root/usr/share/man/man1/carrowick.1.gz" 2>&1 > /dev/null)
if [ -n "$warnings" ]; then
  printf 'the manual page renders with warnings:\n%s\n' "$warnings"
  exit 1
fi

# The package holds nothing but the program and its page, so it has no copyright file and no
# changelog in /usr/share/doc: the two tags lintian gives for that are expected.
lintian --suppress-tags no-copyright-file,no-changelog --fail-on error,warning,info "$deb"

dpkg -i "$deb"
trap 'dpkg -r carrowick > /dev/null; rm -rf "$work"' EXIT
/usr/bin/carrowick < "$sessions/tour.in" > "$work/tour.out"
cmp "$work/tour.out" "$sessions/tour.out"
echo "the installed carrowick ran the tour session"
