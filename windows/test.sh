#!/usr/bin/env bash
# Builds VIRIZAVURE.dll for 32-bit (i686) and 64-bit (x86_64) Windows with
# Debian's mingw-w64 cross compilers, checks the headers, exports, imports
# and resources of both DLLs, and runs each of them under Wine, in one fresh
# 64-bit Wine prefix of the script's own, the 32-bit one as a 32-bit frame
# application runs on 64-bit Windows: the conformance test program's phases,
# built for the DLL's platform; registration and unregistration with that
# platform's regsvr32 (for 32-bit, C:\windows\syswow64\regsvr32.exe), the
# registry checked before and after; and that platform's `ddhost dump`,
# whose JSON must equal the Linux build's. Then both DLLs are registered at
# once, and each platform's unregistration must leave the other's type
# library whole. Every check's line names its platform; the closing line
# counts both.
#
# The 64-bit programs run under wine64 itself, the 32-bit ones under the
# loader of Debian's 32-bit Wine, /usr/lib/wine/wine (with the 32-bit Wine
# installed, Debian's `wine` would start every program through that loader,
# a 64-bit one too, at a 32-bit program's cost). A small 32-bit program of
# the script's own, made with the assembler and linker, tells whether the
# machine's kernel starts 32-bit programs. Where it does not (it refuses
# them with "Exec format error"), their x86 code runs in Debian's
# user-mode emulator, qemu-i386-static: unless installing it made it the
# system's handler already, for the script's own run it is registered with
# the kernel's binfmt_misc as the handler of 32-bit x86 programs
# (binfmt_misc mounted first where it is not), and at exit, on
# failure or interruption too, the script removes exactly the handler it
# registered and the mount it made, never what was there before. Under the
# emulator the prefix's 32-bit half takes minutes to lay out, and each
# 32-bit program about a minute to start and run.
#
# Installs what is missing (as root, non-interactively): the cross compilers,
# Wine and its 32-bit half (adding the i386 architecture), the emulator where
# the kernel needs it, and what the Linux build needs (tools/setup.sh's
# list), so that it runs on a fresh machine on its own. Build folders, all
# under the source tree unless given:
#   WIN32_BUILD (build-win32), WIN64_BUILD (build-win64: also the Wine prefix),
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

# ------------------------------------------------------- leaving the machine

# What the script changed for its own run, undone at exit, whatever the exit.
BINFMT=/proc/sys/fs/binfmt_misc
binfmt_handler= # the name of the handler the script registers
binfmt_mounted= # set when the script mounts binfmt_misc
scratch=$(mktemp -d)
wine_started=
restore() {
  local running
  running=$(jobs -p)
  if [ -n "$running" ]; then kill $running 2>/dev/null || true; fi
  if [ -n "$wine_started" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "$binfmt_handler" ] && [ -e "$BINFMT/$binfmt_handler" ]; then
    echo -1 >"$BINFMT/$binfmt_handler" || echo "windows/test.sh: could not remove $BINFMT/$binfmt_handler" >&2
  fi
  if [ -n "$binfmt_mounted" ] && [ -e "$BINFMT/register" ]; then
    umount "$BINFMT" || echo "windows/test.sh: could not unmount $BINFMT" >&2
  fi
  rm -rf "$scratch"
}
trap restore EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# Runs a command in the background and waits for it. A Windows program
# handles SIGINT itself and goes on; waiting so, the script acts on an
# interruption at once, and its exit ends the program.
waited() { "$@" & wait $!; }

# ---------------------------------------------------------------- tools

apt_updated=
install_packages() { # install_packages PACKAGE...
  if [ "$(id -u)" != 0 ]; then
    echo "windows/test.sh: missing packages (install as root): $*" >&2
    exit 1
  fi
  echo "Installing $*"
  export DEBIAN_FRONTEND=noninteractive
  if [ -z "$apt_updated" ]; then
    apt-get update -q >/dev/null
    apt_updated=1
  fi
  apt-get install -y -q --no-install-recommends "$@" >/dev/null
}

