// A seam whose random values and clock readings a test decides.
#pragma once

#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/Run_seam.h"

struct Scripted_seam {
    std::vector<uint32_t> randoms;  // handed out first, in order
    uint64_t filler = 0x9e3779b97f4a7c15u;  // then a fixed pseudo-random stream
    std::size_t randoms_taken = 0;
    long fail_at = -1;  // the source fails on this value (0-based), if set

    std::vector<uint32_t> ticks;  // readings in order; the last one repeats
    std::size_t ticks_read = 0;

    Run_seam seam() { return Run_seam{Tick, Random, this}; }

    static uint32_t Tick(void* ctx)
    {
        auto* s = static_cast<Scripted_seam*>(ctx);
        const std::size_t i = s->ticks_read++;
        if (s->ticks.empty()) return 0;
        return s->ticks[i < s->ticks.size() ? i : s->ticks.size() - 1];
    }
    static bool Random(void* ctx, uint32_t* out, uint32_t count)
    {
        auto* s = static_cast<Scripted_seam*>(ctx);
        for (uint32_t k = 0; k < count; ++k) {
            if (s->fail_at >= 0 && long(s->randoms_taken) == s->fail_at) return false;
            const std::size_t i = s->randoms_taken++;
            if (i < s->randoms.size()) {
                out[k] = s->randoms[i];
            } else {  // splitmix64
                uint64_t z = (s->filler += 0x9e3779b97f4a7c15u);
                z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
                z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
                out[k] = uint32_t(z ^ (z >> 31));
            }
        }
        return true;
    }
};

// A seed whose start-group draw over rows 0..rows-1 gives `row`.
uint32_t Seed_for_row(int32_t row, int32_t rows);

// Seeds for a sequence of start rows over rows 0..rows-1.
std::vector<uint32_t> Seeds_for_rows(std::initializer_list<int32_t> rows_in_order, int32_t rows);
