// The schedule checker against a schedule worked out by hand, and against
// that schedule with one fault put in at a time: each fault must be named.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/Schedule_checker.h"

namespace {

// Ten participants; group 1 has four places, groups 2 and 3 three.
// Participant 1 is pinned to group 1, 10 does not take part, 2 avoids 3 and
// 6 avoids 1.  One round of history, two drawn, no pair meeting twice:
//            group 1 (4 places)   group 2        group 3
//   round 1  1:1 2:2 4:4          3:1 5:2 6:3    7:1 8:2 9:0 (not known)
//   round 2  1:4 3:1 7:2          2:3 5:1 8:2    4:2 6:1 9:3
//   round 3  1:3 5:4 9:1          2:1 6:2 7:3    3:2 4:3 8:1
// Seat counts (seats counting for each): 3 has seat 1 twice and never 3 or 4
// (in group 1 once), 8 has seat 2 twice and never 3: spread 2.
struct Hand_schedule {
    std::vector<int16_t> roster = std::vector<int16_t>(207);
    std::vector<int16_t> dame = std::vector<int16_t>(3601);
    std::vector<int16_t> history = std::vector<int16_t>(1 + 400);
    std::vector<int16_t> result = std::vector<int16_t>(8 + 2 * 400);

    Hand_schedule()
    {
        roster[1] = 10;
        for (int n = 2; n <= 9; ++n) roster[n] = 1;
        roster[203] = 1;
        roster[204] = 2;
        roster[205] = 3;
        dame[18 * (2 - 1) + 1] = 3;
        dame[18 * (6 - 1) + 1] = 1;
        history[0] = 1;
        const int rounds[3][9][2] = {
            {{1, 1}, {1, 2}, {2, 1}, {1, 4}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 0}},
            {{1, 4}, {2, 3}, {1, 1}, {3, 2}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 3}},
            {{1, 3}, {2, 1}, {3, 2}, {3, 3}, {1, 4}, {2, 2}, {2, 3}, {3, 1}, {1, 1}},
        };
        for (int n = 1; n <= 9; ++n) {
            sit(0, n, rounds[0][n - 1][0], rounds[0][n - 1][1]);
            sit(1, n, rounds[1][n - 1][0], rounds[1][n - 1][1]);
            sit(2, n, rounds[2][n - 1][0], rounds[2][n - 1][1]);
        }
        result[0] = 77;
        result[1] = 2;
        result[2] = 0;  // repeats
        result[3] = 1;  // most met
        result[4] = 0;  // consecutive
        result[5] = 2;  // seat spread
    }
    // Round r counted from 0, history included.
    int16_t& group(int r, int n) { return r == 0 ? history[1 + 2 * (n - 1)] : result[8 + 400 * (r - 1) + 2 * (n - 1)]; }
    int16_t& seat(int r, int n) { return (&group(r, n))[1]; }
    void sit(int r, int n, int g, int s)
    {
        group(r, n) = int16_t(g);
        seat(r, n) = int16_t(s);
    }
    void swap(int r, int n, int m)
    {
        std::swap(group(r, n), group(r, m));
        std::swap(seat(r, n), seat(r, m));
    }
    std::vector<std::string> faults() const { return Schedule_faults({roster, dame, history, 2}, result); }
    // As the export returns a schedule whose round r (from 1) could not be
    // seated: the status, the round, and zeros.
    void unseated(int r)
    {
        std::fill(result.begin(), result.end(), 0);
        result[0] = 55;
        result[6] = int16_t(r);
    }
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(Schedule_checker, FindsNoFaultInTheScheduleWorkedOutByHand)
{
    EXPECT_EQ(Joined(Hand_schedule{}.faults()), "");
}

TEST(Schedule_checker, CountsRepeatsConsecutiveRepeatsAndSeatsAgain)
{
    // 8 and 9 change places in round 3: 5 meets 8 and 4 meets 9 again, both
    // right after round 2.  8 now sits in a group of four once.
    Hand_schedule h;
    h.swap(2, 8, 9);
    h.result[0] = 88;
    h.result[2] = 2;
    h.result[3] = 2;
    h.result[4] = 2;
    EXPECT_EQ(Joined(h.faults()), "");
}

TEST(Schedule_checker, ReadsThePositionsOfSafeArrayData)
{
    // The spans take a safe array's data and count as they take a vector.
    Hand_schedule h;
    const Schedule_problem p{{h.roster.data(), 207}, {h.dame.data(), 3601}, {h.history.data(), 401}, 2};
    EXPECT_EQ(Joined(Schedule_faults(p, {h.result.data(), 808})), "");
}

