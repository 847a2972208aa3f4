// Seat_rounds over schedules whose groups a test lays down: every seat proper,
// the counts as even as the groups and the history allow, by lot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "schedule/Schedule_state.h"
#include "tests/schedule/Seat_layouts.h"
#include "tests/support/Scripted_seam.h"

namespace {

class Seats : public testing::TestWithParam<Seat_case> {};

// Every case, over a few layouts: seats proper, history untouched, the
// reported spread the recounted one.  Where every group has four places, or
// every group three, and the history is even or unknown, the seating is
// equitable: each participant's spread is 0 when their rounds divide by the
// seats and 1 otherwise, which is the lower bound.  Elsewhere (groups of both
// sizes, where seat 4 is scarce, or an uneven history) no seating is known to
// reach the bound; the bench (bench/Seats_bench.cpp) has never seen the
// spread more than 2 above it, and this holds it to that.
TEST_P(Seats, AreProperAndEven)
{
    const Seat_case& c = GetParam();
    const bool guaranteed = (c.threes == 0 || c.fours == 0) &&
                            (c.history_seats == History_seats::unknown || c.history_seats == History_seats::even);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Lay_down(c, seed);
        const int first = c.history, last = c.history + c.rounds;
        const int bound = Seat_lower_bound(first, last);
        int16_t history[Round_max][Participant_max];
        std::memcpy(history, Schedule_state.Seat, sizeof history);
        Scripted_seam script;
        script.filler = seed;
        ASSERT_TRUE(Seat_rounds(first, last, script.seam()));

        EXPECT_EQ(Seat_faults(first, last), std::vector<std::string>{});
        EXPECT_EQ(std::memcmp(history, Schedule_state.Seat, sizeof(history[0]) * first), 0);
        EXPECT_EQ(Schedule_state.Seat_spread, Spread(last));
        if (guaranteed) {
            EXPECT_LE(Schedule_state.Seat_spread, 1);
            EXPECT_EQ(Schedule_state.Seat_spread, bound);
        } else {
            EXPECT_GE(Schedule_state.Seat_spread, bound);
            EXPECT_LE(Schedule_state.Seat_spread, bound + 2);
        }
    }
}

using H = History_seats;
INSTANTIATE_TEST_SUITE_P(
    Schedules, Seats,
    testing::Values(
        // All groups of four, no history: full, and with places left over.
        Seat_case{"one_round_of_sixteen", 16, 4, 0, 0, 1, 0, H::unknown},
        Seat_case{"four_people_four_rounds", 4, 1, 0, 0, 4, 0, H::unknown},
        Seat_case{"twelve_over_six", 12, 3, 0, 0, 6, 0, H::unknown},
        Seat_case{"twentyfour_over_seven", 24, 6, 0, 0, 7, 0, H::unknown},
        Seat_case{"thirty_in_eight_fours", 30, 8, 0, 0, 9, 0, H::unknown},
        Seat_case{"fortyone_in_eleven_fours", 41, 11, 0, 0, 10, 0, H::unknown},
        Seat_case{"hundred_over_fifteen", 100, 25, 0, 0, 15, 0, H::unknown},
        Seat_case{"two_hundred_over_twenty", 200, 50, 0, 0, 20, 0, H::unknown},
        Seat_case{"two_hundred_over_sixtyfour", 200, 50, 0, 0, 64, 0, H::unknown},
        Seat_case{"eight_over_sixtyfour", 8, 2, 0, 0, 64, 0, H::unknown},
        // Dropouts and arrivals: some miss rounds.
        Seat_case{"forty_missing_a_fifth", 40, 10, 0, 0, 12, 20, H::unknown},
        Seat_case{"two_hundred_missing_half", 200, 50, 0, 0, 30, 50, H::unknown},
        // A history: seats not known, even, by lot, in roster order.
        Seat_case{"history_seats_unknown", 32, 8, 0, 5, 8, 10, H::unknown},
        Seat_case{"history_even", 32, 8, 0, 8, 7, 0, H::even},
        Seat_case{"history_by_lot", 32, 8, 0, 6, 6, 10, H::by_lot},
        Seat_case{"history_in_order", 24, 6, 0, 6, 6, 0, H::in_order},
        Seat_case{"history_in_order_long", 100, 25, 0, 20, 20, 15, H::in_order},
        // Groups of three, alone and among fours.
        Seat_case{"fifteen_in_threes", 15, 0, 5, 0, 9, 0, H::unknown},
        Seat_case{"fortyone_in_eight_fours_three_threes", 41, 8, 3, 0, 10, 0, H::unknown},
        Seat_case{"ten_in_one_four_two_threes", 10, 1, 2, 0, 12, 0, H::unknown},
        Seat_case{"threes_history_in_order", 27, 3, 5, 4, 8, 10, H::in_order},
        Seat_case{"threes_missing_a_third", 60, 6, 12, 3, 20, 33, H::by_lot}),
    [](const testing::TestParamInfo<Seat_case>& info) { return std::string(info.param.name); });

