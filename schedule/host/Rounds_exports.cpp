// The exports of Tavrix1_rounds.  Each runs to completion on the caller's
// thread, cannot throw (the library is built without exceptions) and keeps
// no reference to the host's arrays: everything it needs is copied into
// Schedule_state, which every call rewrites from zero.
#define TAVRIX1_BUILDING
#include "schedule/host/Tavrix1_rounds.h"

#include "host/Host_array.h"
#include "platform/Os.h"
#include "schedule/Progress.h"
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
    if (!Schedule_run_watched(Os_seam))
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
    if (!Schedule_run_watched(Os_seam))
        return nullptr;
    return Build_rounds_result(TAVRIX1_ROUNDS_EX_HEADER);
}

// Reads only Schedule_progress, word by word, and may run on any thread at
// any time, during a Taisen_hyo or Taisen_hyo_ex on another one too.
TAVRIX1_API(int32_t) Taisen_hyo_progress(int32_t* figures, int32_t count)
{
    if (figures == nullptr || count <= 0)
        return 0;
    const Run_progress& p = Schedule_progress;
    const uint32_t running = Progress_word(&p.Running);
    const uint32_t best = Progress_word(&p.Best);
    const int32_t known = int32_t(Progress_word(&p.Best_known));
    const int32_t values[TAVRIX1_PROGRESS_FIGURES] = {
        int32_t(running),
        int32_t(Progress_word(&p.Runs)),
        int32_t(running ? Os_tick() - Progress_word(&p.Start_tick) : Progress_word(&p.Last_ms)),
        known,
        known ? int32_t(best >> 16) : 0,
        known ? int32_t(best & 0xffff) : 0,
    };
    const int32_t n = count < TAVRIX1_PROGRESS_FIGURES ? count : TAVRIX1_PROGRESS_FIGURES;
    for (int32_t k = 0; k < n; ++k)
        figures[k] = values[k];
    return n;
}
