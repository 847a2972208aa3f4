// The schedule library's arrays as tavrix-draw fills and reads them, from
// arrays laid out by hand: the history going in, the result coming back.
#include <gtest/gtest.h>

#include "cli/rounds/Rounds_arrays.h"
#include "schedule/host/Tavrix1_rounds.h"
#include "tests/rounds/Schedule_fixture.h"
#include "tests/tools/Tools_fixture.h"

namespace {

const char* const Seven = "name\nA\nB\nC\nD\nE\nF\nG\n";  // one group of four and one of three

size_t Played(int h, int n) { return 1 + size_t(TAVRIX1_HISTORY_ROUND_ELEMENTS) * size_t(h - 1) + 2 * size_t(n - 1); }
size_t Drawn(int r, int n) { return TAVRIX1_ROUNDS_EX_HEADER + size_t(TAVRIX1_HISTORY_ROUND_ELEMENTS) * size_t(r - 1) + 2 * size_t(n - 1); }

TEST(Rounds_arrays, TheHistoryGoesInRoundByRoundWithGroupsAndSeats)
{
    // Rounds 1 and 3 of a file (2 was never played): history rounds 1 and 2.
    // G is new in round 3; in round 1 the seats are not known.
    Schedule s = Schedule_of({{{1, 2, 3, 4}, {5, 6}}, {{7, 1, 5}, {2, 6, 3, 4}}}, 2);
    s.rounds[1].round = 3;
    s.rounds[1].result.groups[0].seats = {2, 1, 3};
    s.rounds[1].result.groups[1].seats = {4, 3, 2, 1};
    const std::vector<int16_t> h = History_array(s.rounds, 7);
    ASSERT_GE(h.size(), 1 + 2 * size_t(TAVRIX1_HISTORY_ROUND_ELEMENTS));
    EXPECT_EQ(h[0], 2);
    const int16_t round1[7][2] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {0, 0}};
    const int16_t round2[7][2] = {{1, 1}, {2, 4}, {2, 2}, {2, 1}, {1, 3}, {2, 3}, {1, 2}};
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(h[Played(1, n)], round1[n - 1][0]) << n;
        EXPECT_EQ(h[Played(1, n) + 1], round1[n - 1][1]) << n;
        EXPECT_EQ(h[Played(2, n)], round2[n - 1][0]) << n;
        EXPECT_EQ(h[Played(2, n) + 1], round2[n - 1][1]) << n;
    }
    EXPECT_EQ(History_array({}, 7), std::vector<int16_t>(1 + TAVRIX1_HISTORY_ROUND_ELEMENTS, 0)) << "no round played";
}

// A result of two drawn rounds in which everybody has a group and a seat.
std::vector<int16_t> Two_rounds()
{
    std::vector<int16_t> e(TAVRIX1_ROUNDS_EX_HEADER + 2 * TAVRIX1_HISTORY_ROUND_ELEMENTS, 0);
    e[TAVRIX1_ROUNDS_STATUS] = TAVRIX1_ROUNDS_REPEATS;
    e[TAVRIX1_ROUNDS_DRAWN] = 2;
    e[TAVRIX1_ROUNDS_REPEAT_MEETINGS] = 3;
    e[TAVRIX1_ROUNDS_MOST_MET] = 2;
    e[TAVRIX1_ROUNDS_CONSECUTIVE] = 1;
    e[TAVRIX1_ROUNDS_SEAT_SPREAD] = 1;
    const int16_t seating[2][7][2] = {{{1, 4}, {1, 3}, {1, 2}, {1, 1}, {2, 1}, {2, 2}, {2, 3}},
                                      {{2, 3}, {1, 1}, {2, 1}, {1, 2}, {1, 3}, {2, 2}, {1, 4}}};
    for (int r = 1; r <= 2; ++r)
        for (int n = 1; n <= 7; ++n) {
            e[Drawn(r, n)] = seating[r - 1][n - 1][0];
            e[Drawn(r, n) + 1] = seating[r - 1][n - 1][1];
        }
    return e;
}

