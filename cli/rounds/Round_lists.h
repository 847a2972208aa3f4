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
// and those earlier in the library's roster); the other half of a
// symmetric pair would never be read.  The 18 places are counted after
// that, filled in order with: the own avoid list and club-mates, those who
// list this person, the people met most often, the people met most
// recently.
//
// The library's roster need not be the file's order.  Its first-fit draw
// seats a round late in a tournament, when few seatings are left, far more
// often when each person it places is the one most kept from those placed
// before (a constrained prefix leaves the loose people for the end, where
// they still fit).  On 36 players after seven rounds that is ten to a
// hundred times as many seatings per second.  The pinned keep their own
// numbers, so the roster array the library holds stays the same; only the
// dame lists and the reading of the result change.
#pragma once

#include <cstdint>
#include <random>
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
    // seat_order[i - 1]: the participant the library knows as number i;
    // number_of[k]: participant k's number for the library (number_of[0]
    // unused).  Both the identity in roster order.
    std::vector<int> seat_order, number_of;

    bool Apart(int a, int b) const { return apart[size_t(a) * size_t(participants + 1) + size_t(b)] != 0; }
};

// The rules for the round after the rounds of `s`, leaving out the meetings
// of the rounds in s.forgiven.  With `reorder`, the library seats the
// unpinned most constrained first, ties drawn with it; without, in roster
// order.
Round_rules Build_round_rules(const Draw_input& in, const Schedule& s, std::mt19937* reorder = nullptr);

// The dame array (3601 elements) holding rules.lists, in the library's
// numbers.
std::vector<int16_t> Dame_array(const Round_rules& rules);

// Turns the library's numbers in a draw made with Dame_array(rules) back
// into participants.
void To_participants(const Round_rules& rules, Draw_result* r);

// Pairs seated together in `r` that the rules keep apart.
int Broken_pairs(const Round_rules& rules, const Draw_result& r);

// The roster with each participant's avoid list replaced by everyone the
// rules keep them from, so that the checks made before a draw see the round.
Draw_input With_round_rules(const Draw_input& in, const Round_rules& rules);
