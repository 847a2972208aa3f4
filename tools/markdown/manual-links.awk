# Rewrites the links of one page of doc/ for the manual, where every page is
# a section of one HTML file that sits beside the zip's other files:
#   #ANCHOR            -> #PAGE/ANCHOR
#   OTHER.md#ANCHOR    -> #OTHER/ANCHOR, and OTHER.md -> #OTHER, when OTHER
#                         is one of -v pages="A B ..." (given: the pages of
#                         this manual); else the text alone, and so for
#                         an ANCHOR not among -v anchors=FILE's lines
#                         "PAGE/ANCHOR" (given: those of this manual)
#   ../any/NAME        -> NAME when NAME is one of -v shipped="A B ..." (the
#                         files beside the manual); else the text alone
# Links in fenced code are left alone; http: and the like too.
#   awk -f manual-links.awk -v page=draw -v shipped="..." doc/draw.md
BEGIN {
    n = split(shipped, s, " "); for (i = 1; i <= n; i++) beside[s[i]] = 1
    n = split(pages, s, " "); for (i = 1; i <= n; i++) in_manual[s[i]] = 1
    if (anchors != "") while ((getline line < anchors) > 0) anchored[line] = 1
}
/^```/ { fenced = !fenced; print; next }
fenced { print; next }
{
    out = ""
    rest = $0
    while (match(rest, /\[[^]]*\]\([^) ]+\)/)) {
        whole = substr(rest, RSTART, RLENGTH)
        out = out substr(rest, 1, RSTART - 1)
        rest = substr(rest, RSTART + RLENGTH)
        split_at = index(whole, "](")
        text = substr(whole, 1, split_at)              # [text]
        target = substr(whole, split_at + 2, length(whole) - split_at - 2)
        if (target ~ /^[a-z]+:/) { out = out whole; continue }
        frag = ""
        if (i = index(target, "#")) { frag = substr(target, i + 1); target = substr(target, 1, i - 1) }
        if (target == "" && anchors != "" && !((page "/" frag) in anchored)) {
            out = out substr(text, 2, length(text) - 2)
        } else if (target == "") {
            out = out text "(#" page "/" frag ")"
        } else if (target ~ /^[^\/]+\.md$/) {
            sub(/\.md$/, "", target)
            if ((pages != "" && !(target in in_manual)) ||
                (anchors != "" && frag != "" && !((target "/" frag) in anchored)))
                out = out substr(text, 2, length(text) - 2)
            else out = out text "(#" target (frag == "" ? "" : "/" frag) ")"
        } else {
            name = target
            sub(/^.*\//, "", name)
            if (name in beside) out = out text "(" name ")"
            else out = out substr(text, 2, length(text) - 2)
        }
    }
    print out rest
}
