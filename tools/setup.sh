# Shared by the run scripts: the Debian packages the build needs, installed
# where missing, and the configuration and build of one build tree.
#   palomet_install PACKAGE...
#   palomet_setup BUILD_DIR [cmake options...]
set -euo pipefail

PALOMET_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The component and ddhost; the tests and benchmarks besides.
PALOMET_MAIN_PACKAGES=(cmake make g++ nlohmann-json3-dev)
PALOMET_PACKAGES=("${PALOMET_MAIN_PACKAGES[@]}" libgtest-dev libgmock-dev libbenchmark-dev)

# Whether a Debian package is installed.
palomet_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# Installs those of the packages that are missing. That takes root: any
# other user is told what is missing and how to install it, and the script
# stops.
palomet_install() {
  local missing=()
  for p in "$@"; do
    palomet_installed "$p" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" != 0 ]; then
    echo "$(basename "$0"): missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root with: sudo bash $PALOMET_ROOT/tools/install-packages.sh" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
}

palomet_setup() {
  local dir="$1"
  shift
  cmake -S "$PALOMET_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
