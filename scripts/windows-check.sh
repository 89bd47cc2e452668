#!/usr/bin/env bash
# Vestaro on Windows, end to end: builds vestaro.dll, vestaro.exe and the loader host for 64-bit and
# 32-bit Windows with MinGW-w64; checks the DLLs' export and import tables and the EXEs' imports;
# runs each DLL in the loader host under wine and compares the pose images it paints byte for byte
# with what vestaro.so paints in the Linux build of the same host; and runs the tool's end-to-end
# cases against vestaro.exe (preview of the demo, whose pictures must be byte-identical to the
# Linux tool's, check of the demo in text and JSON, a bad game folder, bad rule files). The 32-bit
# programs run where the machine can run them (wine32, the i386 architecture); elsewhere the script
# says so in one line and runs the rest.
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
echo "+ build vestaro.dll, vestaro.exe and the loader host (windows-x64, windows-x86)"
for preset in windows-x64 windows-x86; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

echo "+ build the Linux module, tool and loader host (release)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target vestaro_module vestaro_tool vestaro_loader_host

dll64=$root/build/windows-x64/bin/vestaro.dll
dll32=$root/build/windows-x86/bin/vestaro.dll
exe64=$root/build/windows-x64/bin/vestaro.exe
exe32=$root/build/windows-x86/bin/vestaro.exe
host_x64=$root/build/windows-x64/bin/vestaro_loader_host.exe
host_x86=$root/build/windows-x86/bin/vestaro_loader_host.exe
module_linux=$root/build/release/bin/vestaro.so
tool_linux=$root/build/release/bin/vestaro
host_linux=$root/build/release/bin/vestaro_loader_host

# --- Export and import tables -------------------------------------------------------------------------

# check_imports LABEL HEADERS WHERE: nothing imported but Windows' own DLLs.
check_imports() {
  local label=$1 headers=$2 where=$3
  local imports bad=""
  imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '\n' ' ')
  for import in $imports; do
    if ! grep -qiE '^(kernel32|msvcrt|shell32|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$' <<<"$import"; then
      bad+="$import "
    fi
  done
  if [[ -n "$imports" && -z "$bad" ]]; then
    pass "$label imports only system DLLs: ${imports% }"
  else
    fail "$label imports ${bad:-nothing}beside the system DLLs; link the C++ runtime and libgcc statically ($where)"
  fi
}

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

  check_imports "$label" "$headers" src/shell/CMakeLists.txt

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
check_imports "vestaro.exe (x64)" "$(x86_64-w64-mingw32-objdump -p "$exe64")" tool/CMakeLists.txt
check_imports "vestaro.exe (x86)" "$(i686-w64-mingw32-objdump -p "$exe32")" tool/CMakeLists.txt
for exe in "$exe64" "$exe32"; do
  if grep -qE '[[:space:]]vestaroHostTable$' <<<"$(x86_64-w64-mingw32-objdump -p "$exe")"; then
    pass "$(basename "$(dirname "$(dirname "$exe")")")/vestaro.exe exports vestaroHostTable, as a host does"
  else
    fail "$exe does not export vestaroHostTable; see standin/host_table_export.cpp"
  fi
done

