#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang 14) and runs each for a bounded time.
# New inputs go to a scratch folder, so the committed seed corpora stay as they are.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# clang 14 and its libFuzzer runtime come with scripts/install-deps.sh --tests.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true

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
  echo "+ fuzz_$t for ${seconds}s"
  # The allocator keeps freed memory instead of handing it back to the system every second: the
  # compositing target makes and frees a few megabytes per run, and the page faults and TLB
  # flushes of giving them back cost more than the run. Detection is unchanged.
  if ! ASAN_OPTIONS="${ASAN_OPTIONS:-allocator_release_to_os_interval_ms=-1}" \
      "build/fuzz/bin/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -purge_allocator_interval=-1 -print_final_stats=1 -artifact_prefix="$scratch/$t-" \
      "$scratch/$t" "$PWD/fuzz/corpus/$t" >"$scratch/$t.log" 2>&1; then
    tail -n 60 "$scratch/$t.log" >&2
    mkdir -p build/fuzz/findings && cp "$scratch/$t"-* build/fuzz/findings/ 2>/dev/null || true
    echo "fuzz_$t found a problem; the input is in build/fuzz/findings/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$scratch/$t.log" || true
done
