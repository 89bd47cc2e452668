# The stand-in host's and the tool's libraries for a MinGW-w64 cross build, where Debian packages
# only zlib (libz-mingw-w64-dev):
# - libspng is built here from Debian's own source package, the version the Linux build uses,
#   which `VESTARO_WINDOWS=1 scripts/install-deps.sh` fetches into build/deps/libspng;
# - nlohmann-json and CLI11 are header-only: their headers are used from the build machine's
#   packages through a folder that holds them alone, so that no other header of the build machine
#   can shadow the cross compiler's own.
# Each defines the target name the native build gets from find_package.

set(VESTARO_SPNG_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/deps/libspng" CACHE PATH
    "libspng's source tree (Debian's source package), for cross builds")
if(NOT EXISTS "${VESTARO_SPNG_SOURCE_DIR}/spng/spng.c")
  message(FATAL_ERROR "libspng's source is not at ${VESTARO_SPNG_SOURCE_DIR}: run "
                      "'VESTARO_WINDOWS=1 scripts/install-deps.sh', which fetches it")
endif()

set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
add_library(vestaro_spng STATIC "${VESTARO_SPNG_SOURCE_DIR}/spng/spng.c")
# Without its SIMD filter code, which g++ 12 cannot build for 32-bit x86 without SSE2.
target_compile_definitions(vestaro_spng PUBLIC SPNG_STATIC PRIVATE SPNG_DISABLE_OPT=1)
target_include_directories(vestaro_spng SYSTEM PUBLIC "${VESTARO_SPNG_SOURCE_DIR}/spng")
target_link_libraries(vestaro_spng PUBLIC ZLIB::ZLIB)

set(vestaro_header_only "${PROJECT_BINARY_DIR}/header-only")
foreach(header_dir nlohmann CLI)
  if(NOT EXISTS "/usr/include/${header_dir}")
    message(FATAL_ERROR "/usr/include/${header_dir} is missing: run 'scripts/install-deps.sh'")
  endif()
  file(MAKE_DIRECTORY "${vestaro_header_only}")
  file(CREATE_LINK "/usr/include/${header_dir}" "${vestaro_header_only}/${header_dir}" SYMBOLIC)
endforeach()
add_library(vestaro_header_only INTERFACE)
target_include_directories(vestaro_header_only SYSTEM INTERFACE "${vestaro_header_only}")
add_library(nlohmann_json::nlohmann_json ALIAS vestaro_header_only)
add_library(CLI11::CLI11 ALIAS vestaro_header_only)
