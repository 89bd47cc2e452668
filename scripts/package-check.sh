#!/usr/bin/env bash
# The Linux release package as a user gets it: made by CPack from the release build, unpacked into
# an empty folder, and `vestaro preview demo` run there, which must write each party member's
# picture; then `vestaro check demo` in the same folder; what the tool suggests runs as pasted;
# `vestaro explain` and `check --help` name the package's own docs/; and every link of every Markdown page in
# the package must lead to a file, folder or heading inside the unpacked package.
#
# Usage: scripts/package-check.sh      (after the release build: cmake --build --preset release)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/lib.sh

cmake --build --preset release --target vestaro_module vestaro_tool >/dev/null
(cd build/release && cpack >/dev/null)
package=$(ls build/release/packages/vestaro-*-linux-*.tar.gz)

work=$(mktemp -d "${TMPDIR:-/tmp}/vestaro-package-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
tar -xzf "$package" -C "$work"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
echo "+ $(basename "$package") unpacked: $(cd "$folder" && ls | tr '\n' ' ')"

# Nothing of the build tree may be reached: the unpacked folder is all the tool has.
(cd "$folder" && ./vestaro preview demo >"$work/preview.out" 2>&1) || true
cat "$work/preview.out"
check "vestaro preview demo writes the party's pictures in the unpacked folder" \
  '[[ -s "$folder/vestaro-preview/index.html" ]] && ls "$folder"/vestaro-preview/0-*.png >/dev/null 2>&1 &&
   grep -q "^vestaro: game folder $folder/demo," "$work/preview.out"'
check "vestaro check demo reads the packaged demo game" \
  '(cd "$folder" && ./vestaro check demo >/dev/null 2>&1; [[ $? -ne 2 ]])'
check "vestaro explain V102 names the findings page inside the unpacked folder" \
  '(cd "$folder" && ./vestaro explain v102) | grep -qF "Examples: $folder/docs/check-findings.md, section \"V102 error:"'
check "vestaro check --help names the JSON schema inside the unpacked folder" \
  '(cd "$folder" && ./vestaro check --help) | tr -s " \n" " " | grep -qF "$folder/docs/check.schema.json"'
# The tool is not on the PATH: what it suggests names it as it was started, and runs as pasted.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && "$folder/vestaro" check >"$work/advice.out" 2>&1) || true
suggested=$(sed -n 's/.*such as the bundled demo: //p' "$work/advice.out")
check "the suggestion from another folder names the unpacked tool: ${suggested:-nothing}" \
  '[[ "$suggested" == "$folder/vestaro check $folder/demo" ]]'
(cd "$work/elsewhere" && env PATH=/usr/bin:/bin sh -c "$suggested" >"$work/pasted.out" 2>&1) || true
check "the suggested command, pasted into sh, checks the packaged demo" \
  'grep -q "^vestaro: game folder $folder/demo," "$work/pasted.out"'
check "vestaro --version answers" '[[ "$(cd "$folder" && ./vestaro --version)" == "vestaro "* ]]'
check "the package holds the binding header, the README and the licence" \
  '[[ -f "$folder/include/vestaro/host_binding.h" && -f "$folder/README.md" && -f "$folder/LICENSE" ]]'
check "the package's README is the game makers' one, not the developers'" \
  'cmp -s "$folder/README.md" "$root/package/README.md"'

# broken_links PAGE...: each link [text](target) or ![text](target) of the Markdown pages that does
# not lead inside the package, as "page: target (why)", then the number of links followed. Web
# links are left alone; a #heading must be a heading of the page it points into (GitHub's anchors:
# lower case, spaces to hyphens, punctuation dropped).
broken_links() {
  PACKAGE=$folder perl -CSD -e '
    use strict; use warnings; use Cwd qw(realpath); use File::Basename qw(dirname);
    my $package = realpath($ENV{PACKAGE});
    sub anchors { my ($file) = @_; my %a; open(my $in, "<:encoding(UTF-8)", $file) or return {};
      my $code = 0;
      while (<$in>) { $code = !$code if /^\s*```/; next if $code;
        if (/^#+\s+(.*?)\s*#*\s*$/) { my $s = lc $1; $s =~ s/[^\w\- ]//g; $s =~ tr/ /-/; $a{$s} = 1 } }
      return \%a }
    my $followed = 0;
    for my $page (@ARGV) {
      open(my $in, "<:encoding(UTF-8)", $page) or die "$page: $!";
      my $text = do { local $/; <$in> };
      $text =~ s/`[^`\n]*`//g;  # code spans hold no links
      while ($text =~ /!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)/g) {
        my $target = $1;
        next if $target =~ m{^[a-z][a-z0-9+.-]*:}i;
        $followed++;
        my ($path, $anchor) = split /#/, $target, 2;
        my $file = $path eq "" ? $page : dirname($page) . "/" . $path;
        my $real = realpath($file);
        my $shown = $page; $shown =~ s{^\Q$package\E/}{};
        if (!defined $real || !-e $real) { print "$shown: $target (no such file)\n"; next }
        if (index("$real/", "$package/") != 0) { print "$shown: $target (outside the package)\n"; next }
        if (defined $anchor && $anchor ne "" && !anchors($real)->{lc $anchor}) {
          print "$shown: $target (no such heading)\n" }
      }
    }
    print "$followed\n";' "$@"
}
pages=$(find "$folder" -name '*.md' | sort)
mapfile -t page_list <<<"$pages"
links=$(broken_links "${page_list[@]}")
followed=$(tail -n 1 <<<"$links")
broken=$(sed '$d' <<<"$links")
[[ -n "$broken" ]] && sed 's/^/  broken link: /' <<<"$broken" >&2
check "every link of the package's $(wc -l <<<"$pages") Markdown pages ($followed links) leads inside the package" \
  '[[ -z "$broken" && "$followed" -gt 0 ]]'
checks_summary package-check
