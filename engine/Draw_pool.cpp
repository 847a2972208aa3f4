#include "engine/Draw_pool.h"

#include "engine/Grouping_run.h"

void Draw_pool_begin(Draw_pool* pool, int32_t rows, Mt_first_fn first)
{
    pool->next = pool->end = 0;
    pool->rows = rows;
    // As in Start_group_from_seed: 2^32 - (2^32 mod n), where 0 stands for
    // 2^32, that is no output is rejected.
    const uint32_t n = static_cast<uint32_t>(rows);
    pool->fair_end = 0u - ((0u - n) % n);
    pool->first = first;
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
            pool->start[k] = static_cast<int32_t>(y % n);
        else  // rejected: the same generator draws again, so run it in full
            pool->start[k] = Start_group_from_seed(pool->value[k], 0, pool->rows - 1);
    }
    pool->next = 0;
    pool->end = want;
    return true;
}
