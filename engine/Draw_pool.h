// Start rows drawn ahead, a batch at a time.
//
// Every start-group draw still takes its own 32-bit value from the random
// source, seeds its own MT19937 with it and rejects the biased top of the
// range exactly as Pick_start_group does; the pool only asks the source for
// many values in one call and works out their first outputs side by side.
// Values are used strictly in the order the source gave them, so a run that
// takes its draws from the pool draws from the same values, in the same
// order, as a run that calls Pick_start_group each time.
#pragma once

#include <cstdint>

#include "engine/Mt_first.h"
#include "engine/Run_seam.h"

inline constexpr uint32_t Draw_pool_size = 256;

struct Draw_pool {
    uint32_t value[Draw_pool_size];  // as the source gave them
    int32_t start[Draw_pool_size];   // the start row each one draws
    uint32_t next, end;              // start[next..end) are not used yet
    uint64_t taken;                  // values taken from the source in all
    int32_t rows;                    // draws are from 0 .. rows-1
    uint32_t fair_end;               // first outputs from here on are rejected; 0: none are
    uint32_t mod_magic, mod_shift1, mod_shift2;  // y mod rows by a multiplication (Draw_pool.cpp)
    Mt_first_fn first;
};

// How many draws the pool has handed out in all.
inline uint64_t Draw_pool_used(const Draw_pool* pool) { return pool->taken - (pool->end - pool->next); }

// An empty pool for draws from 0 .. rows-1 (rows 1..50).
void Draw_pool_begin(Draw_pool* pool, int32_t rows, Mt_first_fn first);

// Takes `want` values (1 .. Draw_pool_size) from the source and draws their
// start rows.  Only call it when the pool is empty.  False if the source failed.
bool Draw_pool_fill(Draw_pool* pool, const Run_seam& seam, uint32_t want);

// The next start row.  When the pool is empty it first takes `want` values:
// the caller passes no more than it can still use, so that a run never takes
// values it could not have used.
inline bool Draw_pool_next(Draw_pool* pool, const Run_seam& seam, uint32_t want, int32_t* start)
{
    if (pool->next == pool->end && !Draw_pool_fill(pool, seam, want))
        return false;
    *start = pool->start[pool->next++];
    return true;
}
