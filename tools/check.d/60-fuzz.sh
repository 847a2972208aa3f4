#!/usr/bin/env bash
# make check: each fuzz harness, the library's and tavrix-draw's files, for
# about a minute on one core, from its seed corpus and whatever earlier runs
# in this build root found.
top=$(cd "$(dirname "$0")/../.." && pwd)
export FUZZ_SECONDS=${FUZZ_CHECK_SECONDS:-60} FUZZ_WORKERS=1
"$top/tools/fuzz.sh" draw || exit 1
exec "$top/tools/fuzz.sh" files
