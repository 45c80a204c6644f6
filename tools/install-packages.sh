#!/usr/bin/env bash
# Installs, as root, the Debian packages that tools/run-main.sh and
# tools/run-tests.sh need, where any is missing. It builds nothing and
# writes nothing into the source tree, so that the tree's owner then runs
# those two.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
palomet_install "${PALOMET_PACKAGES[@]}"
