#!/usr/bin/env bash
# Runs PROGRAM with endless input and its output on a full disk: it must stop at once, reading
# no more of its input, say why on standard error (a carriage return before the line end, as
# Windows writes it, is taken as part of the line end), and exit 1.
# Usage: tests/full_disk_session.sh PROGRAM [ARGUMENT...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: full_disk_session.sh PROGRAM [ARGUMENT...]"; exit 2; }
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
if timeout 60 sh -c 'yes 2 | "$@" > /dev/full' sh "$@" 2> "$errors"; then
  status=0
else
  status=$?
fi
said=$(tr -d '\r' < "$errors")
if [ "$status" != 1 ] ||
  [ "$said" != "carrowick: write error on standard output: No space left on device" ]; then
  echo "output to a full disk: status $status, not 1, and: ${said:-nothing said}"
  exit 1
fi