STDOLE=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/stdole2.tlb
WINE64=/usr/lib/wine/wine64 # Wine's 64-bit loader
WINE32=/usr/lib/wine/wine   # and its 32-bit one
QEMU=/usr/bin/qemu-i386-static
missing=()
for tool in x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix x86_64-w64-mingw32-windres \
  i686-w64-mingw32-windres x86_64-w64-mingw32-objdump i686-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null || missing+=(mingw-w64)
done
command -v x86_64-w64-mingw32-widl >/dev/null && command -v i686-w64-mingw32-widl >/dev/null || missing+=(mingw-w64-tools)
{ command -v wine >/dev/null && [ -x "$WINE64" ] && [ -f "$STDOLE" ]; } || missing+=(wine64 wine)
[ -x "$WINE32" ] || missing+=(wine32:i386)
for package in "${PALOMET_PACKAGES[@]}"; do
  palomet_installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  if [[ " ${missing[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    [ "$(id -u)" = 0 ] && dpkg --add-architecture i386
  fi
  install_packages "${missing[@]}"
fi

# ----------------------------------------------------- 32-bit x86 programs

# A 32-bit x86 program that only exits with status 0.
printf '.globl _start\n_start:\n\tmovl $1, %%eax\n\txorl %%ebx, %%ebx\n\tint $0x80\n' >"$scratch/probe.s"
as --32 -o "$scratch/probe.o" "$scratch/probe.s"
ld -m elf_i386 -o "$scratch/probe" "$scratch/probe.o"
starts_32bit() { "$scratch/probe" 2>/dev/null; }

# Registers the emulator as the handler of 32-bit x86 programs for the
# script's own run, by a name no other run has. The handler takes the ELF
# header of a 32-bit, little-endian, current-version program or shared
# object (e_type 2 or 3) for the 386 (e_machine 3), whatever its OS/ABI
# bytes. F: the emulator is opened now, once.
register_emulator() {
  if [ "$(id -u)" != 0 ]; then
    echo "windows/test.sh: registering $QEMU with binfmt_misc takes root" >&2
    exit 1
  fi
  if [ ! -e "$BINFMT/register" ]; then
    binfmt_mounted=1
    mount -t binfmt_misc binfmt_misc "$BINFMT"
  fi
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xff\xff\x00\x00\x00\x00\x00\x00\x00\x00\x00\xfe\xff\xff\xff'
  binfmt_handler=palomet-i386-$$
  printf ':%s:M::%s:%s:%s:F' "$binfmt_handler" "$magic" "$mask" "$QEMU" >"$BINFMT/register"
}

if starts_32bit; then
  echo "This machine's kernel starts 32-bit x86 programs"
else
  echo "This machine's kernel starts no 32-bit x86 program: they run in $QEMU"
  [ -x "$QEMU" ] || install_packages qemu-user-static
  # Where installing the emulator registered it as the system's handler,
  # that one serves.
  if ! starts_32bit; then register_emulator; fi
  if ! starts_32bit; then
    echo "windows/test.sh: a 32-bit x86 program does not start under $QEMU either" >&2
    exit 1
  fi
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
echo "Building the 32-bit DLL and the programs in $WIN32_BUILD"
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
wine_started=1
echo "Preparing a fresh Wine prefix, with its 32-bit half, in $WINEPREFIX"
if ! waited timeout 1800 "$WINE64" wineboot --init >/dev/null 2>&1; then
  echo "windows/test.sh: wineboot could not prepare the Wine prefix" >&2
  exit 1
fi

# The platform whose DLL and programs run now, set by on_platform.
bits= dir= wine= regsvr32= limit= dll=
on_platform() { # on_platform 32|64
  bits=$1
  if [ "$bits" = 32 ]; then
    dir=$WIN32_BUILD wine=$WINE32 regsvr32='C:\windows\syswow64\regsvr32.exe' limit=900
  else
    dir=$WIN64_BUILD wine=$WINE64 regsvr32='C:\windows\system32\regsvr32.exe' limit=300
  fi
  dll="C:\\Palomet Test\\$bits-bit\\VIRIZAVURE.dll"
}

conformance() { # conformance PHASE
  local out rc=0
  waited timeout "$limit" "$wine" "$dir/conformance.exe" "$1" "$dll" >"$scratch/conformance.out" 2>&1 || rc=$?
  out=$(tr -d '\r' <"$scratch/conformance.out")
  # The program's own lines name the platform too, after their status.
  sed -E "s/^(ok   |FAIL )?/&$bits-bit: /" <<<"$out"
  local counts
  counts=$(tail -n 1 <<<"$out" | sed -n 's/^conformance [a-z]*: \([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p')
  if [ -z "$counts" ]; then
    fail "$bits-bit: conformance $1 ran to its end (status $rc)"
    return
  fi
  passed=$((passed + ${counts% *}))
  failed=$((failed + ${counts#* }))
  [ "$rc" = 0 ] || [ "${counts#* }" != 0 ] || fail "$bits-bit: conformance $1 ended with status $rc"
}
register() { waited timeout "$limit" "$wine" "$regsvr32" /s "$@" >/dev/null 2>&1; }

"$LINUX_BUILD/ddhost" dump >"$WIN64_BUILD/ddhost-linux.json" || fail "ddhost dump on Linux"
for platform in 64 32; do
  on_platform "$platform"
  mkdir -p "$WINEPREFIX/drive_c/Palomet Test/$bits-bit"
  cp "$dir/VIRIZAVURE.dll" "$WINEPREFIX/drive_c/Palomet Test/$bits-bit/"

  echo "Running the $bits-bit DLL under Wine"
  conformance module
  # (qemu-i386-static raises no SSE exception: under the emulator the
  # 32-bit run shows the same logs and control words, but cannot trap.)
  conformance unmasked
  conformance absent
  conformance failing
  check "$bits-bit: regsvr32 registers the DLL" register "$dll"
  check "$bits-bit: regsvr32 registers it again" register "$dll"
  conformance registered
  check "$bits-bit: regsvr32 /u unregisters the DLL" register /u "$dll"
  conformance unregistered

  rc=0
  waited timeout "$limit" "$wine" "$dir/ddhost.exe" dump >"$dir/ddhost-wine.raw" || rc=$?
  tr -d '\r' <"$dir/ddhost-wine.raw" >"$dir/ddhost-wine.json"
  [ "$rc" = 0 ] || fail "$bits-bit: ddhost dump under Wine ended with status $rc"
  check "$bits-bit: ddhost dump under Wine prints the same JSON as the Linux build ($(wc -c <"$WIN64_BUILD/ddhost-linux.json") bytes)" \
    cmp -s "$WIN64_BUILD/ddhost-linux.json" "$dir/ddhost-wine.json"
done

# Both DLLs registered in the one prefix, as on a 64-bit machine that has
# both: HKCR\TypeLib is one key for the two platforms, so unregistering one
# must leave the other's type library whole, and unregistering the other
# leaves nothing of it. Each platform is unregistered first once. What both
# platforms see alike is checked by the 64-bit program, which starts faster
# where the 32-bit one runs in the emulator.
for first in 32 64; do
  other=$((96 - first))
  echo "Both DLLs registered; the $first-bit one unregistered first"
  on_platform 32
  check "32-bit: regsvr32 registers the DLL beside the 64-bit one" register "$dll"
  on_platform 64
  check "64-bit: regsvr32 registers the DLL beside the 32-bit one" register "$dll"
  conformance shared
  on_platform "$first"
  check "$bits-bit: regsvr32 /u unregisters the DLL while the $other-bit one stays" register /u "$dll"
  on_platform "$other"
  conformance kept
  check "$bits-bit: regsvr32 /u unregisters the DLL that stayed" register /u "$dll"
  on_platform 64
  conformance absent
done

echo "windows: $passed passed, $failed failed"
[ "$failed" = 0 ]
