#!/usr/bin/env bash
# Builds the release of this source tree, each artefact in a freshly configured build folder:
# the Windows zip (build-windows/), the Debian package, the RPM and the source tarball
# (build-package/); then copies them into OUT_DIR (default: build-release/) beside their
# SHA256SUMS. Both folders are configured before anything is built, so that a
# SOURCE_DATE_EPOCH one of the artefacts cannot hold stops the release at once. The same
# commit makes the same bytes: check a release with
#   cmake/release.sh && cd build-release && sha256sum -c SHA256SUMS_AS_PUBLISHED
# The project's release is built with the project's own flags: compiler and linker flags in
# the environment, such as a distributor's exported build flags, are for the distributor's own
# build and are not taken. Two variables of the environment do change the release: the
# packages name CARROWICK_PACKAGE_CONTACT as their maintainer, when set, and every time in
# every artefact is SOURCE_DATE_EPOCH, when set.
# Usage: cmake/release.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-release}
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

cmake --preset windows --fresh
cmake --preset package --fresh
cmake --build --preset windows
cmake --build --preset package
cpack --preset linux
cmake --build --preset package --target package_source

artefacts=(build-package/carrowick_*.deb build-package/carrowick-*.rpm
  build-package/carrowick-*.tar.gz build-windows/carrowick-*-win64.zip)
rm -rf "$out"
mkdir -p "$out"
cp "${artefacts[@]}" "$out"
(cd "$out" && LC_ALL=C sha256sum -- "${artefacts[@]##*/}" > SHA256SUMS)
cat "$out/SHA256SUMS"
