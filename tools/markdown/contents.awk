# The manual's contents entries for one page: its second-level headings as
# links to PAGE/ANCHOR, HTML-escaped.
#   awk -f anchors.awk -f contents.awk -v page=draw doc/draw.md
/^```/ { fenced = !fenced; next }
fenced { next }
{ t = heading_text($0) }
t == "" { next }
{ a = anchor(t, seen) }
/^## / {
    gsub(/&/, "\\&amp;", t); gsub(/</, "\\&lt;", t); gsub(/>/, "\\&gt;", t)
    printf "<li><a href=\"#%s/%s\">%s</a></li>", page, a, t
}