// One small fixture per rule of the count.
struct Fixture {
    explicit Fixture(int fours, int threes)
    {
        std::memset(&Schedule_state, 0, sizeof Schedule_state);
        Schedule_state.Roster[Four_groups] = fours;
        Schedule_state.Roster[Three_groups] = threes;
        Schedule_state.Roster[Group_count] = fours + threes;
    }
    void sit(int r, int n, int g, int seat = 0)
    {
        Schedule_state.Group[r][n - 1] = int16_t(g);
        Schedule_state.Seat[r][n - 1] = int16_t(seat);
    }
    bool seat(int first, int last, uint32_t filler = 7)
    {
        Scripted_seam script;
        script.filler = filler;
        return Seat_rounds(first, last, script.seam());
    }
};

TEST(Seats, SeatFourDoesNotCountForSomeoneOnlyInGroupsOfThree)
{
    Fixture f(0, 1);
    for (int r = 0; r < 3; ++r)
        for (int n = 1; n <= 3; ++n) f.sit(r, n, 1);
    ASSERT_TRUE(f.seat(0, 3));
    EXPECT_EQ(Schedule_state.Seat_spread, 0);  // 1, 2 and 3 once each
}

TEST(Seats, SeatFourCountsOnceAGroupOfFourOffersIt)
{
    // Three people in a group of four places for three rounds: seat 4 is one
    // of their places, and three rounds cannot give all four seats.
    Fixture f(1, 0);
    for (int r = 0; r < 3; ++r)
        for (int n = 1; n <= 3; ++n) f.sit(r, n, 1);
    ASSERT_TRUE(f.seat(0, 3));
    EXPECT_EQ(Schedule_state.Seat_spread, 1);
    EXPECT_EQ(Seat_faults(0, 3), std::vector<std::string>{});
}

TEST(Seats, HistorySeatsCountAndUnknownOnesDoNot)
{
    // Four people who always sat 1..4 in roster order for four rounds of
    // history (participant 1 in seat 1 four times), then four rounds drawn:
    // each must now take the seats they lack.  A fifth round of history with
    // seats unknown counts for nothing.
    Fixture f(1, 0);
    for (int r = 0; r < 4; ++r)
        for (int n = 1; n <= 4; ++n) f.sit(r, n, 1, n);
    for (int n = 1; n <= 4; ++n) f.sit(4, n, 1, 0);
    for (int r = 5; r < 9; ++r)
        for (int n = 1; n <= 4; ++n) f.sit(r, n, 1);
    ASSERT_TRUE(f.seat(5, 9));
    for (int n = 1; n <= 4; ++n)
        for (int r = 5; r < 9; ++r)
            EXPECT_NE(Schedule_state.Seat[r][n - 1], n) << "participant " << n << " round " << r + 1;
    // Each ends with 4 of their old seat and one or two of the others': the
    // best four rounds can do.
    EXPECT_EQ(Schedule_state.Seat_spread, 4 - 1);
}

TEST(Seats, NobodyPresentLeavesSpreadZero)
{
    Fixture f(2, 0);
    Schedule_state.Seat_spread = 5;
    ASSERT_TRUE(f.seat(0, 3));
    EXPECT_EQ(Schedule_state.Seat_spread, 0);
}

TEST(Seats, RoundsOutsideTheTableAreHeldToIt)
{
    Fixture f(1, 0);
    for (int n = 1; n <= 4; ++n) f.sit(Round_max - 1, n, 1);
    ASSERT_TRUE(f.seat(Round_max - 1, Round_max + 5));
    EXPECT_EQ(Seat_faults(Round_max - 1, Round_max), std::vector<std::string>{});
    ASSERT_TRUE(f.seat(-3, 0));
    ASSERT_TRUE(f.seat(10, 2));
}

// Whatever the rows hold (group numbers out of range, more people in a group
// than it has places, seats in the drawn rows), the call ends, seats every
// group it can tell and nobody else, and leaves the history alone.
TEST(Seats, RowsOutsideTheModelAreSeatedWhereTheyCanBe)
{
    std::mt19937 random(17);
    for (int trial = 0; trial < 40; ++trial) {
        Fixture f(int(random() % 60) - 5, int(random() % 3) - 1);
        Schedule_state.Roster[Group_count] = int32_t(random() % 60) - 5;
        const int first = int(random() % 8), last = first + 1 + int(random() % 8);
        for (int r = 0; r < last; ++r)
            for (int n = 1; n <= Participant_max; ++n) {
                const uint32_t kind = random() % 4;
                const int g = kind == 0 ? 0 : kind == 1 ? int(int16_t(random())) : 1 + int(random() % 6);
                f.sit(r, n, g, int(int16_t(random())));
            }
        int16_t history[Round_max][Participant_max];
        std::memcpy(history, Schedule_state.Seat, sizeof history);
        ASSERT_TRUE(f.seat(first, last, uint32_t(trial)));
        EXPECT_EQ(std::memcmp(history, Schedule_state.Seat, sizeof(history[0]) * first), 0);
        for (int r = first; r < last; ++r) {
            int holders[Group_max + 1][5] = {};
            int members[Group_max + 1] = {};
            for (int n = 0; n < Participant_max; ++n) {
                const int g = Schedule_state.Group[r][n], s = Schedule_state.Seat[r][n];
                if (g < 1 || g > Group_max) {
                    EXPECT_EQ(s, 0) << "round " << r + 1 << " participant " << n + 1 << " in group " << g;
                    continue;
                }
                ++members[g];
                ASSERT_TRUE(s >= 0 && s <= 4) << s;
                if (s != 0) EXPECT_EQ(holders[g][s]++, 0) << "seat " << s << " twice in group " << g;
            }
            for (int g = 1; g <= Group_max; ++g) {
                int seated = 0;
                for (int k = 1; k <= 4; ++k) seated += holders[g][k];
                EXPECT_EQ(seated, std::min(members[g], 4)) << "group " << g;
            }
        }
    }
}

