#!/usr/bin/env bash
# Builds the component and ddhost, then runs ddhost (by default `ddhost info`;
# any arguments are handed to ddhost instead).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
palomet_setup "$PALOMET_ROOT/build" -DPALOMET_TESTS=OFF >&2
if (($#)); then
  exec "$PALOMET_ROOT/build/ddhost" "$@"
fi
exec "$PALOMET_ROOT/build/ddhost" info
