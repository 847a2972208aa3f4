#include "engine/Run_setup.h"

#include <algorithm>

#include "state/Draw_state.h"

Run_setup Read_run_setup()
{
    const int32_t* r = Draw_state.Roster;
    Run_setup s{};
    s.try_hundreds = r[Try_hundreds];
    s.seat_total = r[Seat_total];
    // A roster may name more rows than the table has, or fewer than none; the
    // rows that do not exist are simply not set up and never searched.
    s.four_rows = std::clamp(r[Four_groups], 0, Group_max);
    if (r[Three_groups] > 0) {
        s.three_begin = s.four_rows;
        s.three_end = std::max(s.three_begin, std::min(r[Group_count], Group_max));
    } else {
        s.three_begin = s.three_end = 0;
    }
    s.search_rows = std::clamp(r[Group_count], 0, Group_max);
    return s;
}

void Set_up_groups(const Run_setup& setup)
{
    auto& groups = Draw_state.Group_table;
    for (int r = 0; r < setup.four_rows; ++r) {
        groups[r][Free_seats] = 4;
        groups[r][Three_seater] = 0;
    }
    for (int r = setup.three_begin; r < setup.three_end; ++r) {
        groups[r][Free_seats] = 3;
        groups[r][Three_seater] = 1;
    }
}
