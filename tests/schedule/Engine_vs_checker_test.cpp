// Schedule_run over a table of rosters and histories, every schedule it
// returns checked by the independent checker on the export's arrays: the
// rules, the counts, the seats.  The clock is the real one (the run stops on
// its budget); the random values are scripted, so a failure can be replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "schedule/Schedule_state.h"
#include "tests/schedule/Schedule_instances.h"
#include "tests/support/Schedule_checker.h"
#include "tests/support/Scripted_seam.h"

namespace {

uint32_t Clock_ms(void*)
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Into Schedule_state as the export would load it, run, and out as the
// result array of Taisen_hyo_ex (its header of 16).
std::vector<int16_t> Run_schedule(const Arrays& a, int rounds, uint32_t budget_ms, uint64_t filler)
{
    std::memset(&Schedule_state, 0, sizeof Schedule_state);
    for (int i = 0; i < 207; ++i) Schedule_state.Roster[i] = a.roster[std::size_t(i)];
    for (int n = 0; n < 200; ++n)
        for (int c = 0; c < 18; ++c) Schedule_state.Dame_table[n][c] = a.dame[std::size_t(18 * n + c + 1)];
    const int h = a.history[0];
    for (int r = 0; r < h; ++r)
        for (int n = 0; n < 200; ++n) {
            Schedule_state.Group[r][n] = a.history[std::size_t(1 + 400 * r + 2 * n)];
            Schedule_state.Seat[r][n] = a.history[std::size_t(1 + 400 * r + 2 * n + 1)];
        }
    Schedule_state.History_rounds = h;
    Schedule_state.Rounds = rounds;
    Schedule_state.Budget_ms = budget_ms;

    Scripted_seam script;
    script.filler = filler;
    const Run_seam seam{Clock_ms, Scripted_seam::Random, &script};
    std::vector<int16_t> result(std::size_t(16 + 400 * rounds));
    if (!Schedule_run(seam)) return {};
    const Schedule_tables& s = Schedule_state;
    const int32_t header[16] = {s.Status, rounds, s.Repeats, s.Most_met, s.Consecutive, s.Seat_spread, s.Unseated_round, 0,
                                s.Person_repeats_most, s.Three_spread, s.Table_stay, s.Table_most};
    if (s.Status == Schedule_unseated) {  // the export then reports the status and the round alone
        result[0] = int16_t(s.Status);
        result[6] = int16_t(s.Unseated_round);
        return result;
    }
    for (int i = 0; i < 16; ++i) result[std::size_t(i)] = int16_t(header[i]);
    for (int r = 0; r < rounds; ++r)
        for (int n = 0; n < 200; ++n) {
            result[std::size_t(16 + 400 * r + 2 * n)] = s.Group[h + r][n];
            result[std::size_t(16 + 400 * r + 2 * n + 1)] = s.Seat[h + r][n];
        }
    return result;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (std::size_t i = 0; i < lines.size() && i < 20; ++i) all += lines[i] + "\n";
    return all;
}

class Engine_vs_checker : public testing::TestWithParam<Instance> {};

// Every schedule sound; every seatable instance seated; where every group has
// four places and no history seat is known, the seats within one.  The
// rosters that are hard to seat at all get a budget far above what they need,
// since the start gives up on its budget: the search ends as soon as no
// repeat is left, so it costs no time where the seating is found.
TEST_P(Engine_vs_checker, EveryScheduleIsSound)
{
    const Instance& in = GetParam();
    for (uint32_t seed = 1; seed <= 2; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Arrays a = Lay_down(in, seed);
        const std::vector<int16_t> result = Run_schedule(a, in.rounds, in.budget_ms, seed * 0x9e3779b97f4a7c15u);
        ASSERT_FALSE(result.empty()) << "the scripted source never fails";
        EXPECT_EQ(Joined(Schedule_faults({a.roster, a.dame, a.history, in.rounds, 16}, result)), "");
        if (!in.seatable) {
            EXPECT_EQ(result[0], 55);
            continue;
        }
        EXPECT_NE(result[0], 55) << "round " << result[6] << " left unseated";
        if (in.threes == 0 && (in.history == 0 || in.history_seats == Seats_known::none))
            EXPECT_LE(result[5], 1) << "seat spread";
    }
}

using S = Seats_known;
INSTANTIATE_TEST_SUITE_P(
    Instances, Engine_vs_checker,
    testing::Values(
        //       name                     ppl 4s 3s lot pin club  n avoid hist seats  drop arr rnd  ms  seatable
        Instance{"sixteen_over_five",       16, 4, 0, 4, 0, 0, 0, 0,   0, S::none, 0, 0,  5, 200, true},
        Instance{"club_night",              41, 8, 3, 11, 2, 5, 5, 4,  0, S::none, 0, 0,  4, 1000, true},
        Instance{"tournament_clubs_of_four", 32, 8, 0, 8, 1, 4, 8, 0,  0, S::none, 0, 0,  6, 1000, true},
        Instance{"threes_only",             15, 0, 5, 5, 1, 0, 0, 3,   0, S::none, 0, 0,  4, 200, true},
        Instance{"places_left_over",        30, 8, 0, 8, 0, 0, 0, 6,   0, S::none, 0, 0,  6, 200, true},
        Instance{"avoid_lists_and_pins",    40, 10, 0, 10, 3, 0, 0, 30, 0, S::none, 0, 0, 6, 200, true},
        Instance{"repeats_forced",          12, 3, 0, 3, 0, 0, 0, 0,   0, S::none, 0, 0,  8, 200, true},
        Instance{"repeats_forced_mixed_tables", 22, 4, 2, 6, 2, 0, 0, 0, 2, S::some, 0, 0, 6, 200, true},
        Instance{"history_seats_known",     24, 6, 0, 6, 1, 0, 0, 4,   3, S::all, 0, 0,   3, 200, true},
        Instance{"history_seats_unknown",   24, 6, 0, 6, 0, 0, 0, 0,   3, S::none, 0, 0,  4, 200, true},
        Instance{"dropouts_and_arrivals",   34, 8, 0, 8, 1, 4, 4, 4,   4, S::some, 4, 4,  4, 200, true},
        Instance{"threes_history_arrivals", 38, 5, 6, 11, 2, 0, 0, 10, 5, S::some, 3, 6,  5, 200, true},
        Instance{"long_history",            20, 5, 0, 5, 0, 0, 0, 0,  30, S::all, 2, 2,  10, 200, true},
        Instance{"pins_beyond_the_lot_groups", 34, 10, 0, 8, 10, 0, 0, 0, 0, S::none, 0, 0, 4, 1000, true},
        Instance{"two_hundred_over_ten",   200, 50, 0, 50, 5, 4, 20, 50, 0, S::none, 0, 0, 10, 400, true},
        Instance{"more_people_than_places", 20, 4, 0, 4, 0, 0, 0, 0,   1, S::all, 0, 0,   2, 200, false}),
    [](const testing::TestParamInfo<Instance>& info) { return std::string(info.param.name); });

// Rosters drawn at random, big and small, with every feature mixed: the
// schedule is sound whatever the run made of it (an unseated round
// included, which the checker holds to its own rules).
TEST(Engine_vs_checker, RandomRostersGiveSoundSchedules)
{
    std::mt19937 random(2026);
    for (int trial = 0; trial < 60; ++trial) {
        const Instance in = Random_instance(random);
        const uint32_t seed = uint32_t(trial) + 1;
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " + Describe(in));
        const Arrays a = Lay_down(in, seed);
        const std::vector<int16_t> result = Run_schedule(a, in.rounds, in.budget_ms, seed);
        ASSERT_FALSE(result.empty());
        EXPECT_EQ(Joined(Schedule_faults({a.roster, a.dame, a.history, in.rounds, 16}, result)), "");
    }
}

// Two people pinned to one group who keep apart cannot both be kept to:
// the run says so, and names a drawn round.
TEST(Engine_vs_checker, PinnedPeopleWhoKeepApartAreUnseated)
{
    Instance in{"", 16, 4, 0, 4, 0, 0, 0, 0, 2, S::all, 0, 0, 3, 200, false};
    Arrays a = Lay_down(in, 5);
    a.roster[1] = 10;
    a.roster[2] = 10;
    Keep_apart(a, 2, 1);
    const std::vector<int16_t> result = Run_schedule(a, in.rounds, in.budget_ms, 3);
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result[0], 55);
    EXPECT_EQ(Joined(Schedule_faults({a.roster, a.dame, a.history, in.rounds, 16}, result)), "");
}

}  // namespace
