// What can be told before drawing: rosters that no draw can seat (so the
// tool says so instead of spending the time limit), and wishes between two
// people pinned to one group, which pins are seated regardless of.  Every
// wish binds both people (Roster_arrays.h).
#pragma once

#include <vector>

#include "roster/Roster_input.h"

struct Check_findings {
    std::vector<Problem> impossible;  // any of these: no draw can succeed
    std::vector<Problem> warnings;
};

// The nodes the search for people who must all be kept apart may visit
// (Apart_clique.h): a few milliseconds at most, and exact far beyond the
// rosters of clubs and wishes that people write.
constexpr long Apart_search_nodes = 200000;

// Expects an input without errors.
Check_findings Check_before_draw(const Draw_input& in);
