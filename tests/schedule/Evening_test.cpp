// An evening of a season (Objective_evening) through Schedule_run with a
// scripted seam: the order of what it lowers (pairs from the last evening
// both attended, then the most past meetings of a pair, then the weighed
// past meetings), the past it works out from the rounds played, and the
// rules it keeps.  Every evening goes through the independent checker.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "schedule/Schedule_state.h"
#include "tests/support/Schedule_checker.h"
#include "tests/support/Scripted_seam.h"

namespace {

// `people` by lot in `fours` groups of four and `threes` of three, one
// evening to draw, no history.
void Evening(int people, int fours, int threes)
{
    std::memset(&Schedule_state, 0, sizeof Schedule_state);
    for (int n = 1; n <= people; ++n) Schedule_state.Roster[n] = 1;
    Schedule_state.Roster[Four_groups] = fours;
    Schedule_state.Roster[Three_groups] = threes;
    Schedule_state.Roster[Group_count] = fours + threes;
    Schedule_state.Rounds = 1;
    Schedule_state.Budget_ms = 60000;
    Schedule_state.Objective = Objective_evening;
}

void Past(int a, int b, int met, int recent, int last)
{
    Schedule_state.Past_given = 1;
    Schedule_state.Past[a][b] = Schedule_state.Past[b][a] = Past_pair{met, recent, last};
}

// Participants (0-based) a and b in one group of the evening drawn.
bool Together(int a, int b)
{
    const int h = Schedule_state.History_rounds;
    return Schedule_state.Group[h][a] == Schedule_state.Group[h][b];
}

std::vector<std::string> Faults()
{
    const Schedule_tables& s = Schedule_state;
    std::vector<int16_t> roster(207), dame(3601), history(1 + 400 * std::size_t(s.History_rounds)), result(8 + 400);
    for (int i = 0; i < 207; ++i) roster[std::size_t(i)] = int16_t(s.Roster[i]);
    for (int n = 0; n < 200; ++n)
        for (int c = 0; c < 18; ++c) dame[std::size_t(18 * n + c + 1)] = int16_t(s.Dame_table[n][c]);
    history[0] = int16_t(s.History_rounds);
    for (int r = 0; r < s.History_rounds; ++r)
        for (int n = 0; n < 200; ++n) {
            history[std::size_t(1 + 400 * r + 2 * n)] = s.Group[r][n];
            history[std::size_t(2 + 400 * r + 2 * n)] = s.Seat[r][n];
        }
    const int32_t header[8] = {s.Status, 1, s.Repeats, s.Most_met, s.Consecutive, s.Seat_spread, s.Unseated_round, 0};
    for (int i = 0; i < 8; ++i) result[std::size_t(i)] = int16_t(header[i]);
    for (int n = 0; n < 200; ++n) {
        result[std::size_t(8 + 2 * n)] = s.Group[s.History_rounds][n];
        result[std::size_t(9 + 2 * n)] = s.Seat[s.History_rounds][n];
    }
    return Schedule_faults({roster, dame, history, 1}, result);
}

// Six people in two groups of three, so that each case can name the one
// seating it must find: {0,1,2} {3,4,5}, or with 0 and 1 apart.
struct Order_case {
    const char* name;
    int within_met, within_recent;  // pairs inside {0,1,2} and {3,4,5}
    int across_met, across_recent;  // every other pair
    bool last_01;                   // 0 and 1 sat together on their last evening
    int most;                       // the evening's most past meetings
    bool split;                     // {0,1,2} {3,4,5} is the seating
};

class Evening_order : public testing::TestWithParam<Order_case> {};

TEST_P(Evening_order, LowersLastThenMostThenWeight)
{
    const Order_case& c = GetParam();
    for (uint64_t filler : {1u, 2u, 3u}) {
        Evening(6, 0, 2);
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b) {
                const bool within = (a < 3) == (b < 3);
                Past(a, b, within ? c.within_met : c.across_met, within ? c.within_recent : c.across_recent,
                     c.last_01 && a == 0 && b == 1);
            }
        Scripted_seam script;
        script.filler = filler;
        ASSERT_TRUE(Schedule_run(script.seam()));
        EXPECT_EQ(Schedule_state.Evening_last, 0);
        EXPECT_EQ(Schedule_state.Evening_most, c.most);
        if (c.split) {
            EXPECT_TRUE(Together(0, 1) && Together(1, 2) && Together(3, 4) && Together(4, 5));
        } else {
            EXPECT_FALSE(Together(0, 1));
        }
        EXPECT_EQ(Faults(), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Evening_order,
    testing::Values(
        // Splitting 0 and 1 costs a pair met 5 times: the last evening comes first.
        Order_case{"LastBeforeMost", 1, 0, 5, 0, true, 5, false},
        // The split's pairs met twice and lately, the others 3 times long ago:
        // the most comes before the weight.
        Order_case{"MostBeforeWeight", 2, 10000, 3, 0, false, 2, true},
        // Every pair met once; those of the split long ago: the recent weigh more.
        Order_case{"RecentWeighMore", 1, 0, 1, 1000, false, 1, true}),
    [](const testing::TestParamInfo<Order_case>& i) { return std::string(i.param.name); });

// Only what the evening can avoid is avoided: four people in one group of
// four all sat together last time, and sit together again.
TEST(Evening, KeepsWhatCannotBeAvoided)
{
    Evening(4, 1, 0);
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) Past(a, b, 3, 700, 1);
    Scripted_seam script;
    ASSERT_TRUE(Schedule_run(script.seam()));
    EXPECT_EQ(Schedule_state.Evening_last, 6);
    EXPECT_EQ(Schedule_state.Evening_most, 3);
    EXPECT_EQ(Schedule_state.Evening_again, 6);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// The past worked out from the rounds played: a pair's last evening is the
// last one both attended, and the rounds in between where one was away do
// not count; a meeting weighs by its age.
TEST(Evening, WorksOutThePastFromTheRoundsPlayed)
{
    Evening(8, 2, 0);
    Schedule_state.History_rounds = 3;
    // Round 1: {1,2,3,4} {5,6,7,8}; round 2: 2 away, {1,3,5,7} {4,6,8};
    // round 3: 2 and 3 away, {1,4,5,8} {6,7}.
    const int16_t rounds[3][8] = {{1, 1, 1, 1, 2, 2, 2, 2}, {1, 0, 1, 2, 1, 2, 1, 2}, {1, 0, 0, 1, 1, 2, 2, 1}};
    for (int r = 0; r < 3; ++r)
        for (int n = 0; n < 8; ++n) Schedule_state.Group[r][n] = rounds[r][n];
    Scripted_seam script;
    ASSERT_TRUE(Schedule_run(script.seam()));
    struct Want {
        int a, b, met, recent, last;
    };
    for (const Want w : {Want{0, 1, 1, Recent_weight(2), 1},   // 1 and 2: round 1 only, both there only then
                         Want{0, 2, 2, Recent_weight(2) + Recent_weight(1), 1},  // 1 and 3: rounds 1, 2
                         Want{0, 3, 2, Recent_weight(2) + Recent_weight(0), 1},  // 1 and 4: rounds 1, 3
                         Want{2, 3, 1, Recent_weight(2), 0},   // 3 and 4: apart in round 2, 3 away in round 3
                         Want{4, 5, 1, Recent_weight(2), 0}}) {
        SCOPED_TRACE(std::to_string(w.a + 1) + " and " + std::to_string(w.b + 1));
        const Past_pair& p = Schedule_state.Past[w.a][w.b];
        EXPECT_EQ(p.met, w.met);
        EXPECT_EQ(p.recent, w.recent);
        EXPECT_EQ(p.last, w.last);
    }
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// The rules hold however the past pulls: a pin, a pair kept apart, and a
// free place, over a few seeds; the checker sees to places, pins and lists.
TEST(Evening, KeepsTheRules)
{
    for (uint64_t filler : {5u, 6u, 7u, 8u}) {
        Evening(13, 3, 1);  // 16 places for 13
        Schedule_state.Roster[2] = 10;  // 2 pinned to group 1
        Schedule_state.Dame_table[0][0] = 3;  // 1 and 3 kept apart
        // The past pulls 1 and 3 together and 2 away from group 1's people.
        for (int a = 0; a < 13; ++a)
            for (int b = a + 1; b < 13; ++b) Past(a, b, (a == 0 && b == 2) ? 0 : 1 + (a + b) % 3, 0, 0);
        Scripted_seam script;
        script.filler = filler;
        ASSERT_TRUE(Schedule_run(script.seam()));
        EXPECT_EQ(Faults(), std::vector<std::string>{});
        EXPECT_FALSE(Together(0, 2));
        EXPECT_EQ(Schedule_state.Group[0][1], 1);
    }
}

// A budget of 0 still seats the evening within the rules; a failed source
// ends the run.
TEST(Evening, SeatsOnNoBudgetAndStopsOnAFailedSource)
{
    Evening(12, 3, 0);
    Past(0, 1, 2, 0, 1);
    Schedule_state.Budget_ms = 0;
    Scripted_seam script;
    ASSERT_TRUE(Schedule_run(script.seam()));
    EXPECT_EQ(Faults(), std::vector<std::string>{});

    Evening(12, 3, 0);
    Scripted_seam failing;
    failing.fail_at = 0;
    EXPECT_FALSE(Schedule_run(failing.seam()));
}

// By standings: neighbours in the standings at each table, table 1 the
// leaders; a pair that met before kept apart first, at the cost of spread;
// a row with someone pinned keeps its number.
TEST(Standings, NeighboursAtEachTableLeadersAtTableOne)
{
    struct Case {
        const char* name;
        bool met_12;   // ranks 1 and 2 met before
        int pin_rank;  // the participant of this rank pinned to group 2 (0: none)
        int spread;    // the least sum of spreads
    };
    for (const Case c : {Case{"plain", false, 0, 6}, Case{"1 and 2 met", true, 0, 10}, Case{"the leader pinned", false, 1, 6}}) {
        SCOPED_TRACE(c.name);
        for (uint64_t filler : {1u, 2u, 3u}) {
            Evening(8, 2, 0);
            Schedule_state.Objective = Objective_standings;
            // Participant n has rank 9 - n: the file order is not the standings'.
            for (int n = 1; n <= 8; ++n) Schedule_state.Rank[n - 1] = int16_t(9 - n);
            if (c.met_12) Past(7, 6, 1, 0, 0);
            if (c.pin_rank) Schedule_state.Roster[9 - c.pin_rank] = 20;
            Scripted_seam script;
            script.filler = filler;
            ASSERT_TRUE(Schedule_run(script.seam()));
            EXPECT_EQ(Schedule_state.Standings_spread, c.spread);
            EXPECT_EQ(Schedule_state.Evening_again, 0);
            EXPECT_EQ(Schedule_state.Group[0][7], c.pin_rank == 1 ? 2 : 1) << "the leader's table";
            if (!c.met_12)
                for (int n = 1; n <= 8; ++n) EXPECT_EQ(Schedule_state.Group[0][n - 1], (n >= 5) == (c.pin_rank != 1) ? 1 : 2) << n;
            EXPECT_EQ(Faults(), std::vector<std::string>{});
        }
    }
}

}  // namespace
