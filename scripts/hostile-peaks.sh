#!/usr/bin/env bash
# Time and peak memory of every row of the hostile-input table, on a release build, against the
# limits every input must end within (10 s, 512 MB). Exit status 1 when a row passes a limit.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target vestaro_hostile_peaks vestaro_tool vestaro_module
build/release/bin/vestaro_hostile_peaks
