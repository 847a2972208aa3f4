// How far the schedule run under way has got, for a host that watches it
// from another thread while the export runs (Taisen_hyo_progress).  Every
// figure is one aligned 32-bit word, stored and loaded whole (relaxed
// atomics: a plain move on both targets), so a reader never sees half of
// one.  The words are not read together at one instant: a reader may see a
// best of the run before or after the one just ended, never a torn value.
#pragma once

#include <cstdint>

#include "engine/Run_seam.h"

struct Run_progress {
    uint32_t Runs;        // runs begun since the image was loaded
    uint32_t Running;     // 1 from the start of a run until it has ended
    uint32_t Start_tick;  // the seam's tick when the run began (Os_tick in the DLL)
    uint32_t Last_ms;     // the length of the last run that ended
    uint32_t Best_known;  // 1 once the run has a schedule within the rules
    uint32_t Best;        // that schedule's most met * 65536 + repeat meetings (at most 65535)
};

extern Run_progress Schedule_progress;

// Schedule_run (Schedule_state.h) between Progress_begin and Progress_end,
// timed by the seam's tick: what an export calls.  In Schedule_run.cpp.
bool Schedule_run_watched(const Run_seam& seam);

// A run begins at `tick`: no best yet.
void Progress_begin(uint32_t tick);

// The run's best so far: the most times a pair met, the repeat meetings.
void Progress_best(int32_t most, int32_t repeats);

// The run has ended, after `elapsed_ms`.
void Progress_end(uint32_t elapsed_ms);

// Any word of Schedule_progress, loaded whole.
uint32_t Progress_word(const uint32_t* word);
