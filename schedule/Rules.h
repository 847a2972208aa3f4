// The rules of every drawn round (Rules.cpp) and the least the objective
// can reach under them (Bound.cpp).
#pragma once

#include <cstdint>

bool Read_rules();

struct Schedule_bound {
    int32_t Repeats;  // no schedule has fewer repeat meetings
    int32_t Most;     // nor a lower most-times-met
    int32_t Consecutive;  // nor fewer pairs meeting in consecutive rounds
    int32_t Fixed;        // of Repeats, those no drawing can change: the rounds
                          //   played, and people pinned to one row meeting
    int32_t Person_most;  // no schedule at Repeats has a lower most of one person
    int32_t Three_spread; // nor, with the groups' sizes of an even fill, a
                          //   lower spread of rounds at a table of three;
                          //   at least 1, which is as even as asked for
};

// From Rules and the meetings of the rounds played (Pairs with only the
// history seated), for Rounds drawn rounds.
Schedule_bound Lower_bound(int rounds);

// Rosters where a design that does not exist is the only way to avoid a
// repeat (Bound_design.cpp); Lower_bound counts one repeat for them.
bool Design_forces_repeat(int rounds);
