#!/usr/bin/env bash
# Configures and builds the given presets: tools/build.sh PRESET...
# Installs what is missing first.  Trees go to $TAVRIX_OUT/PRESET (out/ by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/setup.sh --check >/dev/null 2>&1 || tools/setup.sh
out=${TAVRIX_OUT:-$top/out}
mkdir -p "$out"
for p in "$@"; do
    cmake --preset "$p" -B "$out/$p" >"$out/$p.configure.log" 2>&1 || { cat "$out/$p.configure.log"; exit 1; }
    cmake --build "$out/$p" -j "$(nproc)"
done
