#!/usr/bin/env bash
# Installs the Debian packages Vestaro needs, and only those that are missing.
# Safe to run again: a machine that has everything is left alone.
#
#   scripts/install-deps.sh            what building and running need
#   scripts/install-deps.sh --tests    that, and what only the tests and CI use
#
# VESTARO_WINDOWS=1 adds the Windows cross-builds and wine, VESTARO_X86=1 the 32-bit x86 builds.
set -euo pipefail

with_tests=0
for argument in "$@"; do
  case "$argument" in
    --tests) with_tests=1 ;;
    -h | --help)
      sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
      exit 0 ;;
    *)
      echo "install-deps: unknown option '$argument': use --tests to add what the test suite needs" >&2
      exit 2 ;;
  esac
done

# The module, the stand-in host and the tool (preset app).
build_packages=(
  build-essential g++ cmake ninja-build pkg-config
  libspng-dev zlib1g-dev nlohmann-json3-dev libcli11-dev
)
# GoogleTest: the presets that build the tests cannot be configured without it. Each of the others
# is only run by a test or by CI; the tests that need one skip without it.
test_packages=(
  libgtest-dev libgmock-dev
  clang-14 libclang-rt-14-dev  # the fuzz preset's libFuzzer (scripts/fuzz.sh)
  valgrind                     # the module loaded under memcheck
  strace                       # a preview's opens of the rule file and the sheets counted
  chromium                     # the preview report in a real browser
  libreoffice-calc             # rule files as Calc opens and saves them, run headless
)
packages=("${build_packages[@]}")
if ((with_tests)); then packages+=("${test_packages[@]}"); fi

if [[ "${VESTARO_WINDOWS:-0}" == 1 ]]; then
  packages+=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine64
             libz-mingw-w64-dev dpkg-dev)
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

# The 32-bit x86 builds: g++ -m32 and the i386 libraries (preset linux-x86, VESTARO_X86=1), and
# 32-bit wine for the 32-bit vestaro.dll (VESTARO_WINDOWS=1), which is only worth its 300 packages
# where the kernel runs 32-bit programs: 32-bit libc's own loader is the probe.
runs_32_bit() {
  local loader
  for loader in /lib32/ld-linux.so.2 /lib/ld-linux.so.2; do
    if [[ -x "$loader" ]] && "$loader" --version >/dev/null 2>&1; then return 0; fi
  done
  return 1
}
i386_packages=()
if [[ "${VESTARO_X86:-0}" == 1 ]]; then
  packages+=(g++-multilib)
  i386_packages+=(libspng-dev:i386 zlib1g-dev:i386 libgtest-dev:i386 libgmock-dev:i386)
  # Where 32-bit programs run, valgrind needs the i386 debug libc for them; elsewhere the 32-bit
  # suite runs under user-mode emulation (no binfmt registration: CMake names the emulator).
  if runs_32_bit; then
    i386_packages+=(libc6-dbg:i386)
  else
    packages+=(qemu-user-static)
  fi
fi
if [[ "${VESTARO_WINDOWS:-0}" == 1 ]]; then
  packages+=(libc6-i386)
  if ! dpkg-query -W -f='${Status}' libc6-i386 2>/dev/null | grep -q 'install ok installed'; then
    { "${sudo_cmd[@]}" apt-get update -q &&
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends libc6-i386; } >&2 || true
  fi
  if runs_32_bit; then
    i386_packages+=(wine32:i386)
  else
    echo "install-deps: wine32 not installed: this machine cannot run 32-bit programs" >&2
  fi
fi
if ((${#i386_packages[@]} > 0)) && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
  "${sudo_cmd[@]}" apt-get update -q
fi
packages+=("${i386_packages[@]}")

# libspng for the Windows builds: Debian packages it for Linux only, so its Debian source package
# is fetched into build/deps/libspng, the same version as the installed libspng-dev. The machine may
# have no source entries: they are derived from its own apt sources (same archives and suites,
# "deb-src") into a private apt setup under build/deps, and the system's apt setup is left alone.
fetch_spng_source() {
  local root deps version
  root=$(cd "$(dirname "$0")/.." && pwd)
  deps=$root/build/deps
  version=$(dpkg-query -W -f='${Version}' "libspng-dev:$(dpkg --print-architecture)")
  if [[ "$(cat "$deps/libspng/debian-version" 2>/dev/null)" == "$version" ]]; then return 0; fi

  local apt_dir=$deps/apt
  rm -rf "$apt_dir" "$deps/libspng" "$deps"/libspng[-_]*
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local sources=()
  [[ -f /etc/apt/sources.list ]] && sources+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] && sources+=("$f")
  done
  for f in "${sources[@]}"; do
    case "$f" in
      *.sources) # deb822 stanzas: every stanza that has "deb" among its types, as "deb-src"
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ {
               sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" \
          >"$apt_dir/sources.list.d/$(basename "$f")" ;;
      *) # one-line form
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" \
          >"$apt_dir/sources.list.d/$(basename "$f" .list)-src.list" ;;
    esac
  done
  local apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
                     -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
  echo "fetching libspng $version's Debian source package into $deps" >&2
  apt-get -q "${apt_options[@]}" update >&2
  (cd "$deps" && apt-get -q "${apt_options[@]}" source "libspng=$version" >&2)
  local unpacked
  unpacked=$(find "$deps" -maxdepth 1 -type d -name 'libspng-*' | head -n 1)
  if [[ -z "$unpacked" || ! -f "$unpacked/spng/spng.c" ]]; then
    echo "install-deps: libspng $version's source did not unpack in $deps" >&2
    return 1
  fi
  mv "$unpacked" "$deps/libspng"
  echo "$version" >"$deps/libspng/debian-version"
  rm -rf "$apt_dir"
}


missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ "${VESTARO_WINDOWS:-0}" == 1 ]]; then
  fetch_spng_source
fi

# Locales for the Windows checks: wine takes its ANSI code page from the locale it starts in, so
# names in German, Russian and Japanese letters are tried under code pages 1252, 1251 and 932.
windows_locales=(de_DE.UTF-8 ru_RU.UTF-8 ja_JP.UTF-8)
has_locale() { locale -a 2>/dev/null | grep -qix "$(sed 's/UTF-8$/utf8/' <<<"$1")"; }
if [[ "${VESTARO_WINDOWS:-0}" == 1 ]]; then
  missing_locales=()
  for l in "${windows_locales[@]}"; do has_locale "$l" || missing_locales+=("$l"); done
  if ((${#missing_locales[@]} > 0)); then
    if ! dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q 'install ok installed'; then
      "${sudo_cmd[@]}" apt-get update -q
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends locales
    fi
    echo "generating locales: ${missing_locales[*]}" >&2
    for l in "${missing_locales[@]}"; do
      # Uncommented in /etc/locale.gen, so that a later locale-gen keeps them.
      "${sudo_cmd[@]}" sed -i "s/^# *\($l UTF-8\)\$/\1/" /etc/locale.gen
      grep -qx "$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${sudo_cmd[@]}" locale-gen >&2
  fi
fi
