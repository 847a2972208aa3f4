// The order in which a draw hands the participants to Tavrix1.  The library
// places the pinned first and then the others one by one in roster order,
// so the last few take whatever is left: handed over in file order, the
// rows at the end of the file would sit together far more often than
// chance gives.  Every draw therefore hands them over in an order drawn
// afresh, each keeping their pin and wishes, and reads the result back into
// file numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "roster/Roster_input.h"
#include "roster/Roster_arrays.h"
#include "cli/draw/System_lot.h"

// file_of[k - 1] is the file number of the participant handed over as k.
struct Draw_order {
    std::vector<int> file_of;
};

Draw_order File_order(int participants);

// The participants placed by lot in an order drawn by System_lot, every
// order equally likely, among the places in the roster they hold; the
// pinned keep theirs.  The library seats the pinned first whatever their
// places, and with the marks where they were the roster array stays the
// same, so a series loads it once.
Draw_order Random_order(const Draw_input& in);

// The input with its participants in that order and every number in their
// lists renumbered to match; names, lines and pins go with their people.
Draw_input In_order(const Draw_input& in, const Draw_order& order);

// The arrays of one draw in a fresh random order, their dame lists written
// for that order (Lists_placed_later).  An order in which someone's list
// would need more than 18 places is drawn again; after Redraws_at_most such
// orders the file's own is taken, which Prepare_draw has checked.
constexpr int Redraws_at_most = 1000;
Roster_arrays Arrays_in_random_order(const Draw_input& in, int try_hundreds, Draw_order* order);

// Rewrites the participant numbers in a result of the library (330
// elements) from the order handed over to file numbers.
void To_file_numbers(const Draw_order& order, int16_t* result);
