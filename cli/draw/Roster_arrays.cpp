#include "cli/draw/Roster_arrays.h"

#include "host/Tavrix1.h"

Roster_arrays Build_arrays(const Draw_input& in, int try_hundreds)
{
    Roster_arrays a;
    a.roster.assign(TAVRIX1_ROSTER_ELEMENTS, 0);
    a.dame.assign(TAVRIX1_DAME_ELEMENTS, 0);
    const int n = int(in.people.size());
    for (int k = 0; k < n; ++k) {
        const Participant& p = in.people[k];
        a.roster[k + 1] = int16_t(p.pin ? 10 * p.pin : 1);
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
