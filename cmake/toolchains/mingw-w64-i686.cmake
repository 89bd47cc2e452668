# 32-bit Windows with Debian's MinGW-w64 (package g++-mingw-w64-i686).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(vestaro_mingw_triple i686-w64-mingw32)
# SSE2 is the x86 baseline of every build (README.md); the compiler's own default targets older
# processors, where the pixel loops compile to byte loops. A host may call the DLL with its stack
# aligned to 4 bytes only: MinGW's g++ realigns where SSE2 needs it (-mstackrealign is its default).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
