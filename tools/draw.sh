#!/usr/bin/env bash
# `make draw`: builds the 64-bit DLLs and tavrix-draw for them, then draws the
# example club night through them under Wine and prints the groups.
#   tools/draw.sh [ROSTER.csv] [tavrix-draw options...]
#   e.g. tools/draw.sh --json
#        tools/draw.sh examples/tournament.csv --rounds 6   (`make tournament`)
# Paths among the options are read relative to the repository.
# Exits with tavrix-draw's own code (0: all seated).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/setup.sh --check >/dev/null 2>&1 || tools/setup.sh
out=${TAVRIX_OUT:-$top/out}
build=$out/win64
mkdir -p "$out"
# Said on standard error before the quiet build (a minute or more the first
# time, seconds after), so that a person knows what is going on and where
# to look, and a script reading the groups gets only them.
echo "draw: building Tavrix1.dll, Tavrix1_rounds.dll and tavrix-draw.exe (64-bit) in $build; log: $out/draw.build.log" >&2
cmake --preset win64 -B "$build" >"$out/win64.configure.log" 2>&1 || { cat "$out/win64.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)" --target Tavrix1 Tavrix1_rounds tavrix-draw >"$out/draw.build.log" 2>&1 ||
    { cat "$out/draw.build.log"; echo "draw: the build failed; its log: $out/draw.build.log" >&2; exit 1; }

# The build tree's own Wine prefix, never the user's; one server for the
# run, ended whatever happens.
. "$top/tools/wine-server.sh"
Wine_server_up "$build/wineprefix"

roster=examples/club-night.csv
if [ $# -gt 0 ] && [[ $1 == *.csv ]] && [ -f "$1" ]; then
    roster=$1
    shift
fi
# A path inside the repository goes as it is (Wine starts the program in
# this folder), so that messages and the printable schedule's title name
# the file as the command line does; an absolute one as Windows names it.
example=$roster
[[ $roster = /* ]] && example=$(winepath -w "$roster" 2>/dev/null)
# A schedule of rounds goes through the companion library, one draw through Tavrix1.
library=Tavrix1.dll
for a in "$@"; do
    case "$a" in --rounds | --rounds=* | --history | --history=*) library=Tavrix1_rounds.dll ;; esac
done
echo "tavrix-draw $roster${*:+ $*} (through $build/$library under Wine)"
echo
set +e
"$top/cmake/wine-run.sh" "$build/wineprefix" "$build/tavrix-draw.exe" "$example" "$@" </dev/null | tr -d '\r'
rc=${PIPESTATUS[0]}
exit "$rc"
