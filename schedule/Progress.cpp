#include "schedule/Progress.h"

Run_progress Schedule_progress;

namespace {

void Store(uint32_t* word, uint32_t value) { __atomic_store_n(word, value, __ATOMIC_RELEASE); }

}  // namespace

uint32_t Progress_word(const uint32_t* word) { return __atomic_load_n(word, __ATOMIC_ACQUIRE); }

void Progress_begin(uint32_t tick)
{
    Store(&Schedule_progress.Best_known, 0);
    Store(&Schedule_progress.Best, 0);
    Store(&Schedule_progress.Start_tick, tick);
    Store(&Schedule_progress.Runs, Schedule_progress.Runs + 1);
    Store(&Schedule_progress.Running, 1);
}

void Progress_best(int32_t most, int32_t repeats)
{
    const uint32_t m = most < 0 ? 0u : most > 0x7fff ? 0x7fffu : uint32_t(most);
    const uint32_t r = repeats < 0 ? 0u : repeats > 0xffff ? 0xffffu : uint32_t(repeats);
    Store(&Schedule_progress.Best, m << 16 | r);
    Store(&Schedule_progress.Best_known, 1);
}

void Progress_end(uint32_t elapsed_ms)
{
    Store(&Schedule_progress.Last_ms, elapsed_ms);
    Store(&Schedule_progress.Running, 0);
}
