/*
 * Turns an input without errors into the flat 16-bit arrays of Roster_arrays. Build_arrays sizes
 * both arrays and fills in marks, run parameters and the lists as written. Lists_placed_later then
 * rewrites only the lists, working from `in` and not from what the array held, so it needs an
 * array that Build_arrays has already sized for the same input.
 */
#include "roster/Roster_arrays.h"

#include <algorithm>
#include <string>

#include "host/Tavrix1.h"

Roster_arrays Build_arrays(const Draw_input& in, int try_hundreds)
{
    Roster_arrays a;
    a.roster.assign(TAVRIX1_ROSTER_ELEMENTS, 0);
    a.dame.assign(TAVRIX1_DAME_ELEMENTS, 0);
    const int n = int(in.people.size());
    for (int k = 0; k < n; ++k) {
        const Participant& p = in.people[k];
        // A pin to group 3 is marked 30 and a person by lot 1; the least pin mark is 10, so the
        // two cannot be confused.
        a.roster[k + 1] = int16_t(p.pin ? 10 * p.pin : 1);
        // Element 0 stays unused: with 18 places a list, participant 2 starts at 18 * 1 + 0 + 1 =
        // 19. Stopping at the width keeps a long list out of the next person's places.
        for (size_t c = 0; c < p.avoid.size() && c < TAVRIX1_DAME_WIDTH; ++c)
            a.dame[TAVRIX1_DAME_WIDTH * k + c + 1] = int16_t(p.avoid[c]);
    }
    a.roster[TAVRIX1_TRY_HUNDREDS] = int16_t(try_hundreds);
    a.roster[TAVRIX1_SEAT_TOTAL] = int16_t(n);
    a.roster[TAVRIX1_FOUR_GROUPS] = int16_t(in.layout.fours);
    a.roster[TAVRIX1_THREE_GROUPS] = int16_t(in.layout.threes);
    a.roster[TAVRIX1_GROUP_COUNT] = int16_t(in.layout.count());
    return a;
}

std::vector<Problem> Lists_placed_later(const Draw_input& in, Roster_arrays* a)
{
    const int n = int(in.people.size());
    auto pinned = [&](int k) { return in.people[size_t(k - 1)].pin != 0; };
    // Whether q is seated before k: pins first, then the rest in roster order.
    auto before = [&](int q, int k) { return pinned(q) != pinned(k) ? pinned(q) : q < k; };
    auto lists = [&](int k, int q) {
        const std::vector<int>& v = in.people[size_t(k - 1)].avoid;
        return std::find(v.begin(), v.end(), q) != v.end();
    };
    std::vector<Problem> errors;
    // The new lists may be shorter than the old, whose last entries would otherwise stay behind.
    std::fill(a->dame.begin(), a->dame.end(), int16_t(0));
    for (int k = 1; k <= n; ++k) {
        if (pinned(k)) continue;  // seated without a look at any list
        std::vector<int> list;
        // With 5 pinned and 2 by lot, 5 is seated first, so the pair goes on 2's list whichever of
        // them wrote the wish. Club-mates need no case of their own, being in `avoid` already.
        for (int q = 1; q <= n; ++q)
            if (q != k && before(q, k) && (lists(k, q) || lists(q, k))) list.push_back(q);
        if (int(list.size()) > Max_avoid) {
            const Participant& p = in.people[size_t(k - 1)];
            errors.push_back({p.line, "\"" + p.name + "\" is to be kept from " + std::to_string(list.size()) +
                                          " people placed before them (their own avoid list, their club-mates and those who avoid "
                                          "them), but a list holds at most " + std::to_string(Max_avoid) + ": move \"" + p.name +
                                          "\" nearer the top of the " + in.whole_word + ", so that more of them keep the wish on their own lists"});
            // The list runs in rising order, so the highest numbers are the ones cut.
            list.resize(size_t(Max_avoid));
        }
        for (size_t c = 0; c < list.size(); ++c) a->dame[TAVRIX1_DAME_WIDTH * size_t(k - 1) + c + 1] = int16_t(list[c]);
    }
    return errors;
}
