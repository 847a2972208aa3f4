// The first-output kernels and the pool of start rows against the standard
// library's MT19937 with plain rejection, written here independently.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Draw_pool.h"
#include "engine/Grouping_run.h"
#include "engine/Mt_first.h"
#include "tests/support/Scripted_seam.h"

namespace {

uint32_t Reference_draw(uint32_t seed, uint32_t n)
{
    std::mt19937 g(seed);
    const uint64_t fair = (uint64_t(1) << 32) / n * n;
    uint64_t y;
    do y = g(); while (y >= fair);
    return uint32_t(y % n);
}

// Edge seeds, then a spread over the whole 32-bit range.
std::vector<uint32_t> Seed_table(size_t spread)
{
    std::vector<uint32_t> seeds = {0u, 1u, 2u, 3u, 5489u, 0x7fffffffu, 0x80000000u, 0x80000001u,
                                   0xfffffffeu, 0xffffffffu, 0x40000000u, 0xc0000000u};
    std::mt19937_64 pick(20240601);
    for (size_t i = 0; i < spread; ++i) seeds.push_back(uint32_t(pick()));
    return seeds;
}

std::vector<Mt_kernel> Kernels_here()
{
    std::vector<Mt_kernel> out;
    for (int k = 0; k < Mt_kernel_count; ++k)
        if (Mt_kernel_supported(Mt_kernel(k))) out.push_back(Mt_kernel(k));
    return out;
}

TEST(Mt_first, OneSeedMatchesTheStandardGenerator)
{
    for (uint32_t seed : Seed_table(20000)) {
        std::mt19937 g(seed);
        ASSERT_EQ(Mt_first_output(seed), uint32_t(g())) << "seed " << seed;
    }
}

TEST(Mt_first, EveryKernelOfThisCpuMatchesAtEveryLength)
{
    const std::vector<uint32_t> seeds = Seed_table(100000);
    std::vector<uint32_t> want(seeds.size());
    for (size_t i = 0; i < seeds.size(); ++i) want[i] = Mt_first_output(seeds[i]);
    for (Mt_kernel k : Kernels_here()) {
        SCOPED_TRACE(Mt_kernel_name(k));
        const Mt_first_fn f = Mt_kernel_function(k);
        ASSERT_NE(f, nullptr);
        std::vector<uint32_t> got(seeds.size(), 0xdeadbeefu);
        f(seeds.data(), got.data(), uint32_t(seeds.size()));
        ASSERT_EQ(got, want);
        // Short and odd lengths go through the part-vector paths; nothing
        // past the end is written.
        for (uint32_t count = 0; count <= 300; ++count) {
            std::vector<uint32_t> out(count + 1, 0x5a5a5a5au);
            f(seeds.data() + count, out.data(), count);
            for (uint32_t i = 0; i < count; ++i) ASSERT_EQ(out[i], want[count + i]) << count << " at " << i;
            ASSERT_EQ(out[count], 0x5a5a5a5au) << "wrote past " << count;
        }
        // In place: the pool hands the same array as seeds and outputs.
        std::vector<uint32_t> inplace(seeds.begin(), seeds.begin() + 777);
        f(inplace.data(), inplace.data(), uint32_t(inplace.size()));
        ASSERT_EQ(inplace, std::vector<uint32_t>(want.begin(), want.begin() + 777));
    }
}

TEST(Mt_first, TheChosenKernelIsTheWidestThisCpuRuns)
{
    const Mt_kernel chosen = Mt_kernel_chosen();
    EXPECT_TRUE(Mt_kernel_supported(chosen));
    for (int k = chosen + 1; k < Mt_kernel_count; ++k) EXPECT_FALSE(Mt_kernel_supported(Mt_kernel(k))) << k;
    EXPECT_EQ(Mt_first_chosen(), Mt_kernel_function(chosen));
    EXPECT_TRUE(Mt_kernel_supported(Mt_scalar)) << "the scalar kernel runs everywhere";
    std::printf("[ kernel   ] %s\n", Mt_kernel_name(chosen));
}

// ---- Start rows from the pool ---------------------------------------------------

std::vector<int32_t> Pool_rows(const std::vector<uint32_t>& values, int32_t rows, Mt_first_fn f)
{
    Scripted_seam s;
    s.randoms = values;
    const Run_seam seam = s.seam();
    Draw_pool pool;
    Draw_pool_begin(&pool, rows, f);
    std::vector<int32_t> out;
    size_t left = values.size();
    while (left > 0) {
        const uint32_t want = uint32_t(std::min<size_t>(left, 1 + left % Draw_pool_size));
        for (uint32_t k = 0; k < want; ++k) {
            int32_t start = -1;
            EXPECT_TRUE(Draw_pool_next(&pool, seam, want, &start));
            out.push_back(start);
        }
        left -= want;
    }
    EXPECT_EQ(s.randoms_taken, values.size()) << "the pool takes only what it is asked for";
    return out;
}

TEST(Draw_pool, StartRowsMatchMt19937WithRejectionForEveryRowCount)
{
    const std::vector<uint32_t> seeds = Seed_table(2000);
    std::vector<std::vector<uint32_t>> want(51);
    for (uint32_t rows = 1; rows <= 50; ++rows)
        for (uint32_t seed : seeds) want[rows].push_back(Reference_draw(seed, rows));
    for (Mt_kernel k : Kernels_here()) {
        SCOPED_TRACE(Mt_kernel_name(k));
        for (int32_t rows = 1; rows <= 50; ++rows) {
            const std::vector<int32_t> got = Pool_rows(seeds, rows, Mt_kernel_function(k));
            for (size_t i = 0; i < seeds.size(); ++i)
                ASSERT_EQ(uint32_t(got[i]), want[size_t(rows)][i]) << "seed " << seeds[i] << " rows " << rows;
        }
    }
}

TEST(Draw_pool, ARejectedFirstOutputDrawsAgainFromTheSameGenerator)
{
    // Seeds whose first output lies in the rejected top 2^32 mod n of the
    // range (found by an exhaustive search), so the second output decides.
    struct Case { uint32_t rows, seed; } cases[] = {
#include "tests/fast/Rejected_seeds.inc"
    };
    for (const Case& c : cases) {
        const uint32_t fair_end = 0u - ((0u - c.rows) % c.rows);
        ASSERT_GE(Mt_first_output(c.seed), fair_end) << "table entry " << c.seed;
        for (Mt_kernel k : Kernels_here()) {
            const std::vector<int32_t> got = Pool_rows({c.seed, 12345u, c.seed}, int32_t(c.rows), Mt_kernel_function(k));
            EXPECT_EQ(uint32_t(got[0]), Reference_draw(c.seed, c.rows)) << c.seed << " " << Mt_kernel_name(k);
            EXPECT_EQ(uint32_t(got[2]), Reference_draw(c.seed, c.rows));
            EXPECT_EQ(got[0], Start_group_from_seed(c.seed, 0, int32_t(c.rows) - 1));
        }
    }
}

TEST(Draw_pool, SourceFailureIsReported)
{
    Scripted_seam s;
    s.fail_at = 5;
    const Run_seam seam = s.seam();
    Draw_pool pool;
    Draw_pool_begin(&pool, 10, Mt_first_chosen());
    int32_t start;
    EXPECT_TRUE(Draw_pool_next(&pool, seam, 5, &start));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Draw_pool_next(&pool, seam, 5, &start));
    EXPECT_FALSE(Draw_pool_next(&pool, seam, 5, &start));
}

}  // namespace
