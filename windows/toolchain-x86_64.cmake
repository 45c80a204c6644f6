# 64-bit Windows:
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=windows/toolchain-x86_64.cmake
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PALOMET_MINGW_TRIPLET x86_64-w64-mingw32)
set(PALOMET_WINDOWS_BITS 64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
