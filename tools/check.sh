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
    fi
}
# Another build root keeps parallel work apart: TAVRIX_OUT=out/mine make check
export TAVRIX_OUT=${TAVRIX_OUT:-$top/out}
build() { tools/build.sh "$1"; }

mkdir -p "$TAVRIX_OUT"
for p in "${presets[@]}"; do
    step "build $p" build "$p" && step "test $p" tools/test-preset.sh "$p"
done
for extra in tools/check.d/*.sh; do
    [ -e "$extra" ] && step "$(basename "$extra" .sh)" bash "$extra"
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "make check: FAILED: ${failed[*]}"
    exit 1
fi
echo "make check: all passed"
