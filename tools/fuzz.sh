#!/usr/bin/env bash
# Runs the libFuzzer harness (tests/robust/Fuzz_draw.cpp) against the library
# built with clang, ASan and UBSan (preset linux-fuzz).
#   FUZZ_SECONDS  how long, in seconds (default 600)
#   FUZZ_WORKERS  parallel fuzzing processes (default 1)
# The corpus grows in $TAVRIX_OUT/fuzz/corpus (kept between runs), seeded
# from tests/robust/corpus; a crash is written to $TAVRIX_OUT/fuzz/findings/
# and the script fails.  Once the fault is fixed, copy the crashing input to
# tests/robust/corpus/regression-WHAT, where every `make check` replays it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/setup.sh --check >/dev/null 2>&1 || tools/setup.sh
out=${TAVRIX_OUT:-$top/out}
build=$out/linux-fuzz
mkdir -p "$out"
cmake --preset linux-fuzz -B "$build" >"$out/linux-fuzz.configure.log" 2>&1 || { cat "$out/linux-fuzz.configure.log"; exit 1; }
cmake --build "$build" --target fuzz_draw -j "$(nproc)" >"$out/linux-fuzz.build.log" 2>&1 || { cat "$out/linux-fuzz.build.log"; exit 1; }

seconds=${FUZZ_SECONDS:-600}
workers=${FUZZ_WORKERS:-1}
work=$out/fuzz
mkdir -p "$work/corpus" "$work/findings"
# A draw that cannot seat its roster runs up to 6 s; 30 s means a hang.
args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=16384
      -artifact_prefix="$work/findings/" -print_final_stats=1)
if [ "$workers" -gt 1 ]; then
    args+=(-fork="$workers")
fi
echo "fuzz: $seconds s, $workers worker(s), corpus $work/corpus"
cd "$work"
if "$build/fuzz_draw" "${args[@]}" "$work/corpus" "$top/tests/robust/corpus" >"$work/last-run.log" 2>&1; then
    grep -E "^stat::|^Done|^INFO: fuzz|#[0-9]+.*DONE" "$work/last-run.log" | tail -8 || true
    echo "fuzz: no finding"
else
    tail -60 "$work/last-run.log"
    echo "fuzz: FINDING: see $work/findings/ and $work/last-run.log" >&2
    exit 1
fi
