# Helpers the project's scripts share. Sourced, never run:  source "$(dirname "$0")/lib.sh"

# Counted checks: pass LABEL, fail LABEL, or check LABEL CONDITION (a shell expression);
# checks_summary NAME prints the counts and fails when a check failed.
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
check() {
  if eval "$2"; then pass "$1"; else fail "$1"; fi
}
checks_summary() {
  echo "$1: $passed passed, $failed failed"
  ((failed == 0))
}

# Parallel jobs for a build or a test run: every core, at most four (each compiler of the tool's
# sources takes about a gigabyte).
parallel_jobs() {
  local jobs
  jobs=$(nproc)
  ((jobs > 4)) && jobs=4
  echo "$jobs"
}
