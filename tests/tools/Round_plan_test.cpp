// tavrix-draw --of: a tournament seated one round a call, to a planned
// length, through the real schedule library: the plan kept beside the
// history is continued while it fits, and made again from the history when
// someone dropped out or arrived, the history is not the plan's, or the
// length changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/rounds/History_file.h"
#include "cli/rounds/History_save.h"
#include "cli/rounds/Round_plan.h"
#include "tests/tools/Tools_fixture.h"

namespace {

std::string Players(int n, const std::string& extra = "")
{
    std::string csv = "name\n";
    for (int k = 1; k <= n; ++k) csv += "P" + std::to_string(k) + "\n";
    return csv + extra;
}

// A roster, its history and the plan beside it, named after the test.
class Plan : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        roster = "plan-" + name + ".csv";
        history = "plan-" + name + "-history.csv";
        Remove();
        Put(roster, Players(16));
    }
    void TearDown() override
    {
        Remove();
        std::remove(roster.c_str());
    }
    void Remove() const
    {
        for (const std::string& f : {history, Plan_path(history), History_lock_path(history)}) std::remove(f.c_str());
    }
    // One call of the tournament: the next round of `of`, saved.
    Draw_run Next(int of, std::vector<std::string> more = {}) const
    {
        std::vector<std::string> args = {roster, "--history", history, "--of", std::to_string(of), "--csv", "--budget", "2"};
        args.insert(args.end(), more.begin(), more.end());
        return Draw(args);
    }
    History Played(const std::string& roster_text) const
    {
        std::vector<Csv_record> records;
        Csv_error error;
        EXPECT_TRUE(Read_csv(Slurp(history), &records, &error)) << error.text;
        History h = Read_history(records, Input_from(roster_text));
        for (const Problem& p : h.errors) ADD_FAILURE() << p.line << ": " << p.text;
        return h;
    }
    std::string roster, history;
};

int Repeats(const History& h, int n)
{
    Schedule s;
    s.rounds = h.rounds;
    int repeats = 0;
    for (const Repeated_pair& p : Repeated_pairs(s, n)) repeats += int(p.rounds.size()) - 1;
    return repeats;
}

TEST_F(Plan, RoundByRoundEndsAsTheScheduleDrawnAtOnce)
{
    // 16 players over 5 rounds meet everyone once: only a schedule planned
    // to its end gets there, round by round.
    const Draw_run first = Next(5, {"--save"});
    ASSERT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const std::string plan = Slurp(Plan_path(history));
    ASSERT_EQ(plan.rfind("tavrix-draw plan,of 5,first 1,", 0), 0u) << plan;
    EXPECT_NE(first.out.find("\n1,"), std::string::npos);
    EXPECT_EQ(first.out.find("\n2,"), std::string::npos) << "only round 1 is printed";

    // Without --save a call shows the plan's next round and writes nothing;
    // the same round every time.
    const Draw_run look = Next(5), again = Next(5);
    ASSERT_EQ(look.exit_code, 0) << look.err;
    EXPECT_EQ(look.out, again.out);
    EXPECT_NE(plan.find(look.out.substr(look.out.find('\n') + 1, 12)), std::string::npos) << "round 2 as planned";
    EXPECT_EQ(Slurp(Plan_path(history)), plan);

    // Round 2, then rounds 3 and 4 in one call, then round 5.
    for (const std::vector<std::string>& more : {std::vector<std::string>{"--save"}, {"--save", "--rounds", "2"}, {"--save"}}) {
        const Draw_run r = Next(5, more);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.err, "") << "the plan continues, said nothing";
    }
    EXPECT_EQ(Slurp(Plan_path(history)), plan) << "continued, the plan is not rewritten";
    const History h = Played(Players(16));
    ASSERT_EQ(h.rounds.size(), 5u);
    EXPECT_EQ(Repeats(h, 16), 0);

    const Draw_run over = Next(5, {"--save"});
    EXPECT_EQ(over.exit_code, Exit_bad_input);
    EXPECT_NE(over.err.find("error: --of 5: the history already holds round 5, so the tournament's rounds are all played"),
              std::string::npos)
        << over.err;
}

// What changes between two calls, and what the second call says.
struct Change {
    const char* what;
    std::string roster;     // the roster of the second call; "" the same
    bool replay_round_2;    // round 2 of the history played otherwise than planned
    int of;                 // --of of the second call
    const char* note;       // "" when the plan continues
};

