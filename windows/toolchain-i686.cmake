# 32-bit Windows (the product's platform):
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=windows/toolchain-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PALOMET_MINGW_TRIPLET i686-w64-mingw32)
set(PALOMET_WINDOWS_BITS 32)
# Floating point in SSE2 registers, as on 64-bit: a double is computed in
# double (the x87 unit would keep extended precision and round twice), and
# its exception flags are the SSE ones. No fast-math anywhere.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
