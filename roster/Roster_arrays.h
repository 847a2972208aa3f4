// The two arrays the library loads, as plain 16-bit values by position:
// the roster (marks at 1..n, run parameters at 201..205) and the dame
// lists (participant n's at 18(n-1)+1 .. 18n).
#pragma once

#include <cstdint>
#include <vector>

#include "roster/Roster_input.h"

struct Roster_arrays {
    std::vector<int16_t> roster;  // 207 elements
    std::vector<int16_t> dame;    // 3601 elements
};

// The roster and each participant's own dame list: their avoid list and
// club-mates, as written.  The schedule library reads every entry both ways.
Roster_arrays Build_arrays(const Draw_input& in, int try_hundreds);

// Rewrites the dame lists of `a` for one draw of the library, which seats
// the pinned first and then the others in roster order, and checks only the
// list of the person it is placing against those already seated.  Each pair
// to keep apart (either lists the other, or they share a club) goes on the
// list of whichever of the two is placed later, so every wish holds both
// ways; two pins are seated regardless and are left off.  A list that would
// need more than 18 places is an error on its owner's line (and stays cut).
std::vector<Problem> Lists_placed_later(const Draw_input& in, Roster_arrays* a);
