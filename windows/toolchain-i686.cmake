# 32-bit Windows (the product's platform):
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=windows/toolchain-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PALOMET_MINGW_TRIPLET i686-w64-mingw32)
set(PALOMET_WINDOWS_BITS 32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
