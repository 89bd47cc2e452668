#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang 14) and runs each for a bounded time.
# New inputs go to a scratch folder, so the committed seed corpora stay as they are.
#   scripts/fuzz.sh [--at-limits] [SECONDS_PER_TARGET] [TARGET...]
# clang 14 and its libFuzzer runtime come with scripts/install-deps.sh --tests.
# Inputs are cut at 64 KiB. With --at-limits (the long runs), game_json and rule_file take inputs up
# to the tool's file limits scaled by 1/128: 256 KiB for game.json (32 MiB), whose target also
# reads every input with its reading limits scaled alike, and 128 KiB for the rule file (16 MiB),
# past the plug-in's 64 KiB line limit, after the target's 8 bytes of table counts.
set -euo pipefail
cd "$(dirname "$0")/.."
at_limits=0
if [[ ${1:-} == --at-limits ]]; then
  at_limits=1
  shift
fi
seconds=${1:-30}
shift || true

max_len() {
  if ((at_limits)); then
    case $1 in
      game_json) echo $((32 * 1024 * 1024 / 128)); return ;;
      rule_file) echo $((16 * 1024 * 1024 / 128 + 8)); return ;;
    esac
  fi
  echo 65536
}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=("$@")
if ((${#targets[@]} == 0)); then
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t"
  echo "+ fuzz_$t for ${seconds}s, inputs up to $(max_len "$t") bytes"
  # The allocator keeps freed memory instead of handing it back to the system every second: the
  # compositing target makes and frees a few megabytes per run, and the page faults and TLB
  # flushes of giving them back cost more than the run. Detection is unchanged.
  if ! ASAN_OPTIONS="${ASAN_OPTIONS:-allocator_release_to_os_interval_ms=-1}" \
      "build/fuzz/bin/fuzz_$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=10 -rss_limit_mb=2048 \
      -purge_allocator_interval=-1 -print_final_stats=1 -artifact_prefix="$scratch/$t-" \
      "$scratch/$t" "$PWD/fuzz/corpus/$t" >"$scratch/$t.log" 2>&1; then
    tail -n 60 "$scratch/$t.log" >&2
    mkdir -p build/fuzz/findings && cp "$scratch/$t"-* build/fuzz/findings/ 2>/dev/null || true
    echo "fuzz_$t found a problem; the input is in build/fuzz/findings/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$scratch/$t.log" || true
done