struct Fault_case {
    const char* name;
    std::function<void(Hand_schedule&)> put_in;
    const char* named;  // a part of the line that names the fault
};

class Schedule_faults_found : public testing::TestWithParam<Fault_case> {};

TEST_P(Schedule_faults_found, AreNamed)
{
    Hand_schedule h;
    GetParam().put_in(h);
    const std::string found = Joined(h.faults());
    EXPECT_NE(found.find(GetParam().named), std::string::npos) << found;
}

INSTANTIATE_TEST_SUITE_P(
    Hand_schedule, Schedule_faults_found,
    testing::Values(
        Fault_case{"absentee_seated", [](Hand_schedule& h) { h.sit(1, 10, 1, 3); },
                   "round 2: participant 10 (mark 0) is in group 1 seat 3 but does not take part"},
        Fault_case{"participant_left_out", [](Hand_schedule& h) { h.sit(2, 9, 0, 0); },
                   "round 3: participant 9 takes part but has no group"},
        Fault_case{"group_with_no_places", [](Hand_schedule& h) { h.sit(1, 9, 4, 1); },
                   "round 2: participant 9 is in group 4, which has no places"},
        Fault_case{"pin_broken", [](Hand_schedule& h) { h.swap(2, 1, 2); },
                   "round 3: participant 1 is pinned to group 1 but in group 2"},
        Fault_case{"lot_beyond_the_groups_drawn",
                   [](Hand_schedule& h) {
                       h.roster[203] = 4;  // four groups of four, three drawn by lot
                       h.sit(1, 9, 4, 1);
                   },
                   "round 2: participant 9 is placed by lot in group 4, beyond the 3 groups drawn by lot"},
        Fault_case{"group_over_its_places", [](Hand_schedule& h) { h.sit(1, 9, 2, 3); },
                   "round 2: group 2 holds 4 in 3 places"},
        Fault_case{"seat_beyond_the_places", [](Hand_schedule& h) { h.seat(1, 6) = 4; },
                   "round 2: participant 6 has seat 4 in group 3 of 3 places"},
        Fault_case{"seat_zero", [](Hand_schedule& h) { h.seat(2, 5) = 0; },
                   "round 3: participant 5 has seat 0 in group 1 of 4 places"},
        Fault_case{"seat_twice", [](Hand_schedule& h) { h.seat(2, 8) = 2; },
                   "round 3: participant 8 has seat 2 in group 3, as has 3"},
        Fault_case{"own_avoid_list", [](Hand_schedule& h) { h.swap(2, 3, 7); },
                   "round 3: 2 and 3 are in group 2 although one avoids the other"},
        Fault_case{"the_other_ones_avoid_list", [](Hand_schedule& h) { h.swap(1, 6, 7); },
                   "round 2: 1 and 6 are in group 1 although one avoids the other"},
        Fault_case{"repeats_misreported", [](Hand_schedule& h) { h.result[2] = 1; }, "repeats reported 1, counted 0"},
        Fault_case{"most_met_misreported", [](Hand_schedule& h) { h.result[3] = 2; },
                   "most met reported 2, counted 1"},
        Fault_case{"consecutive_misreported", [](Hand_schedule& h) { h.result[4] = 1; },
                   "consecutive repeats reported 1, counted 0"},
        Fault_case{"seat_spread_misreported", [](Hand_schedule& h) { h.result[5] = 1; },
                   "seat spread reported 1, counted 2"},
        Fault_case{"status_repeats_without_any", [](Hand_schedule& h) { h.result[0] = 88; },
                   "status 88 with 0 repeats counted"},
        Fault_case{"status_no_repeat_with_some",
                   [](Hand_schedule& h) {
                       h.swap(2, 8, 9);
                       h.result[2] = 2, h.result[3] = 2, h.result[4] = 2;
                   },
                   "status 77 with 2 repeats counted"},
        Fault_case{"status_unknown", [](Hand_schedule& h) { h.result[0] = 42; }, "status 42 is none of 77, 88, 55"},
        Fault_case{"unseated_round_with_all_seated", [](Hand_schedule& h) { h.result[6] = 2; },
                   "status 77 with unseated round 2, not 0"},
        Fault_case{"unseated_round_not_drawn",
                   [](Hand_schedule& h) {
                       h.result[0] = 55;
                       h.result[6] = 1;
                   },
                   "status 55 names round 1, which is not a drawn round (2..3)"},
        Fault_case{"unseated_with_counts",
                   [](Hand_schedule& h) {
                       h.unseated(3);
                       h.result[2] = 1;
                   },
                   "status 55 with header element 2 = 1, not 0"},
        Fault_case{"unseated_with_the_rounds_drawn",
                   [](Hand_schedule& h) {
                       h.unseated(3);
                       h.result[1] = 2;
                   },
                   "status 55 with header element 1 = 2, not 0"},
        Fault_case{"unseated_round_given",
                   [](Hand_schedule& h) {
                       h.unseated(3);
                       for (int n = 1; n <= 10; ++n) h.sit(2, n, 2, 1);
                   },
                   "round 3 holds people although round 3 could not be seated"},
        Fault_case{"round_before_the_unseated_one_given",
                   [](Hand_schedule& h) {
                       h.unseated(3);
                       h.sit(1, 4, 3, 2);
                   },
                   "round 2 holds people although round 3 could not be seated"},
        Fault_case{"pinned_together_yet_apart",
                   [](Hand_schedule& h) {
                       h.roster[3] = 10;  // 3 pinned to group 1 too, and kept apart from 1
                       h.dame[18 * (3 - 1) + 1] = 1;
                       h.swap(2, 3, 9);
                   },
                   "round 3: 1 and 3 are in group 1 although one avoids the other"},
        Fault_case{"rounds_misreported", [](Hand_schedule& h) { h.result[1] = 3; }, "the result says 3 rounds drawn, not 2"},
        Fault_case{"result_too_short", [](Hand_schedule& h) { h.result.resize(8 + 400); },
                   "the result holds 408 elements, not 808"},
        Fault_case{"history_too_short", [](Hand_schedule& h) { h.history[0] = 2; },
                   "the history array does not hold the 2 rounds it announces"}),
    [](const testing::TestParamInfo<Fault_case>& info) { return std::string(info.param.name); });

