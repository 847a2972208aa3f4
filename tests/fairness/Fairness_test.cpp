// The statistics themselves: the roster as the draw reads it, the tallies,
// the enumeration of valid seatings, the comparison and the HTML page's
// content.  Nothing here loads the library.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Grouping_run.h"
#include "state/Draw_state.h"
#include "tests/fairness/Fairness_fixture.h"
#include "tests/support/Core_fixture.h"
#include "tests/support/Scripted_seam.h"

using namespace fairness;

TEST(FairnessModel, ReadsTheRosterAsTheDrawDoes)
{
    Roster_spec s;
    s.groups(2, 1, 4).seat_total(6);
    s.pin(1, 3).mark(2, 5).lot({3}).pin(4, 3).pin(5, 3).pin(6, 3).mark(7, 0).pin(8, 51).lot({9});
    const Model m = Read_model(s.roster, s.dame, {"Ann", "", "Cy"});
    EXPECT_EQ(m.rows, 4);
    EXPECT_EQ(m.search_rows, 4);
    EXPECT_EQ(m.places, (std::vector<int>{4, 4, 3, 3}));
    // 2 (mark 5) and 8 (group 51) name no group; 6 is a fourth pin into a
    // group of three; 7 is absent.
    EXPECT_EQ(m.number, (std::vector<int>{1, 3, 4, 5, 9}));
    EXPECT_EQ(m.pin_row, (std::vector<int>{2, -1, 2, 2, -1}));
    EXPECT_EQ(m.name, (std::vector<std::string>{"Ann", "Cy", "#4", "#5", "#9"}));
    EXPECT_EQ(m.index_of[9], 4);
    EXPECT_EQ(m.index_of[2], -1);
}

TEST(FairnessModel, KeptApartFollowsTheOneSidedCheck)
{
    struct Case {
        const char* what;
        std::function<void(Roster_spec&)> set;
        int a, b;  // participant numbers
        bool kept;
    } cases[] = {
        {"the later by lot lists the earlier", [](Roster_spec& s) { s.lot({1, 2}).avoid(2, 1); }, 1, 2, true},
        {"the earlier by lot lists the later", [](Roster_spec& s) { s.lot({1, 2}).avoid(1, 2); }, 1, 2, false},
        {"by lot lists a pinned one further down", [](Roster_spec& s) { s.lot({1}).pin(2, 1).avoid(1, 2); }, 1, 2, true},
        {"a pinned one lists one by lot", [](Roster_spec& s) { s.pin(1, 1).lot({2}).avoid(1, 2); }, 1, 2, false},
        {"two pinned list each other", [](Roster_spec& s) { s.pin(1, 1).pin(2, 2).avoid(1, 2).avoid(2, 1); }, 1, 2, false},
        {"a list naming an absent participant", [](Roster_spec& s) { s.lot({1, 3}).avoid(3, 2); }, 1, 3, false},
    };
    for (const Case& c : cases) {
        Roster_spec s;
        s.groups(2, 0, 2);
        c.set(s);
        const Model m = Model_of(s);
        const int a = m.index_of[c.a], b = m.index_of[c.b];
        ASSERT_GE(a, 0) << c.what;
        ASSERT_GE(b, 0) << c.what;
        EXPECT_EQ(Kept_apart(m, a, b), c.kept) << c.what;
        EXPECT_EQ(Kept_apart(m, b, a), c.kept) << c.what << " (either way round)";
    }
}

TEST(FairnessModel, StripTurnsPinsIntoTheLotAndEmptiesTheLists)
{
    Roster_spec s = Hand_roster();
    s.mark(4, 5);
    int16_t roster[Roster_elements], dame[Dame_elements];
    Strip_constraints(s.roster, roster, dame);
    EXPECT_EQ(roster[1], 1);
    EXPECT_EQ(roster[4], 5) << "a mark that names no group stays what it was";
    for (int k = 201; k <= 206; ++k) EXPECT_EQ(roster[k], s.roster[k]);
    for (int16_t v : dame) ASSERT_EQ(v, 0);
}

