// Placeholder until the search lands: seats nobody and says so.
#include "schedule/Schedule_state.h"

bool Schedule_run(const Run_seam&)
{
    Schedule_state.Status = Schedule_unseated;
    Schedule_state.Unseated_round = Schedule_state.History_rounds + 1;
    return true;
}
