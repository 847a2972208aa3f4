#!/usr/bin/env bash
# `make bench-rounds`: schedules of several rounds drawn as tavrix-draw
# --rounds draws them, natively and through the 64-bit DLL under Wine, with
# the repeats left over several runs, the time, the repeats of rounds drawn
# independently, and whether the targets hold.  Long (the hard instances
# spend their whole budget in every run); not part of `make check`.
#   tools/bench-rounds.sh [PRESET...] [-- BENCH-ARGS...]
#   presets: linux win64 (default: both); bench args: --runs N --budget S --only PxR
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
out=${TAVRIX_OUT:-$top/out}
presets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do presets+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
[ ${#presets[@]} -eq 0 ] && presets=(linux win64)

tools/build.sh --target tavrix_rounds_bench --target Tavrix1 "${presets[@]}"

echo "machine: $(nproc --all) CPUs (this run may use $(nproc)), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load average$(cut -d' ' -f1-3 /proc/loadavg | sed 's/^/ /')"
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
            "$top/cmake/wine-run.sh" "$out/$p/wineprefix" "$out/$p/tavrix_rounds_bench.exe" "$@" | tr -d '\r'
            exit "${PIPESTATUS[0]}"
        ) || status=1
        ;;
    *)
        "$out/$p/tavrix_rounds_bench" "$@" || status=1
        ;;
    esac
done
exit $status
