#include "engine/Draw_pool.h"

#include "engine/Grouping_run.h"

namespace {

// y mod n without a division (Granlund and Montgomery, "Division by
// invariant integers using multiplication", 1994, figure 4.1): with
// l = ceil(log2 n) and magic = floor(2^32 (2^l - n) / n) + 1, which fits in
// 32 bits, the quotient is (t + ((y - t) >> min(l, 1))) >> max(l - 1, 0)
// where t is the high half of magic * y; exact for every 32-bit y and every
// n >= 1.  One 32-bit multiplication, which i386 does in one instruction.
uint32_t Mod(uint32_t y, const Draw_pool* pool)
{
    const uint32_t t = uint32_t((uint64_t(pool->mod_magic) * y) >> 32);
    const uint32_t q = (t + ((y - t) >> pool->mod_shift1)) >> pool->mod_shift2;
    return y - q * uint32_t(pool->rows);
}

}  // namespace

void Draw_pool_begin(Draw_pool* pool, int32_t rows, Mt_first_fn first)
{
    pool->next = pool->end = 0;
    pool->taken = 0;
    pool->rows = rows;
    // As in Start_group_from_seed: 2^32 - (2^32 mod n), where 0 stands for
    // 2^32, that is no output is rejected.
    const uint32_t n = static_cast<uint32_t>(rows);
    pool->fair_end = 0u - ((0u - n) % n);
    pool->first = first;
    uint32_t l = 0;  // ceil(log2 n)
    while ((uint64_t(1) << l) < n)
        ++l;
    pool->mod_magic = uint32_t(((uint64_t(1) << 32) * ((uint64_t(1) << l) - n)) / n + 1);
    pool->mod_shift1 = l < 1 ? l : 1;
    pool->mod_shift2 = l > 1 ? l - 1 : 0;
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
    for (uint32_t k = 0; k < want; ++k) {
        const uint32_t y = first[k];
        if (pool->fair_end == 0 || y < pool->fair_end)
            pool->start[k] = static_cast<int32_t>(Mod(y, pool));
        else  // rejected: the same generator draws again, so run it in full
            pool->start[k] = Start_group_from_seed(pool->value[k], 0, pool->rows - 1);
    }
    pool->next = 0;
    pool->end = want;
    pool->taken += want;
    return true;
}
