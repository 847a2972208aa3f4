// Placeholder until seat balancing lands: seats in participant order.
#include "schedule/Schedule_state.h"

bool Seat_rounds(int first, int last, const Run_seam&)
{
    for (int r = first; r < last; ++r) {
        int next[Group_max + 1] = {};
        for (int n = 0; n < Participant_max; ++n) {
            const int g = Schedule_state.Group[r][n];
            Schedule_state.Seat[r][n] = g >= 1 && g <= Group_max ? int16_t(++next[g]) : int16_t(0);
        }
    }
    Schedule_state.Seat_spread = 0;
    return true;
}