# --- The same game under both loaders -----------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/vestaro-windows-check.XXXXXX")
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
cleanup() {
  if [[ -d "$WINEPREFIX" ]]; then "$wineserver" -k 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "+ wine: a fresh prefix (the first start takes a while)"
timeout 600 "$wine64" wineboot --init </dev/null >/dev/null 2>&1 || true

# 32-bit Windows programs need wine32 (the i386 architecture); some machines cannot have it.
wine32=""
if dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
  wine32=$(command -v wine || echo /usr/lib/wine/wine)
  # Installed is not enough: a kernel without 32-bit support cannot start it.
  "$wine32" --version >/dev/null 2>&1 || wine32=""
fi
architectures=(x64)
if [[ -n "$wine32" ]]; then
  architectures+=(x86)
else
  echo "skipped: the 32-bit vestaro.exe and vestaro.dll are built and checked but not run: this machine cannot run wine32 (i386)"
fi
wine_for() { if [[ $1 == x64 ]]; then echo "$wine64"; else echo "$wine32"; fi; }

game=$work/game
"$host_linux" make-game "$game"
cp "$module_linux" "$game/OndrelPlugins/vestaro.so"
echo "+ the loader host on Linux, with vestaro.so"
if (cd "$game" && timeout 300 "$host_linux" run OndrelPlugins/vestaro.so ../linux.dump) \
  </dev/null >"$work/linux.out" 2>&1; then
  pass "the Linux loader host ran vestaro.so"
else
  fail "the Linux loader host (exit $?)"
fi
cat "$work/linux.out"

for arch in "${architectures[@]}"; do
  wine=$(wine_for "$arch")
  if [[ $arch == x64 ]]; then dll=$dll64 host=$host_x64; else dll=$dll32 host=$host_x86; fi
  # As a game maker installs it: the module file in the game's plug-in folder.
  cp "$dll" "$game/OndrelPlugins/vestaro.dll"
  echo "+ the loader host under wine ($arch), with vestaro.dll"
  if (cd "$game" && timeout 300 "$wine" "$host" run 'OndrelPlugins\vestaro.dll' "..\\windows-$arch.dump") \
    </dev/null >"$work/windows-$arch.out" 2>&1; then
    pass "the Windows loader host ($arch) ran vestaro.dll under wine"
  else
    fail "the Windows loader host ($arch) under wine (exit $?)"
  fi
  tr -d '\r' <"$work/windows-$arch.out"
done

for run in linux "${architectures[@]/#/windows-}"; do
  if tr -d '\r' <"$work/$run.out" | grep -qx 'loader host: 2 passes after the frames 1, 2, 2, 2, 5, 2, 2'; then
    pass "$run: two passes for the frames 1, 2, 2, 2, 5, 2, 2"
  else
    fail "$run: not two passes for the frames 1, 2, 2, 2, 5, 2, 2 (see its output above)"
  fi
done
for arch in "${architectures[@]}"; do
  if [[ -s "$work/windows-$arch.dump" && -s "$work/linux.dump" ]] && cmp "$work/windows-$arch.dump" "$work/linux.dump"; then
    pass "vestaro.dll ($arch) under wine paints exactly what vestaro.so paints ($(wc -c <"$work/linux.dump") bytes of pose images)"
  else
    fail "the pose images painted by vestaro.dll ($arch) and on Linux differ, or a dump is missing"
  fi
done

# --- vestaro.exe: the tool's end-to-end cases ---------------------------------------------------------
# Each case runs the Linux tool and vestaro.exe in the same folder with the same arguments. Both
# must exit alike and print the same, but for the game folder's path (Windows form on Windows) and
# line ends; the preview pictures must be the same bytes.
cases=$work/cases
mkdir -p "$cases"
cp -r examples/demo "$cases/demo"
rm -rf "$cases/demo/generator" "$cases/demo/README.md"
mkdir -p "$cases/empty"
printf 'name,items,slot,note,battler set,layer,note,hero battler sets\nbad,12,helmet,,8,2,,1;4\nwide,99999,ARMOR,,6,0,,1\n' \
  >"$cases/bad-rules.csv"

# tool_run LABEL OUT ARGS...: runs the tool given in $tool (with $wine, if set) in $cases; keeps
# standard output and error in OUT.out and OUT.err with Windows line ends and paths made alike,
# and the exit status in OUT.status.
tool_run() {
  local out=$1
  shift
  local status=0
  (cd "$cases" && timeout 300 ${wine:+"$wine"} "$tool" "$@") </dev/null >"$out.out" 2>"$out.err" || status=$?
  echo "$status" >"$out.status"
  local unix_root windows_root
  unix_root=$cases
  windows_root="Z:${cases//\//\\}"
  # Paths under the cases' folder become CASES/..., whatever their separators; the demo game's
  # path in advice differs by build; "picture: preview\0-Aldric.png" is Windows form on Windows.
  for stream in out err; do
    tr -d '\r' <"$out.$stream" |
      WINDOWS_ROOT=$windows_root UNIX_ROOT=$unix_root perl -pe '
        s/\Q$ENV{WINDOWS_ROOT}\E/CASES/g; s/\Q$ENV{UNIX_ROOT}\E/CASES/g;
        s{(CASES|written: preview|picture: preview)([^\s,;:()"]*)}{my ($a, $b) = ($1, $2); $b =~ tr|\\|/|; "$a$b"}ge;
        s/(such as the bundled demo: vestaro \w+ ).*/$1DEMO/' >"$out.$stream.same"
  done
}

same_run() {
  local label=$1 linux=$2 windows=$3
  if cmp -s "$linux.out.same" "$windows.out.same" && cmp -s "$linux.err.same" "$windows.err.same" &&
    cmp -s "$linux.status" "$windows.status"; then
    pass "$label: the same exit status ($(cat "$linux.status")) and words as on Linux"
  else
    fail "$label: vestaro.exe differs from the Linux tool (exit $(cat "$windows.status") against $(cat "$linux.status"))"
    diff "$linux.out.same" "$windows.out.same" | head -n 20 >&2 || true
    diff "$linux.err.same" "$windows.err.same" | head -n 20 >&2 || true
  fi
}

e2e_cases=(
  "preview of the demo|preview demo --out preview"
  "check of the demo|check demo"
  "check of the demo in JSON|check demo --json"
  "a game folder that does not exist|check nowhere"
  "a folder without game.json|preview empty"
  "a rule file with bad rows|check demo --rules bad-rules.csv"
  "a rule file that does not exist|check demo --rules missing.csv"
  "a bad option|preview demo --scale abc"
)

for arch in "${architectures[@]}"; do
  if [[ $arch == x64 ]]; then exe=$exe64 dll=$dll64; else exe=$exe32 dll=$dll32; fi
  # As the package holds them: vestaro.exe beside vestaro.dll, which it loads from its own folder.
  bin=$work/bin-$arch
  mkdir -p "$bin"
  cp "$exe" "$dll" "$bin/"
  echo "+ vestaro.exe ($arch) under wine against the Linux tool"
  index=0
  for entry in "${e2e_cases[@]}"; do
    label=${entry%%|*}
    read -r -a arguments <<<"${entry#*|}"
    index=$((index + 1))
    rm -rf "$cases/preview" "$work/preview-linux-$index"
    tool=$tool_linux wine="" tool_run "$work/linux-$index" "${arguments[@]}"
    [[ -d "$cases/preview" ]] && mv "$cases/preview" "$work/preview-linux-$index"
    tool=$bin/vestaro.exe wine=$(wine_for "$arch") tool_run "$work/$arch-$index" "${arguments[@]}"
    same_run "vestaro.exe ($arch): $label" "$work/linux-$index" "$work/$arch-$index"
    if [[ -d "$work/preview-linux-$index" ]]; then
      pictures=$(cd "$work/preview-linux-$index" && find . -name '*.png' | sort)
      identical=1
      for picture in $pictures; do
        cmp -s "$work/preview-linux-$index/$picture" "$cases/preview/$picture" || identical=0
      done
      if [[ -n "$pictures" && $identical == 1 ]] &&
        [[ "$(cd "$cases/preview" && find . -name '*.png' | sort)" == "$pictures" ]]; then
        pass "vestaro.exe ($arch): $label writes the same PNG bytes as the Linux tool ($(echo $pictures | wc -w) pictures)"
      else
        fail "vestaro.exe ($arch): $label: the pictures differ from the Linux tool's"
      fi
    fi
  done
  first_line=$(head -n 1 "$work/$arch-2.out" | tr -d '\r')
  if [[ "$first_line" == 'vestaro: game folder Z:\'*'\demo, rule file OndrelPlugins\Vestaro.csv' ]]; then
    pass "vestaro.exe ($arch) names the game folder in Windows form: $first_line"
  else
    fail "vestaro.exe ($arch) does not name the game folder in Windows form: $first_line"
  fi
done

echo "windows-check: $passed passed, $failed failed"
((failed == 0))
