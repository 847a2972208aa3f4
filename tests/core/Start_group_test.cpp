// The start-group draw is a freshly seeded MT19937 with plain rejection of
// the biased top of its range.  Checked against the standard library's
// generator, written here independently.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/Grouping_run.h"

namespace {

int32_t Reference(uint32_t seed, int32_t lo, int32_t hi)
{
    std::mt19937 g(seed);
    const uint64_t n = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    const uint64_t fair = (uint64_t(1) << 32) / n * n;
    uint64_t y;
    do y = g(); while (y >= fair);
    return int32_t(int64_t(lo) + int64_t(y % n));
}

struct Range { int32_t lo, hi; };

TEST(Start_group, MatchesMt19937WithRejection)
{
    const Range ranges[] = {{0, 0}, {0, 1}, {0, 2}, {0, 6}, {0, 49}, {3, 9}, {-5, 5}, {0, 1 << 20}};
    for (const Range& r : ranges)
        for (uint32_t seed : {0u, 1u, 2u, 5489u, 123456789u, 0x7fffffffu, 0x80000000u, 0xffffffffu})
            EXPECT_EQ(Start_group_from_seed(seed, r.lo, r.hi), Reference(seed, r.lo, r.hi))
                << "seed " << seed << " range " << r.lo << ".." << r.hi;
    for (uint32_t seed = 0; seed < 3000; ++seed)
        ASSERT_EQ(Start_group_from_seed(seed * 2654435761u, 0, 49), Reference(seed * 2654435761u, 0, 49));
}

TEST(Start_group, RejectsTheBiasedTopAndDrawsAgainFromTheSameGenerator)
{
    // Over 3 * 2^30 values a quarter of the 32-bit range is biased, so many
    // seeds need a second or third output.
    const int32_t lo = INT32_MIN, hi = (1 << 30) - 1;
    int rejected = 0;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        std::mt19937 g(seed);
        if (g() >= 3u * (1u << 30)) ++rejected;
        ASSERT_EQ(Start_group_from_seed(seed, lo, hi), Reference(seed, lo, hi)) << seed;
    }
    EXPECT_GT(rejected, 50);
}

TEST(Start_group, FirstOutputOfTheStandardSeed)
{
    // 5489 is MT19937's default seed; its first output is well known.
    std::mt19937 g(5489u);
    EXPECT_EQ(g(), 3499211612u);
    EXPECT_EQ(Start_group_from_seed(5489u, 0, 49), int32_t(3499211612u % 50));
}

}  // namespace
