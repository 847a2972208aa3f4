// Table numbers over a schedule: a group's row is its table.
#include "schedule/Tables.h"

#include "schedule/Schedule_state.h"

void Count_tables(int total)
{
    Schedule_tables& s = Schedule_state;
    int32_t stay = 0, most = 0;
    for (int x = 0; x < Participant_max; ++x) {
        uint8_t at[Group_max + 1] = {};
        for (int r = 0; r < total; ++r) {
            const int g = s.Group[r][x];
            if (g < 1 || g > Group_max)
                continue;
            stay += r > 0 && s.Group[r - 1][x] == g;
            if (++at[g] > most)
                most = at[g];
        }
    }
    s.Table_stay = stay;
    s.Table_most = most;
}
