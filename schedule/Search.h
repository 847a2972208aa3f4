// The steps of a schedule run: start seatings (Design.cpp, Start.cpp) and
// the search over swaps (Search.cpp), all on the tables of Pair_table.h.
#pragma once

#include <cstdint>

#include "engine/Run_seam.h"
#include "schedule/Lot.h"
#include "schedule/Rules.h"

// The run's time: ticks of the seam since the start, against the budget.
struct Run_clock {
    const Run_seam* seam;
    uint32_t start;
    uint32_t budget_ms;
};

inline uint32_t Elapsed_ms(const Run_clock& clock)
{
    return static_cast<uint32_t>(clock.seam->Tick(clock.seam->ctx) - clock.start);
}

// Seats the first drawn rounds from a design where the roster allows one
// (Design.cpp); returns how many.  The rounds after them start as usual.
int Design_rounds(Lot* lot);

// Seats drawn round r (empty so far) within the rules.  False when no
// seating was found within the budget: the round cannot be seated.
bool Seat_start(int r, Lot* lot, const Run_clock& clock);

// Improves the drawn rounds until the bound is reached, the budget is spent
// or the search stagnates; leaves the best schedule found in Pairs.
void Search_schedule(const Schedule_bound& bound, Lot* lot, const Run_clock& clock);
