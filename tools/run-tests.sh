#!/usr/bin/env bash
# Installs what the build and the tests need where it is missing (as root),
# builds everything and runs every test, with warnings as errors.
#   --sanitize  in its own tree, with AddressSanitizer and UndefinedBehaviorSanitizer
#   --release   in its own tree, as an optimised Release build (where a user's
#               first build would break)
set -euo pipefail
source "$(dirname "$0")/setup.sh"
dir="$PALOMET_ROOT/build"
opts=(-DPALOMET_TESTS=ON -DPALOMET_WERROR=ON)
case "${1:-}" in
  --sanitize)
    dir="$PALOMET_ROOT/build-sanitize"
    opts+=(-DPALOMET_SANITIZE=ON) ;;
  --release)
    dir="$PALOMET_ROOT/build-release"
    opts+=(-DCMAKE_BUILD_TYPE=Release) ;;
  "") ;;
  *) echo "usage: tools/run-tests.sh [--sanitize | --release]" >&2; exit 2 ;;
esac
palomet_install "${PALOMET_PACKAGES[@]}"
palomet_setup "$dir" "${opts[@]}"
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
