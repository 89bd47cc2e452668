#!/usr/bin/env bash
# The whole suite as a 32-bit x86 Linux build (preset linux-x86: g++ -m32 with Debian's i386
# libraries), so that 32-bit sizes, offsets and size_t products are exercised. It builds wherever
# the packages install; it runs the tests only where the kernel runs 32-bit programs, and says in
# one line when it cannot.
#
# Usage: scripts/linux-x86-check.sh      (installs what is missing first)
set -euo pipefail
cd "$(dirname "$0")/.."

VESTARO_X86=1 bash scripts/install-deps.sh

jobs=$(nproc)
((jobs > 4)) && jobs=4

cmake --preset linux-x86 >/dev/null
cmake --build --preset linux-x86 -j "$jobs"

# The tool is a 32-bit program like every test: if it cannot start, none of them can.
if build/linux-x86/bin/vestaro --help >/dev/null 2>&1; then
  ctest --preset linux-x86 -j "$jobs"
else
  echo "linux-x86: built, tests skipped: this machine cannot run 32-bit programs (kernel $(uname -r))"
fi
