// A look ahead before keeping a round: can the next round be seated at all
// under its rules?  The search asks this of a candidate draw so that it can
// refuse one whose next round has no seating, without loading that round's
// lists into the library.  It never seats anybody: the rounds themselves
// stay the library's draws.
#pragma once

#include "cli/rounds/Round_lists.h"

enum class Split { possible, impossible, unknown };

// Whether everybody fits into the groups of in.layout, pins in their own
// groups, with nobody in a group with someone the rules keep them from.
// An exact search that gives up as unknown after `node_limit` steps.
Split Can_split(const Draw_input& in, const Round_rules& rules, long node_limit);

// How many such seatings there are, up to `cap` (groups of one size that
// are still empty count as one); -1 when the search gave up with none found.
// Seatings that differ only in which empty group is taken count once.
long Count_splits(const Draw_input& in, const Round_rules& rules, long node_limit, long cap);
