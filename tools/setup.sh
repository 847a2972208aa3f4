#!/usr/bin/env bash
# Installs, where missing, every Debian package that building and testing
# Tavrix1 needs.  Safe to run again: it installs nothing that is there.
#   tools/setup.sh          install what is missing
#   tools/setup.sh --check  exit 1 if anything is missing, install nothing
set -euo pipefail

packages=(
    make cmake g++ git ca-certificates
    g++-mingw-w64-x86-64 g++-mingw-w64-i686   # the two DLLs
    wine wine64 wine32:i386                    # running their tests
    googletest libbenchmark-dev                # GoogleTest sources, Google Benchmark
    valgrind clang libclang-rt-14-dev          # memcheck, libFuzzer
    zip unzip osslsigncode openssl             # make dist: the zips, their listing, signing, the signing test
    gdb                                        # the test that gdb finds the debug files
    debootstrap                                # tools/fresh-root.sh
    libcli11-dev nlohmann-json3-dev            # tavrix-draw: options, JSON (header-only)
    chromium                                   # renders the fairness report and the schedule in tests
    poppler-utils                              # pdfinfo, pdftotext: read back the printed schedule and the manual
    cmark-gfm                                  # make dist: the manual, from doc/ (Markdown with tables)
    python3-xlsxwriter                         # make dist: the roster template workbook
    libreoffice-calc-nogui                     # reads the roster template back in a test
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
done

if [ "${1:-}" = "--check" ]; then
    [ ${#missing[@]} -eq 0 ] && exit 0
    echo "missing packages: ${missing[*]}" >&2
    exit 1
fi
[ ${#missing[@]} -eq 0 ] && { echo "setup: everything is installed"; exit 0; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
