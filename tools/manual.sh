#!/usr/bin/env bash
# The manual as one HTML page, from the pages of doc/ in the order below:
#   tools/manual.sh [--zip] OUT.html [VERSION]
# With --zip, the manual of the zip (tools/dist.sh), for users: without the
# maintainers' page and without what only a clone can run (the make and
# tools/ lines, and the passages marked as for the source: zip-manual.awk);
# a link to a page it leaves out keeps its text only.
# Every page becomes a section (id: its file name), every heading keeps the
# anchor GitHub gives it, under its page (draw/options), and every link
# between pages stays a link inside the one file.  A link to a file that
# ships beside the manual in the zip points to it there; one to any other
# file of the repository keeps its text only.  The page fetches nothing and
# holds no date or path: the same doc/ gives the same bytes (make dist).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
zip=0
if [ "${1:-}" = --zip ]; then
    zip=1
    shift
fi
[ $# -ge 1 ] || { echo "usage: tools/manual.sh [--zip] OUT.html [VERSION]" >&2; exit 1; }
out=$1
version=${2:-}
cd "$top"
export LC_ALL=C
lib=tools/markdown
command -v cmark-gfm >/dev/null || { echo "manual: cmark-gfm is missing: run tools/setup.sh" >&2; exit 1; }

# The order a reader takes: the tasks, then the contract, then the rest.
pages=(draw spreadsheet-files tournaments vba library fairness releases maintainers)
# The files the zip holds beside the manual (tools/dist.sh).
shipped="Tavrix1.h Tavrix1_rounds.h Tavrix1.bas club-night.csv tournament.csv LICENSE USAGE.txt"

for f in doc/*.md; do
    p=$(basename "$f" .md)
    [[ " ${pages[*]} " == *" $p "* ]] || { echo "manual: $f is not in the manual: add it to pages in tools/manual.sh" >&2; exit 1; }
done
# The pages for maintainers, which the zip's manual leaves out.
source_pages="maintainers"
if [ "$zip" = 1 ]; then
    kept=()
    for p in "${pages[@]}"; do
        [[ " $source_pages " == *" $p "* ]] || kept+=("$p")
    done
    pages=("${kept[@]}")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
html_escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

contents=""
mkdir "$work/doc"
for p in "${pages[@]}"; do
    awk -v zip="$zip" -f $lib/zip-manual.awk "doc/$p.md" >"$work/doc/$p.md"
done
# Every heading's anchor, PAGE/ANCHOR: a link to one the manual leaves out
# keeps its text only.
for p in "${pages[@]}"; do
    awk -f $lib/anchors.awk -f $lib/headings.awk "$work/doc/$p.md" | sed "s|^[^\t]*\t|$p/|" >>"$work/all.anchors"
done
for p in "${pages[@]}"; do
    src=$work/doc/$p.md
    awk -f $lib/anchors.awk -f $lib/headings.awk "$src" >"$work/$p.anchors"
    awk -v page="$p" -v shipped="$shipped" -v pages="${pages[*]}" -v anchors="$work/all.anchors" \
        -f $lib/manual-links.awk "$src" >"$work/$p.md"
    cmark-gfm -e table -e strikethrough "$work/$p.md" >"$work/$p.raw.html"
    awk -v page="$p" -v anchors="$work/$p.anchors" -f $lib/manual-ids.awk "$work/$p.raw.html" >"$work/$p.html"
    # Contents: each page's title and its second-level headings.
    contents+="<li><a href=\"#$p\">$(grep -m1 '^# ' "$src" | sed 's/^# //; s/`//g' | html_escape)</a>"
    sub=$(awk -f $lib/anchors.awk -f $lib/contents.awk -v page="$p" "$src")
    [ -z "$sub" ] || contents+="<ul>$sub</ul>"
    contents+="</li>"
done

title="Tavrix1${version:+ $version} manual"
{
    cat <<HEAD
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>$title</title>
<style>
html { font: 16px/1.5 system-ui, "Segoe UI", "DejaVu Sans", sans-serif; color: #1a1a1a; background: #fff; }
body { max-width: 54rem; margin: 0 auto; padding: 1rem 1.5rem 4rem; }
h1, h2, h3, h4 { line-height: 1.25; margin: 1.6em 0 0.5em; }
h1 { font-size: 1.9rem; border-bottom: 2px solid #444; padding-bottom: 0.2em; }
h2 { font-size: 1.4rem; border-bottom: 1px solid #bbb; padding-bottom: 0.15em; }
h3 { font-size: 1.15rem; }
a { color: #0645ad; }
code, pre { font-family: "DejaVu Sans Mono", Consolas, monospace; font-size: 0.88em; }
code { background: #f2f2f2; padding: 0 0.2em; border-radius: 3px; overflow-wrap: anywhere; }
pre { background: #f6f6f6; border: 1px solid #ddd; border-radius: 4px; padding: 0.6em 0.8em; overflow-x: auto; }
pre code { background: none; padding: 0; overflow-wrap: normal; }
table { border-collapse: collapse; margin: 1em 0; font-size: 0.92em; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.5em; vertical-align: top; text-align: left; }
th { background: #eee; }
td[align="right"], th[align="right"] { text-align: right; }
nav.contents { border: 1px solid #ccc; border-radius: 4px; padding: 0.5em 1.5em; background: #fafafa; }
nav.contents ul ul { font-size: 0.92em; }
section.page { margin-top: 3rem; }
@page { size: A4; margin: 16mm 14mm 18mm; }
@media print {
  html { font-size: 10.5pt; }
  body { max-width: none; padding: 0; }
  a { color: inherit; text-decoration: none; }
  section.page { break-before: page; margin-top: 0; }
  h1, h2, h3, h4 { break-after: avoid; }
  pre { white-space: pre-wrap; overflow-wrap: anywhere; }
  tr { break-inside: avoid; }
  thead { display: table-header-group; }
  nav.contents { border: none; background: none; padding: 0; }
}
</style>
</head>
<body>
<header>
<h1 id="manual">$title</h1>
<p>Tavrix1 draws lots to divide up to 200 participants into up to 50 groups of
four or three places, keeping apart people who must not meet and honouring
pinned places: one round, or a whole tournament in which nobody meets the
same person twice. <code>USAGE.txt</code> beside this page is the short
version.</p>
<nav class="contents">
<h2 id="contents">Contents</h2>
<ul>$contents</ul>
</nav>
</header>
HEAD
    for p in "${pages[@]}"; do
        printf '<section class="page" id="%s">\n' "$p"
        cat "$work/$p.html"
        printf '</section>\n'
    done
    printf '</body>\n</html>\n'
} >"$work/manual.html"
mkdir -p "$(dirname "$out")"
mv "$work/manual.html" "$out"
