#!/usr/bin/env bash
# `make bench-rounds`: whole schedules drawn through the companion library's
# export, natively (Tavrix1_rounds.so) and through the 64-bit
# Tavrix1_rounds.dll under Wine: per instance the repeats left, the most
# times a pair met, the seat spread, the time and the lower bound; then
# whether the targets hold, the Wine run also against the native times
# when both run.  Exits 1 when a target is missed.  Not part of `make check`
# (which runs it once on 16x5 to keep it building).  Then the section
# "Round by round" (bench/Round_by_round_bench.cpp), natively and under Wine.
#   tools/bench-rounds.sh [PRESET...] [-- BENCH-ARGS...]
#   presets: linux win64 (default: both); bench args: --runs N --budget S --only NAME
#   (NAME an instance, or a section: Seasons, Standings)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
out=${TAVRIX_OUT:-$top/out}
presets=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do presets+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
[ ${#presets[@]} -eq 0 ] && presets=(linux win64)

tools/build.sh --target tavrix_rounds_bench --target Tavrix1_rounds --target tavrix-draw "${presets[@]}"

echo "machine: $(nproc --all) CPUs (this run may use $(nproc)), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load average$(cut -d' ' -f1-3 /proc/loadavg | sed 's/^/ /')"
echo "date: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')"

# The native mean times, for the Wine run to be held to.
times=$out/bench-rounds.native-times
rm -f "$times"
status=0
for p in "${presets[@]}"; do
    echo
    echo "=== $p"
    case "$p" in
    win64 | win32)
        compare=()
        [ -s "$times" ] && compare=(--times-in 'Z:'"$times")
        (
            . "$top/tools/wine-server.sh"
            Wine_server_up "$out/$p/wineprefix"
            "$top/cmake/wine-run.sh" "$out/$p/wineprefix" "$out/$p/tavrix_rounds_bench.exe" "$@" "${compare[@]}" | tr -d '\r'
            exit "${PIPESTATUS[0]}"
        ) || status=1
        ;;
    *)
        mkdir -p "$out/season-200"
        TAVRIX_SEASON_FILES=$out/season-200 "$out/$p/tavrix_rounds_bench" "$@" --times-out "$times" || status=1
        # The Seasons section's evening after 200 as a user runs it: the
        # history file read, the evening drawn, nothing saved.
        if [ -s "$out/season-200/history.csv" ] && [ -x "$out/$p/tavrix-draw" ]; then
            start=$(date +%s.%N)
            "$out/$p/tavrix-draw" "$out/season-200/tonight.csv" --history "$out/season-200/history.csv" --csv >/dev/null 2>&1 || status=1
            verdict=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {
                printf "%.2f s (target <= 2 s: %s)", b - a, b - a <= 2 ? "hold" : "MISSED" }')
            echo
            echo "tavrix-draw, a history of 200 evenings read and the next one drawn: $verdict"
            case "$verdict" in *MISSED*) status=1 ;; esac
        fi
        ;;
    esac
done

# Section "Round by round": tavrix-draw --of seating one round per call,
# beside the same fields drawn at once (bench/Round_by_round_bench.cpp),
# natively and through the 64-bit DLL under Wine.
tools/build.sh --target tavrix_round_by_round_bench "${presets[@]}"
for p in "${presets[@]}"; do
    echo
    echo "=== $p: Round by round"
    case "$p" in
    win64 | win32)
        (
            . "$top/tools/wine-server.sh"
            Wine_server_up "$out/$p/wineprefix"
            "$top/cmake/wine-run.sh" "$out/$p/wineprefix" "$out/$p/tavrix_round_by_round_bench.exe" "$@" | tr -d '\r'
            exit "${PIPESTATUS[0]}"
        ) || status=1
        ;;
    *)
        "$out/$p/tavrix_round_by_round_bench" "$@" || status=1
        ;;
    esac
done
exit $status
