// Schedules through the real export: statuses and counts, the rules kept in
// every drawn round, and the rounds already played read from the history
// array as the header lays it out (groups, and seats at the position after).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/host/Rounds_fixture.h"
#include "tests/support/Schedule_checker.h"

namespace {

// Every fault the independent checker finds in a result: the rules in every
// drawn round, and the counts of the header worked out again.
std::vector<std::string> Faults(const Roster_spec& s, const std::vector<int16_t>& history,
                                const std::vector<int16_t>& r, int rounds)
{
    return Schedule_faults(Schedule_problem{s.roster, s.dame, history, rounds}, r);
}

Roster_spec Sixteen()
{
    Roster_spec s;
    s.groups(4, 0, 4).seat_total(16).lot_range(1, 16);
    return s;
}

// Played round h of a 4 x 4 grid of 1..16: its rows, then its columns.
int Grid_group(int h, int n) { return h == 1 ? (n - 1) / 4 + 1 : (n - 1) % 4 + 1; }

TEST_F(Rounds_host, StatusAndCountsOverTheWholeSchedule)
{
    Roster_spec four;
    four.groups(1, 0, 1).seat_total(4).lot_range(1, 4);
    Roster_spec threes;
    threes.groups(0, 2, 2).seat_total(6).lot_range(1, 6);
    std::vector<int16_t> four_played = History(1);
    for (int n = 1; n <= 4; ++n) Sat(four_played, 1, n, 1);
    std::vector<int16_t> grid_twice = History(2);
    for (int h = 1; h <= 2; ++h)
        for (int n = 1; n <= 16; ++n) Sat(grid_twice, h, n, Grid_group(1, n));

    const struct {
        const char* what;
        Roster_spec roster;
        std::vector<int16_t> history;
        int rounds, status, repeats, most_met, consecutive;
    } cases[] = {
        {"16 in 4 x 4 over 3 rounds", Sixteen(), History(0), 3, TAVRIX1_ROUNDS_NO_REPEAT, 0, 1, 0},
        {"6 in two groups of three", threes, History(0), 1, TAVRIX1_ROUNDS_NO_REPEAT, 0, 1, 0},
        {"4 in one group, twice: every pair again, right after", four, History(0), 2, TAVRIX1_ROUNDS_REPEATS, 6, 2, 6},
        {"4 in one group after a round of it played", four, four_played, 1, TAVRIX1_ROUNDS_REPEATS, 6, 2, 6},
        {"the history's own repeats count; the drawn round adds none", Sixteen(), grid_twice, 1,
         TAVRIX1_ROUNDS_REPEATS, 24, 2, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = Draw(c.roster, c.history, c.rounds);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ((*r)[TAVRIX1_ROUNDS_STATUS], c.status);
        EXPECT_EQ((*r)[TAVRIX1_ROUNDS_DRAWN], c.rounds);
        EXPECT_EQ((*r)[TAVRIX1_ROUNDS_REPEAT_MEETINGS], c.repeats);
        EXPECT_EQ((*r)[TAVRIX1_ROUNDS_MOST_MET], c.most_met);
        EXPECT_EQ((*r)[TAVRIX1_ROUNDS_CONSECUTIVE], c.consecutive);
        EXPECT_EQ((*r)[TAVRIX1_ROUNDS_UNSEATED_ROUND], 0);
        EXPECT_EQ((*r)[7], 0);
        for (const auto& f : Faults(c.roster, c.history, *r, c.rounds)) ADD_FAILURE() << f;
    }
}

TEST_F(Rounds_host, PinsAndDameEntriesHoldInEveryRoundWhateverTheLowerBound)
{
    // 1 and 2 pinned to group 3, 16 to group 1; 5's list names 6 and 7's
    // list names 5, so 5 is kept from both, whoever's list it is.
    Roster_spec s = Sixteen();
    s.pin(1, 3).pin(2, 3).pin(16, 1).avoid(5, 6).avoid(7, 5);
    for (const int32_t lbound : {0, 1}) {
        SCOPED_TRACE(lbound);
        const auto r = Draw(s, History(0), 5, 200, lbound);
        ASSERT_TRUE(r.has_value());
        EXPECT_NE((*r)[TAVRIX1_ROUNDS_STATUS], TAVRIX1_ROUNDS_UNSEATED);
        for (const auto& f : Faults(s, History(0), *r, 5)) ADD_FAILURE() << f;
    }
}

TEST_F(Rounds_host, DrawnRoundsAvoidTheMeetingsOfTheHistory)
{
    // Rows and columns of the grid played: two more rounds in which nobody
    // meets anyone again exist (the diagonals), and the draw finds them.
    std::vector<int16_t> history = History(2);
    for (int h = 1; h <= 2; ++h)
        for (int n = 1; n <= 16; ++n) Sat(history, h, n, Grid_group(h, n), Grid_group(3 - h, n));
    const auto r = Draw(Sixteen(), history, 2);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ((*r)[TAVRIX1_ROUNDS_STATUS], TAVRIX1_ROUNDS_NO_REPEAT);
    for (const auto& f : Faults(Sixteen(), history, *r, 2)) ADD_FAILURE() << f;
    for (int round = 1; round <= 2; ++round)
        for (int a = 1; a <= 16; ++a)
            for (int b = a + 1; b <= 16; ++b)
                if (Group_of(*r, round, a) == Group_of(*r, round, b))
                    for (int h = 1; h <= 2; ++h)
                        EXPECT_NE(Grid_group(h, a), Grid_group(h, b)) << a << " and " << b << " met in round " << h;
}

TEST_F(Rounds_host, SeatsOfTheHistoryCountTowardTheBalance)
{
    // Four in one group; in three played rounds participant n sat in seat
    // n, n+1, n+2 (around the table): the fourth round gives each the seat
    // left, and every seat count is then 1.
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(4).lot_range(1, 4);
    std::vector<int16_t> history = History(3);
    for (int h = 1; h <= 3; ++h)
        for (int n = 1; n <= 4; ++n) Sat(history, h, n, 1, (n + h - 2) % 4 + 1);
    const auto r = Draw(s, history, 1);
    ASSERT_TRUE(r.has_value());
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Seat_of(*r, 1, n), (n + 2) % 4 + 1) << n;
    EXPECT_EQ((*r)[TAVRIX1_ROUNDS_SEAT_SPREAD], 0);
    for (const auto& f : Faults(s, history, *r, 1)) ADD_FAILURE() << f;
}

TEST_F(Rounds_host, EveryCallDrawsAfreshAndAnyBudgetIsTaken)
{
    Roster_spec s;
    s.groups(10, 0, 10).seat_total(40).lot_range(1, 40);
    std::set<std::vector<int16_t>> seen;
    for (const int budget : {-5, 0, 200, 2000000000}) {
        const auto r = Draw(s, History(0), 1, budget);
        ASSERT_TRUE(r.has_value()) << budget;
        EXPECT_EQ((*r)[TAVRIX1_ROUNDS_STATUS], TAVRIX1_ROUNDS_NO_REPEAT) << budget;
        for (const auto& f : Faults(s, History(0), *r, 1)) ADD_FAILURE() << f;
        seen.insert(*r);
    }
    EXPECT_EQ(seen.size(), 4u) << "a call repeated another's round";
}

}  // namespace
