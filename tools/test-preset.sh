#!/usr/bin/env bash
# Runs the tests of one configured and built preset: tools/test-preset.sh PRESET [ctest args...]
# The build tree is $TAVRIX_OUT/PRESET (TAVRIX_OUT defaults to out/).
# For the Windows presets it keeps one Wine server up for the whole run, in
# the build tree's own prefix, and ends it afterwards whatever happens:
# without a lasting server every test process would pay for its start.
set -euo pipefail
preset=$1
shift
top=$(cd "$(dirname "$0")/.." && pwd)
build="${TAVRIX_OUT:-$top/out}/$preset"

case "$preset" in
win64 | win32)
    . "$top/tools/wine-server.sh"
    Wine_server_up "$build/wineprefix"
    ;;
esac

ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" "$@"
