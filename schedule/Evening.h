// An evening of a season: one round seated against the pairs' past
// (Schedule_state.Past), by a local search of its own (Evening.cpp).
#pragma once

#include "schedule/Search.h"

// Fills Schedule_state.Past from the rounds played 0 .. history-1, for
// the participants present, when the host has not given it (Past_given 0).
void Past_from_history(int history);

// Seats round r (empty so far, the only drawn round) within the rules so
// that, in this order, the fewest pairs sit together who did so on the last
// evening both attended; the most past meetings of a pair seated together
// is as low as it can be; and the sum of Past_weight over the pairs seated
// together is as low as it can be.  By standings (Objective_standings):
// the fewest pairs seated together who met before, then the least spread
// of ranks at the tables, then the weighed past meetings; table 1 then
// holds the leaders.  Sets the Evening_* outcome fields.
// False when the round cannot be seated (or the random source failed:
// lot->failed).
bool Evening_round(int r, Lot* lot, const Run_clock& clock);
