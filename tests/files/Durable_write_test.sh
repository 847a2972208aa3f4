#!/usr/bin/env bash
# The order in which --output, --html and --save put a file in place, as an
# LD_PRELOAD library (Io_log_shim.cpp) sees the program's calls:
#   the temporary file is created exclusively, written, flushed (fsync) after
#   its last write and before the rename, renamed over the target, and the
#   target's folder is flushed after the rename.
# Usage: Durable_write_test.sh PROGRAM SHIM ROSTER
set -u
program=$1 shim=$2 roster=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/durable-write.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
cp "$roster" "$work/roster.csv"
failed=0

# check LOG TARGET: the calls that put TARGET in place, in their order.
check() {
    local log=$1 target=$2
    if ! awk -v target="$target" -v folder="$work" '
        $1 == "rename" && $3 == target { temp = $2; renamed = NR }
        { line[NR] = $0; what[NR] = $1; path[NR] = $2 }
        END {
            if (!renamed) { print "no rename onto " target; exit 1 }
            for (i = 1; i < renamed; ++i) {
                if (path[i] != temp) continue
                if (what[i] == "create-excl") created = i
                if (what[i] == "write") last_write = i
                if (what[i] == "fsync") flushed = i
            }
            for (i = renamed + 1; i <= NR; ++i)
                if (what[i] == "fsync" && path[i] == folder) folder_flushed = i
            if (!created) { print temp " was not created exclusively (O_CREAT|O_EXCL)"; exit 1 }
            if (!last_write) { print temp " was never written"; exit 1 }
            if (!(flushed > last_write)) { print temp " was not flushed after its last write and before the rename"; exit 1 }
            if (!folder_flushed) { print "the folder " folder " was not flushed after the rename onto " target; exit 1 }
        }' "$log"; then
        echo "durable write: FAILED for $target; the calls were:" >&2
        cat "$log" >&2
        failed=1
    else
        echo "durable write: $target: created exclusively, written, flushed, renamed, folder flushed"
    fi
}

# run NAME ARGS...: the program under the shim, its calls logged to $work/NAME.log.
run() {
    local name=$1
    shift
    : >"$work/$name.log"
    if ! env LD_PRELOAD="$shim" TAVRIX_IO_WATCH="$work" TAVRIX_IO_LOG="$work/$name.log" "$program" "$@" >"$work/$name.out" 2>&1; then
        echo "durable write: FAILED: $program $* exited non-zero:" >&2
        cat "$work/$name.out" >&2
        failed=1
        return 1
    fi
}

run output "$work/roster.csv" --csv --output "$work/draw.csv" && check "$work/output.log" "$work/draw.csv"
# The first --save creates the history, the second replaces it.
for n in 1 2; do
    run "save$n" "$work/roster.csv" --rounds 1 --budget 1 --history "$work/history.csv" --save --html "$work/schedule.html" &&
        check "$work/save$n.log" "$work/history.csv" && check "$work/save$n.log" "$work/schedule.html"
done
exit $failed
