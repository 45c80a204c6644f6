# Platform set-up of the Windows build, before the targets: the JSON library
# of the stand-in kernel is the build machine's (header-only), reached
# through a folder that holds it alone, so that none of the build machine's
# C headers come into the cross build.
if(NOT PALOMET_MINGW_TRIPLET)
  message(FATAL_ERROR "Configure the Windows build with -DCMAKE_TOOLCHAIN_FILE=windows/toolchain-i686.cmake "
                      "or windows/toolchain-x86_64.cmake")
endif()

# The product's DLL is an optimised build unless asked otherwise.
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_path(PALOMET_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PALOMET_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian package nlohmann-json3-dev)")
endif()
set(PALOMET_JSON_ONLY ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${PALOMET_JSON_ONLY})
file(CREATE_LINK ${PALOMET_JSON_INCLUDE}/nlohmann ${PALOMET_JSON_ONLY}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${PALOMET_JSON_ONLY})
