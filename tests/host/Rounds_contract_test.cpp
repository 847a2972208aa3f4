// What the companion's header says about values that mean less than they
// look, through the real export: position 204 is a switch, group counts
// above 50 are 50, dame entries that name nobody keep nobody apart, an
// absent participant's group and seat are 0, and the seat spread is each
// participant's own, over the seats of the largest group they sat in.
#include <gtest/gtest.h>

#include "tests/host/Rounds_fixture.h"

namespace {

TEST_F(Rounds_host, GroupLayoutPositionsAsTheHeaderReadsThem)
{
    // Eleven people; two groups of four and a third group.
    const struct {
        const char* what;
        int fours, threes_switch, count, people, status;
        int places_of_group_3;  // people seated in group 3 in every round (0: not checked)
    } cases[] = {
        {"204 = 1: group 3 has three places", 2, 1, 3, 11, TAVRIX1_ROUNDS_REPEATS, 3},
        {"204 = 7 is a switch, not a count: still one group of three", 2, 7, 3, 11, TAVRIX1_ROUNDS_REPEATS, 3},
        {"204 = 0: the group after the fours has no places", 2, 0, 3, 11, TAVRIX1_ROUNDS_UNSEATED, 0},
        {"204 = -3: no groups of three either", 2, -3, 3, 11, TAVRIX1_ROUNDS_UNSEATED, 0},
        {"203 and 205 above 50 are 50: 200 seat in fifty fours", 300, 0, 32767, 200, TAVRIX1_ROUNDS_NO_REPEAT, 4},
        {"51 and 51 as well", 51, 0, 51, 200, TAVRIX1_ROUNDS_NO_REPEAT, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Roster_spec s;
        s.groups(c.fours, c.threes_switch, c.count).lot_range(1, c.people);
        const int rounds = c.people == 200 ? 1 : 2;
        const auto r = Draw(s, History(0), rounds, 100);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ((*r)[TAVRIX1_ROUNDS_STATUS], c.status);
        if (c.status == TAVRIX1_ROUNDS_UNSEATED) continue;
        for (int round = 1; round <= rounds; ++round) {
            int in_group_3 = 0, highest = 0;
            for (int n = 1; n <= c.people; ++n) {
                in_group_3 += Group_of(*r, round, n) == 3;
                highest = std::max(highest, Group_of(*r, round, n));
            }
            EXPECT_EQ(in_group_3, c.places_of_group_3) << "round " << round;
            EXPECT_LE(highest, 50);
        }
    }
}

TEST_F(Rounds_host, DameEntriesThatNameNobodyElseKeepNobodyApart)
{
    // Four people in one group of four: any pair kept apart leaves the
    // round unseatable, so a status of 55 shows an entry that binds.
    const struct {
        int entry;
        bool binds;
    } cases[] = {{2, true}, {4, true}, {0, false}, {-1, false}, {-32768, false}, {1, false},
                 {201, false}, {300, false}, {32767, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("participant 1's list holds " + std::to_string(c.entry));
        Roster_spec s;
        s.groups(1, 0, 1).lot_range(1, 4).dame_entry(1, 0, c.entry);
        const auto r = Draw(s, History(0), 1, 50);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ((*r)[TAVRIX1_ROUNDS_STATUS] == TAVRIX1_ROUNDS_UNSEATED, c.binds);
    }
}

TEST_F(Rounds_host, AnAbsentParticipantHasGroupAndSeatZero)
{
    // 3 is absent (mark 0), 6 too (a negative mark); the others seat.
    Roster_spec s;
    s.groups(2, 0, 2).lot_range(1, 8).mark(3, 0).mark(6, -5).mark(9, 1).mark(10, 1);
    const auto r = Draw(s, History(0), 3, 100);
    ASSERT_TRUE(r.has_value());
    ASSERT_NE((*r)[TAVRIX1_ROUNDS_STATUS], TAVRIX1_ROUNDS_UNSEATED);
    for (int round = 1; round <= 3; ++round)
        for (int n = 1; n <= 200; ++n) {
            const bool present = n <= 10 && n != 3 && n != 6;
            EXPECT_EQ(Group_of(*r, round, n) != 0, present) << n << " in round " << round;
            EXPECT_EQ(Seat_of(*r, round, n) != 0, present) << n << " in round " << round;
        }
}

TEST_F(Rounds_host, SeatSpreadIsEachParticipantsOwnOverTheSeatsOfTheirLargestGroup)
{
    // One group of four and one of three.  Participant 7 is absent from
    // the drawn round, so their counts are the history's alone; the six
    // drawn have no history, and one drawn round leaves each of them a
    // spread of 1.  Element 5 is the largest spread of one participant.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> played;  // participant 7's group and seat, per played round
        int spread;
    } cases[] = {
        {"always at the table of three, each seat twice: seat 4 does not count, 0", {{2, 1}, {2, 2}, {2, 3}, {2, 1}, {2, 2}, {2, 3}}, 1},
        {"once at the table of four: seat 4 counts, never held, 2 - 0", {{2, 1}, {2, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}, 2},
        {"each of four seats twice: 0 for them, though others sat once", {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}, 1},
        {"a seat not known counts for nothing", {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 1},
        {"seat 1 four times at the table of four: 4 - 0", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Roster_spec s;
        s.groups(1, 1, 2).lot_range(1, 6);
        std::vector<int16_t> history = History(int(c.played.size()));
        for (size_t h = 0; h < c.played.size(); ++h) Sat(history, int(h) + 1, 7, c.played[h].first, c.played[h].second);
        const auto r = Draw(s, history, 1, 50);
        ASSERT_TRUE(r.has_value());
        ASSERT_NE((*r)[TAVRIX1_ROUNDS_STATUS], TAVRIX1_ROUNDS_UNSEATED);
        EXPECT_EQ((*r)[TAVRIX1_ROUNDS_SEAT_SPREAD], c.spread);
    }
}

}  // namespace
