// An evening of a season through the real export, Taisen_hyo_ex with the
// evening objective: the evening the host gets back, checked by the
// independent checker on the very arrays passed in and handed back, with
// the past worked out by the library from the history array or handed in
// as pair entries for a history longer than a schedule holds; and the
// settings an evening refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "cli/rounds/Season_arrays.h"
#include "tests/host/Rounds_fixture.h"
#include "tests/schedule/Export_helpers.h"
#include "tests/schedule/Schedule_instances.h"
#include "tests/support/Schedule_checker.h"
#include "tests/support/Trace_capture.h"

namespace {

std::vector<int32_t> Evening_settings(int32_t budget_ms)
{
    std::vector<int32_t> s(TAVRIX1_SETTINGS_PAIR_BASE, 0);
    s[TAVRIX1_SETTING_ROUNDS] = 1;
    s[TAVRIX1_SETTING_BUDGET_MS] = budget_ms;
    s[TAVRIX1_SETTING_OBJECTIVE] = TAVRIX1_OBJECTIVE_EVENING;
    return s;
}

using S = Seats_known;

// The instances' history is the club's past: the library works it out
// from the array.  Then the same club after a history of 70 rounds, the
// first 7 repeated ten times over: the array holds the last 63, the past
// comes as pair entries, as tavrix-draw hands it over.
TEST_F(Rounds_host, EveningsPassTheIndependentChecker)
{
    //                 name  ppl 4s 3s lot pin club n avoid hist seats  drop arr rnd ms  seatable
    const Instance table[] = {
        Instance{"club_night", 24, 6, 0, 6, 0, 0, 0, 0, 6, S::all, 0, 0, 1, 100, true},
        Instance{"threes_pins_clubs", 38, 5, 6, 11, 2, 4, 4, 6, 7, S::some, 3, 6, 1, 100, true},
        Instance{"free_places", 21, 6, 0, 6, 1, 0, 0, 3, 5, S::none, 2, 0, 1, 100, true},
        Instance{"too_many", 20, 4, 0, 4, 0, 0, 0, 0, 1, S::all, 0, 0, 1, 100, false},
    };
    uint32_t seed = 40;
    for (const Instance& in : table) {
        SCOPED_TRACE(std::string(in.name) + " " + Describe(in));
        const Arrays a = Lay_down(in, ++seed);
        const std::vector<int32_t> settings = Evening_settings(int32_t(in.budget_ms));
        const auto r = Draw_ex(As_spec(a), a.history, settings);
        ASSERT_TRUE(r.has_value());
        const Schedule_problem problem{a.roster, a.dame, a.history, 1, TAVRIX1_ROUNDS_EX_HEADER, true};
        EXPECT_EQ(Joined(Schedule_faults(problem, *r)), "");
        EXPECT_EQ(Joined(Evening_faults(problem, settings, *r)), "");
        EXPECT_EQ((*r)[0] == TAVRIX1_ROUNDS_UNSEATED, !in.seatable);

        if (!in.seatable) continue;
        std::vector<int16_t> full(1 + 400 * 70, 0);
        full[0] = 70;
        for (int h = 0; h < 70; ++h)
            std::copy_n(a.history.begin() + 1 + 400 * (h % 7 % in.history), 400, full.begin() + 1 + 400 * h);
        const Season_arrays season = Evening_arrays(full, in.people, int32_t(in.budget_ms), TAVRIX1_TABLES_ROTATE);
        ASSERT_EQ(season.history[0], 63);
        ASSERT_GT(season.settings[TAVRIX1_SETTING_PAIRS], 0);
        const auto after = Draw_ex(As_spec(a), season.history, season.settings);
        ASSERT_TRUE(after.has_value());
        const Schedule_problem longer{a.roster, a.dame, season.history, 1, TAVRIX1_ROUNDS_EX_HEADER, true};
        EXPECT_EQ(Joined(Schedule_faults(longer, *after)), "");
        EXPECT_EQ(Joined(Evening_faults(longer, season.settings, *after)), "");

        // The same past by standings: ranks by lot, a few left unranked.
        std::vector<int32_t> standings = season.settings;
        standings[TAVRIX1_SETTING_OBJECTIVE] = TAVRIX1_OBJECTIVE_STANDINGS;
        std::vector<int32_t> ranks(200, 0);
        std::mt19937 random(seed);
        for (int n = 0; n < in.people; ++n) ranks[size_t(n)] = n + 1;
        std::shuffle(ranks.begin(), ranks.begin() + in.people, random);
        ranks[0] = 0;
        standings.insert(standings.end(), ranks.begin(), ranks.end());
        const auto ranked = Draw_ex(As_spec(a), season.history, standings);
        ASSERT_TRUE(ranked.has_value());
        EXPECT_EQ(Joined(Schedule_faults(longer, *ranked)), "");
        EXPECT_EQ(Joined(Evening_faults(longer, standings, *ranked)), "");
    }
}

// What an evening's settings may not hold: each refused with one line.
TEST_F(Rounds_host, EveningSettingsRefusedWithOneLineEach)
{
    Roster_spec s;
    s.groups(2, 0, 2).seat_total(8).lot_range(1, 8);
    auto with = [](std::vector<int32_t> pairs_and_entries, int32_t rounds = 1, int32_t objective = 1) {
        std::vector<int32_t> v = Evening_settings(100);
        v[TAVRIX1_SETTING_ROUNDS] = rounds;
        v[TAVRIX1_SETTING_OBJECTIVE] = objective;
        v[TAVRIX1_SETTING_PAIRS] = pairs_and_entries.empty() ? 0 : pairs_and_entries[0];
        v.insert(v.end(), pairs_and_entries.begin() + (pairs_and_entries.empty() ? 0 : 1), pairs_and_entries.end());
        return v;
    };
    struct Case {
        const char* what;
        std::vector<int32_t> settings;
        const char* says;
    } cases[] = {
        {"objective -1", with({}, 1, -1), "objective: it is not 0"},
        {"two rounds of an evening", with({}, 2), "round count: an evening of a season, or a round by standings, is one round"},
        {"pairs -1", with({-1}), "pair entries: their count is not in 0 .. 19900"},
        {"pairs 19901", with({19901}), "pair entries: their count is not in 0 .. 19900"},
        {"an entry short", with({1, 1, 2, 3, 100}), "pair entries: the settings array ends before the last of them"},
        {"participant 0", with({1, 0, 2, 1, 0, 0}), "does not name two participants"},
        {"participant 201", with({1, 1, 201, 1, 0, 0}), "does not name two participants"},
        {"one participant twice", with({1, 3, 3, 1, 0, 0}), "does not name two participants"},
        {"meetings -1", with({1, 1, 2, -1, 0, 0}), "an entry's meetings are not in 0..65535"},
        {"meetings 65536", with({1, 1, 2, 65536, 0, 0}), "an entry's meetings are not in 0..65535"},
        {"weighed 2^24 + 1", with({1, 1, 2, 1, 16777217, 0}), "an entry's meetings are not in 0..65535"},
        {"last 2", with({1, 1, 2, 1, 0, 2}), "an entry's meetings are not in 0..65535"},
        {"objective 3", with({}, 1, 3), "objective: it is not 0"},
        {"two rounds by standings", with({}, 2, 2), "round count: an evening of a season, or a round by standings, is one round"},
        {"ranks short", with(std::vector<int32_t>(200, 0), 1, 2), "ranks: the settings array ends before the rank of participant 200"},
        {"rank 201", with([] { std::vector<int32_t> v(201, 0); v[5] = 201; return v; }(), 1, 2), "ranks: a rank is not in 0..200"},
        {"rank -1", with([] { std::vector<int32_t> v(201, 0); v[200] = -1; return v; }(), 1, 2), "ranks: a rank is not in 0..200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trace_capture capture;
        EXPECT_FALSE(Draw_ex(s, {0}, c.settings).has_value());
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_NE(capture.messages[0].find(c.says), std::string::npos) << capture.messages[0];
    }
    // An entry at the end of its ranges, and a tournament's settings with
    // pair entries, which it does not read, are drawn.
    Trace_capture quiet;
    EXPECT_TRUE(Draw_ex(s, {0}, with({1, 1, 2, 65535, 16777216, 1})).has_value());
    EXPECT_TRUE(Draw_ex(s, {0}, with({-5, 0, 0}, 2, 0)).has_value());
    EXPECT_TRUE(quiet.messages.empty());
}

}  // namespace
