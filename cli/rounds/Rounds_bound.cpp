#include "cli/rounds/Rounds_bound.h"

#include "cli/draw/Draw_library.h"
#include "schedule/Rules.h"
#include "schedule/Schedule_state.h"
#include "schedule/host/Rounds_arrays.h"

Least_repeats Least_repeats_of(const Roster_arrays& a, const std::vector<int16_t>& history, int rounds)
{
    Least_repeats least;
    SAFEARRAY* roster = Make_i2_array(a.roster);
    SAFEARRAY* dame = Make_i2_array(a.dame);
    SAFEARRAY* played = Make_i2_array(history);
    const char* what = nullptr;
    if (roster && dame && played && !Rounds_input_fault(&roster, &dame, &played, rounds, &what)) {
        Read_rounds_input(roster, dame, played, rounds, 0);
        const Schedule_bound b = Schedule_least();
        least = {b.Repeats, b.Most};
    }
    for (SAFEARRAY* sa : {roster, dame, played})
        if (sa) SafeArrayDestroy(sa);
    return least;
}
