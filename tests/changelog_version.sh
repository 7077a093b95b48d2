#!/usr/bin/env bash
# Fails unless the project's version names exactly one set of sources: the version in
# CMakeLists.txt must be the newest dated entry of CHANGELOG.md ("## VERSION (YYYY-MM-DD)"),
# and the committed tree must be the one of the release commit, the last commit that wrote
# that entry's heading: wholly, when Unreleased lists a change, and in every file the release
# is built from (all but CI's own, .ci/ and .gitignore, which the source tarball leaves out)
# when it lists none. A change that lands after a release is released with the next version,
# in its own release commit.
# Usage: tests/changelog_version.sh [REPOSITORY]   (default: the one holding this script)
set -euo pipefail
repository=${1:-$(dirname "$0")/..}
cd "$repository"

version=$(sed -n 's/^project(Carrowick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
heading=$(grep -m 1 -E '^## [0-9][^ ]* \([0-9]{4}-[0-9]{2}-[0-9]{2}\)$' CHANGELOG.md || true)
released=$(sed -E 's/^## ([^ ]+) .*/\1/' <<< "$heading")
if [ -z "$heading" ] || [ "$released" != "$version" ]; then
  echo "the project's version is ${version:-missing} but the newest dated entry of CHANGELOG.md is ${released:-missing}"
  exit 1
fi

unreleased=$(awk '/^## / { inside = ($0 == "## Unreleased"); next } inside && /^- /' CHANGELOG.md)
release_commit=$(git log -1 --format=%H -S"$heading" -- CHANGELOG.md)
if [ -n "$unreleased" ] && ! git diff --quiet "$release_commit" HEAD --; then
  echo "Unreleased lists changes that version $version does not hold: it names the tree of ${release_commit:0:7}, the commit that dated it"
  exit 1
fi
changed=$(git diff --name-only "$release_commit" HEAD -- . ':(exclude).ci/' ':(exclude).gitignore')
if [ -n "$changed" ]; then
  echo "version $version names the tree of ${release_commit:0:7}, the commit that dated it, but files the release is built from have changed since, with nothing under Unreleased: $(paste -s -d ' ' <<< "$changed")"
  exit 1
fi
echo "version $version names one tree"
