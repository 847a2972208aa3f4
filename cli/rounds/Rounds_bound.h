// Whether the repeats of a schedule were forced: the least repeats and
// most-times-met that any schedule of the rounds reaches, as the schedule
// engine bounds them (schedule/Bound.cpp).  The engine is linked into the
// program for this alone and reads the same arrays the library is handed,
// so the bound is the library's own, reasoned in one place.
#pragma once

#include <cstdint>
#include <vector>

#include "roster/Roster_arrays.h"

struct Least_repeats {
    int repeats = 0;  // no schedule has fewer repeat meetings
    int most = 0;     // nor a lower most-times-met
};

// For `rounds` rounds after `history` (History_array), on the roster and
// dame arrays the library draws from.  Zero where the arrays cannot be made.
Least_repeats Least_repeats_of(const Roster_arrays& a, const std::vector<int16_t>& history, int rounds);
