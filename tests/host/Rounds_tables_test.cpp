// Table numbers through the real exports: Taisen_hyo and Taisen_hyo_ex with
// its settings at TAVRIX1_TABLES_ROTATE renumber every drawn round so that
// nobody stays at their table where that can be avoided; TAVRIX1_TABLES_FIXED
// leaves the search's numbers.  The table figures are recounted by the
// independent checker, the stays here again from the groups alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/host/Rounds_fixture.h"
#include "tests/support/Schedule_checker.h"

namespace {

class Rounds_tables : public Rounds_host {
protected:
    // People at the table of the round before, over the drawn rounds of a
    // result with `header` elements of header, the first drawn round against
    // the history's last; pinned people (by participant number) aside.
    static int Stays(const std::vector<int16_t>& history, const std::vector<int16_t>& r, int rounds, int header,
                     std::vector<int> pinned = {})
    {
        const int played = history[0];
        auto group = [&](int round, int n) {  // round from 1, history included
            return round <= played ? history[size_t(1 + 400 * (round - 1) + 2 * (n - 1))]
                                   : Group_of(r, round - played, n, header);
        };
        int stays = 0;
        for (int n = 1; n <= 200; ++n) {
            if (std::find(pinned.begin(), pinned.end(), n) != pinned.end()) continue;
            for (int round = std::max(2, played + 1); round <= played + rounds; ++round)
                stays += group(round, n) != 0 && group(round, n) == group(round - 1, n);
        }
        return stays;
    }
};

struct Case {
    const char* what;
    int people, fours, threes, rounds, played;
    std::vector<std::pair<int, int>> pins;  // participant, group
    int32_t tables;                         // TAVRIX1_TABLES_ROTATE or _FIXED
    int stays_at_most;                      // over the drawn rounds, pins aside; -1: not bounded
};

TEST_F(Rounds_tables, ExportsNumberTheTablesAsTheSettingsSay)
{
    const Case cases[] = {
        {"32 over 8", 32, 8, 0, 8, 0, {}, TAVRIX1_TABLES_ROTATE, 0},
        {"48 over 6 after 3 played", 48, 12, 0, 6, 3, {}, TAVRIX1_TABLES_ROTATE, 0},
        {"40 over 10, two pinned", 40, 10, 0, 10, 0, {{1, 1}, {2, 6}}, TAVRIX1_TABLES_ROTATE, -1},
        {"30 in 6 fours and 2 threes over 6", 30, 6, 2, 6, 0, {}, TAVRIX1_TABLES_ROTATE, -1},
        {"32 over 8, as drawn", 32, 8, 0, 8, 0, {}, TAVRIX1_TABLES_FIXED, -1},
        {"30 in 6 fours and 2 threes, one pinned, as drawn", 30, 6, 2, 6, 0, {{3, 7}}, TAVRIX1_TABLES_FIXED, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roster_spec s;
        s.groups(c.fours, c.threes, c.fours + c.threes).seat_total(c.people).lot_range(1, c.people);
        std::vector<int> pinned;
        for (const auto& [n, g] : c.pins) s.pin(n, g), pinned.push_back(n);
        // Played rounds: the groups of four move on one table a round.
        std::vector<int16_t> history = History(c.played);
        for (int h = 1; h <= c.played; ++h)
            for (int n = 1; n <= c.people; ++n) Sat(history, h, n, ((n - 1) / 4 + h) % c.fours + 1, (n - 1) % 4 + 1);
        const auto r = Draw_ex(s, history, {c.rounds, 300, c.tables});
        ASSERT_TRUE(r.has_value());
        ASSERT_NE((*r)[TAVRIX1_ROUNDS_STATUS], TAVRIX1_ROUNDS_UNSEATED);
        std::string faults;
        for (const std::string& f : Schedule_faults({s.roster, s.dame, history, c.rounds, TAVRIX1_ROUNDS_EX_HEADER}, *r))
            faults += f + "\n";
        EXPECT_EQ(faults, "");
        if (c.stays_at_most >= 0)
            EXPECT_LE(Stays(history, *r, c.rounds, TAVRIX1_ROUNDS_EX_HEADER, pinned), c.stays_at_most);
        // The longer header's own figure, with no pin and no played round, is
        // the count of the drawn rounds' stays.
        if (c.pins.empty() && c.played == 0)
            EXPECT_EQ((*r)[TAVRIX1_ROUNDS_TABLE_STAY], Stays(history, *r, c.rounds, TAVRIX1_ROUNDS_EX_HEADER));
        for (const auto& [n, g] : c.pins)
            for (int round = 1; round <= c.rounds; ++round) EXPECT_EQ(Group_of(*r, round, n, TAVRIX1_ROUNDS_EX_HEADER), g);
    }
}

TEST_F(Rounds_tables, TaisenHyoRotatesToo)
{
    Roster_spec s;
    s.groups(10, 0, 10).seat_total(40).lot_range(1, 40);
    const auto r = Draw(s, History(0), 10, 300);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(Stays(History(0), *r, 10, TAVRIX1_ROUNDS_HEADER), 0);
}

TEST_F(Rounds_tables, FixedLeavesTheSearchsNumbers)
{
    // 20 people who played round 1 at "home" (1..4 at table 1, 5..8 at 2,
    // ...).  A second round without a repeat leaves each group one home
    // none of its members sat at, and rotating gives it that table: nobody
    // stays.  As drawn, somebody stays home in all but about one draw in
    // 120; four draws to see it.
    Roster_spec s;
    s.groups(5, 0, 5).seat_total(20).lot_range(1, 20);
    std::vector<int16_t> history = History(1);
    for (int n = 1; n <= 20; ++n) Sat(history, 1, n, (n - 1) / 4 + 1);
    const auto rotated = Draw_ex(s, history, {1, 300, TAVRIX1_TABLES_ROTATE});
    ASSERT_TRUE(rotated.has_value());
    ASSERT_EQ((*rotated)[TAVRIX1_ROUNDS_REPEAT_MEETINGS], 0);
    EXPECT_EQ((*rotated)[TAVRIX1_ROUNDS_TABLE_STAY], 0);
    int stays = 0;
    for (int run = 0; run < 4 && stays == 0; ++run) {
        const auto fixed = Draw_ex(s, history, {1, 300, TAVRIX1_TABLES_FIXED});
        ASSERT_TRUE(fixed.has_value());
        stays = (*fixed)[TAVRIX1_ROUNDS_TABLE_STAY];
        EXPECT_EQ(stays, Stays(history, *fixed, 1, TAVRIX1_ROUNDS_EX_HEADER));
    }
    EXPECT_GT(stays, 0);
}

}  // namespace
