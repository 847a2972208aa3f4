#include "engine/Draw_pool.h"

#include "engine/Grouping_run.h"

namespace {

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;

// y mod n by two multiplications instead of a division (Lemire's fastmod):
// exact for every 32-bit y and every n >= 1, given magic = 2^64 / n + 1
// (which wraps to 0 for n = 1, giving 0).
uint32_t Mod(uint32_t y, uint32_t n, uint64_t magic)
{
    return static_cast<uint32_t>((static_cast<Wide>(magic * y) * n) >> 64);
}
#else
// The same without a 128-bit type (i386): the high word of magic * y times
// n, from 32-bit halves, which costs a few multiplications where a division
// would cost tens of cycles.
uint32_t Mod(uint32_t y, uint32_t n, uint64_t magic)
{
    const uint64_t low = magic * y;
    const uint64_t low_half = uint64_t(uint32_t(low)) * n;
    const uint64_t high_half = (low >> 32) * n;
    return static_cast<uint32_t>((high_half + (low_half >> 32)) >> 32);
}
#endif

}  // namespace

void Draw_pool_begin(Draw_pool* pool, int32_t rows, Mt_first_fn first)
{
    pool->next = pool->end = 0;
    pool->rows = rows;
    // As in Start_group_from_seed: 2^32 - (2^32 mod n), where 0 stands for
    // 2^32, that is no output is rejected.
    const uint32_t n = static_cast<uint32_t>(rows);
    pool->fair_end = 0u - ((0u - n) % n);
    pool->first = first;
    pool->mod_magic = ~uint64_t(0) / n + 1;
}

bool Draw_pool_fill(Draw_pool* pool, const Run_seam& seam, uint32_t want)
{
    if (want > Draw_pool_size)
        want = Draw_pool_size;
    // Pick_start_group step 1, for `want` draws at once.
    if (!seam.Random(seam.ctx, pool->value, want))
        return false;
    // Steps 2 and 3: the first output of each seeding, then the bounded draw.
    uint32_t first[Draw_pool_size];
    pool->first(pool->value, first, want);
    const uint32_t n = static_cast<uint32_t>(pool->rows);
    for (uint32_t k = 0; k < want; ++k) {
        const uint32_t y = first[k];
        if (pool->fair_end == 0 || y < pool->fair_end)
            pool->start[k] = static_cast<int32_t>(Mod(y, n, pool->mod_magic));
        else  // rejected: the same generator draws again, so run it in full
            pool->start[k] = Start_group_from_seed(pool->value[k], 0, pool->rows - 1);
    }
    pool->next = 0;
    pool->end = want;
    return true;
}
