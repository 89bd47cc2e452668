#!/usr/bin/env bash
# The whole suite as a 32-bit x86 Linux build (preset linux-x86: g++ -m32 with Debian's i386
# libraries), so that 32-bit sizes and size_t products are exercised. Where the kernel runs 32-bit
# programs the tests run natively; elsewhere they run under user-mode emulation (Debian's
# qemu-user-static, which the toolchain file names as CMake's emulator), which proves correctness
# but says nothing of speed.
#
# Usage: scripts/linux-x86-check.sh      (installs what is missing first)
set -euo pipefail
cd "$(dirname "$0")/.."

VESTARO_X86=1 bash scripts/install-deps.sh

jobs=$(nproc)
((jobs > 4)) && jobs=4

cmake --preset linux-x86 >/dev/null
cmake --build --preset linux-x86 -j "$jobs"

# The emulator the toolchain file found, if it looked for one.
emulator=$(sed -n 's/^VESTARO_X86_EMULATOR:FILEPATH=\(.*qemu.*\)$/\1/p' build/linux-x86/CMakeCache.txt)
if build/linux-x86/bin/vestaro --help >/dev/null 2>&1; then
  echo "linux-x86: the suite runs natively"
elif [[ -n "$emulator" ]]; then
  echo "linux-x86: this machine runs no 32-bit program (kernel $(uname -r)): the suite runs under $emulator"
else
  echo "linux-x86: built, tests skipped: this machine runs no 32-bit program and has no qemu-i386-static"
  exit 0
fi
ctest --preset linux-x86 -j "$jobs"

# Each skipped test with the reason it gave (ctest shows only that it was skipped).
awk '/^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0; reason = ""; next }
     /^skipped: / && reason == "" { reason = substr($0, 10) }
     after_skip { if (reason == "") reason = $0; after_skip = 0 }
     /: Skipped$/ { after_skip = 1 }
     /^Skip regular expression found in output/ { print "linux-x86: skipped " name ": " reason }' \
  build/linux-x86/Testing/Temporary/LastTest.log
