#!/usr/bin/env bash
# Builds the release of the committed sources with reprotest: once as it is, once under every
# variation reprotest has that this machine allows (build path, kernel name, address-space
# randomisation, number and choice of CPUs, a clock months ahead, a shuffled directory order
# under disorderfs, host and domain name, HOME, PATH, locale, time zone, umask 0002 and an
# extra environment variable), and fails unless the artefacts and SHA256SUMS are the same.
# reprotest picks each build's CPUs among 0 to nproc-1 and pins it to them with taskset, which
# tests/support/taskset_on_given_cpus.py, put on PATH, takes among the CPUs this run was given,
# so that the builds stay on those.
# Left out:
#  - user_group: reprotest switches users through sudo, and varying the host and domain names
#    beside it, it calls sudo with `-h localhost`, an option that this sudo refuses ("a remote
#    host may only be specified when listing privileges"): the refusal of that option, not
#    sudo itself, keeps user_group out. Host and domain names are kept, and
#    tests/reproducible_release.sh builds as another uid itself.
#  - fileordering, where the machine has no /dev/fuse for disorderfs, and domain_host, where
#    it cannot make a UTS namespace: each is said when it is left out.
# A clone is built, so that no build folder of this work tree is copied in.
# Usage: tests/reprotest_release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone --quiet . "$work/carrowick"
cd "$work/carrowick"
# The control build runs on one CPU, the other on a random set of them: on a machine with few
# cores that may be the same number, which is no failure.
left_out=(--vary=-user_group)
if [ ! -e /dev/fuse ]; then
  echo "no /dev/fuse: the directory order is not shuffled"
  left_out+=(--vary=-fileordering)
fi
if ! unshare --user --map-root-user --uts true 2> /dev/null; then
  echo "no UTS namespace to be had: the host and domain names are not varied"
  left_out+=(--vary=-domain_host)
fi
mkdir "$work/shims"
ln -s "$PWD/tests/support/taskset_on_given_cpus.py" "$work/shims/taskset"
PATH="$work/shims:$PATH" reprotest --min-cpus 1 "${left_out[@]}" --store-dir "$work/artefacts" \
  --build-command cmake/release.sh . 'build-release/*'
