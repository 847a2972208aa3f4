# The anchors GitHub gives the headings of a Markdown file, shared by the
# link check and the manual.  Load with -f before the script that uses it;
# run under LC_ALL=C, so that bytes of UTF-8 pass as they are.
#
# heading_text(line): the text of an ATX heading line as it renders (code
#   spans, emphasis and link targets gone), or "" when the line is none.
# anchor(text, seen): its anchor: lower case, punctuation but "-" and "_"
#   dropped, each space a "-"; a repeat in one file gets -1, -2, ...
#   seen[] counts the anchors of the file so far.

function heading_text(line,    t) {
    if (line !~ /^#+ /) return ""
    t = line
    sub(/^#+ +/, "", t)
    sub(/ +#+ *$/, "", t)
    sub(/ +$/, "", t)
    # [text](target) shows as text.
    while (match(t, /\[[^]]*\]\([^)]*\)/)) {
        link = substr(t, RSTART, RLENGTH)
        sub(/\]\(.*$/, "", link)
        t = substr(t, 1, RSTART - 1) substr(link, 2) substr(t, RSTART + RLENGTH)
    }
    gsub(/`/, "", t)
    gsub(/\*\*/, "", t)
    return t
}

function anchor(text, seen,    keep, out, i, c, base) {
    keep = "abcdefghijklmnopqrstuvwxyz0123456789-_"
    text = tolower(text)
    out = ""
    for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        if (c == " ") out = out "-"
        else if (index(keep, c) || c > "\177") out = out c
    }
    base = out
    if (base in seen) out = base "-" seen[base]
    seen[base]++
    return out
}
