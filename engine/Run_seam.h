// Where a grouping run gets its time and its randomness.  The shipped library
// binds the OS tick counter and the OS random source; tests bind scripted
// ones.  Nothing else in the engine knows where either comes from.
#pragma once

#include <cstdint>

struct Run_seam {
    // Milliseconds; only differences taken modulo 2^32 carry meaning.
    uint32_t (*Tick)(void* ctx);
    // Fills out[0..count) with non-deterministic 32-bit values.  Returns
    // false when the source has failed; the run then stops and reports it.
    bool (*Random)(void* ctx, uint32_t* out, uint32_t count);
    void* ctx;
};
