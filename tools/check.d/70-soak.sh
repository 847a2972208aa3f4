#!/usr/bin/env bash
# make check: a bounded soak, natively and through the 64-bit DLL under Wine
# at once (a minute or two on two cores), with one draw into the time limit
# each.
top=$(cd "$(dirname "$0")/../.." && pwd)
SOAK_ROSTERS=${SOAK_CHECK_ROSTERS:-40000} SOAK_SECONDS=${SOAK_CHECK_SECONDS:-240} SOAK_LONG=1 \
    exec "$top/tools/soak.sh"
