#!/usr/bin/env bash
# Instructions executed by one piece of a benchmark's work in a build, counted under qemu's
# user-mode emulator (qemu-user-static: qemu-x86_64-static or qemu-i386-static by the program's
# class), one logged line per instruction. For a build whose speed cannot be measured on this
# machine (the 32-bit one where no 32-bit program runs), and for the 64-bit build beside it by the
# same count. Each figure runs the work N and 2N times after the same set-up and takes the
# difference, so the set-up is not counted. Slow (qemu logs some 300,000 instructions a second).
#
# Usage: bench/count_instructions.sh BUILD_DIR      e.g. build/release or build/linux-x86
set -euo pipefail
bin=$1/bin
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

count() {  # program work times
  local program=$bin/$1 emulator
  case $(od -An -tx1 -j4 -N1 "$program" | tr -d ' ') in
    01) emulator=qemu-i386-static ;;
    02) emulator=qemu-x86_64-static ;;
    *) echo "count_instructions: $program is no ELF program" >&2; exit 2 ;;
  esac
  rm -f "$tmp/log" && mkfifo "$tmp/log"
  "$emulator" -singlestep -d nochain,exec -D "$tmp/log" "$program" --repeat "$2" "$3" >/dev/null &
  grep -c '^Trace' "$tmp/log"
  wait $!
}

figure() {  # label program work n
  local once twice
  once=$(count "$2" "$3" "$4")
  twice=$(count "$2" "$3" $(($4 * 2)))
  printf '%-40s %12d instructions\n' "$1" $(((twice - once) / $4))
}

echo "$1:"
figure "blit of a strip" vestaro_pixel_bench blit 200
figure "mirror of a hero's 32 poses" vestaro_pixel_bench mirror 4
walk=$(figure "" vestaro_pass_bench walk-10000 2 | awk '{print $1}')
quiet=$(figure "" vestaro_pass_bench walk-0 2 | awk '{print $1}')
printf '%-40s %12d instructions\n' "rule walk per pass, 10000 rules" $((walk - quiet))
