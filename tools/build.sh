#!/usr/bin/env bash
# Configures and builds the given presets:
#   tools/build.sh [--target NAME]... PRESET...
# Installs what is missing first.  Trees go to $TAVRIX_OUT/PRESET (out/ by
# default).  With --target only those targets are built, quietly: the output
# goes to $TAVRIX_OUT/PRESET.build.log, and its end is printed if the build
# fails (the benches build this way before printing their tables).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
targets=()
while [ "${1:-}" = --target ]; do
    targets+=("$2")
    shift 2
done
tools/setup.sh --check >/dev/null 2>&1 || tools/setup.sh
out=${TAVRIX_OUT:-$top/out}
mkdir -p "$out"
for p in "$@"; do
    cmake --preset "$p" -B "$out/$p" >"$out/$p.configure.log" 2>&1 || { cat "$out/$p.configure.log"; exit 1; }
    if [ ${#targets[@]} -eq 0 ]; then
        cmake --build "$out/$p" -j "$(nproc)"
    else
        cmake --build "$out/$p" -j "$(nproc)" --target "${targets[@]}" >"$out/$p.build.log" 2>&1 ||
            { tail -40 "$out/$p.build.log"; exit 1; }
    fi
done
