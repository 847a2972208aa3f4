// The rounds bench's table columns (Table_figures.cpp), counted from a
// drawn schedule's groups alone: a group's number is its table.
#pragma once

#include "bench/Rounds_draw.h"

struct Table_figures {
    int most;   // the most rounds one participant sat at one table
    int stays;  // participant-rounds at the same table as in the round before
    int ideal;  // the least `most` can be: over participants, the rounds at
                // tables of four over the tables of four, rounded up, and the
                // same for three
};

// Over the participants drawn by lot: the pinned one keeps table 1 by rule.
Table_figures Count_table_figures(const Bench_roster& b, const Bench_outcome& o);
