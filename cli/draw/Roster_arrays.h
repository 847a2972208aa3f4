// The two arrays the library loads, as plain 16-bit values by position:
// the roster (marks at 1..n, run parameters at 201..205) and the dame
// lists (participant n's at 18(n-1)+1 .. 18n).
#pragma once

#include <cstdint>
#include <vector>

#include "cli/draw/Draw_input.h"

struct Roster_arrays {
    std::vector<int16_t> roster;  // 207 elements
    std::vector<int16_t> dame;    // 3601 elements
};

Roster_arrays Build_arrays(const Draw_input& in, int try_hundreds);
