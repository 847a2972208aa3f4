// The pair table's incremental counts and move costs against a plain
// recount from the rows alone: after a schedule run has filled the tables,
// random swaps and moves into free places, each one's predicted change of
// the cost (Swap_delta, Move_delta) against the change it made, and every
// count against the formulas of Pair_table.h worked out from Row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "schedule/Pair_table.h"
#include "tests/support/Scripted_seam.h"

namespace {

// What the tables hold, worked out from Pairs.Row and Rules.Pin only.
struct Plain {
    int64_t cost = 0, fair_cost = 0;
    int32_t repeats = 0, most = 0, consecutive = 0, person_most = 0, three_spread = 0, three_squares = 0;
    std::vector<int> person = std::vector<int>(Participant_max), threes = std::vector<int>(Participant_max);
};

Plain Recount_plainly()
{
    Plain p;
    std::vector<int> met(Participant_max * Participant_max, 0);
    for (int r = 0; r < Pairs.Total; ++r) {
        int size[Group_max] = {};
        for (int x = 0; x < Participant_max; ++x)
            if (Pairs.Row[r][x] >= 0) ++size[Pairs.Row[r][x]];
        for (int x = 0; x < Participant_max; ++x) {
            const int g = Pairs.Row[r][x];
            if (g < 0) continue;
            p.threes[std::size_t(x)] += size[g] == 3;
            for (int y = x + 1; y < Participant_max; ++y) {
                if (Pairs.Row[r][y] != g) continue;
                ++met[std::size_t(x * Participant_max + y)];
                p.consecutive += r > 0 && Pairs.Row[r - 1][x] >= 0 && Pairs.Row[r - 1][x] == Pairs.Row[r - 1][y];
            }
        }
    }
    for (int x = 0; x < Participant_max; ++x)
        for (int y = x + 1; y < Participant_max; ++y) {
            const int k = met[std::size_t(x * Participant_max + y)];
            p.most = std::max(p.most, k);
            for (int j = 1; j < k; ++j) p.cost += Repeat_weight * j * j;  // Pair_step: the meeting after j
            if (k > 1) {
                p.repeats += k - 1;
                p.person[std::size_t(x)] += k - 1;
                p.person[std::size_t(y)] += k - 1;
            }
        }
    p.cost += Consecutive_weight * p.consecutive;
    int fewest = -1, most = 0;
    for (int x = 0; x < Participant_max; ++x) {
        const int64_t k = p.person[std::size_t(x)];
        p.person_most = std::max(p.person_most, int32_t(k));
        p.fair_cost += Person_weight * k * k;
        if (Rules.Pin[x] != By_lot) continue;
        const int t = p.threes[std::size_t(x)];
        p.three_squares += t * t;
        fewest = fewest < 0 ? t : std::min(fewest, t);
        most = std::max(most, t);
    }
    p.fair_cost += Three_weight * p.three_squares;
    p.three_spread = fewest < 0 ? 0 : most - fewest;
    return p;
}

void Expect_tables_agree()
{
    const Plain p = Recount_plainly();
    EXPECT_EQ(Pairs.Cost, p.cost);
    EXPECT_EQ(Pairs.Fair_cost, p.fair_cost);
    EXPECT_EQ(Pairs.Repeat_total, p.repeats);
    EXPECT_EQ(Pairs.Most, p.most);
    EXPECT_EQ(Pairs.Consecutive, p.consecutive);
    EXPECT_EQ(Pairs.Person_most, p.person_most);
    EXPECT_EQ(Pairs.Three_squares, p.three_squares);
    EXPECT_EQ(Three_spread(), p.three_spread);
    for (int x = 0; x < Participant_max; ++x) {
        ASSERT_EQ(Pairs.Person_repeats[x], p.person[std::size_t(x)]) << "person " << x;
        ASSERT_EQ(Pairs.Threes[x], p.threes[std::size_t(x)]) << "person " << x;
    }
}

struct Field {
    const char* name;
    int people, fours, threes, pinned, history;  // the first `pinned` in group 1
};

class Pair_table_moves : public testing::TestWithParam<Field> {};

// 13 in mixed tables: swaps between tables of three and four; 31 in eight
// fours: one row short, so moves into a free place turn rows of four into
// three and back; with two pinned together and rounds played, repeats and
// threes the moves cannot change.
TEST_P(Pair_table_moves, DeltasAndCountsAgreeWithARecount)
{
    const Field f = GetParam();
    std::memset(&Schedule_state, 0, sizeof Schedule_state);
    for (int n = 1; n <= f.people; ++n) Schedule_state.Roster[n] = n <= f.pinned ? 10 : 1;
    Schedule_state.Roster[Four_groups] = f.fours;
    Schedule_state.Roster[Three_groups] = f.threes;
    Schedule_state.Roster[Group_count] = f.fours + f.threes;
    Schedule_state.History_rounds = f.history;
    const int groups = f.fours + f.threes;
    for (int r = 0; r < f.history; ++r)  // every group, each block of `groups` people turned by r
        for (int n = 0; n < f.people; ++n) Schedule_state.Group[r][n] = int16_t((n + r * (n / groups)) % groups + 1);
    Schedule_state.Rounds = 6;
    Schedule_state.Budget_ms = 20;
    Scripted_seam script;
    for (uint32_t k = 0; k < 100000; ++k) script.ticks.push_back(k);
    ASSERT_TRUE(Schedule_run(script.seam()));
    Expect_tables_agree();

    std::mt19937 random(7);
    int swaps = 0, moves = 0;
    for (int step = 0; step < 3000; ++step) {
        const int r = Pairs.History + int(random() % uint32_t(Pairs.Total - Pairs.History));
        const int x = Rules.Mover[random() % uint32_t(Rules.Mover_count)];
        const int a = Pairs.Row[r][x];
        const int g = int(random() % uint32_t(Rules.Lot_rows));
        if (g == a) continue;
        const int64_t before = Pairs.Cost + Pairs.Fair_cost;
        int64_t predicted;
        if (Pairs.Size[r][g] < Rules.Places[g]) {
            predicted = Move_delta(r, x, g);
            Unseat(r, x);
            Seat_in(r, x, g);
            ++moves;
        } else {
            const int y = Pairs.Member[r][g][random() % Pairs.Size[r][g]];
            if (Rules.Pin[y] != By_lot) continue;
            predicted = Swap_delta(r, x, y);
            Unseat(r, x);
            Unseat(r, y);
            Seat_in(r, y, a);
            Seat_in(r, x, g);
            ++swaps;
        }
        ASSERT_EQ(Pairs.Cost + Pairs.Fair_cost - before, predicted) << "step " << step;
        if (step % 100 == 0) Expect_tables_agree();
    }
    Expect_tables_agree();
    EXPECT_GT(swaps, 100);
    if (std::string(f.name).find("free") != std::string::npos) EXPECT_GT(moves, 100);
}

INSTANTIATE_TEST_SUITE_P(Fields, Pair_table_moves,
                         testing::Values(Field{"thirteen_mixed", 13, 1, 3, 0, 0},
                                         Field{"thirty_one_in_fours_free_place", 31, 8, 0, 0, 0},
                                         Field{"pinned_pair_after_two_rounds", 22, 4, 2, 2, 2},
                                         Field{"mixed_with_a_free_place", 20, 3, 3, 1, 1}),
                         [](const testing::TestParamInfo<Field>& info) { return std::string(info.param.name); });

}  // namespace
