#!/usr/bin/env bash
# Builds the release of the committed sources twice, from two clones in folders of different
# path length, one on tmpfs and one on the disk, and fails unless every artefact is the same
# byte for byte, naming each one that is not. SOURCE_DATE_EPOCH is left as the caller has it.
# Usage: tests/reproducible_release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tmpfs=/dev/shm
[ -d "$tmpfs" ] || { echo "no tmpfs at $tmpfs"; exit 1; }
first=$(mktemp -d "$tmpfs/carrowick-release.XXXXXX")
second=$(mktemp -d "$PWD/build-release-check-in-a-folder-with-a-longer-path.XXXXXX")
trap 'rm -rf "$first" "$second"' EXIT

for folder in "$first" "$second"; do
  git clone --quiet . "$folder/carrowick"
  (cd "$folder/carrowick" && cmake/release.sh > "$folder/release.log" 2>&1) || {
    cat "$folder/release.log"
    exit 1
  }
done

differing=$(join -j 2 <(sort -k 2 "$first/carrowick/build-release/SHA256SUMS") \
  <(sort -k 2 "$second/carrowick/build-release/SHA256SUMS") | awk '$2 != $3 { print $1 }')
cat "$first/carrowick/build-release/SHA256SUMS"
if [ -n "$differing" ] ||
  ! cmp -s "$first/carrowick/build-release/SHA256SUMS" "$second/carrowick/build-release/SHA256SUMS"; then
  echo "not the same in the two builds: ${differing:-the list of artefacts}"
  exit 1
fi
echo "the two builds made the same artefacts"
