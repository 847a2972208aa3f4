#!/usr/bin/env bash
# cmake/wine-run.sh against a stand-in `wine` that fails to start the program
# a given number of times first, or dies of SIGSEGV itself after running it:
# a start that failed is tried again, a program that ran is never run twice
# except after such a death when the caller allows it, and its exit code and
# output come through unchanged.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in: fails to start while $work/failures holds more than 0, as
# Wine does (the message on standard output, exit code 1); otherwise runs
# "the program": echoes its arguments and its input, then while
# $work/crashes holds more than 0 dies of SIGSEGV as the wine process can,
# else exits with $RUN_EXIT.
cat >"$work/wine" <<'STANDIN'
#!/usr/bin/env bash
echo x >>"$WORK/calls"
left=$(cat "$WORK/failures")
if [ "$left" -gt 0 ]; then
    echo $((left - 1)) >"$WORK/failures"
    echo "Application could not be started, or no application associated with the specified file."
    echo "ShellExecuteEx failed: Internal error."
    exit 1
fi
echo "ran: $*"
cat
crashes=$(cat "$WORK/crashes")
if [ "$crashes" -gt 0 ]; then
    echo $((crashes - 1)) >"$WORK/crashes"
    kill -SEGV $$
fi
exit "$RUN_EXIT"
STANDIN
chmod +x "$work/wine"

failed=0
# option (- for none) | failures before it starts | deaths after it ran | its exit code |
# calls wanted | exit code wanted | output wanted (grep)
while IFS='|' read -r option failures crashes run_exit calls_want rc_want output_want; do
    args=("$work/prefix" prog.exe --flag)
    [ "$option" = - ] || args=("$option" "${args[@]}")
    echo "$failures" >"$work/failures"
    echo "$crashes" >"$work/crashes"
    : >"$work/calls"
    output=$(echo "the input" | PATH="$work:$PATH" WORK="$work" RUN_EXIT="$run_exit" \
        "$top/cmake/wine-run.sh" "${args[@]}" 2>/dev/null)
    rc=$?
    calls=$(wc -l <"$work/calls")
    if [ "$rc" != "$rc_want" ] || [ "$calls" != "$calls_want" ] || ! grep -q -- "$output_want" <<<"$output"; then
        echo "FAIL: option $option, $failures failed starts, $crashes deaths, program exits $run_exit:" \
            "got exit $rc after $calls calls" \
            "(want $rc_want after $calls_want), output: $output"
        failed=1
    fi
done <<'CASES'
-|0|0|0|1|0|^ran: prog.exe --flag$
-|0|0|1|1|1|^ran: prog.exe --flag$
-|0|0|7|1|7|^the input$
-|1|0|0|2|0|^ran: prog.exe --flag$
-|2|0|5|3|5|^the input$
-|3|0|0|3|1|^Application could not be started
-|0|1|0|1|139|^ran: prog.exe --flag$
--again-after-wine-crash|0|0|3|1|3|^the input$
--again-after-wine-crash|0|1|0|2|0|^ran: prog.exe --flag$
--again-after-wine-crash|0|1|4|2|4|^the input$
--again-after-wine-crash|1|1|0|3|0|^ran: prog.exe --flag$
--again-after-wine-crash|0|3|0|3|139|^ran: prog.exe --flag$
CASES
[ "$failed" = 0 ] && echo "wine-run.sh: all cases passed"
exit "$failed"
