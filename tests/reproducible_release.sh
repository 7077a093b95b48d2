#!/usr/bin/env bash
# Builds the release of the committed sources twice and fails unless both give the four
# artefacts, named as they must be, the same byte for byte, naming each one that is not.
#  - The first build: a clone on tmpfs, by this user, under umask 0022, in UTC.
#  - The second: a clone on disk (under /var/tmp, which every user can enter, wherever this
#    clone is) in a folder of a longer path, holding a stale package build
#    configured with another contact, built under umask 0077, in another time zone, with a
#    clock three days back, with Debian's build flags and a lazy-binding LDFLAGS exported in
#    the shell (a distributor's flags are not the project's release), and, when this runs as root, by another uid
#    without an entry in the user database.
# A third build has SOURCE_DATE_EPOCH three days ahead of the clock, as a distributor's own
# changelog date may be: every time stamp in every artefact must be that time, not the
# build's, which is earlier and so not clamped to it.
# Then the source tarball: exactly the tracked files but CI's own, owned by 0/0 with modes
# 0644 and 0755; and the tarball made from an export without git (git archive) is the same.
# SOURCE_DATE_EPOCH is left as the caller has it. RELEASE_COMMAND (default: cmake/release.sh,
# run in each clone) is what builds the release: the self-test hands it one whose artefacts
# hold the builder's umask and clock, which the comparison must catch.
# Usage: tests/reproducible_release.sh [RELEASE_COMMAND]
set -euo pipefail
release=${1:-cmake/release.sh}
cd "$(dirname "$0")/.."
tmpfs=/dev/shm
[ -d "$tmpfs" ] || { echo "no tmpfs at $tmpfs"; exit 1; }
first=$(mktemp -d "$tmpfs/carrowick-release.XXXXXX")
disk=/var/tmp
[ -d "$disk" ] || { echo "no folder on disk at $disk for the second build"; exit 1; }
second=$(mktemp -d "$disk/carrowick-release-check-in-a-folder-with-a-longer-path.XXXXXX")
ahead=$(mktemp -d)
exported=$(mktemp -d)
trap 'rm -rf "$first" "$second" "$ahead" "$exported"' EXIT

version=$(sed -n 's/^project(Carrowick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

built() {
  local folder=$1
  shift
  (cd "$folder/carrowick" && "$@" "$release" > "$folder/release.log" 2>&1) || {
    cat "$folder/release.log"
    exit 1
  }
}

git clone --quiet . "$first/carrowick"
(umask 0022 && TZ=UTC built "$first")

git clone --quiet --no-hardlinks . "$second/carrowick"  # its files chowned are its own
(cd "$second/carrowick" &&
  cmake --preset package -DCARROWICK_PACKAGE_CONTACT="Stale <stale@example.org>" > /dev/null)
as_another_user=()
if [ "$(id -u)" = 0 ]; then
  chown -R 54321:54321 "$second"
  as_another_user=(setpriv --reuid=54321 --regid=54321 --clear-groups env HOME="$second")
  release_path=$release
  [[ $release == /* ]] || release_path=$second/carrowick/$release
  if ! "${as_another_user[@]}" test -x "$second/carrowick" -a -w "$second/carrowick" \
    -a -x "$release_path"; then
    echo "the second build's user, uid 54321, cannot enter $second/carrowick or run $release_path: a folder above one of them is closed to other users"
    exit 1
  fi
else
  echo "not root: the second build runs as this user too"
fi
# NO_FAKE_STAT: the files' own times stay as they are; only the clock is three days back.
(umask 0077 && eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" &&
  export LDFLAGS="$LDFLAGS -Wl,-z,lazy" &&
  built "$second" "${as_another_user[@]}" env TZ=America/New_York NO_FAKE_STAT=1 \
  faketime -f -3d)

later_epoch=$(($(date -u -d 'today 00:00' +%s) + 3 * 86400))
git clone --quiet . "$ahead/carrowick"
built "$ahead" env SOURCE_DATE_EPOCH="$later_epoch"

failed=0
if ! tests/release_times.py "$later_epoch" "$ahead"/carrowick/build-release/carrowick*; then
  echo "time stamps of the build with SOURCE_DATE_EPOCH ahead of the clock, above, are not it"
  failed=1
fi
cat "$first/carrowick/build-release/SHA256SUMS"
tests/same_release.sh "$first/carrowick/build-release/SHA256SUMS" \
  "$second/carrowick/build-release/SHA256SUMS" || failed=1
# Built under umask 0077, the packages' entries still have their modes.
for package in "$second"/carrowick/build-release/*.deb "$second"/carrowick/build-release/*.rpm; do
  tests/package_modes.sh "$package" || failed=1
done

tarball=$first/carrowick/build-release/carrowick-$version.tar.gz
tracked=$(git ls-files | grep -v -e '^\.ci/' -e '^\.gitignore$' | sed "s,^,carrowick-$version/," |
  LC_ALL=C sort)
if [ "$(tar -tzf "$tarball" | LC_ALL=C sort)" != "$tracked" ]; then
  echo "the source tarball does not hold exactly the tracked files but .ci/ and .gitignore:"
  diff <(tar -tzf "$tarball" | LC_ALL=C sort) <(echo "$tracked") || true
  failed=1
fi
if tar --numeric-owner -tvzf "$tarball" | grep -v -E '^-rw(-r--r--|xr-xr-x) 0/0 '; then
  echo "the source tarball holds the entries above, not owned by 0/0 with mode 0644 or 0755"
  failed=1
fi
git archive HEAD | tar -x -C "$exported"
(cd "$exported" && cmake --preset package > /dev/null &&
  cmake --build --preset package --target package_source > /dev/null)
if ! cmp -s "$exported/build-package/carrowick-$version.tar.gz" "$tarball"; then
  echo "the source tarball made from an export without git differs from the one of a clone"
  failed=1
fi
((failed == 0)) || exit 1
echo "the two builds made the same artefacts, and the tarball is the tracked files, from a clone or an export"