TEST(Seats, AFailingRandomSourceIsReported)
{
    for (long fail_at : {0L, 1L, 40L, 70L, 200L}) {
        Seat_case c{"", 40, 10, 0, 0, 6, 0, H::unknown};
        Lay_down(c, 3);
        Scripted_seam script;
        script.fail_at = fail_at;
        EXPECT_FALSE(Seat_rounds(0, 6, script.seam())) << "failing at value " << fail_at;
    }
}

// By lot: over many seeds, participant 1 (first in roster order) and the
// first member of each group take every seat about equally often, in the
// first round and in the last, where the repair has had its say.
TEST(Seats, AreByLotInTheFirstRoundAndTheLast)
{
    struct Lot_case { int people, fours, threes, rounds; };
    for (const Lot_case& lc : {Lot_case{8, 2, 0, 1}, Lot_case{16, 4, 0, 6}, Lot_case{10, 1, 2, 5}}) {
        SCOPED_TRACE(std::to_string(lc.people) + " people, " + std::to_string(lc.rounds) + " rounds");
        const int draws = 2000;
        for (const int r : {0, lc.rounds - 1}) {
            SCOPED_TRACE("round " + std::to_string(r + 1));
            int first_seat[5] = {};
            int group_first[5] = {};
            int groups_seen = 0;
            for (int s = 1; s <= draws; ++s) {
                Seat_case c{"", lc.people, lc.fours, lc.threes, 0, lc.rounds, 0, H::unknown};
                Lay_down(c, 11);  // the same groups every time: only the seam differs
                Scripted_seam script;
                script.filler = uint64_t(s) * 0x100000001b3u;
                ASSERT_TRUE(Seat_rounds(0, lc.rounds, script.seam()));
                ++first_seat[Schedule_state.Seat[r][0]];
                bool seen[Group_max + 1] = {};
                for (int n = 0; n < lc.people; ++n) {
                    const int g = Schedule_state.Group[r][n];
                    if (g != 0 && !seen[g] && Places(g) == 4) {
                        seen[g] = true;
                        ++group_first[Schedule_state.Seat[r][n]];
                        ++groups_seen;
                    }
                }
            }
            const int places = Places(Schedule_state.Group[r][0]);
            // Expected draws/places; the bounds are over six standard deviations.
            for (int k = 1; k <= places; ++k) EXPECT_NEAR(first_seat[k], draws / places, 6 * 23) << "seat " << k;
            for (int k = 1; k <= 4; ++k)
                EXPECT_NEAR(group_first[k], groups_seen / 4, groups_seen / 4 / 5) << "seat " << k;
        }
    }
}

}  // namespace

namespace {

// 44 people in 11 groups of four, two rounds played in which each sat in
// the same seat both times, six rounds drawn by the engine: each seat twice
// for everyone wherever the drawn groups allow it (the lower bound says
// when; the groups of most draws do not), else a spread of 2: the repair
// ends at the bound on every draw.  Steps 2 .. 2c alone left a spread of 2
// on seed 5, whose groups allow 0 (step 2d finds it).
TEST(Seats, EvenOutAnUnevenHistory)
{
    int even = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::memset(&Schedule_state, 0, sizeof Schedule_state);
        Schedule_state.Roster[Four_groups] = Schedule_state.Roster[Group_count] = 11;
        for (int n = 0; n < 44; ++n) {
            Schedule_state.Roster[n + 1] = 1;
            Schedule_state.Group[0][n] = int16_t(n / 4 + 1);
            Schedule_state.Group[1][n] = int16_t((n / 4 + 3 * (n % 4)) % 11 + 1);
            Schedule_state.Seat[0][n] = Schedule_state.Seat[1][n] = int16_t(n % 4 + 1);
        }
        Schedule_state.History_rounds = 2;
        Schedule_state.Rounds = 6;
        Schedule_state.Budget_ms = 1000;
        Scripted_seam script;
        script.filler = seed;
        ASSERT_TRUE(Schedule_run(script.seam()));
        EXPECT_EQ(Seat_faults(2, 8), std::vector<std::string>{});
        const int bound = Seat_lower_bound(2, 8);
        EXPECT_EQ(Schedule_state.Seat_spread, bound);
        even += bound == 0;
    }
    EXPECT_GT(even, 0) << "no drawn groups allowed an even seating";
}

}  // namespace
