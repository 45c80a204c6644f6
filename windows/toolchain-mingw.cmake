# Shared part of the two Windows toolchains: Debian's mingw-w64 cross
# compilers for the triplet PALOMET_MINGW_TRIPLET, in their POSIX-threads
# flavour, with the compiler's own run-time libraries linked in statically
# so that the DLL and the programs need nothing beside the system's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${PALOMET_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PALOMET_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PALOMET_MINGW_TRIPLET}-windres)
set(PALOMET_WINDRES ${PALOMET_MINGW_TRIPLET}-windres)
set(PALOMET_WIDL ${PALOMET_MINGW_TRIPLET}-widl)
set(PALOMET_OBJDUMP ${PALOMET_MINGW_TRIPLET}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${PALOMET_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
