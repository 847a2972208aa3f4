// The three exports.  Each runs to completion on the caller's thread; none
// can throw (the library is built without exceptions) and none keeps any
// reference to the host's arrays.
#define TAVRIX1_BUILDING
#include "host/Tavrix1.h"

#include "engine/Grouping_run.h"
#include "host/Host_array.h"
#include "platform/Os.h"
#include "state/Draw_state.h"
#include "trace/Debug_trace.h"

namespace {

// Set while the last load of a table was refused: a draw from the table as
// it stood would not be a draw from what the host last meant to give.
bool Roster_refused;
bool Dame_refused;

uint32_t Os_seam_tick(void*) { return Os_tick(); }
bool Os_seam_random(void*, uint32_t* out, uint32_t count) { return Os_random(out, count); }

constexpr Run_seam Os_seam{Os_seam_tick, Os_seam_random, nullptr};

}  // namespace

TAVRIX1_API(void) Sanka(SAFEARRAY** roster)
{
    if (const char* fault = Input_array_fault(roster, Roster_size)) {
        Roster_refused = true;
        Note_refused_load("Sanka", "roster", fault);
        return;
    }
    const SAFEARRAY* sa = *roster;
    // The header goes out before any element is read, so a debugger shows
    // what the host passed even if reading it were to go wrong.
    Trace_dims(sa->cDims);
    Trace_elements(sa->rgsabound[0].cElements);
    for (int j = 0; j < Roster_size; ++j)
        Draw_state.Roster[j] = Input_element(sa, static_cast<uint32_t>(j));
    Roster_refused = false;
    for (int j = 0; j < Roster_size; ++j) {
        Trace_entry(j, Draw_state.Roster[j]);
        Trace_line_end();
    }
}

TAVRIX1_API(void) Dame_hyo(SAFEARRAY** dame)
{
    if (const char* fault = Input_array_fault(dame, 1 + Participant_max * Dame_width)) {
        Dame_refused = true;
        Note_refused_load("Dame_hyo", "dame table", fault);
        return;
    }
    const SAFEARRAY* sa = *dame;
    for (int r = 0; r < Participant_max; ++r)
        for (int c = 0; c < Dame_width; ++c)
            Draw_state.Dame_table[r][c] = Input_element(sa, static_cast<uint32_t>(Dame_width * r + c + 1));
    Dame_refused = false;
    for (int r = 0; r < Participant_max; ++r) {
        for (int c = 0; c < Dame_width; ++c)
            Trace_value(Draw_state.Dame_table[r][c]);
        Trace_line_end();
    }
}

TAVRIX1_API(SAFEARRAY*) Anser(void)
{
    if (Roster_refused || Dame_refused)
        return nullptr;
    if (!Grouping_run(Os_seam))
        return nullptr;
    return Build_result_array();
}
