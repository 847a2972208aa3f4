// Schedules written out by hand: each round a list of groups, each group
// the participant numbers seated in it.
#pragma once

#include <vector>

#include "cli/rounds/Schedule.h"

using Groups = std::vector<std::vector<int>>;

inline Round_seating Round_of(int round, const Groups& groups, bool from_history = false, int places = 4)
{
    Round_seating r;
    r.round = round;
    r.from_history = from_history;
    r.result.status = 77;
    for (const auto& members : groups) r.result.groups.push_back({places, members});
    return r;
}

// Rounds numbered from `first_round`; the first `history` of them come from a history file.
inline Schedule Schedule_of(const std::vector<Groups>& rounds, int history = 0, int first_round = 1)
{
    Schedule s;
    for (size_t k = 0; k < rounds.size(); ++k)
        s.rounds.push_back(Round_of(first_round + int(k), rounds[k], int(k) < history));
    return s;
}
