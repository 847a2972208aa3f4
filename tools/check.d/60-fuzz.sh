#!/usr/bin/env bash
# make check: the fuzz harness for about a minute on one core, from the seed
# corpus and whatever earlier runs in this build root found.
top=$(cd "$(dirname "$0")/../.." && pwd)
FUZZ_SECONDS=${FUZZ_CHECK_SECONDS:-60} FUZZ_WORKERS=1 exec "$top/tools/fuzz.sh"
