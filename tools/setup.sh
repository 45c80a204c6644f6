# Shared by the run scripts: installs what the build needs when it is
# missing, and configures and builds one build tree.
#   palomet_setup BUILD_DIR [cmake options...]
set -euo pipefail

PALOMET_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PALOMET_PACKAGES=(cmake make g++ nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev)

# Whether a Debian package is installed.
palomet_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

palomet_install() {
  local missing=()
  for p in "$@"; do
    palomet_installed "$p" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

palomet_setup() {
  local dir="$1"
  shift
  palomet_install "${PALOMET_PACKAGES[@]}"
  cmake -S "$PALOMET_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
