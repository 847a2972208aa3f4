#!/usr/bin/env bash
# The roster template of `make dist` (tools/roster-template.py): the same
# bytes from two runs, no macros, a roster sheet and an instructions sheet;
# LibreOffice opens it and reads its roster back as tests/release/
# roster-template.csv holds it; and tavrix-draw seats that roster.
#   Roster_template_test.sh SOURCE_DIR TAVRIX_DRAW
set -euo pipefail
src=$1
draw=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Debian's python3, where XlsxWriter is installed (python3-xlsxwriter).
/usr/bin/python3 "$src/tools/roster-template.py" "$tmp/a.xlsx"
sleep 1
/usr/bin/python3 "$src/tools/roster-template.py" "$tmp/Tavrix1-roster.xlsx"
cmp "$tmp/a.xlsx" "$tmp/Tavrix1-roster.xlsx" || { echo "two runs wrote different files"; exit 1; }
if unzip -l "$tmp/Tavrix1-roster.xlsx" | grep -qi vbaProject; then echo "the template holds macros"; exit 1; fi
for sheet in Roster Instructions; do
    unzip -p "$tmp/Tavrix1-roster.xlsx" xl/workbook.xml | grep -q "name=\"$sheet\"" || { echo "no sheet $sheet"; exit 1; }
done

# The first sheet as UTF-8 CSV, by LibreOffice without a display, in a
# profile of its own.
soffice -env:UserInstallation="file://$tmp/profile" --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir "$tmp/csv" "$tmp/Tavrix1-roster.xlsx" >"$tmp/soffice.log" 2>&1 ||
    { cat "$tmp/soffice.log"; exit 1; }
diff -u "$src/tests/release/roster-template.csv" "$tmp/csv/Tavrix1-roster.csv" || { echo "the roster read back differs"; exit 1; }

"$draw" "$tmp/csv/Tavrix1-roster.csv" >"$tmp/draw.txt" 2>&1 || { cat "$tmp/draw.txt"; exit 1; }
grep -q "all seated: 8 of 8" "$tmp/draw.txt" || { cat "$tmp/draw.txt"; exit 1; }
echo "the template's roster reads back through LibreOffice and seats everybody"
