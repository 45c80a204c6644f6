#!/usr/bin/env bash
# Builds VIRIZAVURE.dll for 32-bit (i686) and 64-bit (x86_64) Windows with
# Debian's mingw-w64 cross compilers, checks the headers, exports, imports
# and resources of both DLLs, and runs the 64-bit one under Wine in a fresh
# Wine prefix of its own: regsvr32 registration and unregistration with the
# registry checked before and after, the conformance test program, and
# `ddhost dump`, whose JSON must equal the Linux build's.
#
# The machines this project builds and tests on run 64-bit programs only:
# their kernel starts no 32-bit program (every one, Debian's 32-bit Wine
# included, fails with "Exec format error"), so the 32-bit DLL is built and
# inspected, not run; the 64-bit one runs under wine64.
#
# Installs what is missing (as root, non-interactively): the cross compilers
# and Wine, and what the Linux build needs (tools/setup.sh's list), so that it
# runs on a fresh machine on its own. Build folders, all
# under the source tree unless given:
#   WIN32_BUILD (build-win32), WIN64_BUILD (build-win64),
#   LINUX_BUILD (build: the Linux build whose ddhost gives the reference JSON)
# JOBS: parallel build jobs (default: the number of processors).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# PALOMET_PACKAGES, what the Linux build needs, and palomet_installed.
source "$ROOT/tools/setup.sh"
WIN32_BUILD=${WIN32_BUILD:-$ROOT/build-win32}
WIN64_BUILD=${WIN64_BUILD:-$ROOT/build-win64}
LINUX_BUILD=${LINUX_BUILD:-$ROOT/build}
JOBS=${JOBS:-$(nproc)}

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok   $*"; }
fail() { failed=$((failed + 1)); echo "FAIL $*"; }
check() { # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# ---------------------------------------------------------------- tools

STDOLE=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/stdole2.tlb
missing=()
for tool in x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix x86_64-w64-mingw32-windres \
  i686-w64-mingw32-windres x86_64-w64-mingw32-objdump i686-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null || missing+=(mingw-w64)
done
command -v x86_64-w64-mingw32-widl >/dev/null && command -v i686-w64-mingw32-widl >/dev/null || missing+=(mingw-w64-tools)
{ command -v wine >/dev/null && [ -x /usr/lib/wine/wine64 ] && [ -f "$STDOLE" ]; } || missing+=(wine64 wine)
for package in "${PALOMET_PACKAGES[@]}"; do
  palomet_installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  if [ "$(id -u)" != 0 ]; then
    echo "windows/test.sh: missing packages (install as root): ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

# --------------------------------------------------------------- builds

build() { # build DIR [cmake arguments...]
  local dir=$1
  shift
  mkdir -p "$dir"
  if ! { cmake -S "$ROOT" -B "$dir" "$@" && cmake --build "$dir" -j "$JOBS" "${TARGET[@]}"; } >"$dir/build.log" 2>&1; then
    tail -n 40 "$dir/build.log"
    echo "windows/test.sh: the build in $dir failed (log: $dir/build.log)" >&2
    exit 1
  fi
}
TARGET=()
echo "Building the 32-bit DLL in $WIN32_BUILD"
build "$WIN32_BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/windows/toolchain-i686.cmake" -DPALOMET_WERROR=ON
echo "Building the 64-bit DLL and the programs in $WIN64_BUILD"
build "$WIN64_BUILD" -DCMAKE_TOOLCHAIN_FILE="$ROOT/windows/toolchain-x86_64.cmake" -DPALOMET_WERROR=ON
echo "Building the Linux ddhost in $LINUX_BUILD"
TARGET=(--target ddhost)
build "$LINUX_BUILD"

# ------------------------------------------- headers, exports, resources

EXPECTED_EXPORTS="DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer"
exports() { "$1" -p "$2" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk '/^[[:space:]]+\[/ && NF == 3 {print $3}' | sort | xargs; }
# The resources as a resource script, without the type library (which differs by platform).
resources() { "$1" -i "$2" -O rc | awk '/^\/\* Type: "TYPELIB"/ {skip = 1; next} /^\/\* Type:/ {skip = 0} !skip'; }
# No DLL of the compiler's run-time libraries: the DLL must load on a bare system.
no_runtime_dlls() { ! grep -qiE 'lib(stdc|gcc|winpthread)' <<<"$1"; }
# The platform a type library is made for (1: 32-bit Windows, 3: 64-bit Windows).
syskind() { echo $(($(od -A n -t u4 -j 20 -N 4 "$1") & 15)); }

for bits in 32 64; do
  if [ $bits = 32 ]; then
    dir=$WIN32_BUILD prefix=i686-w64-mingw32 format=pei-i386 magic=010b kind=1
  else
    dir=$WIN64_BUILD prefix=x86_64-w64-mingw32 format=pei-x86-64 magic=020b kind=3
  fi
  dll=$dir/VIRIZAVURE.dll
  headers=$("$prefix-objdump" -p "$dll")
  check "$bits-bit: VIRIZAVURE.dll is a $format DLL" \
    grep -q "file format $format" <<<"$headers"
  check "$bits-bit: optional header magic $magic" grep -qE "^Magic[[:space:]]+$magic" <<<"$headers"
  check "$bits-bit: the DLL characteristic is set" grep -qE "^[[:space:]]+DLL$" <<<"$headers"
  got=$(exports "$prefix-objdump" "$dll")
  check "$bits-bit: exports exactly $EXPECTED_EXPORTS (got: $got)" test "$got" = "$EXPECTED_EXPORTS"
  imports=$(awk '/DLL Name:/ {print $3}' <<<"$headers" | xargs)
  check "$bits-bit: imports only the system's DLLs ($imports)" no_runtime_dlls "$imports"
  check "$bits-bit: the type library is made for $bits-bit Windows" \
    test "$(syskind "$dir/windows/virizavure.tlb")" = "$kind"
done
check "32-bit: the icons, string and version block are those of the 64-bit DLL" \
  cmp -s <(resources i686-w64-mingw32-windres "$WIN32_BUILD/VIRIZAVURE.dll") \
  <(resources x86_64-w64-mingw32-windres "$WIN64_BUILD/VIRIZAVURE.dll")

# ------------------------------------------------------------ under Wine

export WINEPREFIX=$WIN64_BUILD/wine-prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$WINEPREFIX"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
echo "Preparing a fresh Wine prefix in $WINEPREFIX"
timeout 300 wine wineboot --init >/dev/null 2>&1
mkdir -p "$WINEPREFIX/drive_c/Palomet Test"
cp "$WIN64_BUILD/VIRIZAVURE.dll" "$WINEPREFIX/drive_c/Palomet Test/"
DLL='C:\Palomet Test\VIRIZAVURE.dll'

conformance() { # conformance PHASE
  local out rc=0
  out=$(timeout 300 wine "$WIN64_BUILD/conformance.exe" "$1" "$DLL" 2>&1 | tr -d '\r') || rc=$?
  echo "$out"
  local counts
  counts=$(tail -n 1 <<<"$out" | sed -n 's/^conformance [a-z]*: \([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p')
  if [ -z "$counts" ]; then
    fail "conformance $1 ran to its end (status $rc)"
    return
  fi
  passed=$((passed + ${counts% *}))
  failed=$((failed + ${counts#* }))
  [ "$rc" = 0 ] || [ "${counts#* }" != 0 ] || fail "conformance $1 ended with status $rc"
}
regsvr32() { timeout 300 wine regsvr32 /s "$@" >/dev/null 2>&1; }

conformance module
conformance absent
conformance failing
check "regsvr32 registers the DLL" regsvr32 "$DLL"
check "regsvr32 registers it again" regsvr32 "$DLL"
conformance registered
check "regsvr32 /u unregisters the DLL" regsvr32 /u "$DLL"
conformance unregistered

echo "Comparing ddhost dump under Wine with the Linux build"
"$LINUX_BUILD/ddhost" dump >"$WIN64_BUILD/ddhost-linux.json" || fail "ddhost dump on Linux"
rc=0
timeout 300 wine "$WIN64_BUILD/ddhost.exe" dump >"$WIN64_BUILD/ddhost-wine.raw" || rc=$?
tr -d '\r' <"$WIN64_BUILD/ddhost-wine.raw" >"$WIN64_BUILD/ddhost-wine.json"
[ "$rc" = 0 ] || fail "ddhost dump under Wine ended with status $rc"
check "ddhost dump under Wine prints the same JSON as the Linux build ($(wc -c <"$WIN64_BUILD/ddhost-linux.json") bytes)" \
  cmp -s "$WIN64_BUILD/ddhost-linux.json" "$WIN64_BUILD/ddhost-wine.json"

echo "windows: $passed passed, $failed failed"
[ "$failed" = 0 ]
