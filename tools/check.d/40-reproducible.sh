#!/usr/bin/env bash
# make check: the DLLs of both widths, Tavrix1.dll and Tavrix1_rounds.dll,
# built again from a copy of the source in another, deeper folder, with
# another umask and time zone, must come out byte for byte as the ones this
# check built and tested (and their debug files, whose checksum each DLL
# carries), and so must the texts of the zip, its manual among them
# (tools/dist-texts.sh).  Only the
# libraries are built, without the tests, so the step stays short (about
# half a minute per width on 2 cores).
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=${TAVRIX_OUT:-$top/out}
copy=$out/reproducible/a/folder/elsewhere/Tavrix1
jobs=$(($(nproc) < 4 ? $(nproc) : 4))

rm -rf "$out/reproducible"
mkdir -p "$copy"
# The work tree as it is: tracked files and new ones, without what git ignores.
(cd "$top" && git ls-files -z -co --exclude-standard | tar --null -T - -cf -) | tar -xf - -C "$copy" || exit 1

# The Windows presets this check builds (TAVRIX_PRESETS may leave them out).
wanted=()
for p in ${TAVRIX_PRESETS:-win64 win32}; do
    case "$p" in win64 | win32) wanted+=("$p") ;; esac
done
[ ${#wanted[@]} -gt 0 ] || { echo "reproducible: no Windows preset in this check, nothing to compare"; exit 0; }

failed=0
for p in "${wanted[@]}"; do
    first=$out/$p
    if [ ! -f "$first/Tavrix1.dll" ] || [ ! -f "$first/Tavrix1_rounds.dll" ]; then
        echo "reproducible: $first/Tavrix1.dll or Tavrix1_rounds.dll is not built"
        failed=1
        continue
    fi
    second=$copy/out/$p
    if ! (cd "$copy" && umask 077 && export TZ=Pacific/Chatham &&
        cmake --preset "$p" -DTAVRIX_TESTS=OFF >"$out/reproducible/$p.log" 2>&1 &&
        cmake --build "$second" -j "$jobs" --target Tavrix1 Tavrix1_rounds >>"$out/reproducible/$p.log" 2>&1); then
        tail -30 "$out/reproducible/$p.log"
        failed=1
        continue
    fi
    for f in Tavrix1.dll Tavrix1.dll.debug Tavrix1_rounds.dll Tavrix1_rounds.dll.debug; do
        a=$(sha256sum <"$first/$f" | cut -d' ' -f1)
        b=$(sha256sum <"$second/$f" | cut -d' ' -f1)
        if [ "$a" = "$b" ]; then
            echo "reproducible: $p/$f $a in both builds"
        else
            echo "reproducible: $p/$f differs: $a in $first, $b in $second"
            failed=1
        fi
    done
done
# The texts of the zip, the manual among them, made from the copy as from here.
if (cd "$top" && tools/dist-texts.sh "$out/reproducible/here/texts" 0.0.0) &&
    (cd "$copy" && umask 077 && TZ=Pacific/Chatham tools/dist-texts.sh "$copy/out/texts" 0.0.0); then
    for f in $(cd "$out/reproducible/here/texts" && ls); do
        a=$(sha256sum <"$out/reproducible/here/texts/$f" | cut -d' ' -f1)
        b=$(sha256sum <"$copy/out/texts/$f" 2>/dev/null | cut -d' ' -f1)
        if [ "$a" = "$b" ]; then
            echo "reproducible: $f $a from both folders"
        else
            echo "reproducible: $f differs: $a here, ${b:-none} from the copy"
            failed=1
        fi
    done
else
    failed=1
fi
[ "$failed" -eq 0 ] && rm -rf "$out/reproducible"
exit "$failed"
