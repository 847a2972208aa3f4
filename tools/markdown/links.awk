# Checks the relative links of the Markdown files given against the files
# on disk and the anchors listed in the file -v anchors=FILE (headings.awk's
# output):  awk -f anchors.awk -f links.awk -v anchors=LIST FILE...
# Prints each broken link as FILE:LINE: ... and exits 1 if there is one.
BEGIN { while ((getline line < anchors) > 0) known[line] = 1 }
FNR == 1 { fenced = 0; dir = FILENAME; if (!sub(/\/[^\/]*$/, "", dir)) dir = "." }
/^```/ { fenced = !fenced; next }
fenced { next }
{
    text = $0
    gsub(/`[^`]*`/, "", text)     # code spans hold no links
    while (match(text, /\]\([^) ]+\)/)) {
        target = substr(text, RSTART + 2, RLENGTH - 3)
        text = substr(text, RSTART + RLENGTH)
        if (target ~ /^[a-z]+:/) continue     # http:, https:, mailto:
        path = target; frag = ""
        if (i = index(target, "#")) { path = substr(target, 1, i - 1); frag = substr(target, i + 1) }
        file = path == "" ? FILENAME : dir "/" path
        # As git names it: ./a is a, a/b/../c is a/c.
        file = "/" file
        while (sub(/\/\.\//, "/", file)) {}
        while (sub(/\/[^\/]+\/\.\.\//, "/", file)) {}
        file = substr(file, 2)
        if (path != "" && system("test -e '" file "'") != 0) {
            printf "%s:%d: %s: no such file\n", FILENAME, FNR, target; bad = 1; continue
        }
        if (frag != "" && !((file "\t" frag) in known)) {
            printf "%s:%d: %s: no heading with that anchor in %s\n", FILENAME, FNR, target, file; bad = 1
        }
    }
}
END { exit bad }
