#!/usr/bin/env bash
# What a 32-bit x86 Linux build (preset linux-x86: g++ -m32 with Debian's i386 libraries) can break:
# sizes, offsets and size_t products. Builds the module, the tool and the test programs marked
# WORD_SIZE (the plug-in's, the pictures' and the rule and game reading's, the fuzz corpora), runs
# their cases (label "word-size"), then previews and checks game folders with the 32-bit tool and
# compares every file and word with the 64-bit release build's. Where the kernel runs 32-bit
# programs they run natively; elsewhere under user-mode emulation (Debian's qemu-user-static, which
# the toolchain file names as CMake's emulator), which proves correctness but says nothing of speed.
#
# Usage: scripts/linux-x86-check.sh      (after the release build; installs what is missing first)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/lib.sh

VESTARO_X86=1 bash scripts/install-deps.sh
jobs=$(parallel_jobs)

cmake --preset linux-x86 >/dev/null
cmake --build --preset linux-x86 -j "$jobs" --target vestaro_word_size_tests

# The emulator the toolchain file found, if it looked for one.
emulator=$(sed -n 's/^VESTARO_X86_EMULATOR:FILEPATH=\(.*qemu.*\)$/\1/p' build/linux-x86/CMakeCache.txt)
run32=()
if build/linux-x86/bin/vestaro --help >/dev/null 2>&1; then
  echo "linux-x86: the tests run natively"
elif [[ -n "$emulator" ]]; then
  echo "linux-x86: this machine runs no 32-bit program (kernel $(uname -r)): the tests run under $emulator"
  run32=("$emulator")
else
  echo "linux-x86: built, nothing run: this machine runs no 32-bit program and has no qemu-i386-static"
  exit 0
fi
ctest --preset linux-x86 -j "$jobs" -L word-size

# Each skipped test with the reason it gave (ctest shows only that it was skipped).
awk '/^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0; reason = ""; next }
     /^skipped: / && reason == "" { reason = substr($0, 10) }
     after_skip { if (reason == "") reason = $0; after_skip = 0 }
     /: Skipped$/ { after_skip = 1 }
     /^Skip regular expression found in output/ { print "linux-x86: skipped " name ": " reason }' \
  build/linux-x86/Testing/Temporary/LastTest.log

# The tool end to end: the same runs with the 64-bit and the 32-bit tool, in the same folder, must
# print the same words and write the same bytes.
tool64=$root/build/release/bin/vestaro
tool32=$root/build/linux-x86/bin/vestaro
if [[ ! -x "$tool64" ]]; then
  echo "linux-x86: $tool64 is missing: build the release preset first" >&2
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/vestaro-x86-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r examples/demo "$work/demo"
cp examples/demo/OndrelPlugins/Vestaro.csv "$work/calc.csv"
printf 'bad,12,helmet,,8,2,,1;4\nwide,99999,ARMOR,,6,0,,1\n' >>"$work/calc.csv"

# same_run LABEL ARGS...: both tools, outputs (with "64"/"32" folders) compared.
same_run() {
  local label=$1
  shift
  local bits
  for bits in 64 32; do
    local tool=$tool64 prefix=()
    if [[ $bits == 32 ]]; then tool=$tool32 prefix=("${run32[@]}"); fi
    local words=("${@//OUT/out-$bits}")
    # Both started by name, as from the PATH: the commands they suggest then begin the same.
    if ((${#prefix[@]} > 0)); then prefix+=(-0 vestaro); else prefix=(exec -a vestaro); fi
    (cd "$work" && "${prefix[@]}" "$tool" "${words[@]}") >"$work/$bits.out" 2>"$work/$bits.err" &&
      echo 0 >"$work/$bits.status" || echo $? >"$work/$bits.status"
    sed -i "s/out-$bits/OUT/g" "$work/$bits.out" "$work/$bits.err"
  done
  local differing=""
  for f in out err status; do cmp -s "$work/64.$f" "$work/32.$f" || differing+=" $f"; done
  if [[ -d "$work/out-64" ]]; then
    differing+=$(diff -r "$work/out-64" "$work/out-32" >/dev/null 2>&1 || echo " files")
  fi
  if [[ -z "$differing" ]]; then
    pass "$label: the 32-bit tool says and writes what the 64-bit one does"
  else
    fail "$label: the 32-bit tool differs from the 64-bit one in:$differing"
    diff "$work/64.out" "$work/32.out" | head -n 10 >&2 || true
  fi
  rm -rf "$work/out-64" "$work/out-32"
}

same_run "preview of the demo" preview demo --out OUT
same_run "preview of the demo with a rule file that has bad rows" preview demo --rules calc.csv --out OUT
same_run "the wardrobe of the demo" preview demo --wardrobe --out OUT
same_run "check of the demo in JSON" check demo --json
same_run "check with a rule file that has bad rows" check demo --rules calc.csv
checks_summary linux-x86
