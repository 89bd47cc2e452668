#!/usr/bin/env bash
# A rule file as a game maker's spreadsheet leaves it: LibreOffice Calc, run headless, opens the
# demo's rule file and the one `vestaro init` writes, and saves each the ways a game maker does.
#
#   tests/tool/check/calc-round-trips.sh OUT_DIR VESTARO_TOOL
#
# Writes OUT_DIR/demo/<case>.csv and OUT_DIR/init/<case>.csv (and init/original.csv, the file init
# wrote). The suite's fixtures in tests/data/calc are this script's output:
#   tests/tool/check/calc-round-trips.sh tests/data/calc build/release/bin/vestaro
# Exits with 77 and one line when no soffice is installed (scripts/install-deps.sh --tests).
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 OUT_DIR VESTARO_TOOL" >&2
  exit 2
fi
out=$1
tool=$2
root=$(cd "$(dirname "$0")/../../.." && pwd)

soffice=$(command -v soffice || command -v libreoffice || true)
if [[ -z "$soffice" ]]; then
  echo "no LibreOffice Calc (soffice) installed: scripts/install-deps.sh --tests installs Debian's libreoffice-calc"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vestaro-calc.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A private profile, so that nothing a person set in their own Calc changes what is written and two
# runs never share a lock. Telling it that this version has run before spares the graphics
# self-test Calc otherwise runs at every start of a profile it sees as new (over a minute on a
# busy machine, for nothing a conversion uses).
profile=$work/profile
version=$("$soffice" --version | sed -n 's/^LibreOffice \([0-9]*\.[0-9]*\).*/\1/p')
mkdir -p "$profile/user"
cat >"$profile/user/registrymodifications.xcu" <<XCU
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:op="fuse"><value>$version</value></prop></item>
</oor:items>
XCU

# The sources, side by side under their own names (Calc names what it writes after the file it read).
mkdir -p "$work/original" "$out/demo" "$out/init"
cp "$root/examples/demo/OndrelPlugins/Vestaro.csv" "$work/original/demo.csv"
# init starts from a folder of sheets: the demo's, four bodies and their gear.
mkdir -p "$work/init-game"
cp -r "$root/examples/demo/BattleCharSet" "$work/init-game/"
"$tool" init "$work/init-game" >/dev/null
cp "$work/init-game/OndrelPlugins/Vestaro.csv" "$work/original/init.csv"
cp "$work/original/init.csv" "$out/init/original.csv"

# Opening, as Calc's Text Import dialog offers it for a .csv file. The tokens, in order:
#   44/59/9  separated by comma, semicolon and tab: the dialog's ticked boxes on a fresh profile
#            (this is what splits an unquoted 1;4 into two cells)
#   34       text delimiter "
#   76       character set UTF-8
#   1        from line 1: the header is a row like any other
#   (empty)  every column "Standard": numbers become numbers
#   1033     English (USA), so that the machine's locale cannot change how numbers read
#   false    "Format quoted field as text" unticked, as the dialog has it
#   false    "Detect special numbers" unticked, as the dialog has it
open_as_dialog='CSV:44/59/9,34,76,1,,1033,false,false'
# Opening as docs/spreadsheets.md says: comma alone, and all eight columns of type Text
# (column/type pairs, 2 = Text), so that no cell is read as anything but what it says.
open_as_docs='CSV:44,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2/8/2,1033,false,false'

# Saving as "Text CSV (.csv)". Export tokens: separator, text delimiter, character set, (line, not
# used), (column formats, not used), language, "Quote all text cells", "Detect special numbers"
# (not used on export), "Save cell content as shown". At least seven tokens are always given:
# exactly four is Calc's old form, which quotes all text cells behind the user's back.
save() { # save SEPARATOR CHARSET QUOTE_ALL: the filter and options of one "Save as Text CSV"
  printf 'csv:Text - txt - csv (StarCalc):%s,34,%s,1,,1033,%s,false,true' "$1" "$2" "$3"
}
default_save=$(save 44 76 false) # comma, UTF-8, text quoted only where it must be

# convert FROM_DIR CASE OPEN SAVE [EXTENSION]: opens demo.csv and init.csv in FROM_DIR with the
# import options OPEN and saves both as CASE with the filter SAVE.
convert() {
  local from=$1 name=$2 open=$3 filter=$4 extension=${5:-csv}
  rm -rf "$work/$name"
  timeout 300 "$soffice" "-env:UserInstallation=file://$profile" --headless --norestore \
    --infilter="$open" --convert-to "$filter" --outdir "$work/$name" \
    "$from/demo.csv" "$from/init.csv" >"$work/$name.log" 2>&1 || true
  local source
  for source in demo init; do
    if [[ ! -s "$work/$name/$source.$extension" ]]; then
      echo "calc-round-trips: Calc wrote no $name file for $source:" >&2
      cat "$work/$name.log" >&2
      exit 1
    fi
    # A workbook saved under the rule file's name is what the plug-in then finds.
    cp "$work/$name/$source.$extension" "$out/$source/$name.csv"
  done
}

# Open and save with what the dialogs offer: the quotes around 1;4 are dropped (not needed with
# comma as separator), so the next open splits the list.
convert "$work/original" default-save "$open_as_dialog" "$default_save"
# That file opened and saved again: every unquoted list is now two cells.
convert "$work/default-save" second-round-trip "$open_as_dialog" "$default_save"
# Field delimiter ";", as Excel saves CSV in many European locales.
convert "$work/original" semicolon "$open_as_dialog" "$(save 59 76 false)"
convert "$work/original" tab "$open_as_dialog" "$(save 9 76 false)"
# Character set "Unicode": UTF-16, little-endian with a byte order mark.
convert "$work/original" utf16 "$open_as_dialog" "$(save 44 65535 false)"
# Both at once, as Excel's "Unicode Text" where ';' is the list separator: the lists' quotes hold ';'.
convert "$work/original" semicolon-utf16 "$open_as_dialog" "$(save 59 65535 false)"
# "Quote all text cells" ticked: text in quotes, numbers bare.
convert "$work/original" quote-all "$open_as_dialog" "$(save 44 76 true)"
convert "$work/original" xlsx "$open_as_dialog" 'xlsx:Calc MS Excel 2007 XML' xlsx
convert "$work/original" ods "$open_as_dialog" 'ods:calc8' ods
# The settings docs/spreadsheets.md gives, twice: the lists lose their quotes but never split.
convert "$work/original" docs-settings "$open_as_docs" "$default_save"
convert "$work/docs-settings" docs-settings-twice "$open_as_docs" "$default_save"

# A UTF-8 byte order mark: Calc 7.4 writes none (its "Include BOM" option is newer) but Excel's
# "CSV UTF-8" does; this is Calc's default save with one, as such a file starts.
for source in demo init; do
  { printf '\357\273\277'; cat "$out/$source/default-save.csv"; } >"$out/$source/bom.csv"
done
echo "calc-round-trips: $("$soffice" --version | head -n 1): $(ls "$out/demo" | wc -l) cases from each source in $out"
