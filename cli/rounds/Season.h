// A club's season: one evening drawn after a history of any length, with
// the evening objective (schedule/Evening.h) instead of a tournament's.
#pragma once

#include <string>

#include "roster/Roster_arrays.h"
#include "cli/rounds/Schedule.h"

// One round drawn after a history of at least one round is an evening of a
// season; several rounds, or a first round, are a tournament's.
inline bool Draws_an_evening(int rounds_to_draw, int played) { return rounds_to_draw == 1 && played > 0; }

// The most times a pair met and the meetings in consecutive rounds, over
// every round of `s`, history and drawn: the library counts only the rounds
// it was handed, which for an evening are the last 63 at most.
void Count_season_figures(Schedule* s, int participants);

// The evening's figures as the schedule library counts them, over the pairs
// seated together tonight (Taisen_hyo_ex's header, 12..14).
struct Evening_figures {
    int last_pairs = 0;  // sat together on the last evening both attended
    int most_met = 0;    // the most times one of them met before
    int met_before = 0;  // pairs who had met before
};

// The table of an evening: its groups, seats and all, each pair that meets
// again with how often and when they last met, and one line of the
// evening's figures.  The schedule of every participant over the whole
// history, which a tournament's table adds, is left out.
std::string Format_evening_table(const Schedule& s, const Draw_input& in, const Evening_figures& f);

// Each participant's rank by the roster's points, higher first, ties by
// lot: ranks[k] for participant k + 1, 1 the leader.
std::vector<int> Ranks_by_points(const Draw_input& in);

// A final table: the roster arrays with everybody pinned by rank, the top
// places of the layout first (group 1 the leaders), and no avoid lists.
Roster_arrays Final_arrays(const Roster_arrays& a, const Draw_input& in, const std::vector<int>& ranks);
