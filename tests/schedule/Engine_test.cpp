// Schedule_run with a scripted seam: when it stops (the bound, the budget,
// a settled search, a failed random source), what it counts (the rounds
// played), and the rosters no round can seat.  Every schedule it hands back
// goes through the independent checker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "schedule/Rules.h"
#include "schedule/Schedule_state.h"
#include "tests/support/Schedule_checker.h"
#include "tests/support/Scripted_seam.h"

namespace {

// A roster of `people` by lot in `fours` groups of four and `threes` of
// three; no history, no lists.
void Roster(int people, int fours, int threes, int rounds, uint32_t budget_ms)
{
    std::memset(&Schedule_state, 0, sizeof Schedule_state);
    for (int n = 1; n <= people; ++n) Schedule_state.Roster[n] = 1;
    Schedule_state.Roster[Four_groups] = fours;
    Schedule_state.Roster[Three_groups] = threes;
    Schedule_state.Roster[Group_count] = fours + threes;
    Schedule_state.Rounds = rounds;
    Schedule_state.Budget_ms = budget_ms;
}

void Keep_apart(int n, int m)
{
    for (auto& e : Schedule_state.Dame_table[n - 1])
        if (e == 0) {
            e = m;
            return;
        }
}

// The problem and the outcome as the export's arrays, for the checker.
std::vector<std::string> Faults()
{
    const Schedule_tables& s = Schedule_state;
    std::vector<int16_t> roster(207), dame(3601), history(1 + 400 * std::size_t(s.History_rounds));
    for (int i = 0; i < 207; ++i) roster[std::size_t(i)] = int16_t(s.Roster[i]);
    for (int n = 0; n < 200; ++n)
        for (int c = 0; c < 18; ++c) dame[std::size_t(18 * n + c + 1)] = int16_t(s.Dame_table[n][c]);
    history[0] = int16_t(s.History_rounds);
    for (int r = 0; r < s.History_rounds; ++r)
        for (int n = 0; n < 200; ++n) {
            history[std::size_t(1 + 400 * r + 2 * n)] = s.Group[r][n];
            history[std::size_t(2 + 400 * r + 2 * n)] = s.Seat[r][n];
        }
    // As the export builds it: a round that could not be seated leaves only
    // the status and that round.
    std::vector<int16_t> result(8 + 400 * std::size_t(s.Rounds));
    const int32_t header[8] = {s.Status, s.Rounds, s.Repeats, s.Most_met, s.Consecutive, s.Seat_spread, s.Unseated_round, 0};
    const bool seated = s.Status != Schedule_unseated;
    for (int i = 0; i < 8; ++i) result[std::size_t(i)] = int16_t(seated || i == 0 || i == 6 ? header[i] : 0);
    for (int r = 0; r < s.Rounds && seated; ++r)
        for (int n = 0; n < 200; ++n) {
            result[std::size_t(8 + 400 * r + 2 * n)] = s.Group[s.History_rounds + r][n];
            result[std::size_t(9 + 400 * r + 2 * n)] = s.Seat[s.History_rounds + r][n];
        }
    return Schedule_faults({roster, dame, history, s.Rounds}, result);
}

// Whether people a and b (0-based) sat in one group in any of the first
// `rounds` drawn rounds (no history).
bool Ever_met(int a, int b, int rounds)
{
    for (int r = 0; r < rounds; ++r)
        if (Schedule_state.Group[r][a] == Schedule_state.Group[r][b]) return true;
    return false;
}

// A clock that moves `step` ms at every reading.
Scripted_seam Clock_by(uint32_t step, uint32_t readings, uint64_t filler)
{
    Scripted_seam script;
    script.filler = filler;
    for (uint32_t k = 0; k < readings; ++k) script.ticks.push_back(k * step);
    return script;
}

// The first schedule without repeats ends the run: with a clock that never
// moves, the budget cannot.
TEST(Schedule_run, StopsAtTheBoundWithoutTheClock)
{
    for (uint64_t filler : {1u, 2u, 3u}) {
        Roster(20, 5, 0, 5, 1000);
        Scripted_seam script;
        script.filler = filler;
        ASSERT_TRUE(Schedule_run(script.seam()));
        EXPECT_EQ(Schedule_state.Status, Schedule_no_repeat);
        EXPECT_EQ(Schedule_state.Repeats, 0);
        EXPECT_EQ(Schedule_state.Most_met, 1);
        EXPECT_EQ(Faults(), std::vector<std::string>{});
    }
}

// 36 over 10 rounds, two of them played (so no known schedule to start
// from, Design.cpp): nothing a short search finds is without repeats.
void Hard_roster(uint32_t budget_ms)
{
    Roster(36, 9, 0, 8, budget_ms);  // 8 rounds to draw
    Schedule_state.History_rounds = 2;
    for (int n = 0; n < 36; ++n) {  // 4g + j: in group g, then g + 2j; no pair twice
        const int g = n / 4, j = n % 4;
        Schedule_state.Group[0][n] = int16_t(g + 1);
        Schedule_state.Group[1][n] = int16_t((g + 2 * j) % 9 + 1);
        Schedule_state.Seat[0][n] = Schedule_state.Seat[1][n] = int16_t(j + 1);
    }
}

// Then the run ends on its budget, at the first reading past it, with a
// sound schedule and its repeats counted.
TEST(Schedule_run, EndsOnItsBudget)
{
    Hard_roster(200);
    Scripted_seam script = Clock_by(1, 100000, 7);
    ASSERT_TRUE(Schedule_run(script.seam()));
    EXPECT_EQ(Schedule_state.Status, Schedule_repeats);
    EXPECT_GT(Schedule_state.Repeats, 0);
    // 200 ms at 1 ms a reading, and readings only every few steps and on a
    // better schedule: far fewer than the clock has, and no more than a
    // handful past the budget (the seats may read it too).
    EXPECT_GE(script.ticks_read, 200u);
    EXPECT_LE(script.ticks_read, 220u);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// Where repeats are forced the run settles on its own, long before a budget
// of an hour: nothing better for as long as the best took to find.
TEST(Schedule_run, SettlesWhereRepeatsAreForced)
{
    Roster(12, 3, 0, 8, 3600 * 1000);
    Scripted_seam script = Clock_by(1, 4000000, 11);
    ASSERT_TRUE(Schedule_run(script.seam()));
    EXPECT_EQ(Schedule_state.Status, Schedule_repeats);
    EXPECT_LT(script.ticks_read, 1000000u);
    // 8 rounds of 3 groups of four: 144 meetings over 66 pairs, so at least
    // 78 repeats, and some pair meets 3 times.
    EXPECT_GE(Schedule_state.Repeats, 78);
    EXPECT_LE(Schedule_state.Repeats, 80);
    EXPECT_EQ(Schedule_state.Most_met, 3);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// Where no repeat is forced but none is found either, the run settles too:
// 10 s without a better schedule, long before a budget of an hour.
TEST(Schedule_run, SettlesWhereNoRepeatIsFound)
{
    Hard_roster(3600 * 1000);
    Scripted_seam script = Clock_by(1, 4000000, 13);
    ASSERT_TRUE(Schedule_run(script.seam()));
    EXPECT_EQ(Schedule_state.Status, Schedule_repeats);
    EXPECT_GE(script.ticks_read, 10000u);
    EXPECT_LT(script.ticks_read, 1000000u);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// Where the bound is above what counting meetings gives, the run still
// stops at it.  Two rounds of 8 people in 2 groups of four share at least
// 4 pairs (8 people over 4 intersections): 28 pairs could hold the 24
// meetings, yet 4 repeat, which the run once took 10 s to settle on.  Any
// two rounds of 12 in 3 groups share 3 pairs, so 6 rounds repeat 45 times,
// not 42.
TEST(Schedule_run, StopsAtTheBoundOfSharedPairs)
{
    struct Case {
        int people, groups, rounds, repeats;
    };
    for (const Case c : {Case{8, 2, 2, 4}, Case{12, 3, 6, 45}, Case{12, 3, 3, 9}}) {
        SCOPED_TRACE(std::to_string(c.people) + "x" + std::to_string(c.rounds));
        Roster(c.people, c.groups, 0, c.rounds, 3600 * 1000);
        Scripted_seam script = Clock_by(1, 4000000, 17);
        ASSERT_TRUE(Schedule_run(script.seam()));
        EXPECT_EQ(Schedule_state.Repeats, c.repeats);
        EXPECT_EQ(Schedule_state.Most_met, 2);
        EXPECT_LT(script.ticks_read, 10000u);  // never waited to settle
        EXPECT_EQ(Faults(), std::vector<std::string>{});
    }
}

// Two people pinned to one group meet in every round: those repeats are
// fixed, count against nothing, and the search goes on until nobody else
// meets twice.  The clock moves 5 ms at every reading, so a search that
// settled 250 ms after its best, as where repeats are forced, would stop
// after some fifty readings, with a repeat left in most runs.
TEST(Schedule_run, RepeatsOfPeoplePinnedTogetherDoNotSettleTheSearch)
{
    for (uint64_t filler : {3u, 5u}) {
        SCOPED_TRACE("filler " + std::to_string(filler));
        Roster(24, 6, 0, 6, 3600 * 1000);
        Schedule_state.Roster[1] = Schedule_state.Roster[2] = 10;
        Scripted_seam script = Clock_by(5, 4000000, filler);
        ASSERT_TRUE(Schedule_run(script.seam()));
        EXPECT_EQ(Schedule_state.Repeats, 5);  // 1 and 2, in each of 6 rounds
        EXPECT_EQ(Schedule_state.Most_met, 6);
        EXPECT_EQ(Schedule_state.Person_repeats_most, 5);
        EXPECT_EQ(Faults(), std::vector<std::string>{});
    }
}

// What cannot be avoided is shared.  13 people at one table of four and
// three of three over 8 rounds: 120 meetings over 78 pairs force 42
// repeats.  Someone at the four meets three, at a three two; rounds at a
// table of three one apart (5 or 6 of 8 for each) leave everyone 18 or 19
// meetings with 12 others, so 6 or 7 repeats; one more round at the four
// would make 8.  22 over 9 rounds in four fours and two threes, on a short
// budget: whatever the repeats, the tables of three go round evenly.
TEST(Schedule_run, SharesForcedRepeatsAndTablesOfThree)
{
    struct Case {
        int people, fours, threes, rounds;
        uint32_t budget_ms;
        int repeats_most, person_most;
    };
    for (const Case c : {Case{13, 1, 3, 8, 3600 * 1000, 42, 7}, Case{22, 4, 2, 9, 300, 60, 12}}) {
        for (uint64_t filler : {1u, 2u}) {
            SCOPED_TRACE(std::to_string(c.people) + "x" + std::to_string(c.rounds) + ", filler " + std::to_string(filler));
            Roster(c.people, c.fours, c.threes, c.rounds, c.budget_ms);
            Scripted_seam script = Clock_by(1, 4000000, filler);
            ASSERT_TRUE(Schedule_run(script.seam()));
            EXPECT_LE(Schedule_state.Repeats, c.repeats_most);
            EXPECT_LE(Schedule_state.Person_repeats_most, c.person_most);
            EXPECT_LE(Schedule_state.Three_spread, 1);
            EXPECT_EQ(Faults(), std::vector<std::string>{});
        }
    }
}

// 16, 32, 64 and 128 people in groups of four, 4p for a prime p of 5 or
// more, and 24, 28, 36, 40, 44, 48, 52, 56, 60, 72, 76, 80, 84, 88, 96 and
// 100, take their rounds from a design (Design.cpp), up to the most rounds
// the field allows: no repeat, and no search, so the clock is read only a
// few times.  Clubs that pack into fours, and one round played, become the
// design's first round; people pinned, one to a group, keep their groups
// (the checker sees to that), and where there are several they are placed
// where they never meet (60x19 with three pinned: 64 draws by lot alone
// never kept them apart).
struct Designed {
    const char* name;
    int people, rounds, club;
    bool played;
    int pinned = 0;  // participants 1.. pinned to groups 1..
};

class Designed_roster : public testing::TestWithParam<Designed> {};

TEST_P(Designed_roster, HasNoRepeatWithoutASearch)
{
    const Designed d = GetParam();
    Roster(d.people, d.people / 4, 0, d.rounds, 3600 * 1000);
    for (int n = 1; n <= d.people; ++n)
        for (int m = 1; m <= d.people; ++m)
            if (d.club && n != m && (n - 1) / d.club == (m - 1) / d.club) Keep_apart(n, m);
    for (int n = 1; n <= d.pinned; ++n) Schedule_state.Roster[n] = 10 * n;
    if (d.played) {
        Schedule_state.History_rounds = 1;
        int mul = 5;  // groups of four, not in roster order: n -> n * mul is one-to-one
        while (std::gcd(mul, d.people) != 1) ++mul;
        for (int n = 0; n < d.people; ++n) {
            const int k = n * mul % d.people;
            Schedule_state.Group[0][n] = int16_t(k / 4 + 1);
            Schedule_state.Seat[0][n] = int16_t(k % 4 + 1);
        }
    }
    Scripted_seam script = Clock_by(1, 4000000, 23);
    ASSERT_TRUE(Schedule_run(script.seam()));
    EXPECT_EQ(Schedule_state.Status, Schedule_no_repeat);
    EXPECT_EQ(Schedule_state.Repeats, 0);
    EXPECT_LT(script.ticks_read, 10u);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Rosters, Designed_roster,
    testing::Values(Designed{"16x5", 16, 5, 0, false}, Designed{"32x9", 32, 9, 0, false},
                    Designed{"64x21", 64, 21, 0, false}, Designed{"128x41", 128, 41, 0, false},
                    Designed{"32x8_in_clubs_of_four", 32, 8, 4, false},
                    Designed{"64x20_in_clubs_of_two", 64, 20, 2, false},
                    Designed{"32x8_after_one_round", 32, 8, 0, true},
                    Designed{"16x4_after_one_round", 16, 4, 0, true},
                    Designed{"20x5", 20, 5, 0, false}, Designed{"28x7", 28, 7, 0, false},
                    Designed{"188x47", 188, 47, 0, false},
                    Designed{"44x10_in_clubs_of_four", 44, 10, 4, false},
                    Designed{"52x12_after_one_round", 52, 12, 0, true},
                    Designed{"24x6", 24, 6, 0, false}, Designed{"28x9_every_pair_once", 28, 9, 0, false},
                    Designed{"36x11", 36, 11, 0, false}, Designed{"40x12", 40, 12, 0, false},
                    Designed{"48x12", 48, 12, 0, false}, Designed{"44x13", 44, 13, 0, false},
                    Designed{"56x17", 56, 17, 0, false},
                    Designed{"36x10_in_clubs_of_four", 36, 10, 4, false},
                    Designed{"28x8_after_one_round_one_pinned", 28, 8, 0, true, 1},
                    Designed{"24x5_in_clubs_of_four", 24, 5, 4, false},
                    Designed{"40x9_after_one_round", 40, 9, 0, true},
                    Designed{"32x8_in_clubs_of_four_one_pinned", 32, 8, 4, false, 1},
                    Designed{"24x6_three_pinned", 24, 6, 0, false, 3},
                    Designed{"28x6_after_one_round_two_pinned", 28, 6, 0, true, 2},
                    Designed{"24x7", 24, 7, 0, false}, Designed{"40x13_every_pair_once", 40, 13, 0, false},
                    Designed{"44x14", 44, 14, 0, false}, Designed{"48x15", 48, 15, 0, false},
                    Designed{"52x17_every_pair_once", 52, 17, 0, false}, Designed{"56x18", 56, 18, 0, false},
                    Designed{"60x19", 60, 19, 0, false}, Designed{"72x23", 72, 23, 0, false},
                    Designed{"80x26", 80, 26, 0, false}, Designed{"100x33_every_pair_once", 100, 33, 0, false},
                    Designed{"24x6_after_one_round", 24, 6, 0, true},
                    Designed{"40x12_after_one_round_one_pinned", 40, 12, 0, true, 1},
                    Designed{"60x18_in_clubs_of_four", 60, 18, 4, false},
                    Designed{"80x25_in_clubs_of_two_two_pinned", 80, 25, 2, false, 2},
                    Designed{"100x32_after_one_round", 100, 32, 0, true},
                    Designed{"72x22_one_pinned", 72, 22, 0, false, 1},
                    Designed{"60x19_three_pinned", 60, 19, 0, false, 3},
                    Designed{"24x7_three_pinned", 24, 7, 0, false, 3},
                    Designed{"76x25_every_pair_once", 76, 25, 0, false}, Designed{"84x27", 84, 27, 0, false},
                    Designed{"88x29_every_pair_once", 88, 29, 0, false}, Designed{"96x31", 96, 31, 0, false},
                    Designed{"84x26_after_one_round", 84, 26, 0, true},
                    Designed{"96x30_in_clubs_of_four_one_pinned", 96, 30, 4, false, 1}),
    [](const testing::TestParamInfo<Designed>& info) { return std::string(info.param.name); });

// The design is a draw: over many runs, the partners participant 1 never
// meets (4 of 31 over 9 rounds of 32, 6 of 27 over 7 rounds of 28, 5 of 23
// over 6 rounds of 24), and whom they meet in the first round, are every
// other participant alike (expected counts, bounds of six standard
// deviations).
TEST(Schedule_run, DesignedRoundsAreDrawnFairly)
{
    struct Case {
        int people, rounds, unmet;
    };
    for (const Case c : {Case{32, 9, 4}, Case{28, 7, 6}, Case{24, 6, 5}}) {
        SCOPED_TRACE(std::to_string(c.people) + "x" + std::to_string(c.rounds));
        constexpr int runs = 2000;
        std::vector<int> unmet(std::size_t(c.people)), first(std::size_t(c.people));
        for (int run = 0; run < runs; ++run) {
            Roster(c.people, c.people / 4, 0, c.rounds, 1000);
            Scripted_seam script;
            script.filler = 1000 + uint64_t(run);
            ASSERT_TRUE(Schedule_run(script.seam()));
            ASSERT_EQ(Schedule_state.Repeats, 0);
            for (int m = 1; m < c.people; ++m) {
                unmet[std::size_t(m)] += !Ever_met(0, m, c.rounds);
                first[std::size_t(m)] += Schedule_state.Group[0][0] == Schedule_state.Group[0][m];
            }
        }
        const double p_unmet = double(c.unmet) / (c.people - 1), p_first = 3.0 / (c.people - 1);
        for (int m = 1; m < c.people; ++m) {
            SCOPED_TRACE("participant " + std::to_string(m + 1));
            EXPECT_NEAR(unmet[std::size_t(m)], runs * p_unmet, 6 * std::sqrt(runs * p_unmet * (1 - p_unmet)));
            EXPECT_NEAR(first[std::size_t(m)], runs * p_first, 6 * std::sqrt(runs * p_first * (1 - p_first)));
        }
    }
}

// Two people kept apart fill a group of the design's first round with two
// others, who then never meet them or each other: those two are drawn.  Over
// many runs of 32 in 8 rounds with 1 and 2 apart, participant 5 misses each
// of 3..32 alike (around the mean, six standard deviations), where packing
// in roster order would have them never meet 6, 7 and 8.
TEST(Schedule_run, GroupsPackedForTheDesignAreDrawn)
{
    constexpr int runs = 2000;
    std::vector<int> unmet(32);
    for (int run = 0; run < runs; ++run) {
        Roster(32, 8, 0, 8, 1000);
        Keep_apart(1, 2);
        Scripted_seam script = Clock_by(1, 1000, 5000 + uint64_t(run));
        ASSERT_TRUE(Schedule_run(script.seam()));
        ASSERT_EQ(Schedule_state.Repeats, 0);
        ASSERT_LT(script.ticks_read, 10u);  // from the design
        for (int m = 2; m < 32; ++m) {
            unmet[std::size_t(m)] += m != 4 && !Ever_met(4, m, 8);
        }
    }
    double mean = 0;
    for (int m = 2; m < 32; ++m) mean += m != 4 ? unmet[std::size_t(m)] / 29.0 : 0;
    const double p = mean / runs;
    for (int m = 2; m < 32; ++m) {
        if (m == 4) continue;
        SCOPED_TRACE("participant " + std::to_string(m + 1));
        EXPECT_NEAR(unmet[std::size_t(m)], mean, 6 * std::sqrt(runs * p * (1 - p)));
    }
}

// A source that fails makes the run return false, wherever it fails: in the
// start seatings or deep in the search.
TEST(Schedule_run, FailedRandomSourceReturnsFalse)
{
    for (long fail_at : {0L, 100L, 5000L, 200000L}) {
        SCOPED_TRACE("fails at value " + std::to_string(fail_at));
        Hard_roster(100000);
        Scripted_seam script;
        script.fail_at = fail_at;
        EXPECT_FALSE(Schedule_run(script.seam()));
    }
}

// The same random values give the same schedule (a failure can be
// replayed); other values another.
TEST(Schedule_run, SchedulesFollowTheRandomValues)
{
    auto draw = [](uint64_t filler) {
        Roster(40, 10, 0, 6, 1000);
        Scripted_seam script;
        script.filler = filler;
        EXPECT_TRUE(Schedule_run(script.seam()));
        return std::vector<int16_t>(&Schedule_state.Group[0][0], &Schedule_state.Group[6][0]);
    };
    const auto first = draw(5);
    EXPECT_EQ(draw(5), first);
    EXPECT_NE(draw(6), first);
}

// The rounds played count: two identical rounds played leave 24 repeats
// that no drawing undoes, and the round drawn meets nobody again.
TEST(Schedule_run, CountsTheRoundsPlayed)
{
    Roster(16, 4, 0, 1, 1000);
    Schedule_state.History_rounds = 2;
    for (int r = 0; r < 2; ++r)
        for (int n = 0; n < 16; ++n) {
            Schedule_state.Group[r][n] = int16_t(n / 4 + 1);
            Schedule_state.Seat[r][n] = int16_t(n % 4 + 1);
        }
    Scripted_seam script;
    ASSERT_TRUE(Schedule_run(script.seam()));
    EXPECT_EQ(Schedule_state.Status, Schedule_repeats);
    EXPECT_EQ(Schedule_state.Repeats, 24);
    EXPECT_EQ(Schedule_state.Most_met, 2);
    EXPECT_EQ(Schedule_state.Consecutive, 24);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
    for (int n = 0; n < 16; ++n)  // the rounds played are as they were
        EXPECT_EQ(Schedule_state.Group[1][n], n / 4 + 1);
}

struct Unseatable {
    const char* name;
    void (*lay_down)();
};

// Rosters that no round can seat: the first round drawn is reported, and
// nothing is seated in it or after it.
class Unseatable_roster : public testing::TestWithParam<Unseatable> {};

TEST_P(Unseatable_roster, NamesTheFirstRoundDrawn)
{
    Roster(16, 4, 0, 3, 1000);
    Schedule_state.History_rounds = 1;
    for (int n = 0; n < 16; ++n) Schedule_state.Group[0][n] = int16_t(n / 4 + 1);
    GetParam().lay_down();
    Scripted_seam script = Clock_by(1, 200000, 3);
    ASSERT_TRUE(Schedule_run(script.seam()));
    EXPECT_EQ(Schedule_state.Status, Schedule_unseated);
    EXPECT_EQ(Schedule_state.Unseated_round, 2);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Rosters, Unseatable_roster,
    testing::Values(
        Unseatable{"more_people_than_places", [] { Schedule_state.Roster[17] = 1; }},
        Unseatable{"a_mark_that_seats_nobody", [] { Schedule_state.Roster[5] = 7; }},
        Unseatable{"a_pin_to_a_row_without_places", [] { Schedule_state.Roster[5] = 60; }},
        Unseatable{"five_pinned_to_one_group", [] {
                       for (int n = 1; n <= 5; ++n) Schedule_state.Roster[n] = 20;
                   }},
        // 1 keeps apart from 13 of the 15 others: a group of four cannot be
        // made around them, which only a search finds out.
        Unseatable{"one_who_avoids_almost_everybody", [] {
                       for (int m = 2; m <= 14; ++m) Keep_apart(m, 1);
                   }}),
    [](const testing::TestParamInfo<Unseatable>& info) { return std::string(info.param.name); });

// Where every group must hold one of each club and the rounds must meet
// every pair of different clubs exactly once, a schedule without a repeat
// is a resolvable transversal design; for clubs of 2, 3 (in fours) and 6
// none exists, which counting meetings cannot see.  The bound says one
// repeat there (or what the pairs shared by two rounds already force).
struct Club_field {
    const char* name;
    int clubs, club_size, rounds;
    bool pinned;  // participant 1 pinned to group 1
    int least;    // Schedule_least's repeats
};

class Clubs_across : public testing::TestWithParam<Club_field> {};

TEST_P(Clubs_across, BoundOnlyWhereTheDesignIsMissing)
{
    const Club_field& c = GetParam();
    const int people = c.clubs * c.club_size;
    Roster(people, c.clubs == 4 ? c.club_size : 0, c.clubs == 3 ? c.club_size : 0, c.rounds, 3600 * 1000);
    if (c.pinned) Schedule_state.Roster[1] = 10;
    for (int a = 1; a <= people; ++a)
        for (int b = 1; b <= people; ++b)
            if (a != b && (a - 1) / c.club_size == (b - 1) / c.club_size) Keep_apart(a, b);
    EXPECT_EQ(Schedule_least().Repeats, c.least);
    if (c.least > 0 && people <= 12) {
        Scripted_seam script = Clock_by(1, 4000000, 23);
        ASSERT_TRUE(Schedule_run(script.seam()));
        EXPECT_GE(Schedule_state.Repeats, c.least);
        EXPECT_EQ(Faults(), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, Clubs_across,
                         testing::Values(Club_field{"24_in_four_clubs_of_six_over_six", 4, 6, 6, false, 1},
                                         Club_field{"the_same_over_five", 4, 6, 5, false, 0},
                                         Club_field{"the_same_with_a_pin", 4, 6, 6, true, 0},
                                         Club_field{"20_in_four_clubs_of_five_over_five", 4, 5, 5, false, 0},
                                         // Few and large groups: the pairs two rounds share already count more.
                                         Club_field{"12_in_four_clubs_of_three_over_three", 4, 3, 3, false, 9},
                                         Club_field{"6_in_three_clubs_of_two_over_two", 3, 2, 2, false, 2},
                                         Club_field{"18_in_three_clubs_of_six_over_six", 3, 6, 6, false, 1},
                                         Club_field{"15_in_three_clubs_of_five_over_five", 3, 5, 5, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
