#!/usr/bin/env bash
# Runs every end-to-end session on the Windows program under Wine, then a session on a
# pseudo-terminal beside the Linux program (wine_terminal.py), then the tour session on the
# program unpacked from the release zip, into its one top folder. Windows writes text with CRLF
# line ends; the comparison reads CRLF as a line end, and nothing else may differ.
# Usage: tests/wine_sessions.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail
usage="usage: wine_sessions.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR"
build=$(cd "${1:?$usage}" && pwd)
linux_build=$(cd "${2:?$usage}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
sessions=$here/sessions
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
unset DISPLAY
mkdir -p "$WINEPREFIX"
out=$(mktemp)
# A server kept running for all the runs; one started by the first run would hold every
# run's pipes open for seconds after the program has ended.
wineserver -p
trap 'wineserver -k || true; rm -f "$out"' EXIT
wine cmd /c exit > /dev/null 2>&1 || true  # lets Wine set up its prefix before the first session

failed=0
for input in "$sessions"/*.in; do
  name=$(basename "$input" .in)
  if wine "$build/console/carrowick.exe" < "$input" > "$out" 2> /dev/null &&
    sed -e 's/\r$//' "$out" | cmp -s - "$sessions/$name.out"; then
    echo "wine passed: $name"
  else
    echo "wine FAILED: $name"
    failed=$((failed + 1))
  fi
done
# Output that cannot be written: the program stops at once, says why, and exits 1.
if "$here/full_disk_session.sh" wine "$build/console/carrowick.exe"; then
  echo "wine passed: output to a full disk"
else
  echo "wine FAILED: output to a full disk"
  failed=$((failed + 1))
fi
"$here/wine_terminal.py" "$build/console/carrowick.exe" "$linux_build/console/carrowick" ||
  failed=$((failed + 1))

unpacked=$(mktemp -d)
trap 'wineserver -k || true; rm -rf "$out" "$unpacked"' EXIT
zip=$(echo "$build"/carrowick-*-win64.zip)
unzip -q "$zip" -d "$unpacked"
folder=$unpacked/$(basename "$zip" .zip)  # the zip's one top folder, and nothing beside it
if [ "$(ls -A "$unpacked")" = "$(basename "$folder")" ] &&
  [ -f "$folder/LICENSE.txt" ] && [ -f "$folder/README.txt" ] &&
  wine "$folder/carrowick.exe" < "$sessions/tour.in" 2> /dev/null | sed -e 's/\r$//' |
  cmp -s - "$sessions/tour.out"; then
  echo "wine passed: tour, on the program unpacked from the zip"
else
  echo "wine FAILED: tour, on the program unpacked from the zip"
  failed=$((failed + 1))
fi
exit "$failed"
