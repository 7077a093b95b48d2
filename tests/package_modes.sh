#!/usr/bin/env bash
# Checks that every entry of a Debian package or an RPM is root's, every folder 0755 and every
# file 0644 or 0755, whatever the builder's umask; names each entry that is not.
# Usage: tests/package_modes.sh PACKAGE.deb|PACKAGE.rpm
set -euo pipefail
package=${1:?usage: package_modes.sh PACKAGE.deb|PACKAGE.rpm}
case $package in
  *.deb) entries=$(dpkg-deb -c "$package" | awk '{ print $1, $2, $6 }') ;;
  *.rpm) entries=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILEUSERNAME}/%{FILEGROUPNAME} %{FILENAMES}\n]' "$package") ;;
  *) echo "not a .deb or .rpm: $package"; exit 2 ;;
esac
[ -n "$entries" ] || { echo "$package holds nothing"; exit 1; }
if grep -v -E '^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x) root/root ' <<< "$entries"; then
  echo "$package holds the entries above, not root's with mode 0755 or 0644"
  exit 1
fi
