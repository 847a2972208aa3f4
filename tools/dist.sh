#!/usr/bin/env bash
# `make dist`: builds the DLLs at both widths and leaves, in out/:
#   Tavrix1-VERSION.zip        Tavrix1.dll and Tavrix1_rounds.dll (and
#                              tavrix-draw beside them) at each width, stripped,
#                              signed when a certificate is given; the headers,
#                              the VBA module, the two examples, the quick start
#                              (USAGE.txt) and the manual for users
#                              (Tavrix1-manual.html) from doc/, the roster
#                              workbook to start from (Tavrix1-roster.xlsx),
#                              LICENSE (all but the workbook from
#                              tools/dist-texts.sh), THIRD-PARTY-NOTICES.txt
#                              and SHA256SUMS
#   Tavrix1-VERSION-debug.zip  their debug files, in the same folders
#   Tavrix1-VERSION.sha256     the SHA-256 of both zips
# VERSION is the CMake project version.  Two runs on one commit give the same
# zips, byte for byte, wherever the clone is and whoever runs it; signing
# adds a signature to each image and nothing else.
#   SIGN_PFX=cert.pfx SIGN_PASS=... [SIGN_TIMESTAMP_URL=...] make dist
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/setup.sh --check >/dev/null 2>&1 || tools/setup.sh
out=${TAVRIX_OUT:-$top/out}
mkdir -p "$out"

# Signing is asked for with both variables or neither: one alone is a mistake
# that must not end in an unsigned zip that looks like a signed one.
if [ -n "${SIGN_PFX:-}" ] && [ -n "${SIGN_PASS:-}" ]; then
    signing="signed with $SIGN_PFX${SIGN_TIMESTAMP_URL:+, time-stamped by $SIGN_TIMESTAMP_URL}"
elif [ -n "${SIGN_PFX:-}${SIGN_PASS:-}" ]; then
    echo "dist: set both SIGN_PFX and SIGN_PASS to sign, or neither" >&2
    exit 1
else
    signing=""
fi

# Every entry of the zips carries the time of the commit, not of the build.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
        { echo "dist: not a git clone: set SOURCE_DATE_EPOCH to the time the zip entries should carry" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
commit=$(git rev-parse --short HEAD 2>/dev/null || echo "no commit")
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    echo "dist: warning: the work tree differs from commit $commit; the zips are not that commit's"
fi

for p in win64 win32; do
    cmake --preset "$p" -B "$out/$p" >"$out/$p.configure.log" 2>&1 || { cat "$out/$p.configure.log"; exit 1; }
    cmake --build "$out/$p" -j "$(nproc)" --target Tavrix1 Tavrix1_rounds tavrix-draw >"$out/dist.$p.build.log" 2>&1 ||
        { cat "$out/dist.$p.build.log"; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/win64/CMakeCache.txt")
[ -n "$version" ] || { echo "dist: no project version in $out/win64/CMakeCache.txt" >&2; exit 1; }

name=Tavrix1-$version
stage=$out/dist/release/$name
debug=$out/dist/debug/$name
rm -rf "$out/dist"
mkdir -p "$stage/win64" "$stage/win32" "$debug/win64" "$debug/win32"
# The files exactly as built and tested: the build strips them and keeps
# their debug information beside them.
for p in win64 win32; do
    for f in Tavrix1.dll Tavrix1_rounds.dll tavrix-draw.exe; do
        cp "$out/$p/$f" "$stage/$p/"
        cp "$out/$p/$f.debug" "$debug/$p/"
    done
done
# The headers, the VBA module, the examples as a spreadsheet opens them,
# the quick start and the manual for users (one page that fetches nothing,
# with no date or path in it), and LICENSE.
tools/dist-texts.sh "$stage" "$version"
# The roster workbook to start from (no macros), the same bytes every run.
/usr/bin/python3 tools/roster-template.py "$stage/Tavrix1-roster.xlsx"

# The licences of what the DLLs and programs link statically, from the
# copyright files of the Debian packages they were built with.
notice() {  # notice TITLE WHERE PACKAGE...
    local title=$1 where=$2 file
    shift 2
    file=/usr/share/doc/$1/copyright
    [ -r "$file" ] || { echo "dist: $file is missing: no notice for $title" >&2; exit 1; }
    for p in "$@"; do
        cmp -s "$file" "/usr/share/doc/$p/copyright" ||
            { echo "dist: the copyright files of $1 and $p differ" >&2; exit 1; }
    done
    printf '\n%s\n%s\n%s\n' "========================================================================" \
        "$title" "$where"
    printf 'From /usr/share/doc/%s/copyright (Debian packages %s):\n' "$1" "$*"
    printf '%s\n\n' "========================================================================"
    cat "$file"
}
{
    cat <<'HEAD'
THIRD-PARTY NOTICES

The files of Tavrix1 are under the zlib licence (LICENSE).  Built into
them are the parts below, each under its own licence, reproduced here as
the Debian packages they were built from state it.
HEAD
    notice "CLI11 (command-line options)" "Built into tavrix-draw.exe." libcli11-dev
    notice "JSON for Modern C++ (nlohmann/json)" "Built into tavrix-draw.exe." nlohmann-json3-dev
    notice "The mingw-w64 runtime (start-up code, winpthreads)" \
        "Built into every DLL and program." mingw-w64-x86-64-dev mingw-w64-i686-dev
    notice "The GCC runtime libraries (libstdc++, libgcc), under the GCC Runtime Library Exception" \
        "Built into every DLL and program." g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
        gcc-mingw-w64-x86-64-posix gcc-mingw-w64-i686-posix
} >"$stage/THIRD-PARTY-NOTICES.txt"

# Windows line ends, as for the other texts (tools/dist-texts.sh).
sed -i 's/\r*$/\r/' "$stage/THIRD-PARTY-NOTICES.txt"

if [ -n "$signing" ]; then
    for p in win64 win32; do
        tools/sign.sh "$stage/$p/Tavrix1.dll" "$stage/$p/Tavrix1_rounds.dll" "$stage/$p/tavrix-draw.exe"
    done
else
    echo "dist: unsigned: set SIGN_PFX and SIGN_PASS to sign the DLLs and programs"
fi

(cd "$stage" && find . -type f | LC_ALL=C sort | sed 's|^\./||' | xargs -d '\n' sha256sum) >"$out/SHA256SUMS.tmp"
mv "$out/SHA256SUMS.tmp" "$stage/SHA256SUMS"

# The same bytes from every run: entries in one order, all with the
# commit's time (zip stores local time: UTC here), the same modes whatever
# the umask, and no owner or extra time fields (-X).
pack() {  # pack ZIP FOLDER
    local zip_file=$1 root=$2
    find "$root" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
    find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    rm -f "$zip_file"
    (cd "$(dirname "$root")" && find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zip_file")
}
zip_file=$out/$name.zip
debug_zip=$out/$name-debug.zip
pack "$zip_file" "$stage"
pack "$debug_zip" "$debug"
(cd "$out" && sha256sum "$name.zip" "$name-debug.zip") >"$out/$name.sha256"

unzip -l "$zip_file"
echo "dist: $zip_file (commit $commit, ${signing:-unsigned})"
echo "dist: $debug_zip"
cat "$out/$name.sha256"
