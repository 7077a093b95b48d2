#!/usr/bin/env bash
# Runs every end-to-end session on the Windows program under Wine, then a session on a
# pseudo-terminal beside the Linux program (wine_terminal.py), then the tour session on the
# program unpacked from the release zip, into its one top folder. Windows writes text with CR LF
# line ends: each output is compared byte for byte with the expected one, its every LF made
# CR LF.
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

# The file, each LF made CR LF, as Windows text.
crlf() { perl -pe 's/\n/\r\n/' "$1"; }

failed=0
for input in "$sessions"/*.in; do
  name=$(basename "$input" .in)
  if wine "$build/console/carrowick.exe" < "$input" > "$out" 2> /dev/null &&
    crlf "$sessions/$name.out" | cmp -s - "$out"; then
    echo "wine passed: $name"
  else
    echo "wine FAILED: $name"
    failed=$((failed + 1))
  fi
done
# Standard input read in binary: a name holding 0x1A, and a megabyte of random bytes holding no
# CR, each read to its end, giving the Linux program's output but for its CR LF line ends; and
# the tour typed with CR LF line ends, which are read as LF.
binary_input=$(mktemp -d)
trap 'wineserver -k || true; rm -rf "$out" "$binary_input"' EXIT
printf '2\n1\nA\032B\nLee\n3\nA\032B\nLee\n5\n0\n0\n' > "$binary_input/ctrl_z_in_a_name.in"
python3 -c 'import random, sys
random.seed(20261225)
sys.stdout.buffer.write(bytes(b for b in random.randbytes(1 << 20) if b != 13))' \
  > "$binary_input/random_bytes.in"
for input in "$binary_input"/*.in; do
  name=$(basename "$input" .in)
  "$linux_build/console/carrowick" < "$input" > "$binary_input/$name.out" || true
  if wine "$build/console/carrowick.exe" < "$input" > "$out" 2> /dev/null &&
    crlf "$binary_input/$name.out" | cmp -s - "$out"; then
    echo "wine passed: $name, as the Linux program reads it"
  else
    echo "wine FAILED: $name, not as the Linux program reads it"
    failed=$((failed + 1))
  fi
done
LC_ALL=C sed -e 's/$/\r/' "$sessions/tour.in" > "$binary_input/tour_crlf.in"
if wine "$build/console/carrowick.exe" < "$binary_input/tour_crlf.in" > "$out" 2> /dev/null &&
  crlf "$sessions/tour.out" | cmp -s - "$out"; then
  echo "wine passed: tour, with CR LF line ends"
else
  echo "wine FAILED: tour, with CR LF line ends"
  failed=$((failed + 1))
fi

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
trap 'wineserver -k || true; rm -rf "$out" "$binary_input" "$unpacked"' EXIT
zip=$(echo "$build"/carrowick-*-win64.zip)
unzip -q "$zip" -d "$unpacked"
folder=$unpacked/$(basename "$zip" .zip)  # the zip's one top folder, and nothing beside it
if [ "$(ls -A "$unpacked")" = "$(basename "$folder")" ] &&
  [ -f "$folder/LICENSE.txt" ] && [ -f "$folder/LICENSE-UNICODE.txt" ] &&
  [ -f "$folder/README.txt" ] &&
  wine "$folder/carrowick.exe" < "$sessions/tour.in" > "$out" 2> /dev/null &&
  crlf "$sessions/tour.out" | cmp -s - "$out"; then
  echo "wine passed: tour, on the program unpacked from the zip"
else
  echo "wine FAILED: tour, on the program unpacked from the zip"
  failed=$((failed + 1))
fi
exit "$failed"
