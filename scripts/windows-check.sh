#!/usr/bin/env bash
# The Windows module, end to end: builds vestaro.dll for 64-bit and 32-bit Windows with MinGW-w64,
# checks both DLLs' export and import tables, runs the 64-bit DLL in the loader host under wine64,
# runs the Linux module in the Linux build of the same host on the same game folder, and compares
# the pose images both painted byte for byte. The 32-bit DLL runs the same way in the 32-bit loader
# host under 32-bit wine where the machine runs 32-bit programs; elsewhere one line says it did not.
#
# Usage: scripts/windows-check.sh      (installs what is missing first; ends with a count of checks)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

VESTARO_WINDOWS=1 bash scripts/install-deps.sh

jobs=$(nproc)
((jobs > 4)) && jobs=4
build=$root/build/windows-check

passed=0
failed=0
pass() {
  passed=$((passed + 1))
  echo "ok: $1"
}
fail() {
  failed=$((failed + 1))
  echo "FAILED: $1" >&2
}

# --- Builds -----------------------------------------------------------------------------------------
echo "+ build vestaro.dll (windows-x64, windows-x86)"
for preset in windows-x64 windows-x86; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

echo "+ build the Linux module and the loader host (Linux, Windows x64)"
cmake -S . -B "$build/module-linux" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVESTARO_BUILD_TOOLS=OFF -DVESTARO_BUILD_TESTS=OFF -DVESTARO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build/module-linux" --target vestaro_module -j "$jobs"
cmake -S windows -B "$build/loader-host-linux" -G Ninja >/dev/null
cmake --build "$build/loader-host-linux" -j "$jobs"
cmake -S windows -B "$build/loader-host-x64" -G Ninja \
  --toolchain "$root/cmake/toolchains/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build/loader-host-x64" -j "$jobs"
echo "+ build the loader host (Windows x86)"
cmake -S windows -B "$build/loader-host-x86" -G Ninja \
  --toolchain "$root/cmake/toolchains/mingw-w64-i686.cmake" >/dev/null
cmake --build "$build/loader-host-x86" -j "$jobs"

dll64=$root/build/windows-x64/bin/vestaro.dll
dll32=$root/build/windows-x86/bin/vestaro.dll
module_linux=$build/module-linux/bin/vestaro.so
host_linux=$build/loader-host-linux/vestaro_loader_host
host_x64=$build/loader-host-x64/vestaro_loader_host.exe
host_x86=$build/loader-host-x86/vestaro_loader_host.exe

# --- Export and import tables -------------------------------------------------------------------------

