#!/usr/bin/env bash
# make check: the host-level programs of the linux build under valgrind's
# memcheck, which must find no error and no leak.  Every result array a
# program takes it also destroys, so any array the library leaked, or any
# read of memory the library does not own, fails the step.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${TAVRIX_OUT:-$top/out}/linux
vg=(valgrind -q --error-exitcode=99 --leak-check=full
    --errors-for-leak-kinds=definite,indirect,possible --show-leak-kinds=definite,indirect,possible)
failed=()
run() {  # run NAME PROGRAM ARGS...
    local name=$1
    shift
    if [ ! -x "$1" ]; then
        echo "valgrind: $name: $1 is not built"
        failed+=("$name")
        return
    fi
    echo "--- valgrind $name"
    local t0=$SECONDS
    if "${vg[@]}" "$@" >"$build/valgrind-$name.log" 2>&1; then
        echo "    clean ($((SECONDS - t0)) s)"
    else
        tail -40 "$build/valgrind-$name.log"
        failed+=("$name")
    fi
}
# The host tests through the exports: loads, results, bad arrays, reloads.
run host_tests "$build/host_tests"
# The companion library's export: refusals, results, schedules (short budgets).
run rounds_host_tests "$build/rounds_host_tests"
# The sheet export: a range's values, hostile arrays, the strings it hands back.
run sheet_host_tests "$build/sheet_host_tests"
# The fuzz corpus, seeds and regression cases, through the same harness.
run fuzz_corpus "$build/robust_fuzz_replay" "$top/tests/robust/corpus"
# And tavrix-draw's readers on theirs.
run files_corpus "$build/robust_files_replay" "$top/tests/robust/files-corpus"
# A short soak with reloads of the library; attempts are slow under valgrind.
run soak "$build/robust_soak" --rosters 400 --reload-every 100 --attempt-ms 5000
if [ ${#failed[@]} -ne 0 ]; then
    echo "valgrind: FAILED: ${failed[*]} (logs in $build/valgrind-*.log)"
    exit 1
fi
