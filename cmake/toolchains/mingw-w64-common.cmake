# Shared part of the MinGW-w64 cross toolchains: the including file sets vestaro_mingw_triple and
# CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)

# Debian ships each compiler in two thread flavours. The win32 one needs no winpthread DLL, and the
# module starts no threads; the posix one is the fallback.
foreach(flavour win32 posix)
  find_program(vestaro_mingw_cxx NAMES ${vestaro_mingw_triple}-g++-${flavour})
  find_program(vestaro_mingw_cc NAMES ${vestaro_mingw_triple}-gcc-${flavour})
  if(vestaro_mingw_cxx AND vestaro_mingw_cc)
    break()
  endif()
  unset(vestaro_mingw_cxx CACHE)
  unset(vestaro_mingw_cc CACHE)
endforeach()
if(NOT vestaro_mingw_cxx OR NOT vestaro_mingw_cc)
  message(FATAL_ERROR "No ${vestaro_mingw_triple} compiler found: run "
                      "'VESTARO_WINDOWS=1 scripts/install-deps.sh'")
endif()

set(CMAKE_C_COMPILER ${vestaro_mingw_cc})
set(CMAKE_CXX_COMPILER ${vestaro_mingw_cxx})
set(CMAKE_RC_COMPILER ${vestaro_mingw_triple}-windres)

# Headers and libraries come from the cross sysroot only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${vestaro_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