TEST(Rounds_arrays, TheRoundsDrawnComeBackBySeatNumberedOn)
{
    const Draw_input in = Input_from(Seven);
    ASSERT_EQ(Errors_of(in), "");
    const Rounds_outcome o = Read_rounds(Two_rounds(), in, 3, 2, 5);
    ASSERT_EQ(o.fault, "");
    EXPECT_EQ(o.status, TAVRIX1_ROUNDS_REPEATS);
    EXPECT_EQ(o.figures.most_met, 2);
    EXPECT_EQ(o.figures.consecutive, 1);
    EXPECT_EQ(o.figures.seat_spread, 1);
    ASSERT_EQ(o.rounds.size(), 2u);
    EXPECT_EQ(o.rounds[0].round, 5);
    EXPECT_EQ(o.rounds[1].round, 6);
    EXPECT_FALSE(o.rounds[0].from_history);
    EXPECT_EQ(o.rounds[0].result.status, TAVRIX1_ALL_SEATED);
    EXPECT_TRUE(o.rounds[0].result.not_seated.empty());
    ASSERT_EQ(o.rounds[0].result.groups.size(), 2u);
    EXPECT_EQ(o.rounds[0].result.groups[0].places, 4);
    EXPECT_EQ(o.rounds[0].result.groups[0].members, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(o.rounds[0].result.groups[0].seats, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(o.rounds[0].result.groups[1].places, 3);
    EXPECT_EQ(o.rounds[0].result.groups[1].members, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(o.rounds[1].result.groups[0].members, (std::vector<int>{2, 4, 5, 7}));
    EXPECT_EQ(o.rounds[1].result.groups[1].members, (std::vector<int>{3, 6, 1}));
}

// The header of 16 carries the fair shares at 8 and 9; a result that seats
// nobody leaves them unknown (-1).
TEST(Rounds_arrays, TheHeaderCarriesTheFairShares)
{
    const Draw_input in = Input_from(Seven);
    std::vector<int16_t> e = Two_rounds();
    e[TAVRIX1_ROUNDS_PERSON_REPEATS_MOST] = 2;
    e[TAVRIX1_ROUNDS_THREE_SPREAD] = 1;
    const Rounds_outcome ex = Read_rounds(e, in, 0, 2, 1);
    ASSERT_EQ(ex.fault, "");
    EXPECT_EQ(ex.figures.person_repeats_most, 2);
    EXPECT_EQ(ex.figures.three_spread, 1);
    ASSERT_EQ(ex.rounds.size(), 2u);
    EXPECT_EQ(ex.rounds[1].result.groups[1].members, (std::vector<int>{3, 6, 1}));

    e[TAVRIX1_ROUNDS_STATUS] = TAVRIX1_ROUNDS_UNSEATED;
    const Rounds_outcome unseated = Read_rounds(e, in, 0, 2, 1);
    EXPECT_EQ(unseated.figures.person_repeats_most, -1);
    EXPECT_EQ(unseated.figures.three_spread, -1);
}

TEST(Rounds_arrays, AResultThatDoesNotSeatEverybodySoundlyIsAFault)
{
    const Draw_input in = Input_from(Seven);
    const struct {
        const char* what;
        int round, participant, group, seat;
        const char* fault;
    } cases[] = {
        {"no group", 2, 3, 0, 0, "the schedule library left participant 3 without a group in round 2"},
        {"a group beyond the layout", 1, 1, 3, 1, "the schedule library left participant 1 without a group in round 1"},
        {"a seat taken twice", 1, 2, 1, 4, "gave participant 2 the seat 4 of group 1 in round 1, which is not free"},
        {"a fourth seat in a group of three", 1, 7, 2, 4, "gave participant 7 the seat 4 of group 2 in round 1"},
        {"no seat", 2, 1, 2, 0, "gave participant 1 the seat 0 of group 2 in round 2"},
        {"a fifth in a group of four", 2, 6, 1, 4, "gave participant 7 the seat 4 of group 1 in round 2"},
    };
    for (const auto& c : cases) {
        std::vector<int16_t> e = Two_rounds();
        e[Drawn(c.round, c.participant)] = int16_t(c.group);
        e[Drawn(c.round, c.participant) + 1] = int16_t(c.seat);
        const Rounds_outcome o = Read_rounds(e, in, 0, 2, 1);
        EXPECT_NE(o.fault.find(c.fault), std::string::npos) << c.what << ": " << o.fault;
        EXPECT_TRUE(o.rounds.empty()) << c.what;
    }
    std::vector<int16_t> e = Two_rounds();
    e[TAVRIX1_ROUNDS_STATUS] = 12;
    EXPECT_EQ(Read_rounds(e, in, 0, 2, 1).fault, "the schedule library returned the status 12");
}

TEST(Rounds_arrays, AnUnseatedScheduleNamesTheRoundThatFailed)
{
    const Draw_input in = Input_from(Seven);
    std::vector<int16_t> e(TAVRIX1_ROUNDS_EX_HEADER + 3 * TAVRIX1_HISTORY_ROUND_ELEMENTS, 0);
    e[TAVRIX1_ROUNDS_STATUS] = TAVRIX1_ROUNDS_UNSEATED;
    e[TAVRIX1_ROUNDS_UNSEATED_ROUND] = 6;  // history included: the second round drawn after four played
    const Rounds_outcome o = Read_rounds(e, in, 4, 3, 9);
    EXPECT_EQ(o.fault, "");
    EXPECT_EQ(o.status, TAVRIX1_ROUNDS_UNSEATED);
    EXPECT_EQ(o.unseated_round, 10) << "numbered on from the history file's last round, 8";
    EXPECT_TRUE(o.rounds.empty());
}

}  // namespace
