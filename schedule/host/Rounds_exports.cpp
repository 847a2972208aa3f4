// The exports of Tavrix1_rounds.  Each runs to completion on the caller's
// thread, cannot throw (the library is built without exceptions) and keeps
// no reference to the host's arrays: everything it needs is copied into
// Schedule_state, which every call rewrites from zero.
#define TAVRIX1_BUILDING
#include "schedule/host/Tavrix1_rounds.h"

#include "host/Host_array.h"
#include "platform/Os.h"
#include "schedule/Schedule_state.h"
#include "schedule/host/Rounds_arrays.h"

namespace {

uint32_t Os_seam_tick(void*) { return Os_tick(); }
bool Os_seam_random(void*, uint32_t* out, uint32_t count) { return Os_random(out, count); }

constexpr Run_seam Os_seam{Os_seam_tick, Os_seam_random, nullptr};

}  // namespace

TAVRIX1_API(SAFEARRAY*) Taisen_hyo(SAFEARRAY** roster, SAFEARRAY** dame, SAFEARRAY** history, int32_t rounds,
                                    int32_t budget_ms)
{
    const char* what = nullptr;
    if (const char* fault = Rounds_input_fault(roster, dame, history, rounds, &what)) {
        Note_refused_call("Taisen_hyo", what, fault);
        return nullptr;
    }
    Read_rounds_input(*roster, *dame, *history, rounds, budget_ms);
    if (!Schedule_run(Os_seam))
        return nullptr;
    return Build_rounds_result(TAVRIX1_ROUNDS_HEADER);
}

TAVRIX1_API(SAFEARRAY*) Taisen_hyo_ex(SAFEARRAY** roster, SAFEARRAY** dame, SAFEARRAY** history, SAFEARRAY** settings)
{
    const char* what = nullptr;
    const char* fault = Rounds_arrays_fault(roster, dame, history, &what);
    if (!fault)
        fault = Rounds_settings_fault(settings, Input_element(*history, 0), &what);
    if (fault) {
        Note_refused_call("Taisen_hyo_ex", what, fault);
        return nullptr;
    }
    Read_rounds_input(*roster, *dame, *history, Setting(*settings, TAVRIX1_SETTING_ROUNDS),
                      Setting(*settings, TAVRIX1_SETTING_BUDGET_MS));
    Read_rounds_settings(*settings);
    if (!Schedule_run(Os_seam))
        return nullptr;
    return Build_rounds_result(TAVRIX1_ROUNDS_EX_HEADER);
}
