#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those that are missing.
# Safe to run again: a machine that has everything is left alone.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config
  libspng-dev zlib1g-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev valgrind
  chromium
)
if [[ "${VESTARO_WINDOWS:-0}" == 1 ]]; then
  packages+=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine64)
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

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "installing: ${missing[*]}" >&2
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
