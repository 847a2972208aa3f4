#!/usr/bin/env bash
# The soak (tests/robust/Soak.cpp): random rosters inside the model through
# the exports, natively and through the 64-bit DLL under Wine, side by side.
#   SOAK_ROSTERS        rosters natively (default 1000000); the DLL gets
#                       half, and new dame lists only every tenth roster,
#                       as every load costs more under Wine
#   SOAK_SECONDS        time cap of each soak (default 1800)
#   SOAK_LONG           rosters that run into the 6 s time limit (default 3)
#   SOAK_SEED           repeats the rosters of an earlier soak (default: new)
#   SOAK_PRESETS        default "linux win64"
# A failure prints the seed, the roster and what was wrong with the draw.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/setup.sh --check >/dev/null 2>&1 || tools/setup.sh || exit 1
out=${TAVRIX_OUT:-$top/out}
rosters=${SOAK_ROSTERS:-1000000}
seconds=${SOAK_SECONDS:-1800}
long=${SOAK_LONG:-3}
seed=${SOAK_SEED:-0}
presets=(${SOAK_PRESETS:-linux win64})
mkdir -p "$out"

pids=()
for p in "${presets[@]}"; do
    build=$out/$p
    if ! { cmake --preset "$p" -B "$build" >"$out/$p.configure.log" 2>&1 &&
           cmake --build "$build" --target robust_soak Tavrix1 -j "$(nproc)" >"$out/$p.soak-build.log" 2>&1; }; then
        cat "$out/$p.configure.log" "$out/$p.soak-build.log" | tail -30
        exit 1
    fi
    args=(--seconds "$seconds" --long "$long" --seed "$seed")
    case "$p" in
    win64 | win32)
        # Wine in the build tree's own prefix, one server for the whole soak.
        (
            . "$top/tools/wine-server.sh"
            Wine_server_up "$build/wineprefix"
            "$top/cmake/wine-run.sh" "$build/wineprefix" "$build/robust_soak.exe" "${args[@]}" --rosters $((rosters / 2)) --dame-every 10 \
                --reload-every 2000 --attempt-ms 2000
        ) >"$out/$p.soak.log" 2>&1 &
        ;;
    *)
        "$build/robust_soak" "${args[@]}" --rosters "$rosters" --reload-every 5000 >"$out/$p.soak.log" 2>&1 &
        ;;
    esac
    pids+=("$!:$p")
done

status=0
for entry in "${pids[@]}"; do
    pid=${entry%%:*}
    p=${entry#*:}
    if wait "$pid"; then
        echo "$p: $(tail -1 "$out/$p.soak.log")"
    else
        echo "$p: FAILED"
        head -60 "$out/$p.soak.log"
        status=1
    fi
done
exit $status