// The hand schedule's result with Taisen_hyo_ex's header of 16.  Its table
// figures: in round 2, 1 (table 1), 5 (table 2) and 9 (table 3) stay where
// they sat in round 1; in round 3, 1, 2 and 4.  Six stays; 1, pinned, sits
// at table 1 in all three rounds.
std::vector<int16_t> With_long_header(const std::vector<int16_t>& result, int stays = 6, int most = 3)
{
    std::vector<int16_t> ex(result.begin(), result.begin() + 8);
    ex.resize(16, 0);
    ex[10] = int16_t(stays);
    ex[11] = int16_t(most);
    ex.insert(ex.end(), result.begin() + 8, result.end());
    return ex;
}

TEST(Schedule_checker, CountsTableStaysAndTheMostAtOneTableInTheLongHeader)
{
    struct Case {
        const char* what;
        std::function<void(Hand_schedule&)> change;
        std::function<void(std::vector<int16_t>&)> spoil;  // of the long result
        const char* named;  // empty: no fault
    } cases[] = {
        {"as worked out", nullptr, nullptr, ""},
        {"stays misreported", nullptr, [](std::vector<int16_t>& r) { r[10] = 5; }, "table stays reported 5, counted 6"},
        {"most misreported", nullptr, [](std::vector<int16_t>& r) { r[11] = 2; },
         "most rounds at one table reported 2, counted 3"},
        {"a reserved element set", nullptr, [](std::vector<int16_t>& r) { r[13] = 1; }, "header element 13 is 1, not 0"},
        // Nobody meets twice, and every group of the three rounds holds three.
        {"someone's repeats misreported", nullptr, [](std::vector<int16_t>& r) { r[8] = 1; },
         "most repeats of one person reported 1, counted 0"},
        {"tables of three misreported", nullptr, [](std::vector<int16_t>& r) { r[9] = 1; },
         "spread of rounds at a table of three reported 1, counted 0"},
        {"unseated with a table figure",
         [](Hand_schedule& h) { h.unseated(3); }, [](std::vector<int16_t>& r) { r[10] = 0, r[11] = 4; },
         "status 55 with header element 11 = 4, not 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hand_schedule h;
        if (c.change) c.change(h);
        std::vector<int16_t> ex = With_long_header(h.result);
        if (c.spoil) c.spoil(ex);
        const std::string found = Joined(Schedule_faults({h.roster, h.dame, h.history, 2, 16}, ex));
        if (c.named[0] == 0)
            EXPECT_EQ(found, "");
        else
            EXPECT_NE(found.find(c.named), std::string::npos) << found;
    }
}

TEST(Schedule_checker, AcceptsAnUnseatedScheduleAsTheExportReturnsIt)
{
    Hand_schedule h;
    h.unseated(2);
    EXPECT_EQ(Joined(h.faults()), "");
}

}  // namespace
