#!/bin/sh
# Runs a test program under valgrind, or says in one line why it cannot here (the test is then
# skipped). Usage: under_valgrind.sh VALGRIND BITS EMULATOR PROGRAM
#   BITS: 32 or 64, the program's; EMULATOR: the emulator the 32-bit build runs in, or empty.
valgrind=$1 bits=$2 emulator=$3 program=$4
if [ "$bits" = 32 ]; then
  if [ -n "$emulator" ]; then
    echo "skipped: valgrind runs 32-bit programs natively only, and this machine runs none (the suite runs under $(basename "$emulator"))"
    exit 0
  fi
  # valgrind's 32-bit tools stop at start-up without the symbols of the i386 dynamic loader.
  if ! dpkg-query -W -f='${Status}' libc6-dbg:i386 2>/dev/null | grep -q 'install ok installed'; then
    echo "skipped: valgrind needs the i386 debug libc for 32-bit programs: VESTARO_X86=1 scripts/install-deps.sh installs libc6-dbg:i386"
    exit 0
  fi
fi
exec "$valgrind" --error-exitcode=1 --leak-check=full --quiet "$program"