const Change Changes[] = {
    {"nobody", "", false, 5, ""},
    {"a dropout", Players(15), false, 5, "the roster is not the one it was made for (someone dropped out or arrived"},
    {"an arrival", Players(16, "Newcomer\n"), false, 5, "the roster is not the one it was made for"},
    {"a new club", "name,club\nP1,Rooks\nP2,Rooks\n" + Players(16).substr(std::string("name\nP1\nP2\n").size()), false, 5,
     "the roster is not the one it was made for"},
    {"round 2 played otherwise", "", true, 5, "round 2 of the history is not the plan's"},
    {"a longer tournament", "", false, 6, "it was made for --of 5"},
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class Plan_change : public Plan, public ::testing::WithParamInterface<Change> {};

TEST_P(Plan_change, ContinuesThePlanOrPlansAgainFromTheHistory)
{
    const Change& c = GetParam();
    ASSERT_EQ(Next(5, {"--save", "--rounds", "2"}).exit_code, 0);
    if (c.replay_round_2) {
        // Two players of round 2 swapped groups at the tables.
        std::string text = Slurp(history);
        const size_t a = text.find("\n2,1,1,"), b = text.find("\n2,2,1,");
        ASSERT_NE(a, std::string::npos);
        ASSERT_NE(b, std::string::npos);
        std::swap(text[a + 3], text[b + 3]);
        Put(history, text);
    }
    if (!c.roster.empty()) Put(roster, c.roster);
    const std::string before = Slurp(Plan_path(history));
    const Draw_run r = Next(c.of, {"--save"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string after = Slurp(Plan_path(history));
    if (*c.note == '\0') {
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(after, before);
        return;
    }
    EXPECT_NE(r.err.find(Plan_path(history) + ": note: the plan no longer fits: " + c.note), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; rounds 3 to " + std::to_string(c.of) + " are planned again from the history\n"), std::string::npos)
        << r.err;
    EXPECT_EQ(after.rfind("tavrix-draw plan,of " + std::to_string(c.of) + ",first 3,", 0), 0u) << after;
    // Round 3 seats the roster as it is now, and the new plan continues.
    const std::string now = c.roster.empty() ? Players(16) : c.roster;
    const History h = Played(now);
    ASSERT_EQ(h.rounds.size(), 3u);
    EXPECT_TRUE(h.rounds[2].result.not_seated.empty());
    const Draw_run next = Next(c.of, {"--save"});
    ASSERT_EQ(next.exit_code, 0) << next.err;
    EXPECT_EQ(next.err.find("planned again"), std::string::npos) << next.err;
}

INSTANTIATE_TEST_SUITE_P(Calls, Plan_change, ::testing::ValuesIn(Changes), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST_F(Plan, AskingForMoreThanRemainsDrawsNothing)
{
    ASSERT_EQ(Next(4, {"--save", "--rounds", "3"}).exit_code, 0);
    const std::string saved = Slurp(history);
    const Draw_run r = Next(4, {"--save", "--rounds", "2"});
    EXPECT_EQ(r.exit_code, Exit_bad_input);
    EXPECT_NE(r.err.find("error: --rounds 2: only 1 round remain to round 4 (--of 4); nothing was drawn"), std::string::npos) << r.err;
    EXPECT_EQ(Slurp(history), saved);
    // A plan that is not one (edited, or another program's file) is made again.
    Put(Plan_path(history), "round,group,name\n");
    const Draw_run replanned = Next(4, {"--save"});
    ASSERT_EQ(replanned.exit_code, 0) << replanned.err;
    EXPECT_NE(replanned.err.find("note: the plan no longer fits: it is not a plan that tavrix-draw wrote; rounds 4 to 4"),
              std::string::npos)
        << replanned.err;
}

// --of prints figures counted by the program for the rounds it prints; on
// a schedule the library drew whole they must be the library's own.
TEST(Count_figures, AreTheLibrarys)
{
    struct Case {
        int players;
        const char* groups;
        int rounds;
    } const cases[] = {{8, "2x4", 4}, {11, "2x4,1x3", 5}, {10, "2x4,1x3", 3}, {13, "1x4,3x3", 6}};
    for (const Case& c : cases) {
        const std::string text = Players(c.players);
        const std::string file = "plan-figures-" + std::to_string(c.players) + ".csv";
        Put(file, text);
        const Draw_run r = Draw({file, "--groups", c.groups, "--rounds", std::to_string(c.rounds), "--json", "--budget", "0.2"});
        std::remove(file.c_str());
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        const Draw_input in = Input_from(text, c.groups);
        Schedule s;
        for (const auto& round : j["rounds"]) {
            Round_seating seating;
            seating.round = round["round"];
            for (const auto& g : round["groups"]) {
                Group_outcome out;
                out.places = g["places"];
                for (const auto& m : g["members"]) {
                    out.members.push_back(std::stoi(m["name"].get<std::string>().substr(1)));
                    out.seats.push_back(m["seat"]);
                }
                seating.result.groups.push_back(out);
            }
            s.rounds.push_back(seating);
        }
        const Schedule_figures f = Count_figures(s, int(in.people.size()));
        EXPECT_EQ(f.most_met, j["most_met"]) << c.players;
        EXPECT_EQ(f.consecutive, j["consecutive_repeats"]) << c.players;
        EXPECT_EQ(f.seat_spread, j["seat_spread"]) << c.players;
    }
}

TEST(Plan_key, IsTheRostersWhateverItsRowOrder)
{
    const Draw_input a = Input_from("name,club,avoid\nAnn,Rooks,\nBob,Rooks,Cid\nCid,,\n");
    const Draw_input b = Input_from("name,avoid,club\nCid,,\nBob,Cid,Rooks\nAnn,,Rooks\n");
    EXPECT_EQ(Roster_key(a), Roster_key(b));
    for (const char* other : {"name,club,avoid\nAnn,Rooks,\nBob,Rooks,\nCid,,\n", "name,club,avoid\nAnn,Rooks,\nBob,Pawns,Cid\nCid,,\n",
                              "name,club,avoid,group\nAnn,Rooks,,1\nBob,Rooks,Cid,\nCid,,,\n", "name\nAnn\nBob\nCid\nDan\n"})
        EXPECT_NE(Roster_key(a), Roster_key(Input_from(other))) << other;
}

}  // namespace
