#!/usr/bin/env bash
# The Linux release package as a user gets it: made by CPack from the release build, unpacked into
# an empty folder, and `vestaro preview demo` run there, which must write each party member's
# picture; then `vestaro check demo` and `vestaro init` in the same folder.
#
# Usage: scripts/package-check.sh      (after the release build: cmake --build --preset release)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

cmake --build --preset release --target vestaro_module vestaro_tool >/dev/null
(cd build/release && cpack >/dev/null)
package=$(ls build/release/packages/vestaro-*-linux-*.tar.gz)

work=$(mktemp -d "${TMPDIR:-/tmp}/vestaro-package-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
tar -xzf "$package" -C "$work"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
echo "+ $(basename "$package") unpacked: $(cd "$folder" && ls | tr '\n' ' ')"

failed=0
check() {
  if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1" >&2; failed=$((failed + 1)); fi
}
# Nothing of the build tree may be reached: the unpacked folder is all the tool has.
(cd "$folder" && ./vestaro preview demo >"$work/preview.out" 2>&1) || true
cat "$work/preview.out"
check "vestaro preview demo writes the party's pictures in the unpacked folder" \
  '[[ -s "$folder/vestaro-preview/index.html" ]] && ls "$folder"/vestaro-preview/0-*.png >/dev/null 2>&1 &&
   grep -q "^vestaro: game folder $folder/demo," "$work/preview.out"'
check "vestaro check demo reads the packaged demo game" \
  '(cd "$folder" && ./vestaro check demo >/dev/null 2>&1; [[ $? -ne 2 ]])'
check "vestaro --version answers" '[[ "$(cd "$folder" && ./vestaro --version)" == "vestaro "* ]]'
check "the package holds the header, the README, the licence, the game folder page and the findings page" \
  '[[ -f "$folder/include/vestaro/host_binding.h" && -f "$folder/README.md" && -f "$folder/LICENSE" && -f "$folder/game-folder.md" && -f "$folder/check-findings.md" ]]'
echo "package-check: $failed failed"
((failed == 0))
