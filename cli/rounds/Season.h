// A club's season: one evening drawn after a history of any length, with
// the evening objective (schedule/Evening.h) instead of a tournament's.
#pragma once

#include "cli/rounds/Schedule.h"

// One round drawn after a history of at least one round is an evening of a
// season; several rounds, or a first round, are a tournament's.
inline bool Draws_an_evening(int rounds_to_draw, int played) { return rounds_to_draw == 1 && played > 0; }

// The most times a pair met and the meetings in consecutive rounds, over
// every round of `s`, history and drawn: the library counts only the rounds
// it was handed, which for an evening are the last 63 at most.
void Count_season_figures(Schedule* s, int participants);
