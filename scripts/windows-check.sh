#!/usr/bin/env bash
# Vestaro on Windows, end to end: builds vestaro.dll, vestaro.exe and the loader host for 64-bit and
# 32-bit Windows with MinGW-w64; checks the DLLs' export and import tables and the EXEs' imports;
# runs each DLL in the loader host under wine and compares the pose images it paints byte for byte
# with what vestaro.so paints in the Linux build of the same host; and runs the tool's end-to-end
# cases against vestaro.exe (preview of the demo, whose pictures must be byte-identical to the
# Linux tool's, check of the demo in text and JSON, a bad game folder, bad rule files); runs game
# folders, heroes, items, sheets and rule files named in German, Russian and Japanese letters under
# code pages 1252, 1251 and 932, and init in a folder named in Japanese, against the Linux tool;
# starts vestaro.exe as Explorer does (a double-click, a folder dropped on it); runs the x64
# package unpacked into a folder named "Jürgen's Tools", whose advice quotes the demo's path so that
# cmd runs it as pasted; and runs preview --watch through a failed and a good rebuild and Ctrl-C,
# and a rule file dropped on vestaro.exe, against the Linux tool. The 32-bit programs run where
# the machine can run them (wine32, the i386 architecture); elsewhere the script says so in one line
# and runs the rest.
#
# Usage: scripts/windows-check.sh      (installs what is missing first; ends with a count of checks)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/lib.sh

VESTARO_WINDOWS=1 bash scripts/install-deps.sh
jobs=$(parallel_jobs)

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

# The export names, from the module's one list (src/shell/exports.txt).
expected_exports=$(sed -n 's/^\([A-Za-z][A-Za-z0-9_]*\).*/\1/p' src/shell/exports.txt | LC_ALL=C sort | tr '\n' ' ')

