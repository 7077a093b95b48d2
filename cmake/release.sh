#!/usr/bin/env bash
# Builds the release of this source tree, each artefact in a freshly configured build folder:
# the Windows zip (build-windows/), first, for it is the quickest to refuse a time it cannot
# hold, then the Debian package, the RPM and the source tarball (build-package/); then copies
# them into OUT_DIR (default: build-release/) beside their SHA256SUMS. The same commit makes
# the same bytes: check a release with
#   cmake/release.sh && cd build-release && sha256sum -c SHA256SUMS_AS_PUBLISHED
# The project's release is built with the project's own flags: compiler and linker flags in
# the environment, such as a distributor's exported build flags, are for the distributor's own
# build and are not taken. The packages name CARROWICK_PACKAGE_CONTACT from the environment as
# their maintainer, when set.
# Usage: cmake/release.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-release}
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS

cmake --preset windows --fresh
cmake --build --preset windows
cmake --workflow --preset package --fresh
cmake --build --preset package --target package_source

artefacts=(build-package/carrowick_*.deb build-package/carrowick-*.rpm
  build-package/carrowick-*.tar.gz build-windows/carrowick-*-win64.zip)
rm -rf "$out"
mkdir -p "$out"
cp "${artefacts[@]}" "$out"
(cd "$out" && LC_ALL=C sha256sum -- "${artefacts[@]##*/}" > SHA256SUMS)
cat "$out/SHA256SUMS"
