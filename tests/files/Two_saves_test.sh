#!/usr/bin/env bash
# Two --save runs at once on one history, again and again: each run saves
# its round or is refused for the other's lock, and after every pair the
# history reads and holds exactly the rounds of the runs that said they
# saved.  Every third pair starts a new tournament (no history yet), where
# two runs would otherwise both write round 1.
# Usage: Two_saves_test.sh REPEAT ROSTER [RUNNER...] PROGRAM
#   RUNNER: what runs a Windows program (cmake/wine-run.sh PREFIX); the
#   files are named relative to the working folder, which Wine maps as is.
set -u
repeat=$1 roster=$(realpath "$2")
shift 2
run=("$@")
work=two-saves.$$
rm -rf "$work"
mkdir "$work" && cd "$work" || exit 1
trap 'cd .. && rm -rf "$work"' EXIT
cp "$roster" roster.csv

rounds_in() {  # the number of rounds the history holds
    [ -e history.csv ] || { echo 0; return; }
    tr -d '\r' <history.csv | sed '1s/^\xEF\xBB\xBF//' | awk -F, '$1 ~ /^[0-9]+$/ { r[$1] = 1 } END { print length(r) }'
}

saved_total=0 refused_total=0 waited_total=0
for i in $(seq 1 "$repeat"); do
    # Every third pair starts a new tournament, so that the search for a
    # round without repeats stays short.
    [ $((i % 3)) = 1 ] && rm -f history.csv
    before=$(rounds_in)
    "${run[@]}" roster.csv --rounds 1 --budget 1 --history history.csv --save >a.out 2>a.err &
    a=$!
    "${run[@]}" roster.csv --rounds 1 --budget 1 --history history.csv --save >b.out 2>b.err &
    b=$!
    wait $a
    rc_a=$?
    wait $b
    rc_b=$?
    saved=0 unknown=0
    for x in a b; do
        rc=rc_$x
        rc=${!rc}
        grep -q "waiting up to" $x.err && waited_total=$((waited_total + 1))
        case $rc in
        0) saved=$((saved + 1)) ;;
        1)
            if grep -q "another run is still saving to this history" $x.err; then
                refused_total=$((refused_total + 1))
            else
                echo "two saves: pair $i: run $x failed (exit 1) for another reason:" >&2
                cat $x.err >&2
                exit 1
            fi
            ;;
        139) unknown=$((unknown + 1)) ;;  # Wine itself died as the program ended (cmake/wine-run.sh)
        *)
            echo "two saves: pair $i: run $x exited $rc:" >&2
            cat $x.err >&2
            exit 1
            ;;
        esac
    done
    saved_total=$((saved_total + saved))
    after=$(rounds_in)
    if [ "$after" -lt $((before + saved)) ] || [ "$after" -gt $((before + saved + unknown)) ]; then
        echo "two saves: pair $i: the history went from $before to $after rounds, but $saved run(s) said they saved" >&2
        cat a.err b.err >&2
        exit 1
    fi
    # The history still reads, every round sound (no one twice in a round,
    # no group over its places), as the next run would read it.
    if ! "${run[@]}" roster.csv --rounds 1 --budget 0 --history history.csv >check.out 2>check.err; then
        echo "two saves: pair $i: the history no longer reads:" >&2
        cat check.err >&2
        exit 1
    fi
done
echo "two saves: $repeat pairs, $saved_total rounds saved, $refused_total runs refused, $waited_total waited for the other; every history read back whole"
