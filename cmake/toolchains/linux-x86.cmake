# 32-bit x86 Linux: the build machine's g++ with -m32 (Debian's g++-multilib) and the i386 libraries
# of Debian's multiarch (libspng, zlib, GoogleTest), so that the whole suite runs with 32-bit sizes.
# File offsets are 64-bit as in every build: without it stat() fails on a file of 2 GiB or more.
# SSE2 is the x86 baseline of every build (see README.md): the pixel loops are written for it.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -D_FILE_OFFSET_BITS=64")
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)

# pkg-config and find_package look at the i386 libraries only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)

# Where the kernel runs no 32-bit program (32-bit libc's own loader is the probe), the tests and
# the programs they start run under user-mode emulation (Debian's qemu-user-static). Not a cross
# build otherwise: the project's paths into the source tree stay as in a native build.
execute_process(COMMAND /lib32/ld-linux.so.2 --version RESULT_VARIABLE vestaro_x86_probe
                OUTPUT_QUIET ERROR_QUIET)
if(NOT vestaro_x86_probe EQUAL 0)
  find_program(VESTARO_X86_EMULATOR qemu-i386-static)
  if(VESTARO_X86_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VESTARO_X86_EMULATOR})
  endif()
endif()
