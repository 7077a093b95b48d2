#!/usr/bin/env bash
# The release's own checks, each seen to fail on an artefact made wrong on purpose, and to
# pass on the same artefact made right: the time stamps (release_times.py), the packages'
# modes (package_modes.sh), the comparison of two builds' sums (same_release.sh), the session
# on a full disk (full_disk_session.sh, on PROGRAM, and on writers that never fail), the
# hardening's verdict on the builds' logs (flags_verdict.sh) and the version against the
# changelog (changelog_version.sh); and the reproducible release (reproducible_release.sh),
# which must fail on a release that holds its builder's umask and clock.
# Usage: tests/release_checks_self_test.sh PROGRAM
set -euo pipefail
program=$(realpath "${1:?usage: release_checks_self_test.sh PROGRAM}")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# passes CHECK...: the check must succeed.
passes() {
  if ! "$@" > "$work/said" 2>&1; then
    printf 'the check failed on what is right: %s\n' "$*"
    cat "$work/said"
    failed=1
  fi
}

# fails TEXT CHECK...: the check must fail and say TEXT.
fails() {
  local text=$1
  shift
  if "$@" > "$work/said" 2>&1; then
    printf 'the check passed on what is wrong: %s\n' "$*"
    failed=1
  elif ! grep -q -F -e "$text" "$work/said"; then
    printf 'the check failed without saying "%s": %s\n' "$text" "$*"
    cat "$work/said"
    failed=1
  fi
}

epoch=1798156800  # 2026-12-25

# A tarball whose one entry is a second older than the epoch.
mkdir -p "$work/tree/carrowick"
echo text > "$work/tree/carrowick/file"
touch -d "@$epoch" "$work/tree/carrowick" "$work/tree/carrowick/file"
tar -C "$work/tree" -czf "$work/right.tar.gz" carrowick
touch -d "@$((epoch - 1))" "$work/tree/carrowick/file"
tar -C "$work/tree" -czf "$work/wrong.tar.gz" carrowick
passes "$here/release_times.py" "$epoch" "$work/right.tar.gz"
fails "carrowick/file: $((epoch - 1))" "$here/release_times.py" "$epoch" "$work/wrong.tar.gz"

# Debian packages: one right, one with a file of its data archive older than the epoch (the
# ar members themselves are at the epoch), one holding a folder of mode 0700.
debian_package() {
  local name=$1 package=$work/$1
  mkdir -p "$package/DEBIAN" "$package/usr/share/doc/check"
  printf 'Package: check\nVersion: 1\nArchitecture: all\nMaintainer: Check <check@example.org>\nDescription: check\n' \
    > "$package/DEBIAN/control"
  echo text > "$package/usr/share/doc/check/file"
  chmod -R u=rwX,go=rX "$package"
  find "$package" -exec touch -h -d "@$epoch" {} +
  case $name in
    older) touch -d "@$((epoch - 1))" "$package/usr/share/doc/check/file" ;;
    private) chmod 0700 "$package/usr/share/doc/check" ;;
  esac
  SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zgzip -b "$package" "$work/$name.deb" > /dev/null
}
for name in right older private; do debian_package "$name"; done
passes "$here/release_times.py" "$epoch" "$work/right.deb"
passes "$here/package_modes.sh" "$work/right.deb"
fails "./usr/share/doc/check/file: $((epoch - 1))" "$here/release_times.py" "$epoch" "$work/older.deb"
fails "drwx------ root/root ./usr/share/doc/check/" "$here/package_modes.sh" "$work/private.deb"

