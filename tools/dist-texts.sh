#!/usr/bin/env bash
# The texts of the zip, as tools/dist.sh packs them, into a folder:
#   tools/dist-texts.sh FOLDER VERSION
# The headers and the VBA module; the two example rosters as a spreadsheet
# opens them on a double-click (UTF-8 with a byte-order mark, Windows line
# ends: without the mark Excel reads UTF-8 as the system's code page, and
# Krüger shows as KrÃ¼ger); the quick start with the version filled in; the
# manual for users (tools/manual.sh --zip); and LICENSE.  The same source
# gives the same bytes wherever it is and whoever runs it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 2 ] || { echo "usage: tools/dist-texts.sh FOLDER VERSION" >&2; exit 1; }
stage=$1
version=$2
mkdir -p "$stage"
cd "$top"
cp host/Tavrix1.h schedule/host/Tavrix1_rounds.h host/Tavrix1.bas LICENSE "$stage/"
for f in examples/club-night.csv examples/tournament.csv; do
    { printf '\357\273\277'; sed 's/^\xEF\xBB\xBF//; s/\r*$/\r/' "$f"; } >"$stage/$(basename "$f")"
done
sed "s/@VERSION@/$version/g" doc/USAGE.txt >"$stage/USAGE.txt"
tools/manual.sh --zip "$stage/Tavrix1-manual.html" "$version"
# Windows line ends for the texts a Windows user opens; the VBA editor
# imports a module with bare line feeds wrongly.
for f in USAGE.txt Tavrix1.bas LICENSE; do
    sed -i 's/\r*$/\r/' "$stage/$f"
done
