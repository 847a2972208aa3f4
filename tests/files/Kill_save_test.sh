#!/usr/bin/env bash
# --save killed (SIGKILL) at random moments: the history is always either
# the old one byte for byte, or the old one followed by one whole new round
# (every participant of the roster once), and it reads.  The lock and the
# temporary file a killed run leaves behind stop no later run.
# Usage: Kill_save_test.sh KILLS PROGRAM ROSTER
set -u
kills=$1 program=$2 roster=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/kill-save.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$roster" roster.csv
people=$(tr -d '\r' <roster.csv | awk 'NF && NR > 1' | wc -l)
save() { "$program" roster.csv --rounds 1 --budget 1 --history history.csv --save >/dev/null 2>save.err; }

save || { cat save.err >&2; exit 1; }
# How long a whole run takes, in microseconds: the kills fall anywhere in
# it, and a little beyond.
t0=$(date +%s%N)
save || { cat save.err >&2; exit 1; }
span=$((($(date +%s%N) - t0) / 1000 * 3 / 2 + 1))

old_count=0 new_count=0
for i in $(seq 1 "$kills"); do
    cp history.csv old.csv
    rounds=$(awk -F, '$1 ~ /^[0-9]+$/ { r[$1] = 1 } END { print length(r) }' old.csv)
    "$program" roster.csv --rounds 1 --budget 1 --history history.csv --save >/dev/null 2>run.err &
    pid=$!
    us=$((RANDOM * 32768 + RANDOM))
    sleep "$(printf '0.%06d' $((us % span)))"
    kill -KILL $pid 2>/dev/null
    wait $pid 2>/dev/null
    if cmp -s history.csv old.csv; then
        old_count=$((old_count + 1))
        continue
    fi
    size=$(stat -c %s old.csv)
    if ! cmp -s -n "$size" history.csv old.csv; then
        echo "kill save: kill $i: the history is neither the old one nor the old one with a round after it" >&2
        diff old.csv history.csv | head -20 >&2
        exit 1
    fi
    new_round=$((rounds + 1))
    tail -c +$((size + 1)) history.csv >added.csv
    rows=$(awk -F, -v r=$new_round '$1 == r' added.csv | wc -l)
    others=$(awk -F, -v r=$new_round '$1 != r' added.csv | wc -l)
    last=$(tail -c 1 history.csv | od -An -c | tr -d ' ')
    if [ "$rows" -ne "$people" ] || [ "$others" -ne 0 ] || [ "$last" != '\n' ]; then
        echo "kill save: kill $i: what was added is not one whole round ($rows rows of round $new_round for $people people, $others other lines)" >&2
        cat added.csv >&2
        exit 1
    fi
    if ! "$program" roster.csv --rounds 1 --budget 0 --history history.csv >/dev/null 2>check.err; then
        echo "kill save: kill $i: the history does not read:" >&2
        cat check.err >&2
        exit 1
    fi
    new_count=$((new_count + 1))
done
# The killed runs' lock is gone with them: the next run takes it at once.
save || { echo "kill save: a run after the kills failed:" >&2; cat save.err >&2; exit 1; }
if grep -q "waiting" save.err; then
    echo "kill save: a run after the kills waited for a lock that nobody holds" >&2
    exit 1
fi
echo "kill save: $kills kills within ${span} us of the start: $old_count left the old history, $new_count the new one; the next run saved at once"
