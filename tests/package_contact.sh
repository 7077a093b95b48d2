#!/usr/bin/env bash
# Checks that the packages name CONTACT as the ones who ship them, and the project as the
# upstream: the .deb's Maintainer and its changelog's signature, the RPM's Packager and its
# changelog's entry are CONTACT; the Debian copyright file's Upstream-Contact stays the
# project's own.
# Usage: tests/package_contact.sh CONTACT PACKAGE.deb PACKAGE.rpm
set -euo pipefail
usage="usage: package_contact.sh CONTACT PACKAGE.deb PACKAGE.rpm"
contact=${1:?$usage}
deb=${2:?$usage}
rpm=${3:?$usage}
upstream="Carrowick developers <developers@carrowick.example.org>"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# is WHAT ACTUAL EXPECTED
is() {
  if [ "$2" != "$3" ]; then
    printf '%s is "%s", not "%s"\n' "$1" "$2" "$3"
    failed=1
  fi
}

dpkg-deb -x "$deb" "$work/deb"
is "the .deb's Maintainer" "$(dpkg-deb -f "$deb" Maintainer)" "$contact"
is "the .deb changelog's signature" \
  "$(zcat "$work/deb/usr/share/doc/carrowick/changelog.gz" | sed -n 's/^ -- \(.*\)  .*/\1/p')" \
  "$contact"
is "the .deb copyright's Upstream-Contact" \
  "$(sed -n 's/^Upstream-Contact: //p' "$work/deb/usr/share/doc/carrowick/copyright")" "$upstream"
is "the RPM's Packager" "$(rpm -qp --qf '%{PACKAGER}' "$rpm")" "$contact"
is "the RPM changelog's name" "$(rpm -qp --qf '[%{CHANGELOGNAME}\n]' "$rpm")" \
  "$contact - $(rpm -qp --qf '%{VERSION}-%{RELEASE}' "$rpm")"
exit "$failed"
