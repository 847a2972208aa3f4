// Schedules through the real export: statuses and counts, the rules kept in
// every drawn round, and the rounds already played read from the history
// array as the header lays it out (groups, and seats at the position after).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/host/Rounds_fixture.h"

namespace {

// What every result of a seated schedule must hold, from the roster alone:
// each marked participant once per drawn round, pins in place, groups of
// their sizes, seats 1..size each once, no dame pair together (either list).
std::vector<std::string> Faults(const Roster_spec& s, const std::vector<int16_t>& r, int rounds)
{
    std::vector<std::string> faults;
    auto fault = [&](int round, const std::string& what) { faults.push_back("round " + std::to_string(round) + ": " + what); };
    const int fours = s.roster[203], count = s.roster[205];
    auto size_of = [&](int g) { return g <= fours ? 4 : s.roster[204] > 0 ? 3 : 0; };
    for (int round = 1; round <= rounds; ++round) {
        std::map<int, std::set<int>> seats;
        std::map<int, int> group;
        for (int n = 1; n <= 200; ++n) {
            const int g = Rounds_host::Group_of(r, round, n), seat = Rounds_host::Seat_of(r, round, n);
            const int mark = s.roster[n];
            const bool marked = mark == 1 || (mark >= 10 && mark <= 509);
            if (!marked) {
                if (g || seat) fault(round, std::to_string(n) + " is absent but seated");
                continue;
            }
            if (g < 1 || g > count) { fault(round, std::to_string(n) + " in group " + std::to_string(g)); continue; }
            if (mark >= 10 && g != mark / 10) fault(round, std::to_string(n) + " is not in the group of its pin");
            if (seat < 1 || seat > size_of(g) || !seats[g].insert(seat).second)
                fault(round, std::to_string(n) + " has seat " + std::to_string(seat) + " in group " + std::to_string(g));
            group[n] = g;
        }
        for (const auto& [g, taken] : seats)
            if (int(taken.size()) != size_of(g)) fault(round, "group " + std::to_string(g) + " is not full");
        for (int n = 1; n <= 200; ++n)
            for (int c = 0; c < 18; ++c) {
                const int q = s.dame[18 * (n - 1) + c + 1];
                if (q >= 1 && q <= 200 && group.count(n) && group.count(q) && group[n] == group[q])
                    fault(round, std::to_string(n) + " and " + std::to_string(q) + " are kept apart but together");
            }
    }
    return faults;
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
        for (const auto& f : Faults(c.roster, *r, c.rounds)) ADD_FAILURE() << f;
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
        for (const auto& f : Faults(s, *r, 5)) ADD_FAILURE() << f;
    }
}

TEST_F(Rounds_host, DrawnRoundsAvoidTheMeetingsOfTheHistory)
{
    // Rows and columns of the grid played: two more rounds in which nobody
    // meets anyone again exist (the diagonals), and the draw finds them.
    std::vector<int16_t> history = History(2);
    for (int h = 1; h <= 2; ++h)
        for (int n = 1; n <= 16; ++n) Sat(history, h, n, Grid_group(h, n), 1 + (n - 1 + h) % 4);
    const auto r = Draw(Sixteen(), history, 2);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ((*r)[TAVRIX1_ROUNDS_STATUS], TAVRIX1_ROUNDS_NO_REPEAT);
    for (const auto& f : Faults(Sixteen(), *r, 2)) ADD_FAILURE() << f;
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
        for (const auto& f : Faults(s, *r, 1)) ADD_FAILURE() << f;
        seen.insert(*r);
    }
    EXPECT_EQ(seen.size(), 4u) << "a call repeated another's round";
}

}  // namespace