# check_dll LABEL DLL OBJDUMP: exactly the four plain exports, linkVersion a data word holding 3, and
# no DLL imported but the system's own.
check_dll() {
  local label=$1 dll=$2 objdump=$3
  local headers sections
  headers=$("$objdump" -p "$dll")
  sections=$("$objdump" -h "$dll")

  # "[Ordinal/Name Pointer] Table" lists "[index] name", the index into the export address table.
  local names
  names=$(awk '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && NF == 0 {on = 0}
               on && match($0, /\] [^ ]+$/) {print substr($0, RSTART + 2)}' <<<"$headers" | sort | tr '\n' ' ')
  if [[ "$names" == "linkVersion onComment onFrame onInitFinished " ]]; then
    pass "$label exports exactly linkVersion onComment onFrame onInitFinished"
  else
    fail "$label exports [${names% }], expected exactly [linkVersion onComment onFrame onInitFinished]; check src/shell/vestaro.def"
  fi

  local imports bad=""
  imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '\n' ' ')
  for import in $imports; do
    if ! grep -qiE '^(kernel32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$' <<<"$import"; then
      bad+="$import "
    fi
  done
  if [[ -n "$imports" && -z "$bad" ]]; then
    pass "$label imports only system DLLs: ${imports% }"
  else
    fail "$label imports ${bad:-nothing}beside the system DLLs; link the C++ runtime and libgcc statically (src/shell/CMakeLists.txt)"
  fi

  # linkVersion: its export address, the section that holds it, and the four bytes there.
  local index rva image_base
  index=$(awk '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && NF == 0 {on = 0}
               on && /\] linkVersion$/ {n = $0; sub(/^[^[]*\[ */, "", n); sub(/\].*/, "", n); print n + 0}' <<<"$headers")
  rva=$(awk -v want="$index" '/^Export Address Table --/ {on = 1; next} on && NF == 0 {on = 0}
             on {n = $0; sub(/^[^[]*\[ */, "", n); sub(/\].*/, "", n); if (n + 0 == want) print $(NF - 2)}' <<<"$headers")
  image_base=$(awk '$1 == "ImageBase" {print $2}' <<<"$headers")
  local value="" where="" offset=""
  if [[ -n "$index" && -n "$rva" && -n "$image_base" ]]; then
    local address=$((16#$image_base + 16#$rva))
    # Section lines: Idx Name Size VMA LMA FileOffset Align, then a line of flags.
    read -r where offset < <(awk -v address="$address" '
        function hex(s,   i, v) { v = 0; s = tolower(s)
          for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
          return v }
        $1 ~ /^[0-9]+$/ && NF >= 7 { name = $2; size = hex($3); vma = hex($4); off = hex($6); getline flags
          if (address >= vma && address + 4 <= vma + size) {
            printf "%s%s %d\n", name, (flags ~ /CODE/ ? "(code)" : ""), off + address - vma; exit } }' <<<"$sections") || true
    if [[ -n "$offset" ]]; then
      value=$(od -An -t u4 -j "$offset" -N 4 "$dll" | tr -d ' ')
    fi
  fi
  if [[ "$value" == 3 && -n "$where" && "$where" != *"(code)" ]]; then
    pass "$label linkVersion is data in $where holding 3"
  else
    fail "$label linkVersion is not a data word holding 3 (section '${where:-none}', value '${value:-none}')"
  fi
}

echo "+ export and import tables"
check_dll "vestaro.dll (x64)" "$dll64" x86_64-w64-mingw32-objdump
check_dll "vestaro.dll (x86)" "$dll32" i686-w64-mingw32-objdump

# --- The same game under both loaders -----------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/vestaro-windows-check.XXXXXX")
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
cleanup() {
  if [[ -d "$WINEPREFIX" ]]; then "$wineserver" -k 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

game=$work/game
"$host_linux" make-game "$game"
# As a game maker installs it: the module file in the game's plug-in folder.
cp "$dll64" "$game/OndrelPlugins/vestaro.dll"
cp "$module_linux" "$game/OndrelPlugins/vestaro.so"

echo "+ wine64: a fresh prefix (the first start takes a while)"
timeout 600 "$wine" wineboot --init </dev/null >/dev/null 2>&1 || true

echo "+ the loader host under wine64, with vestaro.dll"
if (cd "$game" && timeout 300 "$wine" "$host_x64" run 'OndrelPlugins\vestaro.dll' '..\windows.dump') \
  </dev/null >"$work/windows.out" 2>&1; then
  pass "the Windows loader host ran vestaro.dll under wine64"
else
  fail "the Windows loader host under wine64 (exit $?)"
fi
tr -d '\r' <"$work/windows.out"

echo "+ the loader host on Linux, with vestaro.so"
if (cd "$game" && timeout 300 "$host_linux" run OndrelPlugins/vestaro.so ../linux.dump) \
  </dev/null >"$work/linux.out" 2>&1; then
  pass "the Linux loader host ran vestaro.so"
else
  fail "the Linux loader host (exit $?)"
fi
cat "$work/linux.out"

for platform in windows linux; do
  if tr -d '\r' <"$work/$platform.out" | grep -qx 'loader host: 2 passes after the frames 1, 2, 2, 2, 5, 2, 2'; then
    pass "$platform: two passes for the frames 1, 2, 2, 2, 5, 2, 2"
  else
    fail "$platform: not two passes for the frames 1, 2, 2, 2, 5, 2, 2 (see its output above)"
  fi
done

if [[ -s "$work/windows.dump" && -s "$work/linux.dump" ]] && cmp "$work/windows.dump" "$work/linux.dump"; then
  pass "vestaro.dll under wine64 paints exactly what vestaro.so paints ($(wc -c <"$work/linux.dump") bytes of pose images)"
else
  fail "the pose images painted under wine64 and on Linux differ, or a dump is missing"
fi

# --- The 32-bit DLL under 32-bit wine -----------------------------------------------------------------
# Hosts that load vestaro.dll are often 32-bit programs. Debian's 32-bit wine (wine32, i386) runs
# them beside wine64 in the same prefix, where the kernel runs 32-bit programs at all.
runs_32_bit() {
  local loader
  for loader in /lib32/ld-linux.so.2 /lib/ld-linux.so.2; do
    if [[ -x "$loader" ]] && "$loader" --version >/dev/null 2>&1; then return 0; fi
  done
  return 1
}
wine32=/usr/lib/wine/wine
if ! runs_32_bit; then
  echo "skipped: x86 vestaro.dll not run: this machine cannot run 32-bit programs (built and export-checked only)"
elif [[ ! -x "$wine32" ]]; then
  echo "skipped: x86 vestaro.dll not run: 32-bit wine (wine32) is not installed"
else
  cp "$dll32" "$game/OndrelPlugins/vestaro32.dll"
  echo "+ the x86 loader host under 32-bit wine, with the x86 vestaro.dll"
  if (cd "$game" && timeout 300 "$wine32" "$host_x86" run 'OndrelPlugins\vestaro32.dll' '..\windows32.dump') \
    </dev/null >"$work/windows32.out" 2>&1; then
    pass "the x86 Windows loader host ran the x86 vestaro.dll under 32-bit wine"
  else
    fail "the x86 Windows loader host under 32-bit wine (exit $?)"
  fi
  tr -d '\r' <"$work/windows32.out"
  if [[ -s "$work/windows32.dump" && -s "$work/linux.dump" ]] && cmp "$work/windows32.dump" "$work/linux.dump"; then
    pass "x86 vestaro.dll paints exactly what vestaro.so paints ($(wc -c <"$work/linux.dump") bytes of pose images)"
  else
    fail "the pose images painted by the x86 vestaro.dll and on Linux differ, or a dump is missing"
  fi
fi

echo "windows-check: $passed passed, $failed failed"
((failed == 0))
