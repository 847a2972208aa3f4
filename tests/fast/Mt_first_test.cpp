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

// A stand-in kernel whose "first output" is the value itself, so that the
// pool's own reduction to a row can be held against y % n directly.
void Value_as_first(const uint32_t* seeds, uint32_t* first, uint32_t count)
{
    for (uint32_t k = 0; k < count; ++k) first[k] = seeds[k];
}

TEST(Draw_pool, TheRowIsTheFirstOutputModuloTheRowCount)
{
    for (uint32_t rows = 1; rows <= 50; ++rows) {
        const uint32_t fair_end = 0u - ((0u - rows) % rows);  // 0: none rejected
        // Around multiples of the row count at both ends of the range, the
        // last fair output, and a spread over the rest.
        std::vector<uint32_t> values = {0u, 1u, 0x7fffffffu, 0x80000000u};
        for (uint32_t k = 0; k < 70; ++k)
            for (uint32_t at : {k * rows, (fair_end - 1) / rows * rows - k * rows})
                for (uint32_t d : {0u, 1u, rows - 1}) values.push_back(at + d);
        std::mt19937 pick(rows);
        for (int k = 0; k < 3000; ++k) values.push_back(pick());
        std::vector<uint32_t> fair;
        for (uint32_t y : values)
            if (fair_end == 0 || y < fair_end) fair.push_back(y);
        fair.push_back(fair_end - 1);
        const std::vector<int32_t> got = Pool_rows(fair, int32_t(rows), Value_as_first);
        for (size_t i = 0; i < fair.size(); ++i)
            ASSERT_EQ(uint32_t(got[i]), fair[i] % rows) << fair[i] << " over " << rows << " rows";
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

// ---- The choice of kernel by whole attempts --------------------------------------

// Runs a choice to its end, each attempt of `kernel` costing cost(kernel,
// block number) ticks per draw over 200 draws; returns the kernels in the
// order they were handed out.
template <typename Cost>
std::vector<Mt_kernel> Run_choice(Mt_choice* choice, Cost cost)
{
    std::vector<Mt_kernel> order;
    for (int a = 0; a < 4 * Mt_trial_block * Mt_trial_rounds && !choice->decided; ++a) {
        bool timed = false;
        const Mt_kernel k = Mt_choice_next(choice, &timed);
        EXPECT_TRUE(timed);
        order.push_back(k);
        Mt_choice_record(choice, k, uint64_t(cost(k, a / Mt_trial_block) * 200), 200);
    }
    return order;
}

TEST(Mt_choice, TheTwoWidestTakeTurnsInBlocksThenTheCheaperStays)
{
    const bool runs[Mt_kernel_count] = {false, true, true, true};  // sse4.1, avx2, avx-512
    struct Case {
        const char* what;
        double avx512, avx2;  // ticks per draw
        Mt_kernel want;
    } cases[] = {
        {"the wider is cheaper", 100, 120, Mt_avx512},
        {"the narrower is cheaper", 130, 110, Mt_avx2},
        {"equal: the wider stays", 100, 100, Mt_avx512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mt_choice choice;
        Mt_choice_begin(&choice, runs);
        ASSERT_EQ(choice.candidates, 2);
        EXPECT_FALSE(choice.decided);
        const std::vector<Mt_kernel> order =
            Run_choice(&choice, [&](Mt_kernel k, int) { return k == Mt_avx512 ? c.avx512 : c.avx2; });
        ASSERT_EQ(order.size(), size_t(2 * Mt_trial_block * Mt_trial_rounds));
        for (size_t a = 0; a < order.size(); ++a)
            ASSERT_EQ(order[a], a / Mt_trial_block % 2 == 0 ? Mt_avx512 : Mt_avx2) << "attempt " << a;
        EXPECT_TRUE(choice.decided);
        EXPECT_EQ(choice.chosen, c.want);
        bool timed = true;
        EXPECT_EQ(Mt_choice_next(&choice, &timed), c.want);
        EXPECT_FALSE(timed) << "no more timing once decided";
    }
}

TEST(Mt_choice, ABlockSlowedByTheMachineDoesNotDecide)
{
    // The narrower kernel is cheaper, but its first block ran while the
    // machine was busy: the cheapest block of each counts.
    const bool runs[Mt_kernel_count] = {false, true, true, false};  // sse4.1, avx2
    Mt_choice choice;
    Mt_choice_begin(&choice, runs);
    EXPECT_EQ(choice.candidate[0], Mt_avx2);
    EXPECT_EQ(choice.candidate[1], Mt_sse41);
    Run_choice(&choice, [](Mt_kernel k, int block) { return k == Mt_avx2 ? 100.0 : block == 1 ? 500.0 : 90.0; });
    EXPECT_EQ(choice.chosen, Mt_sse41);
}

TEST(Mt_choice, NothingToChooseOrNothingMeasured)
{
    Mt_choice choice;
    const bool one[Mt_kernel_count] = {false, true, false, false};
    Mt_choice_begin(&choice, one);
    EXPECT_TRUE(choice.decided);
    EXPECT_EQ(choice.chosen, Mt_sse41);
    const bool none[Mt_kernel_count] = {};
    Mt_choice_begin(&choice, none);
    EXPECT_TRUE(choice.decided);
    EXPECT_EQ(choice.chosen, Mt_scalar);

    // Attempts that drew nothing leave a candidate without a cost: the
    // widest stays.  A record for a kernel out of turn is not counted.
    const bool two[Mt_kernel_count] = {false, false, true, true};
    Mt_choice_begin(&choice, two);
    Mt_choice_record(&choice, Mt_avx2, 1, 200);  // out of turn: ignored
    EXPECT_EQ(choice.attempts, 0);
    while (!choice.decided) {
        bool timed;
        const Mt_kernel k = Mt_choice_next(&choice, &timed);
        Mt_choice_record(&choice, k, k == Mt_avx2 ? 0 : 5000, k == Mt_avx2 ? 0 : 10);
    }
    EXPECT_EQ(choice.chosen, Mt_avx512);
}

TEST(Mt_choice, TheRunsChoiceIsOneThisCpuRuns)
{
    const Mt_choice* choice = Mt_run_choice();
    EXPECT_TRUE(Mt_kernel_supported(choice->chosen));
    if (choice->candidates == 2) EXPECT_EQ(choice->candidate[0], Mt_kernel_chosen());
}
