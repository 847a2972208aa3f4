# A page of doc/ as one of the two manuals has it:
#   awk -v zip=1 -f zip-manual.awk doc/PAGE.md   the manual in the zip, for
#                                                 users, who have no clone
#   awk -v zip=0 -f zip-manual.awk doc/PAGE.md   the whole manual
# Lines from "<!-- source only -->" to "<!-- end source only -->" are for a
# reader of the source: the zip's manual leaves them out, and after the line
# "<!-- source only: the section below -->" the heading that follows and
# its section, up to the next heading of its level or above.  A block from
# "<!-- zip only" to "-->" is the zip's in their place: hidden on GitHub,
# left out of the whole manual, and shown without its two marker lines in
# the zip's.  In fenced code the zip's manual also leaves out a clone's own
# commands (lines that start with make, $ make, tools/ or SIGN_PFX=); after
# a "$ make" line, what make printed up to the next blank line goes too.
/^<!-- source only: the section below -->$/ { section_next = 1; next }
section_next && /^#+ / {
    section_next = 0
    level = index($0, " ") - 1
    if (zip) { section_level = level; next }
}
section_level && /^```/ { section_fenced = !section_fenced }
section_level && !section_fenced && /^#+ / && index($0, " ") - 1 <= section_level { section_level = 0 }
section_level { next }
/^<!-- source only -->$/ { source_only = 1; next }
/^<!-- end source only -->$/ { source_only = 0; next }
/^<!-- zip only$/ { zip_only = 1; next }
zip_only && /^-->$/ { zip_only = 0; next }
source_only { if (!zip) print; next }
zip_only { if (zip) print; next }
/^```/ { fenced = !fenced; skipping = 0; print; next }
fenced && zip && skipping { if ($0 == "") skipping = 0; next }
fenced && zip && /^\$ make / { skipping = 1; next }
fenced && zip && /^(make |tools\/|SIGN_PFX=)/ { next }
{ print }
