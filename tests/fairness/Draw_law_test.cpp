// The library's own draws, one Anser each as a host makes them, against
// what the fairness statistics say they must be.  The library's random
// source cannot be scripted, so each bound is set far out (a false alarm
// has a chance of about 1e-7 or less per test).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/fairness/Fairness_fixture.h"
#include "tests/support/Library.h"

using namespace fairness;

namespace {

class DrawLaw : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(Load_library(&lib, &why)) << why;
    }
    void TearDown() override { Unload_library(&lib); }

    Load_arrays load = [this](const int16_t* roster, const int16_t* dame) {
        SAFEARRAY* r = Make_host_array(roster, Roster_elements);
        SAFEARRAY* d = Make_host_array(dame, Dame_elements);
        if (r && d) {
            lib.Sanka(&r);
            lib.Dame_hyo(&d);
        }
        const bool ok = r && d;
        if (r) SafeArrayDestroy(r);
        if (d) SafeArrayDestroy(d);
        return ok;
    };
    Draw_once draw = [this](int16_t* result) {
        SAFEARRAY* a = lib.Anser();
        if (!a) return false;
        const auto e = ::Result_elements(a);
        std::copy(e.begin(), e.end(), result);
        SafeArrayDestroy(a);
        return true;
    };

    Tally Draw_many(const Roster_spec& s, int draws)
    {
        EXPECT_TRUE(load(s.roster, s.dame));
        return Run_series(Model_of(s), draws, draw);
    }

    Tavrix_library lib;
};

// Pearson's chi-square beyond which a count this far from its expectation
// has a chance below 1e-8, for 1 to 4 degrees of freedom.
double Far_out(int df)
{
    const double bound[] = {0, 32.8, 36.9, 40.0, 42.7};
    return bound[df];
}

}  // namespace

TEST_F(DrawLaw, HandWorkedRosterThroughTheLibrary)
{
    const Roster_spec s = Hand_roster();
    const Model m = Model_of(s);
    const int draws = 20000;
    const Tally t = Draw_many(s, draws);
    ASSERT_EQ(t.seated, draws);
    EXPECT_EQ(Share(t, 1, 0), 0.0) << "2 never joins 1";
    // Standard error of a share near 2/3 over 20000 draws: 0.0033.
    EXPECT_NEAR(Share(t, 1, 1), 2.0 / 3, 0.02);
    EXPECT_NEAR(Share(t, 1, 2), 1.0 / 3, 0.02);
    for (int g = 0; g < 3; ++g) EXPECT_NEAR(Share(t, 2, g), 1.0 / 3, 0.02);
    EXPECT_NEAR(Pair_rate(t, 0, 2), 1.0 / 3, 0.02);
    EXPECT_NEAR(Pair_rate(t, 1, 2), 1.0 / 3, 0.02);

    // Against every valid seating equally likely the gap is plain: about
    // 20000 x (1/6)^2 / (1/2) x 2 = 2200 on 3 degrees of freedom.
    const Comparison c = Compare_exact(m, t, Enumerate(m));
    EXPECT_GT(c.chi2_groups, 500);
    EXPECT_EQ(c.impossible, 0);
    EXPECT_EQ(c.worst_cell.i, 1);
    EXPECT_NEAR(std::fabs(c.worst_cell.diff()), 1.0 / 6, 0.02);
}

TEST_F(DrawLaw, TheLibraryDrawsByTheLawTheWalkComputes)
{
    struct Case {
        const char* what;
        std::function<void(Roster_spec&)> set;
    } cases[] = {
        {"lists both ways round and a pin",
         [](Roster_spec& s) {
             s.groups(2, 1, 3).lot_range(1, 8).pin(3, 3).avoid(5, 1).avoid(5, 2).avoid(2, 6).avoid(7, 3);
         }},
        {"every place taken, attempts can fail",
         [](Roster_spec& s) { s.groups(0, 1, 3).lot_range(1, 9).pin(1, 2).avoid(4, 1).avoid(9, 8).avoid(6, 2).avoid(6, 3); }},
        {"a searched row without places", [](Roster_spec& s) { s.groups(2, 0, 3).lot_range(1, 6).avoid(6, 5); }},
    };
    const int draws = 10000;
    for (const Case& c : cases) {
        Roster_spec s;
        c.set(s);
        s.seat_total(s.marked()).tries(100);
        const Model m = Model_of(s);
        const Exact e = Enumerate(m);
        ASSERT_TRUE(e.done) << c.what;
        const Tally t = Draw_many(s, draws);
        ASSERT_EQ(t.seated, draws) << c.what;
        // Each participant's groups are one multinomial sample per draw, and
        // each pair's together-or-apart one binomial: their chi-squares are
        // exact tests, unlike a sum over participants.
        for (int i = 0; i < m.n(); ++i) {
            double chi2 = 0;
            int cells = 0;
            for (int g = 0; g < m.rows; ++g) {
                const double p = e.draw_share[i * m.rows + g], observed = t.in_group[i * m.rows + g];
                if (p == 0) {
                    EXPECT_EQ(observed, 0) << c.what << ": " << m.name[i] << " in group " << g + 1;
                    continue;
                }
                chi2 += (observed - draws * p) * (observed - draws * p) / (draws * p);
                cells += 1;
            }
            if (cells > 1) EXPECT_LT(chi2, Far_out(cells - 1)) << c.what << ": " << m.name[i];
            for (int j = i + 1; j < m.n(); ++j) {
                const double p = e.draw_pair[i * m.n() + j], observed = t.together[i * m.n() + j];
                if (p == 0 || p == 1) {
                    EXPECT_EQ(observed, p * draws) << c.what << ": " << m.name[i] << " & " << m.name[j];
                    continue;
                }
                const double expected = draws * p;
                EXPECT_LT((observed - expected) * (observed - expected) * draws / (expected * (draws - expected)),
                          Far_out(1))
                    << c.what << ": " << m.name[i] << " & " << m.name[j];
            }
        }
    }
}

TEST_F(DrawLaw, ALargeRosterIsComparedWithTheSameRosterWithoutRules)
{
    // 24 in six groups of four: two pinned, a few lists, a club of four.
    Roster_spec s;
    s.groups(6, 0, 6).seat_total(24).tries(100).lot_range(1, 24).pin(1, 1).pin(2, 2).avoid(3, 1).avoid(4, 2);
    for (int a = 5; a <= 8; ++a)
        for (int b = 5; b <= 8; ++b)
            if (a != b) s.avoid(a, b);
    const Measurement r = Measure(s.roster, s.dame, {}, 2000, load, draw);
    ASSERT_TRUE(r.compared) << r.no_comparison;
    EXPECT_FALSE(r.comparison.exact);
    EXPECT_EQ(r.exact.why_not, "more than 16 participants");
    EXPECT_EQ(r.tally.seated, 2000);
    EXPECT_EQ(r.comparison.reference_draws, 2000);
    // In the reference 1 is placed by lot like everybody else.
    EXPECT_NEAR(Share(r.reference, 0, 0), 1.0 / 6, 0.05);
    EXPECT_EQ(Share(r.tally, 0, 0), 1.0);
    ASSERT_FALSE(r.comparison.over.empty());
    ASSERT_FALSE(r.comparison.under.empty());
    for (const auto* list : {&r.comparison.over, &r.comparison.under})
        for (const Pair_diff& d : *list) EXPECT_FALSE(Kept_apart(r.model, d.i, d.j));

    // The roster itself is loaded again afterwards: 1 is pinned again.
    const Tally again = Run_series(r.model, 20, draw);
    EXPECT_EQ(Share(again, 0, 0), 1.0);
}
