#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix:
#   wine-run.sh [--again-after-wine-crash] PREFIX PROGRAM ARGS...
# Quiet, and with the Mono and Gecko installers switched off, so that the
# first start of a prefix needs no network and no display.
#
# Now and then, on a loaded machine, Wine fails to start a program at all:
# it prints "Application could not be started, or no application associated
# with the specified file." and "ShellExecuteEx failed: Internal error." on
# standard output and exits with 1, and nothing of the program has run.  Such
# a start is tried again, at most twice; a program that did start is never
# run a second time, whatever it returns, except as follows.
#
# Rarely, with many Wine processes at once, the `wine` process itself dies
# of SIGSEGV (exit 139) after the program has run, as it shuts down.  That
# is Wine's own fault, not the program's: a crash in Windows code is caught by
# Wine, which prints "Unhandled exception" and exits with the exception's
# code (5 for an access violation).  The test programs, which a second run
# cannot harm, pass --again-after-wine-crash and are then run once more
# after such a death, up to three runs in all, so that their result is
# their own.  Without it (tools/draw.sh, which may have saved a history)
# the 139 is returned.
set -o pipefail
again_after_crash=0
if [ "${1:-}" = "--again-after-wine-crash" ]; then
    again_after_crash=1
    shift
fi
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
    if [ "$rc" -eq 139 ] && [ "$again_after_crash" = 1 ] && [ "$try" -lt 3 ]; then
        echo "wine-run.sh: Wine itself died of SIGSEGV running $1 (try $try), running it again" >&2
        continue
    fi
    exit "$rc"
done
