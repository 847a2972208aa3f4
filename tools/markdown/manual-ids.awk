# Gives the headings of one page of the manual, as cmark-gfm wrote them
# (<hN>text</hN>, one a line), the ids its links name: PAGE/ANCHOR, with
# the anchors of -v anchors=FILE (headings.awk's lines for that page, in
# order).  Fails when the counts differ.
#   awk -f manual-ids.awk -v page=draw -v anchors=LIST page.html
BEGIN {
    while ((getline line < anchors) > 0) { sub(/^[^\t]*\t/, "", line); id[++count] = line }
}
/^<h[1-6]>/ {
    if (++n > count) { print "manual: " page ": more headings in the HTML than in the Markdown" > "/dev/stderr"; exit 1 }
    $0 = substr($0, 1, 3) " id=\"" page "/" id[n] "\"" substr($0, 4)
}
{ print }
END {
    if (n != count) { print "manual: " page ": " count " headings in the Markdown, " n " in the HTML" > "/dev/stderr"; exit 1 }
}
