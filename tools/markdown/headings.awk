# Prints FILE<TAB>ANCHOR for each heading of the Markdown files given, as
# GitHub names them (with anchors.awk):  awk -f anchors.awk -f headings.awk FILE...
FNR == 1 { fenced = 0; delete seen }
/^```/ { fenced = !fenced; next }
!fenced { t = heading_text($0); if (t != "") print FILENAME "\t" anchor(t, seen) }
