#!/usr/bin/env bash
# Runs a libFuzzer harness built with clang, ASan and UBSan (preset
# linux-fuzz):
#   tools/fuzz.sh         the library's (tests/robust/Fuzz_draw.cpp)
#   tools/fuzz.sh files   tavrix-draw's readers of files and options
#                         (tests/robust/Fuzz_files.cpp)
#   FUZZ_SECONDS  how long, in seconds (default 600)
#   FUZZ_WORKERS  parallel fuzzing processes (default 1)
# The corpus grows in $TAVRIX_OUT/fuzz/corpus (fuzz-files/ for the files),
# kept between runs, seeded from tests/robust/corpus (files-corpus); a crash
# is written to findings/ beside it and the script fails.  Once the fault is
# fixed, copy the crashing input to the seed folder as regression-WHAT,
# where every `make check` replays it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/setup.sh --check >/dev/null 2>&1 || tools/setup.sh
out=${TAVRIX_OUT:-$top/out}
build=$out/linux-fuzz
case "${1:-draw}" in
draw) target=fuzz_draw seeds=$top/tests/robust/corpus work=$out/fuzz extra=() ;;
files) target=fuzz_files seeds=$top/tests/robust/files-corpus work=$out/fuzz-files extra=(-dict="$top/tests/robust/files.dict") ;;
*) echo "usage: tools/fuzz.sh [draw|files]" >&2; exit 2 ;;
esac
mkdir -p "$out"
cmake --preset linux-fuzz -B "$build" >"$out/linux-fuzz.configure.log" 2>&1 || { cat "$out/linux-fuzz.configure.log"; exit 1; }
cmake --build "$build" --target "$target" -j "$(nproc)" >"$out/linux-fuzz.build.log" 2>&1 || { cat "$out/linux-fuzz.build.log"; exit 1; }

seconds=${FUZZ_SECONDS:-600}
workers=${FUZZ_WORKERS:-1}
mkdir -p "$work/corpus" "$work/findings"
# A draw that cannot seat its roster runs up to 6 s; 30 s means a hang.
args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=16384
      -artifact_prefix="$work/findings/" -print_final_stats=1 "${extra[@]}")
if [ "$workers" -gt 1 ]; then
    args+=(-fork="$workers")
fi
echo "fuzz $target: $seconds s, $workers worker(s), corpus $work/corpus"
cd "$work"
if "$build/$target" "${args[@]}" "$work/corpus" "$seeds" >"$work/last-run.log" 2>&1; then
    grep -E "^stat::|^Done|^INFO: fuzz|#[0-9]+.*DONE" "$work/last-run.log" | tail -8 || true
    echo "fuzz: no finding"
else
    tail -60 "$work/last-run.log"
    echo "fuzz: FINDING: see $work/findings/ and $work/last-run.log" >&2
    exit 1
fi
