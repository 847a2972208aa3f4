#!/usr/bin/env bash
# `make bench`: builds the benchmark of each target and runs it, the Windows
# builds under Wine, printing one table per target and whether the targets
# hold.  Not part of `make check` (which only smoke-runs it).
#   tools/bench.sh [PRESET...]   presets: linux win64 win32 (default: all three)
# Build trees go to $TAVRIX_OUT/PRESET (out/ by default).  Exits 0 when every
# target of every preset run holds, 1 otherwise, and ends by naming the ones
# that failed.  The targets are ratios within one run, but a busy machine
# still moves them: the load average is printed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
out=${TAVRIX_OUT:-$top/out}
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(linux win64 win32)

tools/build.sh --target tavrix_bench --target Tavrix1 "${presets[@]}"

echo "machine: $(nproc --all) CPUs (this run may use $(nproc)), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load average$(cut -d' ' -f1-3 /proc/loadavg | sed 's/^/ /')"
echo "date: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')"

failed=()
for p in "${presets[@]}"; do
    echo
    echo "=== $p"
    log="$out/$p.bench.log"
    case "$p" in
    win64 | win32)
        (
            . "$top/tools/wine-server.sh"
            Wine_server_up "$out/$p/wineprefix"
            "$top/cmake/wine-run.sh" "$out/$p/wineprefix" "$out/$p/tavrix_bench.exe"
        ) | tee "$log" || true
        ;;
    *)
        "$out/$p/tavrix_bench" --benchmark_color=false | tee "$log" || true
        ;;
    esac
    # The run's own verdict: its table ends with one line per target.
    if ! grep -q '^Targets' "$log"; then
        failed+=("$p: the bench did not finish")
    else
        while IFS= read -r line; do failed+=("$p $line"); done < <(grep ' FAILS: ' "$log" | sed 's/^ *//; s/  */ /' || true)
    fi
done
echo
if [ ${#failed[@]} -eq 0 ]; then
    echo "make bench: every target holds on ${presets[*]}"
    exit 0
fi
echo "make bench: ${#failed[@]} target(s) failed:"
printf '  %s\n' "${failed[@]}"
exit 1
