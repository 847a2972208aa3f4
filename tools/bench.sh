#!/usr/bin/env bash
# `make bench`: builds the benchmark of each target and runs it, the Windows
# builds under Wine, printing one table per target and whether the targets
# hold.  Not part of `make check` (which only smoke-runs it).
#   tools/bench.sh [PRESET...]   presets: linux win64 win32 (default: all three)
# Build trees go to $TAVRIX_OUT/PRESET (out/ by default).  Figures are only
# comparable on an otherwise idle machine: the load average is printed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/setup.sh --check >/dev/null 2>&1 || tools/setup.sh
out=${TAVRIX_OUT:-$top/out}
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(linux win64 win32)
mkdir -p "$out"

for p in "${presets[@]}"; do
    cmake --preset "$p" -B "$out/$p" >"$out/$p.configure.log" 2>&1 || { cat "$out/$p.configure.log"; exit 1; }
    cmake --build "$out/$p" -j "$(nproc)" --target tavrix_bench Tavrix1 >"$out/$p.bench-build.log" 2>&1 ||
        { tail -40 "$out/$p.bench-build.log"; exit 1; }
done

echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load average$(cut -d' ' -f1-3 /proc/loadavg | sed 's/^/ /')"
echo "date: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')"

status=0
for p in "${presets[@]}"; do
    echo
    echo "=== $p"
    case "$p" in
    win64 | win32)
        (
            . "$top/tools/wine-server.sh"
            Wine_server_up "$out/$p/wineprefix"
            "$top/cmake/wine-run.sh" "$out/$p/wineprefix" "$out/$p/tavrix_bench.exe"
        ) || status=1
        ;;
    *)
        "$out/$p/tavrix_bench" --benchmark_color=false || status=1
        ;;
    esac
done
exit $status
