// Start rows and placements are uniform.  Chi-square tests whose critical
// values a fair draw exceeds with probability 10^-4 each; the random values
// come from fixed seeds, so every run of the suite sees the same numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/Draw_pool.h"
#include "engine/Grouping_run.h"
#include "state/Draw_state.h"
#include "tests/support/Core_fixture.h"

namespace {

// A source of fixed-seed values, standing in for the OS's.
struct Fixed_source {
    std::mt19937_64 rng;
    static uint32_t Tick(void*) { return 0; }
    static bool Random(void* ctx, uint32_t* out, uint32_t count)
    {
        auto* s = static_cast<Fixed_source*>(ctx);
        for (uint32_t k = 0; k < count; ++k) out[k] = uint32_t(s->rng() >> 32);
        return true;
    }
    Run_seam seam() { return Run_seam{Tick, Random, this}; }
};

// Upper 10^-4 point of chi-square with df degrees of freedom, by the
// Wilson-Hilferty approximation (z = 3.719 for 10^-4 one-sided).
double Chi_square_limit(int df)
{
    const double z = 3.719, a = 2.0 / (9.0 * df);
    return df * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

double Chi_square(const std::vector<long>& counts)
{
    long total = 0;
    for (long c : counts) total += c;
    const double expected = double(total) / double(counts.size());
    double x = 0;
    for (long c : counts) x += (c - expected) * (c - expected) / expected;
    return x;
}

TEST(Uniformity, ChiSquareLimitIsNoTighterThanTheExactQuantile)
{
    // Exact upper 10^-4 points: the approximation lies a little above them,
    // so a fair draw fails less often than once in 10^4, and not by much.
    struct Point { int df; double exact; } points[] = {{1, 15.137}, {2, 18.421}, {6, 27.856}, {9, 33.720}, {49, 94.597}};
    for (const Point& p : points) {
        EXPECT_GE(Chi_square_limit(p.df), p.exact) << p.df;
        EXPECT_LE(Chi_square_limit(p.df), p.exact * 1.08) << p.df;
    }
}

TEST(Uniformity, StartRowsFromThePoolAreUniform)
{
    for (int32_t rows : {2, 3, 7, 10, 49, 50}) {
        Fixed_source src{std::mt19937_64(9000 + rows)};
        const Run_seam seam = src.seam();
        Draw_pool pool;
        Draw_pool_begin(&pool, rows, Mt_first_chosen());
        std::vector<long> counts(size_t(rows), 0);
        for (int i = 0; i < 400 * rows; ++i) {
            int32_t start;
            ASSERT_TRUE(Draw_pool_next(&pool, seam, Draw_pool_size, &start));
            ASSERT_GE(start, 0);
            ASSERT_LT(start, rows);
            ++counts[size_t(start)];
        }
        EXPECT_LT(Chi_square(counts), Chi_square_limit(rows - 1)) << rows << " rows";
    }
}

// With all rows alike and no dame lists, turning every start row one row on
// turns the whole seating one row on, so every participant's row is uniform
// whatever its place in the roster, and so is the row of a club member.
TEST(Uniformity, PlacementsAreUniformWhereTheRowsAreAlike)
{
    struct Case { const char* what; int rows; bool clubs; } cases[] = {
        {"ten groups of four", 10, false},
        {"ten groups of four, clubs of four", 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster_spec s;
        const int n = 4 * c.rows;
        s.groups(c.rows, 0, c.rows).lot_range(1, n).seat_total(n).tries(50);
        if (c.clubs)
            for (int p = 1; p <= n; ++p)
                for (int q = (p - 1) / 4 * 4 + 1; q <= (p - 1) / 4 * 4 + 4; ++q) if (q != p) s.avoid(p, q);
        Fixed_source src{std::mt19937_64(c.clubs ? 31 : 30)};
        const int watched[] = {1, 2, n / 2, n - 1, n};
        std::vector<std::vector<long>> counts(5, std::vector<long>(size_t(c.rows), 0));
        for (int run = 0; run < 300 * c.rows; ++run) {
            Draw_state = {};
            Load_into_state(s);
            ASSERT_TRUE(Grouping_run(src.seam()));
            ASSERT_EQ(Draw_state.Run_status, Status_all_seated);
            for (int w = 0; w < 5; ++w) ++counts[size_t(w)][size_t(Row_of(watched[w]))];
        }
        for (int w = 0; w < 5; ++w)
            EXPECT_LT(Chi_square(counts[size_t(w)]), Chi_square_limit(c.rows - 1)) << "participant " << watched[w];
    }
}

}  // namespace
