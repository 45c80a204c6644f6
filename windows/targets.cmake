# The Windows-only parts of the build: the type library (widl), the resources
# (windres), the exported entry points and self-registration of
# VIRIZAVURE.dll, the platform libraries, and the conformance test program.
set(PALOMET_WIN ${CMAKE_SOURCE_DIR}/windows)
set(PALOMET_WIN_OUT ${CMAKE_BINARY_DIR}/windows)
file(MAKE_DIRECTORY ${PALOMET_WIN_OUT})

# The type library imports the standard OLE library; widl reads it from
# Wine's copy (Debian package libwine).
find_path(PALOMET_STDOLE_DIR stdole2.tlb
  PATHS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/i386-linux-gnu/wine/i386-windows
        /usr/lib/wine/x86_64-windows /usr/lib/wine/i386-windows /usr/lib/wine /usr/local/lib/wine
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PALOMET_STDOLE_DIR)
  message(FATAL_ERROR "stdole2.tlb not found (Debian package libwine)")
endif()

set(PALOMET_TLB ${PALOMET_WIN_OUT}/virizavure.tlb)
add_custom_command(
  OUTPUT ${PALOMET_TLB}
  COMMAND ${PALOMET_WIDL} --win${PALOMET_WINDOWS_BITS} -t -L ${PALOMET_STDOLE_DIR} -o ${PALOMET_TLB}
          ${PALOMET_WIN}/virizavure.idl
  DEPENDS ${PALOMET_WIN}/virizavure.idl
  COMMENT "Compiling the type library")

set(PALOMET_RES ${PALOMET_WIN_OUT}/virizavure_res.o)
add_custom_command(
  OUTPUT ${PALOMET_RES}
  COMMAND ${PALOMET_WINDRES} --input-format=rc --output-format=coff -I ${CMAKE_SOURCE_DIR} -I ${PALOMET_WIN_OUT}
          -o ${PALOMET_RES} ${PALOMET_WIN}/virizavure.rc
  DEPENDS ${PALOMET_WIN}/virizavure.rc ${PALOMET_TLB} ${CMAKE_SOURCE_DIR}/shell/version.h
          ${CMAKE_SOURCE_DIR}/shell/resources/palomet.ico
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Compiling the resources")
set_source_files_properties(${PALOMET_RES} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)

set(PALOMET_COM_LIBS ole32 oleaut32 uuid)
target_link_libraries(component PUBLIC ${PALOMET_COM_LIBS})
target_link_libraries(hostlib PUBLIC ${PALOMET_COM_LIBS})

target_sources(virizavure PRIVATE ${PALOMET_WIN}/self_registration.cpp ${PALOMET_WIN}/virizavure.def ${PALOMET_RES})
target_link_libraries(virizavure PRIVATE advapi32)
set_target_properties(virizavure PROPERTIES OUTPUT_NAME VIRIZAVURE PREFIX "" SUFFIX ".dll")
if(PALOMET_WINDOWS_BITS EQUAL 32)
  # The .def file names the entry points without their stdcall decoration.
  target_link_options(virizavure PRIVATE -Wl,--enable-stdcall-fixup)
endif()

# The conformance test: a COM client of the registered DLL, run under Wine,
# which runs method bodies through ddhost's loader and stand-in kernel too.
# The scaled DAC trim's arithmetic is built into it from the component's own
# source, to be run in the caller's floating-point environments.
add_executable(conformance ${PALOMET_WIN}/conformance.cpp ${PALOMET_WIN}/unmasked_phase.cpp
  ${PALOMET_WIN}/version_block.cpp ${CMAKE_SOURCE_DIR}/methods/scaling.cpp)
target_include_directories(conformance PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(conformance PRIVATE hostlib ${PALOMET_COM_LIBS} advapi32 version)
target_compile_definitions(conformance PRIVATE UNICODE _UNICODE)
target_link_options(conformance PRIVATE -municode)
add_dependencies(conformance virizavure ddhost)
