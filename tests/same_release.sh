#!/usr/bin/env bash
# Compares the SHA256SUMS of two builds of the release: fails unless each lists exactly the
# four artefacts of the project's version, named as they must be, and both give each the
# same sum; names each artefact that differs.
# Usage: tests/same_release.sh FIRST/SHA256SUMS SECOND/SHA256SUMS
set -euo pipefail
usage="usage: same_release.sh FIRST/SHA256SUMS SECOND/SHA256SUMS"
first=${1:?$usage}
second=${2:?$usage}
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Carrowick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
expected=$(printf '%s\n' "carrowick-$version-1.x86_64.rpm" "carrowick-$version-win64.zip" \
  "carrowick-$version.tar.gz" "carrowick_${version}_amd64.deb" | LC_ALL=C sort)

failed=0
for sums in "$first" "$second"; do
  listed=$(awk '{ print $2 }' "$sums" | LC_ALL=C sort)
  if [ "$listed" != "$expected" ]; then
    printf '%s lists:\n%s\ninstead of:\n%s\n' "$sums" "$listed" "$expected"
    failed=1
  fi
done
differing=$(join -j 2 <(sort -k 2 "$first") <(sort -k 2 "$second") | awk '$2 != $3 { print $1 }')
if [ -n "$differing" ] || ! cmp -s "$first" "$second"; then
  echo "not the same in the two builds: ${differing:-the list of artefacts}"
  failed=1
fi
exit "$failed"
