#!/usr/bin/env bash
# `make dist`: builds both DLLs and leaves out/Tavrix1-VERSION.zip with the
# DLLs (and tavrix-draw beside each), the header, the VBA module, the
# example and a short usage text.  VERSION is the CMake project version.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/setup.sh --check >/dev/null 2>&1 || tools/setup.sh
out=${TAVRIX_OUT:-$top/out}
mkdir -p "$out"
for p in win64 win32; do
    cmake --preset "$p" -B "$out/$p" >"$out/$p.configure.log" 2>&1 || { cat "$out/$p.configure.log"; exit 1; }
    cmake --build "$out/$p" -j "$(nproc)" --target Tavrix1 tavrix-draw >"$out/dist.$p.build.log" 2>&1 ||
        { cat "$out/dist.$p.build.log"; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/win64/CMakeCache.txt")
[ -n "$version" ] || { echo "dist: no project version in $out/win64/CMakeCache.txt" >&2; exit 1; }

name=Tavrix1-$version
stage=$out/dist/$name
rm -rf "$out/dist"
mkdir -p "$stage/win64" "$stage/win32"
for p in win64 win32; do
    cp "$out/$p/Tavrix1.dll" "$out/$p/tavrix-draw.exe" "$stage/$p/"
done
cp host/Tavrix1.h host/Tavrix1.bas examples/club-night.csv "$stage/"
cat >"$stage/USAGE.txt" <<USAGE
Tavrix1 $version -- draws lots to divide up to 200 participants into up to
50 groups of four or three places.

  win64\\Tavrix1.dll   for 64-bit hosts (x64 calling convention)
  win32\\Tavrix1.dll   for 32-bit hosts (stdcall, plain export names)
  Tavrix1.h           the whole contract: exports, array layouts, statuses, ownership
  Tavrix1.bas         VBA module: declarations for 64-bit and 32-bit Office
  club-night.csv      an example roster

From the command line (beside the DLL of the same width):

  win64\\tavrix-draw.exe club-night.csv
  win64\\tavrix-draw.exe club-night.csv --groups 8x4,3x3 --json

  The CSV has a header row with a name column and optionally group (a
  pinned group number), club (club-mates are kept apart) and avoid (names
  separated by ';').  Options: --groups COUNTxSIZE,... (sizes 4 and 3),
  --tries N (attempt allowance in hundreds), --csv or --json.  Exit codes:
  0 all seated, 1 bad input, 2 allowance or time limit reached, 3 no draw
  can seat the roster, 4 the library could not be loaded.

From VBA: import Tavrix1.bas (File > Import File), keep the win64 and win32
folders beside the workbook, and call Tavrix1_Load ThisWorkbook.Path, then
Tavrix1_Draw roster, dame, result.  The module's head shows a complete call.
USAGE
# Windows line ends for the texts a Windows user opens; the VBA editor
# imports a module with bare line feeds wrongly.
sed -i 's/\r*$/\r/' "$stage/USAGE.txt" "$stage/Tavrix1.bas"
# The programs without their symbols (the DLLs stay exactly as built and tested).
x86_64-w64-mingw32-strip "$stage/win64/tavrix-draw.exe"
i686-w64-mingw32-strip "$stage/win32/tavrix-draw.exe"

zip_file=$out/$name.zip
rm -f "$zip_file"
(cd "$out/dist" && zip -qrX "$zip_file" "$name")
echo "dist: $zip_file"
unzip -l "$zip_file"
