#!/usr/bin/env bash
# Everything `make check` does: installs what is missing, builds every
# preset and runs every test of every target.  Exits non-zero if anything
# failed, after running the rest, so one report shows all that is wrong.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

tools/setup.sh --check >/dev/null 2>&1 || tools/setup.sh || exit 1

presets=(${TAVRIX_PRESETS:-linux linux-asan win64 win32})
failed=()
step() {  # step NAME COMMAND...
    local name=$1
    shift
    echo "=== $name"
    local t0=$SECONDS
    if "$@"; then
        echo "=== $name: ok ($((SECONDS - t0)) s)"
    else
        echo "=== $name: FAILED ($((SECONDS - t0)) s)"
        failed+=("$name")
        return 1
    fi
}
# Another build root keeps parallel work apart: TAVRIX_OUT=out/mine make check
export TAVRIX_OUT=${TAVRIX_OUT:-$top/out}
build() { tools/build.sh "$1"; }
# Test counts over every ctest run, for the closing line.
passed_total=0
failed_total=0
run_tests() {
    local log="$TAVRIX_OUT/$1.test.log" rc
    tools/test-preset.sh "$1" 2>&1 | tee "$log"
    rc=${PIPESTATUS[0]}
    local line
    line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
    if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        failed_total=$((failed_total + BASH_REMATCH[1]))
        passed_total=$((passed_total + BASH_REMATCH[2] - BASH_REMATCH[1]))
    else
        failed_total=$((failed_total + 1))
    fi
    return "$rc"
}

mkdir -p "$TAVRIX_OUT"
# The build trees, Wine prefixes and fuzz corpora of a full check take about
# 7 GB; with less free, compilers fail later with "No space left on device".
free_kb=$(df -Pk "$TAVRIX_OUT" | awk 'NR == 2 { print $4 }')
if [ -n "$free_kb" ] && [ "$free_kb" -lt $((8 * 1024 * 1024)) ]; then
    echo "make check: warning: only $((free_kb / 1024)) MB free under $TAVRIX_OUT; a full check needs about 7 GB"
fi
for p in "${presets[@]}"; do
    if ! step "build $p" build "$p"; then
        failed_total=$((failed_total + 1))
        continue
    fi
    step "test $p" run_tests "$p"
done
for extra in tools/check.d/*.sh; do
    [ -e "$extra" ] || continue
    # Each further check counts as one test.
    if step "$(basename "$extra" .sh)" bash "$extra"; then
        passed_total=$((passed_total + 1))
    else
        failed_total=$((failed_total + 1))
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "make check: FAILED: ${failed[*]}"
    echo "check: $passed_total passed, $failed_total failed"
    exit 1
fi
echo "make check: all passed"
echo "check: $passed_total passed, $failed_total failed"
