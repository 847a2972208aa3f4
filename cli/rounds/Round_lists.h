// The rules of one round of a schedule, and the dame lists that carry them
// to the library.
//
// Two people are kept apart in a round when either lists the other, when
// they share a club, or when they shared a group in an earlier round that
// has not been forgiven.  Two people pinned to one group are seated together
// regardless and are never counted against a draw.
//
// The library consults only the list of the person it is placing, against
// those already seated: pinned people first, then the others in roster
// order.  So a list holds only people seated before its owner (the pinned,
// and those earlier in the file); the other half of a symmetric pair would
// never be read.  The 18 places are counted after that, filled in order
// with: the own avoid list and club-mates, those who list this person,
// the people met most often, the people met most recently.
#pragma once

#include <cstdint>
#include <vector>

#include "cli/rounds/Schedule.h"

struct Round_rules {
    int participants = 0;
    // apart[a * (participants + 1) + b], symmetric: a and b may not share a group.
    std::vector<char> apart;
    // lists[k - 1]: participant k's dame list as loaded, at most 18 numbers.
    std::vector<std::vector<int>> lists;
    // Participants whose list could not hold everyone they are kept from;
    // the host checks their draws itself.
    std::vector<int> over_full;

    bool Apart(int a, int b) const { return apart[size_t(a) * size_t(participants + 1) + size_t(b)] != 0; }
};

// The rules for the round after the rounds of `s`, leaving out the meetings
// of the rounds in s.forgiven.
Round_rules Build_round_rules(const Draw_input& in, const Schedule& s);

// The dame array (3601 elements) holding rules.lists.
std::vector<int16_t> Dame_array(const Round_rules& rules);

// Pairs seated together in `r` that the rules keep apart.
int Broken_pairs(const Round_rules& rules, const Draw_result& r);

// The roster with each participant's avoid list replaced by everyone the
// rules keep them from, so that the checks made before a draw see the round.
Draw_input With_round_rules(const Draw_input& in, const Round_rules& rules);
