#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize, builds in its own
# tree with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
dir="$PALOMET_ROOT/build"
opts=(-DPALOMET_TESTS=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
  dir="$PALOMET_ROOT/build-sanitize"
  opts+=(-DPALOMET_SANITIZE=ON)
fi
palomet_setup "$dir" "${opts[@]}"
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
