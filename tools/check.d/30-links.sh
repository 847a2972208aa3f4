#!/usr/bin/env bash
# Every relative link of README.md and doc/*.md leads somewhere: the file
# or folder exists, and an anchor (#...) names a heading of that Markdown
# file as GitHub spells its anchor.  Links in code are not links.
#   tools/check.d/30-links.sh [FILE.md...]    (default: README.md doc/*.md)
# Prints each broken link as FILE:LINE: and exits 1 if there is one.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
[ $# -gt 0 ] || set -- README.md doc/*.md
export LC_ALL=C
lib=tools/markdown

anchors=$(mktemp)
trap 'rm -f "$anchors"' EXIT
git ls-files -co --exclude-standard -- '*.md' | tr '\n' '\0' |
    xargs -0 awk -f $lib/anchors.awk -f $lib/headings.awk >"$anchors"
awk -f $lib/anchors.awk -f $lib/links.awk -v anchors="$anchors" "$@"
echo "links: every link in $# files leads somewhere"
