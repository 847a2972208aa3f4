#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix: wine-run.sh PREFIX PROGRAM ARGS...
# Quiet, and with the Mono and Gecko installers switched off, so that the
# first start of a prefix needs no network and no display.
#
# Now and then, on a loaded machine, Wine fails to start a program at all:
# it prints "Application could not be started, or no application associated
# with the specified file." and "ShellExecuteEx failed: Internal error." on
# standard output and exits with 1, and nothing of the program has run.  Such
# a start is tried again, at most twice; a program that did start is never
# run a second time, whatever it returns.
set -o pipefail
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX") || exit 1
trap 'rm -f "$out"' EXIT
for try in 1 2 3; do
    wine "$@" | tee "$out"
    rc=$?
    if [ "$rc" -eq 1 ] && [ "$try" -lt 3 ] &&
        head -n 1 "$out" | grep -q '^Application could not be started'; then
        echo "wine-run.sh: Wine did not start $1 (try $try), starting it again" >&2
        sleep 1
        continue
    fi
    exit "$rc"
done