# Two builds whose sums differ in one artefact.
version=$(sed -n 's/^project(Carrowick VERSION \([0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")
sums() {
  local i=0
  for artefact in "carrowick-$version-1.x86_64.rpm" "carrowick-$version-win64.zip" \
    "carrowick-$version.tar.gz" "carrowick_${version}_amd64.deb"; do
    i=$((i + 1))
    printf '%064d  %s\n' "$((i == 3 ? $1 : i))" "$artefact"
  done
}
sums 3 > "$work/first.sums"
sums 3 > "$work/same.sums"
sums 7 > "$work/other.sums"
grep -v -e -win64.zip "$work/first.sums" > "$work/without-zip.sums"
passes "$here/same_release.sh" "$work/first.sums" "$work/same.sums"
fails "without-zip.sums lists:" \
  "$here/same_release.sh" "$work/without-zip.sums" "$work/without-zip.sums"
fails "not the same in the two builds: carrowick-$version.tar.gz" \
  "$here/same_release.sh" "$work/first.sums" "$work/other.sums"

# The full disk: the program passes; a writer that never sees its writes fail, one that says
# why it stopped but exits 0, and one that ends with status 1 but says something else, do not.
passes "$here/full_disk_session.sh" "$program"
fails "status 0, not 1" "$here/full_disk_session.sh" sh -c 'head -c 100 > /dev/null'
fails "status 0, not 1" "$here/full_disk_session.sh" sh -c \
  'head -c 100 > /dev/null; echo "carrowick: write error on standard output: No space left on device" >&2'
fails "out of memory" "$here/full_disk_session.sh" sh -c \
  'head -c 100 > /dev/null; echo "carrowick: out of memory" >&2; exit 1'

# The hardening's verdict on three builds' logs of a compile and a link line each: right; our
# own compile line without stack-clash protection; our -z,now beside a distributor's
# -z,lazy; Debian's compile line with our _FORTIFY_SOURCE level.
flags_builds() {
  local dir=$work/$1 own_compile=$2 lazy_link=$3 fortify=$4
  mkdir -p "$dir/own/console"
  cp "$program" "$dir/own/console/carrowick"
  local head="dpkg-buildpackage: info: host architecture amd64"
  printf '%s\n%s\n%s\n' "$head" "/usr/bin/c++ -O2 $own_compile -o a.o -c /src/a.cpp" \
    "/usr/bin/c++ -O2 -fPIE -pie -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack a.o -o console/carrowick " \
    > "$dir/own.log"
  (
    eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
    printf '%s\n%s\n%s\n' "$head" "/usr/bin/c++ -fPIE $CPPFLAGS $fortify $CXXFLAGS -o a.o -c /src/a.cpp" \
      "/usr/bin/c++ -fPIE -pie $CXXFLAGS $LDFLAGS a.o -o console/carrowick " > "$dir/debian.log"
  )
  printf '%s\n%s\n' "$head" "/usr/bin/c++ -O2 -fPIE -pie $lazy_link a.o -o console/carrowick " \
    > "$dir/lazy.log"
}
own="-fPIE -fstack-protector-strong -fstack-clash-protection -fcf-protection=full -D_GLIBCXX_ASSERTIONS -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3"
flags_builds flags-right "$own" "-Wl,-z,relro -Wl,-z,lazy -Wl,-z,noexecstack" ""
flags_builds flags-no-clash "${own/ -fstack-clash-protection/}" "-Wl,-z,lazy" ""
flags_builds flags-now-and-lazy "$own" "-Wl,-z,lazy -Wl,-z,now" ""
flags_builds flags-our-fortify "$own" "-Wl,-z,lazy" "-D_FORTIFY_SOURCE=3"
passes "$here/flags_verdict.sh" "$work/flags-right"
fails "not every compile line holds -fstack-clash-protection" \
  "$here/flags_verdict.sh" "$work/flags-no-clash"
fails "the link line holds -z,now where the distributor's LDFLAGS chose -z,lazy" \
  "$here/flags_verdict.sh" "$work/flags-now-and-lazy"
fails "the compile lines do not all take Debian's _FORTIFY_SOURCE=2 alone" \
  "$here/flags_verdict.sh" "$work/flags-our-fortify"

# The reproducible release, built by a release command whose artefacts hold the builder's
# umask, and whose tarball holds the clock's time where SOURCE_DATE_EPOCH is set: the
# comparison of the two builds and the check of the build ahead of the clock must see each.
chmod 0755 "$work"  # the second build may run as another user
cat > "$work/leaky_release.sh" << 'EOF_RELEASE'
#!/bin/sh
set -e
version=$(sed -n 's/^project(Carrowick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
mkdir -p build-release/tree
cd build-release
for name in "carrowick-$version-1.x86_64.rpm" "carrowick-$version-win64.zip" \
  "carrowick_${version}_amd64.deb"; do
  umask > "$name"
done
umask > tree/file
time=0
[ -z "${SOURCE_DATE_EPOCH:-}" ] || time=$(date +%s)
tar --owner=0 --group=0 --numeric-owner --mtime="@$time" -czf "carrowick-$version.tar.gz" tree
sha256sum carrowick* > SHA256SUMS
EOF_RELEASE
chmod 0755 "$work/leaky_release.sh"
if "$here/reproducible_release.sh" "$work/leaky_release.sh" > "$work/said" 2>&1; then
  echo "the reproducible release passed a release that holds the builder's umask and clock"
  failed=1
fi
for text in "not the same in the two builds" "ahead of the clock, above, are not it"; do
  if ! grep -q -F -e "$text" "$work/said"; then
    printf 'the reproducible release did not say "%s" of a release that holds the umask and clock\n' "$text"
    cat "$work/said"
    failed=1
  fi
done

# The version against the changelog, in a repository of a few files: released; then CI's own
# files changed, and .gitignore, each on its own; then a source changed with nothing under
# Unreleased; then a change landed
# under Unreleased; then a version without its dated entry.
history=$work/history
mkdir -p "$history/.ci"
git -C "$history" init --quiet
commit() {
  git -C "$history" add -A
  git -C "$history" -c user.name=check -c user.email=check@example.org commit --quiet -m "$1"
}
project() {
  echo "project(Carrowick VERSION $1 LANGUAGES CXX)" > "$history/CMakeLists.txt"
  printf '# Changelog\n\n## Unreleased\n%s\n## 1.0.0 (2026-12-22)\n\n- First release.\n' "$2" \
    > "$history/CHANGELOG.md"
  commit "$3"
}
echo "int main() {}" > "$history/main.cpp"
echo "#!/bin/sh" > "$history/.ci/run"
project 1.0.0 "" "Release 1.0.0"
passes "$here/changelog_version.sh" "$history"
echo "true" >> "$history/.ci/run"
commit "CI: one step more"
passes "$here/changelog_version.sh" "$history"
echo "build/" > "$history/.gitignore"
commit "Git: the build folder ignored"
passes "$here/changelog_version.sh" "$history"
echo "int main() { return 0; }" > "$history/main.cpp"
commit "A change, and no word of it"
fails "files the release is built from have changed since, with nothing under Unreleased: main.cpp" \
  "$here/changelog_version.sh" "$history"
project 1.0.0 $'\n- A change.\n' "A change"
fails "Unreleased lists changes that version 1.0.0 does not hold" \
  "$here/changelog_version.sh" "$history"
project 1.1.0 $'\n- A change.\n' "A version of its own, not dated"
fails "the project's version is 1.1.0 but the newest dated entry of CHANGELOG.md is 1.0.0" \
  "$here/changelog_version.sh" "$history"

((failed == 0)) || exit 1
echo "each release check fails on its wrong artefact and passes on its right one"
