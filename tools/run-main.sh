#!/usr/bin/env bash
# Installs what the component and ddhost need where it is missing (as root),
# builds them without the tests, then runs ddhost (by default `ddhost info`;
# any arguments are handed to ddhost instead).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
palomet_install "${PALOMET_MAIN_PACKAGES[@]}"
palomet_setup "$PALOMET_ROOT/build" -DPALOMET_TESTS=OFF >&2
if (($#)); then
  exec "$PALOMET_ROOT/build/ddhost" "$@"
fi
exec "$PALOMET_ROOT/build/ddhost" info
