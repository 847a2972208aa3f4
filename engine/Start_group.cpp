#include <random>

#include "engine/Grouping_run.h"

int32_t Start_group_from_seed(uint32_t seed, int32_t lo, int32_t hi)
{
    std::mt19937 generator(seed);
    // n = 0 stands for the whole 32-bit range, where every output is fair.
    const uint32_t n = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
    if (n == 0)
        return static_cast<int32_t>(static_cast<uint32_t>(lo) + static_cast<uint32_t>(generator()));
    // The outputs at and above `fair_end` would make the low results more
    // likely; they are drawn again.  (0 - n) % n is 2^32 mod n.
    const uint32_t fair_end = 0u - ((0u - n) % n);  // 2^32 - 2^32 mod n, 0 meaning 2^32
    uint32_t y;
    do {
        y = static_cast<uint32_t>(generator());
    } while (fair_end != 0 && y >= fair_end);
    return static_cast<int32_t>(static_cast<uint32_t>(lo) + y % n);
}

bool Pick_start_group(const Run_seam& seam, int32_t lo, int32_t hi, int32_t* group)
{
    uint32_t seed;
    if (!seam.Random(seam.ctx, &seed, 1))
        return false;
    *group = Start_group_from_seed(seed, lo, hi);
    return true;
}