TEST(FairnessTally, CountsStatusesSharesPairsAndTimes)
{
    Roster_spec s;
    s.groups(0, 1, 2).seat_total(3).lot({1, 2, 3});
    const Model m = Model_of(s);
    Tally t = New_tally(m);
    Tally_add(t, m, Result_of({{1, 2}, {3}}).data(), 5);
    Tally_add(t, m, Result_of({{3}, {1, 2}}).data(), 1);
    Tally_add(t, m, Result_of({{1}, {2}}, 99).data(), 4);
    Tally_add(t, m, nullptr, 2);
    Tally_add(t, m, Result_of({{1}, {2}}, 77).data(), 3);  // 3 missing: not counted
    EXPECT_EQ(t.draws, 5);
    EXPECT_EQ(t.all_seated, 2 + 1);
    EXPECT_EQ(t.attempts_spent, 1);
    EXPECT_EQ(t.no_result, 1);
    EXPECT_EQ(t.incomplete, 1);
    EXPECT_EQ(t.seated, 2);
    EXPECT_DOUBLE_EQ(Share(t, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(Share(t, 2, 1), 0.5);
    EXPECT_DOUBLE_EQ(Pair_rate(t, 0, 1), 1.0);
    EXPECT_DOUBLE_EQ(Pair_rate(t, 1, 0), 1.0);
    EXPECT_DOUBLE_EQ(Pair_rate(t, 0, 2), 0.0);
    // Nearest rank over 1, 2, 3, 4, 5.
    EXPECT_EQ(Percentile_ms(t, 50), 3);
    EXPECT_EQ(Percentile_ms(t, 95), 5);
    EXPECT_EQ(Percentile_ms(t, 0), 1);
}

TEST(FairnessExact, HandWorkedRoster)
{
    const Model m = Model_of(Hand_roster());
    const Exact e = Enumerate(m);
    ASSERT_TRUE(e.done) << e.why_not;
    EXPECT_EQ(e.valid_seatings, 6);
    EXPECT_DOUBLE_EQ(e.attempt_success, 1.0);
    const int rows = m.rows, n = m.n();
    const double uniform_2[] = {0, 1.0 / 2, 1.0 / 2}, draw_2[] = {0, 2.0 / 3, 1.0 / 3};
    for (int g = 0; g < 3; ++g) {
        EXPECT_NEAR(e.uniform_share[1 * rows + g], uniform_2[g], 1e-12) << "group " << g + 1;
        EXPECT_NEAR(e.draw_share[1 * rows + g], draw_2[g], 1e-12) << "group " << g + 1;
        EXPECT_NEAR(e.uniform_share[2 * rows + g], 1.0 / 3, 1e-12);
        EXPECT_NEAR(e.draw_share[2 * rows + g], 1.0 / 3, 1e-12);
        EXPECT_EQ(e.uniform_share[0 * rows + g], g == 0 ? 1.0 : 0.0);
    }
    EXPECT_EQ(e.uniform_pair[0 * n + 1], 0.0);
    EXPECT_EQ(e.draw_pair[0 * n + 1], 0.0);
    EXPECT_NEAR(e.uniform_pair[0 * n + 2], 1.0 / 3, 1e-12);
    EXPECT_NEAR(e.uniform_pair[1 * n + 2], 1.0 / 3, 1e-12);
    EXPECT_NEAR(e.draw_pair[1 * n + 2], 1.0 / 3, 1e-12);
}

TEST(FairnessExact, EveryoneByLotWithoutLists)
{
    // Twelve people in three groups of four: participant 2 joins 1 whenever
    // its start row is 1's group, a third of the time, while 3 of the other
    // 11 places are in 1's group in a uniform seating.  The later
    // participants make up for it.
    Roster_spec s;
    s.groups(3, 0, 3).seat_total(12).lot_range(1, 12);
    const Model m = Model_of(s);
    const Exact e = Enumerate(m);
    ASSERT_TRUE(e.done);
    EXPECT_EQ(e.valid_seatings, 34650);  // 12! / (4!)^3
    EXPECT_NEAR(e.uniform_pair[0 * 12 + 1], 3.0 / 11, 1e-12);
    EXPECT_NEAR(e.draw_pair[0 * 12 + 1], 1.0 / 3, 1e-12);
    double with_1 = 0;
    for (int j = 1; j < 12; ++j) with_1 += e.draw_pair[j];
    EXPECT_NEAR(with_1, 3.0, 1e-9) << "1 always has three group-mates";
    for (int i = 0; i < 12; ++i)
        for (int g = 0; g < 3; ++g) EXPECT_NEAR(e.draw_share[i * 3 + g], 1.0 / 3, 1e-12);
}

TEST(FairnessExact, CountsValidSeatings)
{
    struct Case {
        const char* what;
        std::function<void(Roster_spec&)> set;
        double seatings;  // 0: none exists
    } cases[] = {
        {"2 groups of three, 3 by lot", [](Roster_spec& s) { s.groups(0, 1, 2).lot_range(1, 3); }, 8},
        {"2 groups of three, 4 by lot: never all four together",
         [](Roster_spec& s) { s.groups(0, 1, 2).lot_range(1, 4); }, 14},
        {"the earlier lists the later: not applied",
         [](Roster_spec& s) { s.groups(0, 1, 2).lot_range(1, 3).avoid(1, 2); }, 8},
        {"the later lists the earlier", [](Roster_spec& s) { s.groups(0, 1, 2).lot_range(1, 3).avoid(2, 1); }, 4},
        {"by lot keeps away from a pinned one further down",
         [](Roster_spec& s) { s.groups(0, 1, 2).lot({1, 2}).pin(3, 1).avoid(1, 3); }, 2},
        {"a pinned one's own list is not applied",
         [](Roster_spec& s) { s.groups(0, 1, 2).pin(1, 1).lot({2}).avoid(1, 2); }, 2},
        {"a searched row without places takes nobody",
         [](Roster_spec& s) { s.groups(1, 0, 2).lot_range(1, 2); }, 1},
        {"a pin outside the searched rows", [](Roster_spec& s) { s.groups(3, 0, 2).pin(1, 3).lot({2}); }, 2},
        {"2 groups of four and 1 of three, 11 by lot",
         [](Roster_spec& s) { s.groups(2, 1, 3).lot_range(1, 11); }, 11550},
        {"one group of three, the second keeps away from the first",
         [](Roster_spec& s) { s.groups(0, 1, 1).lot_range(1, 2).avoid(2, 1); }, 0},
    };
    for (const Case& c : cases) {
        Roster_spec s;
        c.set(s);
        s.seat_total(s.marked());
        const Exact e = Enumerate(Model_of(s));
        if (c.seatings == 0) {
            EXPECT_FALSE(e.done) << c.what;
            EXPECT_EQ(e.why_not, "no valid seating exists") << c.what;
        } else {
            ASSERT_TRUE(e.done) << c.what << ": " << e.why_not;
            EXPECT_EQ(e.valid_seatings, c.seatings) << c.what;
        }
    }
}

TEST(FairnessExact, SaysWhyItDidNotEnumerate)
{
    Roster_spec big;
    big.groups(5, 0, 5).lot_range(1, 17).seat_total(17);
    EXPECT_EQ(Enumerate(Model_of(big)).why_not, "more than 16 participants");

    Roster_spec short_total;
    short_total.groups(2, 0, 2).lot_range(1, 5).seat_total(4);
    EXPECT_FALSE(Enumerate(Model_of(short_total)).done);

    Roster_spec wide;
    wide.groups(4, 0, 4).lot_range(1, 16).seat_total(16);
    const Exact e = Enumerate(Model_of(wide), 1000);
    EXPECT_FALSE(e.done);
    EXPECT_NE(e.why_not.find("steps"), std::string::npos) << e.why_not;
}

// ---- The enumeration against brute force ------------------------------------

namespace {

// Every assignment of the participants by lot to the searched rows, kept
// when it is valid by the definition read straight off the roster: the
// uniform distribution, as a tally with one entry per valid seating.
Tally Brute_uniform(const Roster_spec& s, const Model& m)
{
    std::vector<int> lot;
    for (int i = 0; i < m.n(); ++i)
        if (m.pin_row[i] < 0) lot.push_back(i);
    Tally t = New_tally(m);
    std::vector<int> row(m.n());
    for (int i = 0; i < m.n(); ++i) row[i] = m.pin_row[i];
    long combos = 1;
    for (size_t k = 0; k < lot.size(); ++k) combos *= m.search_rows;
    for (long code = 0; code < combos; ++code) {
        long c = code;
        for (int i : lot) {
            row[i] = int(c % m.search_rows);
            c /= m.search_rows;
        }
        bool valid = true;
        std::vector<std::vector<int>> groups(m.rows);
        for (int i = 0; i < m.n(); ++i) groups[row[i]].push_back(m.number[i]);
        for (int g = 0; g < m.rows; ++g) valid &= int(groups[g].size()) <= m.places[g];
        for (int b : lot)
            for (int k = 1; k <= 18; ++k) {
                const int q = s.dame[18 * (m.number[b] - 1) + k];
                if (q < 1 || m.index_of[q] < 0) continue;
                const int a = m.index_of[q];
                if ((m.pin_row[a] >= 0 || a < b) && row[a] == row[b]) valid = false;
            }
        if (valid) Tally_add(t, m, Result_of(groups).data(), 0);
    }
    return t;
}

// One attempt of the engine's own run for every sequence of start rows,
// each sequence equally likely: the draw's law, as a tally with one entry
// per sequence that seated everybody.
Tally Brute_draw(const Roster_spec& s, const Model& m, int lot_count)
{
    Tally t = New_tally(m);
    long sequences = 1;
    for (int k = 0; k < lot_count; ++k) sequences *= m.search_rows;
    Roster_spec once = s;
    once.tries(0);
    for (long code = 0; code < sequences; ++code) {
        Scripted_seam seam;
        long c = code;
        for (int k = 0; k < lot_count; ++k) {
            seam.randoms.push_back(Seed_for_row(int32_t(c % m.search_rows), m.search_rows));
            c /= m.search_rows;
        }
        Load_into_state(once);
        const Run_seam run = seam.seam();
        EXPECT_TRUE(Grouping_run_plain(run));
        std::array<int16_t, 330> r{};
        for (int g = 0; g < Group_max; ++g)
            for (int f = 0; f < Group_fields; ++f) r[6 * g + f] = int16_t(Draw_state.Group_table[g][f]);
        r[301] = int16_t(Draw_state.Run_status);
        Tally_add(t, m, r.data(), 0);
    }
    return t;
}

}  // namespace

TEST(FairnessExact, AgreesWithBruteForceAndTheEngine)
{
    struct Case {
        const char* what;
        std::function<void(Roster_spec&)> set;
    } cases[] = {
        {"the hand-worked roster", [](Roster_spec& s) { s = Hand_roster(); }},
        {"lists both ways round and a pin",
         [](Roster_spec& s) {
             s.groups(2, 1, 3).lot_range(1, 8).pin(3, 3).avoid(5, 1).avoid(5, 2).avoid(2, 6).avoid(7, 3);
         }},
        {"every place taken, attempts can fail",
         [](Roster_spec& s) { s.groups(0, 1, 3).lot_range(1, 9).pin(1, 2).avoid(4, 1).avoid(9, 8).avoid(6, 2).avoid(6, 3); }},
        {"a searched row without places",
         [](Roster_spec& s) { s.groups(2, 0, 3).lot_range(1, 6).avoid(6, 5); }},
    };
    for (const Case& c : cases) {
        Roster_spec s;
        c.set(s);
        s.seat_total(s.marked());
        const Model m = Model_of(s);
        const Exact e = Enumerate(m);
        ASSERT_TRUE(e.done) << c.what << ": " << e.why_not;
        int lot_count = 0;
        for (int row : m.pin_row) lot_count += row < 0;

        const Tally u = Brute_uniform(s, m);
        const Tally d = Brute_draw(s, m, lot_count);
        EXPECT_EQ(e.valid_seatings, u.seated) << c.what;
        double sequences = 1;
        for (int k = 0; k < lot_count; ++k) sequences *= m.search_rows;
        EXPECT_NEAR(e.attempt_success, d.seated / sequences, 1e-12) << c.what;
        for (int i = 0; i < m.n(); ++i) {
            for (int g = 0; g < m.rows; ++g) {
                EXPECT_NEAR(e.uniform_share[i * m.rows + g], Share(u, i, g), 1e-12) << c.what;
                EXPECT_NEAR(e.draw_share[i * m.rows + g], Share(d, i, g), 1e-12) << c.what;
            }
            for (int j = i + 1; j < m.n(); ++j) {
                EXPECT_NEAR(e.uniform_pair[i * m.n() + j], Pair_rate(u, i, j), 1e-12) << c.what;
                EXPECT_NEAR(e.draw_pair[i * m.n() + j], Pair_rate(d, i, j), 1e-12) << c.what;
            }
        }
    }
}

// ---- Deviation and chi-square ---------------------------------------------

TEST(FairnessCompare, DeviationAndChiSquareAgainstTheExactDistribution)
{
    // Nine draws of the hand-worked roster, as (group of 2, group of 3):
    // 2 sits in group 2 six times and in group 3 three times (expected 4.5
    // each: chi-square 0.5 + 0.5); 3 sits in each group three times
    // (expected 3: 0); 2 and 3 share a group 4 times (expected 3, apart 6:
    // (1/3 + 1/6) = 0.5); 1 and 3 3 times (0).
    const Roster_spec s = Hand_roster();
    const Model m = Model_of(s);
    const Exact e = Enumerate(m);
    Tally t = New_tally(m);
    const int draws[][2] = {{2, 2}, {2, 2}, {2, 2}, {2, 1}, {2, 3}, {2, 3}, {3, 1}, {3, 1}, {3, 3}};
    for (const auto& d : draws) {
        std::vector<std::vector<int>> rows(3);
        rows[0].push_back(1);
        rows[d[0] - 1].push_back(2);
        rows[d[1] - 1].push_back(3);
        Tally_add(t, m, Result_of(rows).data(), 0);
    }
    const Comparison c = Compare_exact(m, t, e);
    EXPECT_TRUE(c.exact);
    EXPECT_EQ(c.draws, 9);
    EXPECT_NEAR(c.chi2_groups, 1.0, 1e-12);
    EXPECT_EQ(c.df_groups, 1 + 2);
    EXPECT_NEAR(c.chi2_pairs, 0.5, 1e-12);
    EXPECT_EQ(c.df_pairs, 2) << "1 and 2 never meet in any valid seating: no degree of freedom";
    EXPECT_EQ(c.impossible, 0);
    EXPECT_EQ(c.worst_cell.i, 1);
    EXPECT_NEAR(std::fabs(c.worst_cell.diff()), 1.0 / 6, 1e-12);
    EXPECT_NEAR(c.worst_pair.diff(), 4.0 / 9 - 1.0 / 3, 1e-12);
    EXPECT_NEAR(c.worst_pair.z, (4.0 / 9 - 1.0 / 3) / std::sqrt((1.0 / 3) * (2.0 / 3) / 9), 1e-12);
    EXPECT_EQ(c.law_worst_cell.i, 1);
    EXPECT_NEAR(std::fabs(c.law_worst_cell.diff()), 2.0 / 3 - 1.0 / 2, 1e-12) << "the draw's own law, free of noise";
    ASSERT_EQ(c.over.size(), 1u);
    EXPECT_EQ(c.over[0].i, 1);
    EXPECT_EQ(c.over[0].j, 2);
    EXPECT_TRUE(c.under.empty()) << "1 & 3 sit together exactly as often as expected";

    // A seating no valid one allows (2 with 1) counts as impossible, once as
    // a cell and once as a pair.
    Tally_add(t, m, Result_of({{1, 2}, {3}, {}}).data(), 0);
    EXPECT_EQ(Compare_exact(m, t, e).impossible, 2);
}

TEST(FairnessCompare, AgainstADrawWithoutRulesLeavesTheRulesOwnEffectsOut)
{
    // Three by lot and one pinned in two groups of four; 2 keeps away from 1
    // and from 3, who is pinned to group 1.
    Roster_spec s;
    s.groups(2, 0, 2).seat_total(4).lot({1, 2, 4}).pin(3, 1).avoid(2, 1).avoid(2, 3);
    const Model m = Model_of(s);
    Tally t = New_tally(m), ref = New_tally(m);
    for (int k = 0; k < 4; ++k) {
        Tally_add(t, m, Result_of({{3, 1, 4}, {2}}).data(), 0);
        Tally_add(ref, m, Result_of(k % 2 ? std::vector<std::vector<int>>{{1, 2}, {3, 4}}
                                          : std::vector<std::vector<int>>{{1, 3}, {2, 4}}).data(), 0);
    }
    const Comparison c = Compare_reference(m, t, ref);
    EXPECT_FALSE(c.exact);
    EXPECT_EQ(c.reference_draws, 4);
    for (const auto* list : {&c.over, &c.under})
        for (const Pair_diff& d : *list) {
            EXPECT_FALSE(Kept_apart(m, d.i, d.j)) << m.name[d.i] << " & " << m.name[d.j];
        }
    for (const auto* list : {&c.cells_over, &c.cells_under})
        for (const Cell_diff& d : *list) {
            EXPECT_LT(m.pin_row[d.i], 0) << "a pinned participant's cell";
            EXPECT_FALSE(d.i == m.index_of[2] && d.g == 0) << "3 pinned to group 1 keeps 2 out of it";
        }
    // 1 & 4: together always, never in the reference.
    ASSERT_FALSE(c.over.empty());
    EXPECT_EQ(m.number[c.over[0].i], 1);
    EXPECT_EQ(m.number[c.over[0].j], 4);
    EXPECT_DOUBLE_EQ(c.over[0].diff(), 1.0);
    EXPECT_DOUBLE_EQ(c.worst_pair.diff(), 1.0);
}

// ---- The page's content -----------------------------------------------------

TEST(FairnessHtml, SelfContainedAndNamesCannotBecomeMarkup)
{
    Roster_spec s = Hand_roster();
    const std::vector<std::string> names = {"</script><img src=x onerror=alert(1)>", "A & \"B\"", "Ida Kr\xc3\xbcger"};
    const Model m = Read_model(s.roster, s.dame, names);
    Tally t = New_tally(m);
    Tally_add(t, m, Result_of({{1, 3}, {2}, {}}).data(), 0.2);
    const Exact e = Enumerate(m);
    const Comparison c = Compare_exact(m, t, e);
    const std::string page = Html_report(m, t, &c, "Title <b>");
    EXPECT_NE(page.find("default-src 'none'"), std::string::npos) << "the page may fetch nothing";
    for (const char* outside : {"http:", "https:", "<link", "src=\"", "<img", "<iframe", "@import"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    EXPECT_EQ(page.find("</script><"), std::string::npos) << "a name closed the script";
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("Title &lt;b&gt;"), std::string::npos);
    EXPECT_NE(page.find("Ida Kr\xc3\xbcger"), std::string::npos) << "UTF-8 names go in as they are";
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
}
