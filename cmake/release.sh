#!/usr/bin/env bash
# Builds the release of this source tree, each artefact in a freshly configured build folder:
# the Debian package, the RPM and the source tarball (build-package/) and the Windows zip
# (build-windows/), then copies them into OUT_DIR (default: build-release/) beside their
# SHA256SUMS. The same commit makes the same bytes: check a release with
#   cmake/release.sh && cd build-release && sha256sum -c SHA256SUMS_AS_PUBLISHED
# Usage: cmake/release.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-release}

cmake --workflow --preset package --fresh
cmake --build --preset package --target package_source
cmake --preset windows --fresh
cmake --build --preset windows

artefacts=(build-package/carrowick_*.deb build-package/carrowick-*.rpm
  build-package/carrowick-*.tar.gz build-windows/carrowick-*-win64.zip)
rm -rf "$out"
mkdir -p "$out"
cp "${artefacts[@]}" "$out"
(cd "$out" && LC_ALL=C sha256sum -- "${artefacts[@]##*/}" > SHA256SUMS)
cat "$out/SHA256SUMS"
