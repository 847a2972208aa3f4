// Schedules through the real exports, Taisen_hyo and Taisen_hyo_ex of the
// companion library, checked by the independent checker on the very arrays the host passed in
// and got back: the export's reading of the history and its writing of the
// result agree with the layout the checker reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/host/Rounds_fixture.h"
#include "tests/schedule/Schedule_instances.h"
#include "tests/support/Schedule_checker.h"

namespace {

Roster_spec As_spec(const Arrays& a)
{
    Roster_spec s;
    std::copy(a.roster.begin(), a.roster.end(), s.roster);
    std::copy(a.dame.begin(), a.dame.end(), s.dame);
    return s;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (std::size_t i = 0; i < lines.size() && i < 20; ++i) all += lines[i] + "\n";
    return all;
}

using S = Seats_known;

TEST_F(Rounds_host, SchedulesPassTheIndependentChecker)
{
    //                 name  ppl 4s 3s lot pin club n avoid hist seats  drop arr rnd  ms  seatable
    const Instance table[] = {
        Instance{"clubs", 32, 8, 0, 8, 1, 4, 8, 0, 0, S::none, 0, 0, 6, 1000, true},
        Instance{"threes_history", 38, 5, 6, 11, 2, 0, 0, 10, 5, S::some, 3, 6, 5, 100, true},
        Instance{"seats_known", 24, 6, 0, 6, 1, 0, 0, 4, 3, S::all, 0, 0, 3, 100, true},
        Instance{"two_hundred", 200, 50, 0, 50, 5, 4, 20, 50, 2, S::some, 0, 0, 4, 300, true},
        Instance{"too_many", 20, 4, 0, 4, 0, 0, 0, 0, 1, S::all, 0, 0, 2, 100, false},
    };
    std::vector<Instance> instances(std::begin(table), std::end(table));
    std::mt19937 random(19);
    for (int i = 0; i < 20; ++i) instances.push_back(Random_instance(random));
    uint32_t seed = 0;
    for (const Instance& in : instances) {
        SCOPED_TRACE(std::string(in.name) + " " + Describe(in));
        const Arrays a = Lay_down(in, ++seed);
        const auto result = Draw(As_spec(a), a.history, in.rounds, int(in.budget_ms));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(Joined(Schedule_faults({a.roster, a.dame, a.history, in.rounds}, *result)), "");
        if (in.name[0] != 0) EXPECT_EQ((*result)[0] == TAVRIX1_ROUNDS_UNSEATED, !in.seatable);
        // The longer header's figures too, with the tables rotating and as drawn.
        for (const int32_t tables : {TAVRIX1_TABLES_ROTATE, TAVRIX1_TABLES_FIXED}) {
            SCOPED_TRACE(tables == TAVRIX1_TABLES_ROTATE ? "Taisen_hyo_ex, tables rotate" : "Taisen_hyo_ex, tables fixed");
            const auto ex = Draw_ex(As_spec(a), a.history, {in.rounds, int32_t(in.budget_ms / 4), tables});
            ASSERT_TRUE(ex.has_value());
            EXPECT_EQ(Joined(Schedule_faults({a.roster, a.dame, a.history, in.rounds, TAVRIX1_ROUNDS_EX_HEADER}, *ex)), "");
            if (in.name[0] != 0) EXPECT_EQ((*ex)[0] == TAVRIX1_ROUNDS_UNSEATED, !in.seatable);
        }
    }
}

}  // namespace
