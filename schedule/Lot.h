// Random values for the schedule search, taken from the seam a batch at a
// time.  A failed source sets `failed` and yields zeros from then on; the
// search checks the flag once per step and ends the run.
#pragma once

#include <cstdint>

#include "engine/Run_seam.h"

inline constexpr uint32_t Lot_batch = 1024;

struct Lot {
    const Run_seam* seam;
    uint32_t value[Lot_batch];
    uint32_t next;  // value[next..Lot_batch) are unused
    bool failed;
};

void Lot_begin(Lot* lot, const Run_seam& seam);

// A fresh 32-bit value, or 0 once the source has failed.
uint32_t Lot_value(Lot* lot);

// A value in 0 .. n-1 (n >= 1).  The bias of the multiply-shift is below
// n / 2^32, far below anything a search of this size can see.
inline uint32_t Lot_below(Lot* lot, uint32_t n)
{
    return static_cast<uint32_t>((static_cast<uint64_t>(Lot_value(lot)) * n) >> 32);
}