# check_dll LABEL DLL OBJDUMP: exactly the listed plain exports, linkVersion a data word holding 3,
# and no DLL imported but the system's own.
check_dll() {
  local label=$1 dll=$2 objdump=$3
  local headers sections
  headers=$("$objdump" -p "$dll")
  sections=$("$objdump" -h "$dll")

  # "[Ordinal/Name Pointer] Table" lists "[index] name", the index into the export address table.
  local names
  names=$(awk '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && NF == 0 {on = 0}
               on && match($0, /\] [^ ]+$/) {print substr($0, RSTART + 2)}' <<<"$headers" | LC_ALL=C sort | tr '\n' ' ')
  if [[ "$names" == "$expected_exports" ]]; then
    pass "$label exports exactly ${expected_exports% }"
  else
    fail "$label exports [${names% }], expected exactly [${expected_exports% }]; check src/shell/exports.txt"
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

# unpack_package ARCH FOLDER: the windows-ARCH package (zip), unpacked; FOLDER is its one folder.
unpack_package() {
  local arch=$1 folder=$2 zip unpacked
  (cd "build/windows-$arch" && cpack >/dev/null)
  zip=$(ls "$root"/build/windows-$arch/packages/vestaro-*-windows-$arch.zip)
  unpacked=$(mktemp -d "$work/unpack.XXXXXX")
  (cd "$unpacked" && cmake -E tar xf "$zip")
  mv "$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d)" "$folder"
  rmdir "$unpacked"
}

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
# One wine server for every run below, instead of one started anew after each pause.
"$wineserver" -p 2>/dev/null || true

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
# line ends; the files a case writes (the report's pictures, init's files) must be the same bytes.
cases=$work/cases
mkdir -p "$cases"
cp -r examples/demo "$cases/demo"
rm -rf "$cases/demo/generator" "$cases/demo/README.md"
mkdir -p "$cases/empty"
printf 'name,items,slot,note,battler set,layer,note,hero battler sets\nbad,12,helmet,,8,2,,1;4\nwide,99999,ARMOR,,6,0,,1\n' \
  >"$cases/bad-rules.csv"

# Names in German, Russian and Japanese letters: a game folder each, with a hero, an item and sheets
# renamed from the demo's. named_game FOLDER OLD=NEW...: each OLD of game.json becomes NEW, and a
# sheet OLD of BattleCharSet (OLD.png) is renamed too.
named_game() {
  local folder=$cases/$1
  shift
  cp -r "$cases/demo" "$folder"
  local change
  for change in "$@"; do
    local old=${change%%=*} new=${change#*=}
    OLD=$old NEW=$new perl -pi -e 's/"\Q$ENV{OLD}\E"/"$ENV{NEW}"/g' "$folder/game.json"
    if [[ -f "$folder/BattleCharSet/$old.png" ]]; then mv "$folder/BattleCharSet/$old.png" "$folder/BattleCharSet/$new.png"; fi
  done
}
named_game "Mein Spiel Ä" Aldric=Jörg "Steel Plate=Rüstung aus Stahl" Broad_SteelPlate=Rüstung_Stahl Body_Knight=Körper_Ritter
named_game "Моя игра" Mirelle=Алёна "Pointed Hat=Остроконечная шляпа" Slender_PointedHat=Шляпа_Острая Body_Mage=Маг
named_game "勇者の冒険" Tamsin=さくら Dagger=短剣 Slender_Dagger=短剣 Body_Rogue=盗賊
cp "$cases/demo/OndrelPlugins/Vestaro.csv" "$cases/Regeln für Jörg.csv"
printf 'Kaputt,23,Rüstung,,6,1,,1\n' >>"$cases/Regeln für Jörg.csv"

# What a run writes into, made anew before each run. init's folder: sheets named in three scripts,
# no game.json yet. --fix's folder: the demo's rules as Calc saves them in UTF-16 with ';' between
# fields, under a Russian name, beside what a stopped --fix of a process long gone left.
fresh_folders() {
  rm -rf "$cases/ゲーム" "$cases/Reparatur Ä"
  mkdir -p "$cases/ゲーム/BattleCharSet" "$cases/Reparatur Ä"
  cp "$cases/demo/BattleCharSet/Body_Knight.png" "$cases/ゲーム/BattleCharSet/騎士.png"
  cp "$cases/demo/BattleCharSet/Body_Mage.png" "$cases/ゲーム/BattleCharSet/Körper_Magier.png"
  cp "$cases/demo/BattleCharSet/Broad_SteelHelm.png" "$cases/ゲーム/BattleCharSet/Шлем.png"
  cp tests/data/calc/demo/semicolon-utf16.csv "$cases/Reparatur Ä/Правила.csv"
  echo "half a repair" >"$cases/Reparatur Ä/Правила.csv.repair-by-99999999"
}

# tool_run OUT ARGS...: runs the tool given in $tool (with $wine, if set, under the locale $locale)
# in $cases; keeps standard output and error in OUT.out and OUT.err with Windows line ends and paths
# made alike, and the exit status in OUT.status.
tool_run() {
  local out=$1
  shift
  local status=0 attempt
  for attempt in 1 2; do
    status=0
    (cd "$cases" && if [[ -n "$wine" && -n "$locale" ]]; then export LC_ALL=$locale; fi &&
      timeout 300 ${wine:+"$wine"} "$tool" "$@") </dev/null >"$out.out" 2>"$out.err" || status=$?
    # The tool never fails without a word: a failure with nothing on either stream is wine's own
    # start failing on a busy machine (seen once in many runs), and the run is made again once.
    if [[ -z "$wine" || $status -eq 0 || -s "$out.out" || -s "$out.err" ]]; then break; fi
    echo "note: wine started nothing for $* (exit $status); running it again"
  done
  echo "$status" >"$out.status"
  local unix_root windows_root tool_word
  unix_root=$cases
  windows_root="Z:${cases//\//\\}"
  # Started by its path from another folder, each tool names itself so in the commands it suggests.
  tool_word=$tool
  if [[ -n "$wine" ]]; then tool_word="Z:${tool//\//\\}"; fi
  # Paths under the cases' folder become CASES/..., whatever their separators; the demo game's
  # path in advice differs by build, as do the documents' (the repository's docs/ for the Linux
  # tool); "picture: Vorschau Ä\0-Jörg.png" is Windows form on Windows; the tool's own path, which
  # begins each suggested command, becomes "vestaro"; a suggested command quotes
  # a word as cmd does on Windows ("Mein Spiel Ä") and as sh does elsewhere ('Mein Spiel Ä').
  for stream in out err; do
    tr -d '\r' <"$out.$stream" |
      WINDOWS_ROOT=$windows_root UNIX_ROOT=$unix_root TOOL_WORD=$tool_word perl -pe '
        s/\Q$ENV{TOOL_WORD}\E/vestaro/g;
        s/\Q$ENV{WINDOWS_ROOT}\E/CASES/g; s/\Q$ENV{UNIX_ROOT}\E/CASES/g;
        s{(CASES|written: |picture: )([^,;:()"\n]*)}{my ($a, $b) = ($1, $2); $b =~ tr|\\|/|; "$a$b"}ge;
        s/(such as the bundled demo: ).*/$1DEMO/;
        s/\x27([^\x27\n]*)\x27/"$1"/g if /\bvestaro (?:check|init) /;
        s{[^\s(]*[/\\]docs[/\\]([\w.-]+)}{DOCS/$1}g' >"$out.$stream.same"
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

# same_files LABEL LINUX WINDOWS: the same files, byte for byte, but for the report pages, which
# name the game folder by its path, and the report's manifest, which holds their sizes.
same_files() {
  local label=$1 linux=$2 windows=$3
  local files windows_files differing=""
  files=$(cd "$linux" && find . -type f ! -name '*.html' ! -name .vestaro-manifest | LC_ALL=C sort)
  windows_files=$(cd "$windows" 2>/dev/null && find . -type f ! -name '*.html' ! -name .vestaro-manifest | LC_ALL=C sort)
  local file
  while IFS= read -r file; do
    [[ -n "$file" ]] && ! cmp -s "$linux/$file" "$windows/$file" && differing+=" $file"
  done <<<"$files"
  if [[ -n "$files" && "$files" == "$windows_files" && -z "$differing" ]]; then
    pass "$label writes the same bytes as the Linux tool ($(wc -l <<<"$files") files)"
  else
    fail "$label: the files written differ from the Linux tool's:${differing:- not the same files}"
  fi
}

# Each case: label|what it writes, compared (a path in the cases' folder, or nothing)|arguments...
e2e_cases=(
  "preview of the demo|preview|preview|demo|--out|preview"
  "check of the demo||check|demo"
  "check of the demo in JSON||check|demo|--json"
  "a game folder that does not exist||check|nowhere"
  "a folder without game.json||preview|empty"
  "a rule file with bad rows||check|demo|--rules|bad-rules.csv"
  "a rule file that does not exist||check|demo|--rules|missing.csv"
  "a bad option||preview|demo|--scale|abc"
  "explain of a code||explain|v102"
)
named_cases=(
  "preview of \"Mein Spiel Ä\"|Vorschau Ä|preview|Mein Spiel Ä|--out|Vorschau Ä"
  "check of \"Mein Spiel Ä\"||check|Mein Spiel Ä"
  "check of \"Mein Spiel Ä\" in JSON||check|Mein Spiel Ä|--json"
  "check of \"Mein Spiel Ä\" with \"Regeln für Jörg.csv\"||check|Mein Spiel Ä|--rules|Regeln für Jörg.csv"
  "preview of \"Моя игра\"|Просмотр|preview|Моя игра|--out|Просмотр"
  "check of \"Моя игра\"||check|Моя игра"
  "preview of \"勇者の冒険\"|プレビュー|preview|勇者の冒険|--out|プレビュー"
  "check of \"勇者の冒険\"||check|勇者の冒険"
  "init in \"ゲーム\"|ゲーム|init|ゲーム"
  "check --fix of \"Reparatur Ä/Правила.csv\"|Reparatur Ä|check|demo|--rules|Reparatur Ä/Правила.csv|--fix"
  "convert of \"短剣\" like \"盗賊\"|短剣_変換.png|convert|勇者の冒険/BattleCharSet/短剣.png|--like|盗賊|--out|短剣_変換.png|勇者の冒険"
)

# run_cases ARCH LOCALE CASE...: each case on Linux and with vestaro.exe (ARCH) under wine in LOCALE
# (empty: the locale this script runs in).
run_cases() {
  local arch=$1 case_locale=$2
  shift 2
  local bin=$work/bin-$arch index=0 entry
  for entry in "$@"; do
    local label written arguments
    IFS='|' read -r -a arguments <<<"$entry"
    label=${arguments[0]} written=${arguments[1]}
    arguments=("${arguments[@]:2}")
    index=$((index + 1))
    local name=$arch-${case_locale:-default}-$index
    [[ -n "$case_locale" ]] && label+=" (${case_locale%%.*})"
    if [[ -n "$written" ]]; then rm -rf "${cases:?}/$written"; fi
    rm -rf "$work/linux-files"
    fresh_folders
    tool=$tool_linux wine="" locale="" tool_run "$work/linux-$name" "${arguments[@]}"
    if [[ -n "$written" && -e "$cases/$written" ]]; then mv "$cases/$written" "$work/linux-files"; fi
    fresh_folders
    tool=$bin/vestaro.exe wine=$(wine_for "$arch") locale=$case_locale tool_run "$work/$name" "${arguments[@]}"
    same_run "vestaro.exe ($arch): $label" "$work/linux-$name" "$work/$name"
    if [[ -f "$work/linux-files" ]]; then
      if cmp -s "$work/linux-files" "$cases/$written"; then
        pass "vestaro.exe ($arch): $label writes the same bytes as the Linux tool"
      else
        fail "vestaro.exe ($arch): $label: $written differs from the Linux tool's, or is missing"
      fi
    elif [[ -d "$work/linux-files" ]]; then
      same_files "vestaro.exe ($arch): $label" "$work/linux-files" "$cases/$written"
    fi
  done
}

# Wine takes the Windows code page from the locale it starts in: 1252, 1251 and 932.
named_locales=()
for wanted in de_DE.UTF-8 ru_RU.UTF-8 ja_JP.UTF-8; do
  if locale -a 2>/dev/null | grep -qix "${wanted%.UTF-8}.utf8"; then
    named_locales+=("$wanted")
  else
    echo "skipped: the names in other letters under $wanted: the locale is not generated (scripts/install-deps.sh makes it)"
  fi
done

for arch in "${architectures[@]}"; do
  # The package as a game maker unpacks it: vestaro.exe beside vestaro.dll, which it loads from its
  # own folder, and the documents its messages name in docs/.
  bin=$work/bin-$arch
  unpack_package "$arch" "$bin"
  echo "+ vestaro.exe ($arch) under wine against the Linux tool"
  run_cases "$arch" "" "${e2e_cases[@]}"
  first_line=$(head -n 1 "$work/$arch-default-2.out" | tr -d '\r')
  if [[ "$first_line" == 'vestaro: game folder Z:\'*'\demo, rule file OndrelPlugins\Vestaro.csv' ]]; then
    pass "vestaro.exe ($arch) names the game folder in Windows form: $first_line"
  else
    fail "vestaro.exe ($arch) does not name the game folder in Windows form: $first_line"
  fi
  for named_locale in "${named_locales[@]}"; do
    echo "+ vestaro.exe ($arch) under wine in $named_locale: names in German, Russian and Japanese letters"
    run_cases "$arch" "$named_locale" "${named_cases[@]}"
  done
done

# --- Started from Explorer -----------------------------------------------------------------------------
# Explorer gives a double-clicked program, or one with a folder dropped on it, a console of its own
# that closes when the program ends. Wine gives the same to a program started on a terminal: under
# script(1) (a pseudo-terminal) vestaro.exe is alone on its console. The key that closes it comes
# after a pause, so a run that ends sooner did not wait for it; the browser is a stand-in xdg-open,
# which wine's browser opener runs, and which notes what it was asked to open.
key_delay=12
mkdir -p "$work/fakebin"
cat >"$work/fakebin/xdg-open" <<FAKE
#!/bin/sh
echo "\$1" >>"$work/opened"
FAKE
chmod +x "$work/fakebin/xdg-open"
# The prefix has the page type's handler (winebrowser); the extension is tied to it here because
# wineboot ran without wine's own browser engine.
"$wine64" reg add 'HKCR\.html' /ve /d htmlfile /f </dev/null >/dev/null 2>&1 || true
rm -rf "$work/linux-files"
(cd "$cases" && "$tool_linux" preview "Mein Spiel Ä" --out "$work/linux-files") </dev/null >/dev/null 2>&1 || true

# explorer_run OUT ARGS...: vestaro.exe ($exe_under_test, with $wine) alone on a console, a key
# pressed after $key_delay seconds; the console's text in OUT, the seconds it ran in OUT.seconds.
explorer_run() {
  local out=$1
  shift
  local command
  command=$(printf '%q ' "$wine" "$exe_under_test" "$@")
  (sleep "$key_delay"; printf 'x') |
    (cd "$cases" && start=$SECONDS &&
      { PATH="$work/fakebin:$PATH" LC_ALL=${named_locales[0]:-C.UTF-8} SHELL=/bin/bash \
          timeout 300 script -qec "$command" /dev/null || true; } &&
      echo $((SECONDS - start)) >"$out.seconds") |
    perl -pe 's/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' >"$out" || true
}

for arch in "${architectures[@]}"; do
  wine=$(wine_for "$arch") exe_under_test=$work/bin-$arch/vestaro.exe
  echo "+ vestaro.exe ($arch) started from Explorer"
  explorer_run "$work/explorer-$arch-none"
  text=$(tr -d '\n' <"$work/explorer-$arch-none")
  if [[ "$text" == *"drop its folder"*"onto vestaro.exe"*"Press a key to close this window." ]] &&
    (($(cat "$work/explorer-$arch-none.seconds") >= key_delay)); then
    pass "vestaro.exe ($arch) double-clicked says what to do and waits for a key"
  else
    fail "vestaro.exe ($arch) double-clicked: no explanation, or it did not wait for a key ($(cat "$work/explorer-$arch-none.seconds") s):"
    tail -n 5 "$work/explorer-$arch-none" >&2
  fi

  rm -f "$work/opened"
  explorer_run "$work/explorer-$arch-drop" "Z:${cases//\//\\}\\Mein Spiel Ä"
  opened=$(head -n 1 "$work/opened" 2>/dev/null || true)
  # The browser is given a file URL: its path percent-encoded.
  report=$(perl -pe 's/%([0-9A-Fa-f]{2})/chr(hex($1))/ge' <<<"${opened#file://}")
  if [[ "$report" == "$cases/Mein Spiel Ä/vestaro-preview/index.html" && -f "$report" ]] &&
    grep -q "Press a key to close this window." "$work/explorer-$arch-drop" &&
    (($(cat "$work/explorer-$arch-drop.seconds") >= key_delay)); then
    pass "vestaro.exe ($arch) with \"Mein Spiel Ä\" dropped on it previews it into that folder, opens the report and waits for a key"
    same_files "vestaro.exe ($arch): the report of the dropped folder" "$work/linux-files" "$(dirname "$report")"
  else
    fail "vestaro.exe ($arch) with a folder dropped on it: no report opened (${opened:-none}), or it did not wait for a key ($(cat "$work/explorer-$arch-drop.seconds") s):"
    tail -n 5 "$work/explorer-$arch-drop" >&2
  fi
done

# --- The package as a game maker unpacks it -----------------------------------------------------------
# The x64 zip unpacked into a folder named "Jürgen's Tools", under the Japanese code page (which has
# no ü) where the locale is there: vestaro.exe finds its module and the demo beside itself.
echo "+ the windows-x64 package unpacked into a folder named \"Jürgen's Tools\""
tools="$work/Jürgen's Tools"
mkdir -p "$tools"
package=$tools/vestaro
unpack_package x64 "$package"
package_locale=""
if ((${#named_locales[@]} > 0)); then package_locale=${named_locales[-1]}; fi
(cd "$package" && if [[ -n "$package_locale" ]]; then export LC_ALL=$package_locale; fi &&
  timeout 300 "$wine64" ./vestaro.exe preview demo) </dev/null >"$work/package.out" 2>&1 || true
tr -d '\r' <"$work/package.out" | head -n 1
rm -rf "$work/linux-files"
(cd "$cases" && "$tool_linux" preview demo --out "$work/linux-files") </dev/null >/dev/null 2>&1 || true
if [[ -d "$package/vestaro-preview" ]]; then
  same_files "vestaro.exe in \"Jürgen's Tools\"${package_locale:+ (${package_locale%%.*})}: preview demo" \
    "$work/linux-files" "$package/vestaro-preview"
else
  fail "vestaro.exe in \"Jürgen's Tools\": preview demo wrote no report (see its first line above)"
fi

# The package's folder holds no game.json: the advice names the demo beside vestaro.exe, in a folder
# with a space and a quote, in cmd's double quotes; run from a batch file, as pasted into cmd, it
# checks the demo.
(cd "$package" && if [[ -n "$package_locale" ]]; then export LC_ALL=$package_locale; fi &&
  timeout 300 "$wine64" ./vestaro.exe check) </dev/null >"$work/package-advice.out" 2>&1 || true
advice=$(tr -d '\r' <"$work/package-advice.out" | sed -n 's/.*such as the bundled demo: //p')
windows_package="Z:${package//\//\\}"
if [[ "$advice" == "vestaro check \"$windows_package\\demo\"" ]]; then
  pass "vestaro.exe in \"Jürgen's Tools\" suggests the demo in cmd's quotes: $advice"
  # cmd reads a batch file in the OEM code page: 850 under the German locale, which has the ü.
  if [[ " ${named_locales[*]} " == *" de_DE.UTF-8 "* ]]; then
    printf '@%s\r\n' "$advice" | iconv -f UTF-8 -t CP850 >"$package/pasted.bat"
    (cd "$package" && LC_ALL=de_DE.UTF-8 timeout 300 "$wine64" cmd /c pasted.bat) </dev/null >"$work/pasted.out" 2>&1 || true
    if tr -d '\r' <"$work/pasted.out" | grep -qF "vestaro: game folder $windows_package\\demo, rule file"; then
      pass "the suggested command, run by cmd, checks the demo in \"Jürgen's Tools\""
    else
      fail "the suggested command, run by cmd, did not check the demo:"
      tr -d '\r' <"$work/pasted.out" | head -n 5 >&2
    fi
  else
    echo "skipped: the suggested command run by cmd: the locale de_DE.UTF-8 is not generated (scripts/install-deps.sh makes it)"
  fi
else
  fail "vestaro.exe in \"Jürgen's Tools\" does not suggest the demo in cmd's quotes: ${advice:-nothing}"
  tr -d '\r' <"$work/package-advice.out" | head -n 5 >&2
fi

# --- A game program that exports nothing, with a host adapter ------------------------------------------
# An engine not built for Vestaro: the adapter host (tests/loader_host/adapter_host_main.cpp) exports
# no table; it loads the adapter of docs/hosts.md (examples/adapter/), which exports the table, then
# vestaro.dll, which must find the table in the adapter and paint what it paints in the loader host.
for arch in "${architectures[@]}"; do
  wine=$(wine_for "$arch")
  if [[ $arch == x64 ]]; then
    bin=$root/build/windows-x64/bin objdump=x86_64-w64-mingw32-objdump
  else
    bin=$root/build/windows-x86/bin objdump=i686-w64-mingw32-objdump
  fi
  echo "+ a game program that exports nothing, with the adapter of docs/hosts.md ($arch)"
  if grep -qE '[[:space:]]vestaroHostTable$' <<<"$("$objdump" -p "$bin/vestaro_adapter_host.exe")"; then
    fail "vestaro_adapter_host.exe ($arch) exports vestaroHostTable; it must export nothing (tests/loader_host/CMakeLists.txt)"
  else
    pass "vestaro_adapter_host.exe ($arch) exports no host table"
  fi
  adapter_headers=$("$objdump" -p "$bin/vestaro_adapter.dll")
  if grep -qE '[[:space:]]vestaroHostTable$' <<<"$adapter_headers"; then
    pass "vestaro_adapter.dll ($arch) exports vestaroHostTable"
  else
    fail "vestaro_adapter.dll ($arch) does not export vestaroHostTable; see examples/adapter/vestaro_adapter.c"
  fi
  check_imports "vestaro_adapter.dll ($arch)" "$adapter_headers" examples/adapter/CMakeLists.txt
  cp "$bin/vestaro.dll" "$game/OndrelPlugins/vestaro.dll"
  cp "$bin/vestaro_adapter.dll" "$game/OndrelPlugins/vestaro_adapter.dll"
  rm -f "$work/adapter-$arch.dump"
  if (cd "$game" && timeout 300 "$wine" "$bin/vestaro_adapter_host.exe" 'OndrelPlugins\vestaro_adapter.dll' \
    'OndrelPlugins\vestaro.dll' "..\\adapter-$arch.dump") </dev/null >"$work/adapter-$arch.out" 2>&1; then
    pass "the game program that exports nothing ($arch) ran vestaro.dll bound through the adapter"
  else
    fail "the game program that exports nothing ($arch), with the adapter, under wine (exit $?):"
    tr -d '\r' <"$work/adapter-$arch.out" | grep -v '^loader host: [0-9]* passes' | head -n 10 >&2
  fi
  if [[ -s "$work/adapter-$arch.dump" && -s "$work/linux.dump" ]] && cmp -s "$work/adapter-$arch.dump" "$work/linux.dump"; then
    pass "vestaro.dll ($arch) bound through the adapter paints the hero exactly as in the loader host"
  else
    fail "vestaro.dll ($arch) bound through the adapter: the poses differ from the loader host's, or none were written"
  fi
done

# --- preview --watch and a dropped rule file, against the Linux tool -----------------------------------
# Each tool watches its own copy of the demo on a console of its own (under script(1), as in the
# Explorer section): game.json cut in half (a failed rebuild: the last report stays, under a
# banner), game.json whole again (a good rebuild: the banner goes), then Ctrl-C typed on the console
# (the pages stop reloading). Each step waits for what the tool writes, within a deadline. What
# each page says at each step must be what the Linux tool's says, and the pictures the same bytes.
watch_banner='<div class="box failed" id="failed">'
watch_refresh='<meta http-equiv="refresh"'
# wait_for COMMAND...: until it succeeds, for two minutes at most.
wait_for() {
  local tries
  for ((tries = 0; tries < 1200; tries++)); do "$@" && return 0; sleep 0.1; done
  return 1
}
file_has() { grep -qF -- "$2" "$1" 2>/dev/null; }
file_lacks() { [[ -f "$1" ]] && ! grep -qF -- "$2" "$1"; }
# The watch has said "press Ctrl-C" (it waits for the next change) COUNT times.
watch_waits() { (($(grep -oF 'press Ctrl-C' "$1" 2>/dev/null | wc -l) >= $2)); }

# watch_run DIR COMMAND...: the steps above with COMMAND (the tool, run with `preview game --out out
# --watch` added) in DIR; the pages at each step in DIR/<step>.html, the console's text in DIR/console.
watch_run() {
  local dir=$1
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  cp -r examples/demo "$dir/game"
  rm -rf "$dir/game/generator"
  local command
  command=$(printf '%q ' "$@" preview game --out out --watch)
  (
    cd "$dir"
    wait_for watch_waits console 1 || true
    cp out/index.html first.html 2>/dev/null || true
    cp game/game.json whole.json
    head -c "$(($(wc -c <whole.json) / 2))" whole.json >game/game.json
    wait_for file_has out/index.html "$watch_banner" || true
    wait_for watch_waits console 2 || true
    cp out/index.html failed.html 2>/dev/null || true
    cp whole.json game/game.json
    wait_for file_lacks out/index.html "$watch_banner" || true
    wait_for watch_waits console 3 || true
    cp out/index.html good.html 2>/dev/null || true
    printf '\003'
    wait_for file_has console 'stopped watching' || true
    # A console of its own waits for a key before it closes.
    sleep 1
    printf 'x'
  ) 2>/dev/null |
    (cd "$dir" && SHELL=/bin/bash timeout 300 script -qec "$command" /dev/null || true) |
    perl -pe 'BEGIN { $| = 1 } s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' >"$dir/console" || true
  cp "$dir/out/index.html" "$dir/stopped.html" 2>/dev/null || true
}

# watch_facts DIR: what each step's page shows, one line.
watch_facts() {
  local dir=$1 step facts=""
  for step in first failed good stopped; do
    local page=$dir/$step.html
    if [[ ! -f "$page" ]]; then facts+="$step: no page; "; continue; fi
    facts+="$step:"
    file_has "$page" "$watch_banner" && facts+=" banner"
    if file_has "$page" "$watch_refresh"; then facts+=" reloads; "; else facts+=" still; "; fi
  done
  # A console of Windows' breaks lines at its width.
  tr -d '\n' <"$dir/console" >"$dir/console.joined"
  file_has "$dir/console.joined" 'the last report written stays' && facts+="said the last report stays; "
  file_has "$dir/console.joined" 'stopped watching' && facts+="stopped"
  echo "$facts"
}

watch_expected="first: reloads; failed: banner reloads; good: reloads; stopped: still; said the last report stays; stopped"
echo "+ preview --watch with the Linux tool"
watch_run "$work/watch-linux" "$tool_linux"
linux_facts=$(watch_facts "$work/watch-linux")
if [[ "$linux_facts" == "$watch_expected" ]]; then
  pass "the Linux tool's watch: $linux_facts"
else
  fail "the Linux tool's watch: $linux_facts"
  tail -n 5 "$work/watch-linux/console" >&2
fi
for arch in "${architectures[@]}"; do
  echo "+ vestaro.exe ($arch): preview --watch under wine"
  watch_run "$work/watch-$arch" "$(wine_for "$arch")" "$work/bin-$arch/vestaro.exe"
  windows_facts=$(watch_facts "$work/watch-$arch")
  if [[ "$windows_facts" == "$linux_facts" ]]; then
    pass "vestaro.exe ($arch): the watch's pages show what the Linux tool's show at each step: $windows_facts"
  else
    fail "vestaro.exe ($arch): the watch's pages differ from the Linux tool's: $windows_facts, against $linux_facts"
    grep -a 'vestaro:' "$work/watch-$arch/console" | head -n 5 >&2 || true
  fi
  same_files "vestaro.exe ($arch): the watch's last report" "$work/watch-linux/out" "$work/watch-$arch/out"
done

# A rule file dropped on the tool (its path the one word) checks its game, as `check` of that
# game does; from Explorer too, on a console of its own.
for arch in "${architectures[@]}"; do
  wine=$(wine_for "$arch") exe_under_test=$work/bin-$arch/vestaro.exe
  tool=$tool_linux wine="" locale="" tool_run "$work/linux-dropped-rules" demo/OndrelPlugins/Vestaro.csv
  tool=$exe_under_test locale="" tool_run "$work/$arch-dropped-rules" 'demo\OndrelPlugins\Vestaro.csv'
  same_run "vestaro.exe ($arch): the demo's rule file named alone" "$work/linux-dropped-rules" "$work/$arch-dropped-rules"
  explorer_run "$work/explorer-$arch-rules" "Z:${cases//\//\\}\\demo\\OndrelPlugins\\Vestaro.csv"
  text=$(tr -d '\n' <"$work/explorer-$arch-rules")
  if [[ "$text" == *"vestaro: game folder Z:${cases//\//\\}\\demo, rule file"*"Press a key to close this window." ]]; then
    pass "vestaro.exe ($arch) with the demo's rule file dropped on it checks the demo and waits for a key"
  else
    fail "vestaro.exe ($arch) with a rule file dropped on it did not check its game:"
    tail -n 5 "$work/explorer-$arch-rules" >&2
  fi
done

checks_summary windows-check
