// What tavrix-draw --standings and --final print after the round's table:
// each group's players with their rank and points, and the round's spread
// of ranks, so that a reader sees why each sits where they sit.
#pragma once

#include <string>
#include <vector>

#include "cli/rounds/Schedule.h"

// For the last round of `s` (the one drawn now), ranks[k] the rank of
// participant k + 1 (1 the leader, as Ranks_by_points gives them):
//   Standings at the tables of round 5 (rank, name, points):
//   Group 1: 1 Ann 41, 2 Cleo 33, 3 Finn 33, 4 Lea 30; spread 3
//   ...
//   By standings: the spreads sum to 14 over 4 groups (12 at the least); no pair at a table has met before
// A group's spread is its highest rank minus its lowest; the least is the
// sum over groups of their size minus one, which blocks of the standings
// reach.  The final's last line begins "The final:".
std::string Format_standings_block(const Schedule& s, const Draw_input& in, const std::vector<int>& ranks, bool final_table);
