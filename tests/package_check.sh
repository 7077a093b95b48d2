#!/usr/bin/env bash
# Checks the packages made by `cmake --workflow --preset package`.
#  - The Debian package: its exact contents, its manual page, lintian's verdict with every tag
#    shown and none suppressed, the licences of its copyright file, its entries' owners and
#    modes, and an installed carrowick running a session through a pipe; it is removed again
#    at the end.
#  - The RPM: its contents, their owners and modes, the licences marked as such and named in
#    its licence field, rpmlint's
#    verdict on a signed copy, and the program unpacked into a scratch root running the same
#    session.
# Usage: tests/package_check.sh PACKAGE.deb PACKAGE.rpm
set -euo pipefail
usage="usage: package_check.sh PACKAGE.deb PACKAGE.rpm"
deb=$(realpath "${1:?$usage}")
rpm=$(realpath "${2:?$usage}")
sessions=$(cd "$(dirname "$0")/sessions" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Fails unless `actual` (the files, one a line) is `expected`.
expect_files() {
  if [ "$2" != "$3" ]; then
    printf '%s should hold exactly:\n%s\nbut holds:\n%s\n' "$1" "$3" "$2"
    exit 1
  fi
}

runs_the_tour() {
  "$1" < "$sessions/tour.in" > "$work/tour.out"
  cmp "$work/tour.out" "$sessions/tour.out"
  echo "$2 ran the tour session"
}

echo "== the Debian package"
dpkg-deb -c "$deb"
expect_files "$deb" "$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$')" \
  "$(printf '%s\n' ./usr/bin/carrowick ./usr/share/doc/carrowick/changelog.gz \
    ./usr/share/doc/carrowick/copyright ./usr/share/man/man1/carrowick.1.gz)"

dpkg-deb -x "$deb" "$work/deb"
warnings=$(man --warnings -l "$work/deb/usr/share/man/man1/carrowick.1.gz" 2>&1 > /dev/null)
if [ -n "$warnings" ]; then
  printf 'the manual page renders with warnings:\n%s\n' "$warnings"
  exit 1
fi
# The changelog is the native package's, for the package's own version.
version=$(dpkg-deb -f "$deb" Version)
zcat "$work/deb/usr/share/doc/carrowick/changelog.gz" | head -1 | grep -qF "carrowick ($version)"

lintian --pedantic --display-info --fail-on error,warning "$deb"
# The copyright file names the Unicode data's licence for the table made from it.
grep -qx 'Files: output/unicode_table.cpp' "$work/deb/usr/share/doc/carrowick/copyright"
grep -qx 'License: Unicode-DFS-2016' "$work/deb/usr/share/doc/carrowick/copyright"
grep -qx ' Copyright © 1991-2022 Unicode, Inc. All rights reserved.' \
  "$work/deb/usr/share/doc/carrowick/copyright"

# Every hardening feature but control-flow protection: the program's own code has it (its
# functions begin with endbr64), but the binary cannot be marked with it while Debian 12's
# start files (Scrt1.o, crti.o, crtn.o) lack the IBT and SHSTK properties, so the linker
# leaves the mark out, and that is what hardening-check looks for.
hardening-check --nocfprotection "$work/deb/usr/bin/carrowick"
[ "$(objdump -d "$work/deb/usr/bin/carrowick" | grep -c endbr64)" -gt 0 ]

"$(dirname "$0")/package_modes.sh" "$deb"
# Installed-Size as dpkg-gencontrol computes it from the package's files.
mkdir -p "$work/gencontrol/debian"
dpkg-deb -R "$deb" "$work/gencontrol/tree"
rm -r "$work/gencontrol/tree/DEBIAN"
printf 'Source: carrowick\nMaintainer: %s\n\nPackage: carrowick\nArchitecture: any\nDescription: %s\n %s\n' \
  "$(dpkg-deb -f "$deb" Maintainer)" check check > "$work/gencontrol/debian/control"
printf 'carrowick (%s) unstable; urgency=low\n\n  * check\n\n -- %s  Tue, 22 Dec 2026 00:00:00 +0000\n' \
  "$(dpkg-deb -f "$deb" Version)" "$(dpkg-deb -f "$deb" Maintainer)" > "$work/gencontrol/debian/changelog"
computed=$(cd "$work/gencontrol" && dpkg-gencontrol -pcarrowick -Ptree -O 2> /dev/null |
  sed -n 's/^Installed-Size: //p')
if [ "$computed" != "$(dpkg-deb -f "$deb" Installed-Size)" ]; then
  echo "Installed-Size is $(dpkg-deb -f "$deb" Installed-Size), where dpkg-gencontrol computes $computed"
  exit 1
fi

dpkg -i "$deb"
trap 'dpkg -r carrowick > /dev/null; rm -rf "$work"' EXIT
runs_the_tour /usr/bin/carrowick "the installed carrowick"

echo "== the RPM"
rpm -qlp "$rpm"
expect_files "$rpm" "$(rpm -qlp "$rpm")" \
  "$(printf '%s\n' /usr/bin/carrowick /usr/share/licenses/carrowick \
    /usr/share/licenses/carrowick/LICENSE /usr/share/licenses/carrowick/LICENSE-UNICODE \
    /usr/share/man/man1/carrowick.1.gz)"
"$(dirname "$0")/package_modes.sh" "$rpm"
for licence in LICENSE LICENSE-UNICODE; do
  rpm -qp --qf '[%{FILEFLAGS:fflags} %{FILENAMES}\n]' "$rpm" |
    grep -qx "l /usr/share/licenses/carrowick/$licence"
done
[ "$(rpm -qp --qf '%{LICENSE}' "$rpm")" = "MIT AND Unicode-DFS-2016" ]
[ "$(rpm -qp --qf '%{VERSION}' "$rpm")" = "$version" ]
rpm -qp --changelog "$rpm" | head -1 | grep -qF -- "- $version-1"

# The RPM is built unsigned, as a project's own build is: whoever ships it signs it with
# their own key. The check takes that step on a copy, with a key made for this run alone in a
# scratch home (rpm and gpg read their settings and keyrings from there), and rpmlint must
# then report no error. Its warnings about man page compression and licence names come from
# its built-in settings, which a distribution replaces with its own, and are shown.
mkdir "$work/signed"
signed=$work/signed/$(basename "$rpm")
cp "$rpm" "$signed"
(
  export HOME=$work/signing GNUPGHOME=$work/signing/gnupg
  mkdir -p -m 700 "$GNUPGHOME"
  gpg --batch --quiet --passphrase '' --quick-gen-key 'Carrowick package check' rsa3072 sign 1d
  printf '%%_dbpath %s\n%%_gpg_name Carrowick package check\n%%__gpg %s\n' \
    "$HOME/rpmdb" "$(command -v gpg)" > "$HOME/.rpmmacros"
  rpmdb --initdb
  gpg --armor --export > "$HOME/key.asc"
  rpmkeys --import "$HOME/key.asc"
  rpmsign --addsign "$signed" 2> /dev/null  # it says only that stdin is not a terminal
  rpmlint "$signed" > "$work/rpmlint.txt" || true  # its status counts warnings too
  gpgconf --kill gpg-agent
)
cat "$work/rpmlint.txt"
if grep -E '^[^ ]+: E: ' "$work/rpmlint.txt"; then
  echo "rpmlint reports errors"
  exit 1
fi

mkdir "$work/rpm"
(cd "$work/rpm" && rpm2cpio "$rpm" | cpio -idm --quiet)
runs_the_tour "$work/rpm/usr/bin/carrowick" "the carrowick unpacked from the RPM"
