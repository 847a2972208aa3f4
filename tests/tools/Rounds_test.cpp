// tavrix-draw --rounds and --history end to end through the real schedule
// library beside this program: what every output says, seats, the history a
// run saves, --strict, and the exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/draw/Tavrix_draw.h"
#include "cli/rounds/History_file.h"
#include "cli/rounds/History_save.h"
#include "tests/tools/Tools_fixture.h"

namespace {

// A file in the test's folder, removed again at the end of the test.
struct Temp_file {
    std::string path;
    explicit Temp_file(std::string name, const std::string& text = "", bool create = true) : path(std::move(name))
    {
        std::remove(path.c_str());
        if (create) std::ofstream(path, std::ios::binary) << text;
    }
    ~Temp_file() { std::remove(path.c_str()); }
    std::string Text() const
    {
        std::ifstream f(path, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

std::string Players(int n, const std::string& columns = "", const std::map<int, std::string>& extra = {})
{
    std::string csv = "name" + columns + "\n";
    for (int k = 1; k <= n; ++k) {
        csv += "P" + std::to_string(k);
        const auto it = extra.find(k);
        csv += it != extra.end() ? it->second : std::string(std::count(columns.begin(), columns.end(), ','), ',');
        csv += "\n";
    }
    return csv;
}

// The rounds of a --csv output, read back as the history reader reads them.
History Read_back(const std::string& csv, const std::string& roster)
{
    std::vector<Csv_record> records;
    Csv_error error;
    EXPECT_TRUE(Read_csv(csv, &records, &error)) << error.text;
    History h = Read_history(records, Input_from(roster));
    for (const Problem& p : h.errors) ADD_FAILURE() << p.line << ": " << p.text;
    return h;
}

int Repeats_in(const History& h, int n)
{
    Schedule s;
    s.rounds = h.rounds;
    int repeats = 0;
    for (const Repeated_pair& p : Repeated_pairs(s, n)) repeats += int(p.rounds.size()) - 1;
    return repeats;
}

// Over the rounds of `h`: for each participant, the most minus the fewest
// times they sat in one of the four seats; the largest of these.
int Seat_spread(const History& h, int n)
{
    std::vector<std::array<int, 5>> times(size_t(n + 1), std::array<int, 5>{});
    for (const Round_seating& round : h.rounds)
        for (const Group_outcome& g : round.result.groups)
            for (size_t i = 0; i < g.members.size(); ++i) {
                EXPECT_GE(g.Seat(i), 1) << "round " << round.round;
                ++times[size_t(g.members[i])][size_t(std::clamp(g.Seat(i), 0, 4))];
            }
    int spread = 0;
    for (int k = 1; k <= n; ++k) {
        const auto [low, high] = std::minmax_element(times[size_t(k)].begin() + 1, times[size_t(k)].end());
        spread = std::max(spread, *high - *low);
    }
    return spread;
}

TEST(Rounds, SixteenPlayersFiveRoundsMeetNobodyTwiceAndKeepAPin)
{
    // The affine plane of order 4 is the only way to do it, and a third
    // round that cannot be completed is common: a search that must go back
    // to earlier rounds.  P1 is pinned.  (Everybody meets everybody once,
    // so no pair can be kept apart as well.)
    const std::string roster = Players(16, ",group", {{1, ",2"}});
    const Temp_file file("rounds-sixteen.csv", roster);
    const Draw_run r = Draw({file.path, "--rounds", "5", "--csv"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "round,group,seat,name,club,pinned,draw");
    const History h = Read_back(r.out, roster);
    ASSERT_EQ(h.rounds.size(), 5u);
    EXPECT_EQ(Repeats_in(h, 16), 0);
    for (const Round_seating& round : h.rounds) {
        EXPECT_TRUE(round.result.not_seated.empty()) << "round " << round.round;
        for (size_t g = 0; g < round.result.groups.size(); ++g) {
            const auto& m = round.result.groups[g].members;
            EXPECT_EQ(m.size(), 4u);
            EXPECT_EQ(round.result.groups[g].seats, (std::vector<int>{1, 2, 3, 4})) << "the CSV lists each group by seat";
            if (std::find(m.begin(), m.end(), 1) != m.end()) EXPECT_EQ(g + 1, 2u) << "the pin holds in round " << round.round;
        }
    }
    // In groups of four only, every participant's count of each seat is
    // within one of the others: five rounds, so one seat twice, none more.
    EXPECT_LE(Seat_spread(h, 16), 1);
}

TEST(Rounds, EveryFormatNamesTheRoundsTheRepeatsAndTheSeats)
{
    // Eight people in two groups cannot play two rounds without repeats.
    const Temp_file file("rounds-eight.csv", Players(8));
    const Draw_run table = Draw({file.path, "--rounds", "3", "--budget", "0.2", "--seat-names", "East,South,West,North"});
    ASSERT_EQ(table.exit_code, 0) << table.err;
    for (const char* part : {"Round 1\nGroup 1 (4 places)\n  East   P", "\n  South  P", "\n  North  P", "Round 2\n", "Round 3\n",
                             "all seated: 8 of 8 seated in 2 groups", "Repeats in round 2: ",
                             "Seats: each participant's count of each seat differs by at most "})
        EXPECT_NE(table.out.find(part), std::string::npos) << part << "\n" << table.out;
    EXPECT_EQ(table.out.find("orgiven"), std::string::npos) << table.out;
    EXPECT_NE(table.err.find("tavrix-draw: warning: repeat: "), std::string::npos) << table.err;
    EXPECT_EQ(table.err.find("note:"), std::string::npos) << "nothing is relaxed: " << table.err;

    const Draw_run json = Draw({file.path, "--rounds", "3", "--budget", "0.2", "--json", "--seat-names", "East,South,West,North"});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["status"], "all seated");
    ASSERT_EQ(j["rounds"].size(), 3u);
    EXPECT_EQ(j["rounds"][0]["round"], 1);
    EXPECT_EQ(j["rounds"][2]["groups"].size(), 2u);
    EXPECT_TRUE(j["rounds"][0]["repeats"].empty());
    EXPECT_FALSE(j["rounds"][1]["repeats"].empty());
    EXPECT_FALSE(j.contains("forgiven"));
    // Three rounds of two groups of four: 36 meetings of 28 pairs, so at
    // least 8 repeats, and some pair twice; a spread of one is possible.
    EXPECT_GE(j["repeat_meetings"].get<int>(), 8);
    EXPECT_EQ(j["most_met"], 2);
    EXPECT_LE(j["seat_spread"].get<int>(), 1);
    EXPECT_TRUE(j["consecutive_repeats"].is_number());
    int listed = 0;
    for (const auto& p : j["repeats"]) {
        EXPECT_EQ(p["times"].get<size_t>(), p["rounds"].size());
        listed += p["times"].get<int>() - 1;
    }
    EXPECT_EQ(listed, j["repeat_meetings"].get<int>());
    const auto& first = j["rounds"][0]["groups"][0]["members"];
    ASSERT_EQ(first.size(), 4u);
    const char* const seat_names[] = {"East", "South", "West", "North"};
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_EQ(first[size_t(seat - 1)]["seat"], seat);
        EXPECT_EQ(first[size_t(seat - 1)]["seat_name"], seat_names[seat - 1]);
    }

    // A one-round draw without --rounds or --history prints as it always did.
    const Draw_run plain = Draw({file.path, "--csv"});
    EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')), "group,seat,name,club,pinned,draw");
}

// Seven people in a group of four and one of three over four rounds: 36
// meetings of 21 pairs force repeats.  The text and the JSON say the most
// repeats of one person, which the JSON's own list of pairs bears out, and
// how evenly the table of three went round: 12 places over 7 people.
TEST(Rounds, TheFairSharesAreInTheTextAndTheJson)
{
    const Temp_file file("rounds-seven.csv", Players(7));
    const Draw_run table = Draw({file.path, "--rounds", "4", "--budget", "0.2"});
    ASSERT_EQ(table.exit_code, 0) << table.err;
    for (const char* part : {"Repeats of one person: at most ", "Tables of three: the rounds each participant drawn by lot sat at one differ by at most 1\n"})
        EXPECT_NE(table.out.find(part), std::string::npos) << part << "\n" << table.out;

    const Draw_run json = Draw({file.path, "--rounds", "4", "--budget", "0.2", "--json"});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    std::map<std::string, int> own;
    int most = 0;
    for (const auto& p : j["repeats"])
        for (const auto& name : p["names"]) most = std::max(most, own[name.get<std::string>()] += p["times"].get<int>() - 1);
    EXPECT_EQ(j["most_repeats_of_one_person"], most);
    EXPECT_EQ(j["three_table_spread"], 1);
}

TEST(Rounds, StrictRefusesARepeatWithNothingPrinted)
{
    const Temp_file file("rounds-strict.csv", Players(8));
    const Draw_run r = Draw({file.path, "--rounds", "2", "--budget", "0.2", "--strict"});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--strict: repeats are forced: every schedule of 2 rounds has at least 4"), std::string::npos) << r.err;

    // Two people pinned to one group meet every round: no schedule avoids
    // it, and it is the only repeat.
    const Temp_file pinned("rounds-strict-pins.csv", Players(32, ",group", {{1, ",1"}, {2, ",1"}}));
    const Draw_run pins = Draw({pinned.path, "--rounds", "2", "--strict"});
    EXPECT_EQ(pins.exit_code, 3);
    EXPECT_EQ(pins.out, "");
    EXPECT_NE(pins.err.find("pins hold in every round"), std::string::npos) << pins.err;
    const Draw_run lenient = Draw({pinned.path, "--rounds", "2"});
    EXPECT_EQ(lenient.exit_code, 0) << lenient.err;
    EXPECT_EQ(lenient.err, "tavrix-draw: warning: repeat: P1 & P2: 2 times, rounds 1, 2\n");
}

// --strict refuses a schedule with a repeat, and says whether a schedule
// without one cannot exist (the engine's bound) or was only not found.
// Eight people over two rounds (above) are forced by the pairs that two
// rounds share; these by a design that does not exist, and by nothing.
struct Strict_case {
    const char* what;
    std::string roster;
    std::vector<std::string> options;
    const char* said;
};

std::string Clubs_of_six()
{
    std::string csv = "name,club\n";
    for (const char* club : {"A", "B", "C", "D"})
        for (int k = 1; k <= 6; ++k) csv += std::string(club) + std::to_string(k) + "," + club + "\n";
    return csv;
}

const Strict_case Strict_cases[] = {
    {"clubs of six that no design seats", Clubs_of_six(), {"--rounds", "6", "--budget", "2"},
     "error: --strict: repeats are forced: every schedule of 6 rounds has at least 1 repeat meeting (this one has "},
    {"none forced, none found", Players(21), {"--rounds", "7", "--budget", "0"},
     "error: --strict: no schedule of 7 rounds without a repeat was found within the budget of 0.0 s, and none is forced that the "
     "program can show: a longer --budget may find one; nothing is printed\n"},
};

void PrintTo(const Strict_case& c, std::ostream* os) { *os << c.what; }

class Strict : public ::testing::TestWithParam<Strict_case> {};

TEST_P(Strict, SaysWhetherTheRepeatIsForced)
{
    const Strict_case& c = GetParam();
    std::string name = std::string("rounds-strict-") + c.what + ".csv";
    for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' ? ch : '_';
    const Temp_file file(name, c.roster);
    std::vector<std::string> args = {file.path, "--strict"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Draw_run r = Draw(args);
    EXPECT_EQ(r.exit_code, Exit_cannot_draw) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Schedules, Strict, ::testing::ValuesIn(Strict_cases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST(Rounds, OwnListsAndClubsHoldInEveryRoundWhateverElseRepeats)
{
    // Two groups of four, two clubs of two: clubs and the avoid pair hold in
    // every round, however many other pairs must meet again.
    const std::string roster = Players(8, ",club,avoid", {{1, ",a,"}, {2, ",a,"}, {3, ",b,"}, {4, ",b,"}, {5, ",,P6"}});
    const Temp_file file("rounds-forgive.csv", roster);
    const Draw_run r = Draw({file.path, "--rounds", "4", "--budget", "0.1", "--csv"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const History h = Read_back(r.out, roster);
    ASSERT_EQ(h.rounds.size(), 4u);
    for (const Round_seating& round : h.rounds)
        for (const Group_outcome& g : round.result.groups) {
            const std::set<int> m(g.members.begin(), g.members.end());
            EXPECT_FALSE(m.count(1) && m.count(2)) << "round " << round.round;
            EXPECT_FALSE(m.count(3) && m.count(4)) << "round " << round.round;
            EXPECT_FALSE(m.count(5) && m.count(6)) << "round " << round.round;
        }
}

TEST(Rounds, ARoundThatCannotBeSeatedPrintsNothing)
{
    // Five in a ring, each avoiding the next, in two groups: no round
    // seats them all, though the checks before the draw see no three who
    // must all be apart.
    const Temp_file file("rounds-unseatable.csv", "name,avoid\nP1,P2\nP2,P3\nP3,P4\nP4,P5\nP5,P1\n");
    const Draw_run r = Draw({file.path, "--groups", "1x4,1x3", "--rounds", "3", "--budget", "0.5"});
    EXPECT_EQ(r.exit_code, Exit_not_all_seated) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("tavrix-draw: error: round 1 could not be seated within the rules"), std::string::npos) << r.err;
}

TEST(Rounds, HistoryContinuesTheTournamentAndSaveAppendsToIt)
{
    // Round 1 without a history; then two more rounds saved onto it, with one
    // player gone and one new.
    const std::string first = Players(16);
    const Temp_file roster1("rounds-history-1.csv", first);
    const Temp_file history("rounds-history.csv", "", false);
    const Draw_run r1 = Draw({roster1.path, "--history", history.path, "--save"});
    ASSERT_EQ(r1.exit_code, 0) << r1.err;
    const std::string after1 = history.Text();
    EXPECT_EQ(after1.substr(0, after1.find('\n')), "round,group,seat,name,club,pinned,draw");
    EXPECT_EQ(std::count(after1.begin(), after1.end(), '\n'), 17);

    std::string second = first;
    second.replace(second.find("P16\n"), 4, "Newcomer\n");
    const Temp_file roster2("rounds-history-2.csv", second);
    const Draw_run r2 = Draw({roster2.path, "--history", history.path, "--rounds", "2", "--save", "--csv"});
    ASSERT_EQ(r2.exit_code, 0) << r2.err;
    EXPECT_NE(r2.err.find("note: 1 name of the history are not on the roster and are left out: P16"), std::string::npos)
        << r2.err;
    EXPECT_EQ(r2.out.substr(0, r2.out.find('\n') + 3), "round,group,seat,name,club,pinned,draw\n2,") << "round 2 comes next";
    const std::string after2 = history.Text();
    EXPECT_EQ(after2.substr(0, after1.size()), after1) << "the rounds played stay as they were";
    EXPECT_EQ(after2.substr(after1.size()), r2.out.substr(r2.out.find('\n') + 1)) << "one header, then every round";
    const History h = Read_back(after2, second);
    ASSERT_EQ(h.rounds.size(), 3u);
    EXPECT_EQ(h.rounds[2].round, 3);
    EXPECT_EQ(Repeats_in(h, 16), 0);
    for (const Round_seating& round : h.rounds)
        for (const Group_outcome& g : round.result.groups) {
            // Each group saved with its seats; P16, gone, leaves a gap in round 1.
            EXPECT_EQ(g.seats.size(), round.round == 1 && g.members.size() == 3 ? 3u : 4u) << "round " << round.round;
            for (size_t i = 0; i < g.seats.size(); ++i)
                EXPECT_TRUE(g.seats[i] >= 1 && g.seats[i] <= 4 && (i == 0 || g.seats[i - 1] < g.seats[i])) << "round " << round.round;
        }

    // Without --save nothing is written; a failed run leaves the file alone.
    EXPECT_EQ(Draw({roster2.path, "--history", history.path, "--budget", "0.5"}).exit_code, 0);
    EXPECT_EQ(history.Text(), after2);
    const Temp_file unseatable("rounds-history-bad.csv", "name,avoid\nP1,P2\nP2,P3\nP3,P4\nP4,P5\nP5,P1\n");
    EXPECT_EQ(Draw({unseatable.path, "--groups", "1x4,1x3", "--history", history.path, "--save", "--budget", "0.5"}).exit_code, 2);
    EXPECT_EQ(history.Text(), after2);
}

TEST(Rounds, NamedSeatsAreSavedAndReadBackByName)
{
    const std::string roster = Players(8);
    const Temp_file file("rounds-named.csv", roster);
    const Temp_file history("rounds-named-history.csv", "", false);
    const std::vector<std::string> named = {file.path, "--history", history.path, "--save", "--seat-names", "Ost,Süd,West,Nord"};
    ASSERT_EQ(Draw(named).exit_code, 0);
    const std::string after1 = history.Text();
    EXPECT_TRUE(std::regex_search(after1, std::regex("\n1,[12],Süd,P[1-8],,no,all seated\n"))) << after1;
    // The names read back as the seats they stand for.
    std::vector<std::string> again = named;
    again.insert(again.end(), {"--budget", "0.5"});
    const Draw_run r2 = Draw(again);
    ASSERT_EQ(r2.exit_code, 0) << r2.err;
    std::vector<Csv_record> records;
    Csv_error error;
    ASSERT_TRUE(Read_csv(history.Text(), &records, &error)) << error.text;
    Draw_input in = Input_from(roster);
    in.seat_names = {"Ost", "Süd", "West", "Nord"};
    const History h = Read_history(records, in);
    ASSERT_TRUE(h.errors.empty()) << h.errors.front().text;
    ASSERT_EQ(h.rounds.size(), 2u);
    EXPECT_LE(Seat_spread(h, 8), 1);
    // Without the names, the file's seats mean nothing: one error that says
    // which names to pass, not one for every row.
    const std::string before = history.Text();
    const Draw_run unnamed = Draw({file.path, "--history", history.path, "--save"});
    EXPECT_EQ(unnamed.exit_code, Exit_bad_input);
    EXPECT_NE(unnamed.err.find(history.path + ":2: error: the history names its seats (\"Ost\", \"Süd\", \"West\", \"Nord\"), "
                               "as a run with --seat-names saves them: pass the same --seat-names, "
                               "here --seat-names \"Ost,Süd,West,Nord\"\n"),
              std::string::npos)
        << unnamed.err;
    EXPECT_EQ(std::count(unnamed.err.begin(), unnamed.err.end(), '\n'), 2) << "that line and \"nothing was drawn\": " << unnamed.err;
    EXPECT_EQ(history.Text(), before);
    // A seat that is neither a number nor a name is still named by its line.
    const Temp_file typo("rounds-named-typo.csv", "round,group,seat,name\n1,1,1,P1\n1,1,9,P2\n");
    const Draw_run bad = Draw({file.path, "--history", typo.path, "--budget", "0.2"});
    EXPECT_EQ(bad.exit_code, Exit_bad_input);
    EXPECT_NE(bad.err.find(typo.path + ":3: error: the seat \"9\" of \"P2\" is not a seat"), std::string::npos) << bad.err;
}

// A history beside a roster: whether they are one event's, by the names
// they share.
struct Event_case {
    const char* what;
    int roster;              // P1 .. P<roster>
    int history_from, history_to;  // the history's round 1 seats P<from> .. P<to>, four a group
    std::vector<std::string> options;
    int exit_code;
    const char* said;  // on standard error; "" for nothing in particular
};

const Event_case Event_cases[] = {
    {"no name in common", 16, 101, 116, {}, Exit_bad_input,
     "error: 0 of the history's 16 names are on the roster of 16: this looks like another event's history; nothing was "
     "drawn or saved. If it is this event's, run again with --same-event\n"},
    {"a few in common", 16, 14, 29, {}, Exit_bad_input, "error: 3 of the history's 16 names are on the roster of 16"},
    {"a few in common, said to be the same event", 16, 14, 29, {"--same-event"}, 0,
     "note: 13 names of the history are not on the roster and are left out"},
    {"half of them", 16, 9, 24, {}, 0, "note: 8 names of the history are not on the roster"},
    {"a club evening: a few of the members", 8, 1, 24, {}, 0, "note: 16 names of the history"},
    {"the same players", 16, 1, 16, {}, 0, ""},
};

void PrintTo(const Event_case& c, std::ostream* os) { *os << c.what; }

class Another_event : public ::testing::TestWithParam<Event_case> {};

TEST_P(Another_event, IsRefusedBeforeAnythingIsDrawnOrSaved)
{
    const Event_case& c = GetParam();
    // Files of their own: ctest runs the cases side by side in one folder.
    std::string name = std::string("rounds-event-") + c.what;
    for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' ? ch : '_';
    const Temp_file roster(name + ".csv", Players(c.roster));
    std::string rows = "round,group,name\n";
    for (int k = c.history_from; k <= c.history_to; ++k)
        rows += "1," + std::to_string((k - c.history_from) / 4 + 1) + ",P" + std::to_string(k) + "\n";
    const Temp_file history(name + "-history.csv", rows);
    std::vector<std::string> args = {roster.path, "--history", history.path, "--save", "--budget", "0.2"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Draw_run r = Draw(args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    if (c.exit_code != 0) {
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(history.Text(), rows) << "nothing is saved into the other event";
    } else {
        EXPECT_NE(history.Text().find("\n2,"), std::string::npos) << "round 2 is saved";
    }
    std::remove(History_lock_path(history.path).c_str());
}

INSTANTIATE_TEST_SUITE_P(Histories, Another_event, ::testing::ValuesIn(Event_cases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST(Rounds, AScheduleHoldsSixtyFourRoundsHistoryIncluded)
{
    std::string rows = "round,group,seat,name\n";
    for (int r = 1; r <= 60; ++r)
        for (int k = 1; k <= 4; ++k) rows += std::to_string(r) + ",1," + std::to_string((k + r) % 4 + 1) + ",P" + std::to_string(k) + "\n";
    const Temp_file file("rounds-long.csv", Players(4));
    const Temp_file history("rounds-long-history.csv", rows);
    const Draw_run over = Draw({file.path, "--history", history.path, "--rounds", "5"});
    EXPECT_EQ(over.exit_code, Exit_bad_input);
    EXPECT_NE(over.err.find("a schedule holds at most 64 rounds, history included; the history has 60 rounds, so at most 4 more"),
              std::string::npos)
        << over.err;
    const Draw_run fits = Draw({file.path, "--history", history.path, "--rounds", "4", "--csv", "--budget", "0.2"});
    EXPECT_EQ(fits.exit_code, 0) << fits.err;
    EXPECT_NE(fits.out.find("\n64,1,"), std::string::npos) << fits.out;
}

TEST(Rounds, SaveKeepsTheDelimiterOfTheHistoryAndHtmlIsWritten)
{
    // A history that a spreadsheet saved with semicolons.
    const std::string roster = Players(16);
    const Temp_file file("rounds-semicolon.csv", roster);
    const Temp_file history("rounds-semicolon-history.csv",
                            "round;group;name\n1;1;P1\n1;1;P2\n1;1;P3\n1;1;P4\n1;2;P5\n1;2;P6\n1;2;P7\n1;2;P8\n"
                            "1;3;P9\n1;3;P10\n1;3;P11\n1;3;P12\n1;4;P13\n1;4;P14\n1;4;P15\n1;4;P16\n");
    const Temp_file html("rounds-semicolon.html", "", false);
    const Draw_run r = Draw({file.path, "--history", history.path, "--save", "--html", html.path});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string saved = history.Text();
    EXPECT_NE(saved.find("\nround;group;seat;name;club;pinned;draw\n2;1;1;"), std::string::npos) << saved;
    std::vector<Csv_record> records;
    Csv_error error;
    ASSERT_TRUE(Read_csv(saved, &records, &error, ';')) << error.text;
    const History h = Read_history(records, Input_from(roster));
    ASSERT_EQ(h.rounds.size(), 2u) << Csv_field(saved);
    EXPECT_EQ(Repeats_in(h, 16), 0);
    EXPECT_NE(html.Text().find("</html>"), std::string::npos) << "the printable schedule is written";
}

TEST(Rounds, BadHistoryDrawsNothing)
{
    const Temp_file roster("rounds-bad-roster.csv", Players(8));
    const Temp_file history("rounds-bad-history.csv", "round,group,name\n1,1,P1\n1,2,P1\n");
    const Draw_run r = Draw({roster.path, "--history", history.path, "--save"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(history.path + ":3: error: \"P1\" is in round 1 twice"), std::string::npos) << r.err;
    EXPECT_EQ(history.Text(), "round,group,name\n1,1,P1\n1,2,P1\n");

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {roster.path, "--rounds", "65"}, {roster.path, "--rounds", "0"}, {roster.path, "--save"},
             {roster.path, "--rounds", "2", "--budget", "601"},
             {roster.path, "--html", "x.html"}, {roster.path, "--rounds", "2", "--repeat", "5"}})
        EXPECT_EQ(Draw(args).exit_code, 1) << args[1];

    // Without the schedule library beside the library named, nothing is drawn.
    const Draw_run missing = Draw({roster.path, "--rounds", "2", "--library", "no-such-dir/Tavrix1.dll"});
    EXPECT_EQ(missing.exit_code, Exit_library);
    EXPECT_NE(missing.err.find("cannot load the schedule library no-such-dir/Tavrix1_rounds."), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");
}

TEST(Rounds, GroupsGivenSpreadThePlacesLeftOverSoNoTableHoldsTwo)
{
    // 38 in ten groups of four: the schedule is drawn in eight of four and
    // two of three, so no round can seat a table of two.
    const Temp_file roster("rounds-thirty-eight.csv", Players(38));
    const Draw_run r = Draw({roster.path, "--groups", "10x4", "--rounds", "3", "--budget", "0.3", "--csv"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find(roster.path + ": note: 38 participants in 10 groups of four: drawn as 8 groups of four and 2 of three, so "
                                       "that no group holds fewer than three"),
              std::string::npos)
        << r.err;
    const History h = Read_back(r.out, Players(38));
    ASSERT_EQ(h.rounds.size(), 3u);
    for (const Round_seating& round : h.rounds) {
        ASSERT_EQ(round.result.groups.size(), 10u);
        for (const Group_outcome& g : round.result.groups) EXPECT_GE(g.members.size(), 3u) << "round " << round.round;
    }
}

TEST(Rounds, ARosterAndAHistorySwappedAreSaidInOneLine)
{
    const Temp_file roster("rounds-swap-roster.csv", Players(8));
    const Temp_file history("rounds-swap-history.csv", "round,group,seat,name\n1,1,1,P1\n1,1,2,P2\n2,1,1,P1\n2,1,2,P2\n");
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{history.path, "--history", roster.path},
         history.path + ":1: error: this is a history of rounds (its header has the columns round, group and name), not a roster: give "
                        "the roster first, and this file after --history\n"},
        {{roster.path, "--history", roster.path},
         roster.path + ":1: error: this is a roster, not a history of rounds (its header has a name column but no round column): give "
                       "the roster first, and the history after --history\n" + roster.path + ": nothing was drawn\n"},
    };
    for (const auto& c : cases) {
        const Draw_run r = Draw(c.args);
        EXPECT_EQ(r.exit_code, Exit_bad_input);
        EXPECT_EQ(r.err, c.line);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(history.Text(), "round,group,seat,name\n1,1,1,P1\n1,1,2,P2\n2,1,1,P1\n2,1,2,P2\n");
}

}  // namespace

namespace {

TEST(Rounds, TablesRotateUnlessFixedAndTheSummarySaysHow)
{
    // 20 players, round 1 played at "home" tables (P1..P4 at 1, P5..P8 at 2,
    // ...).  A second round without a repeat puts four homes in each group
    // and leaves each group one home none of its members sat at: rotating,
    // every group gets that table, and nobody stays.
    const std::string roster = Players(20);
    std::string played = "round,group,name\n";
    for (int k = 1; k <= 20; ++k) played += "1," + std::to_string((k - 1) / 4 + 1) + ",P" + std::to_string(k) + "\n";
    const Temp_file file("rounds-tables.csv", roster);
    const Temp_file history("rounds-tables-history.csv", played);
    const Draw_run json = Draw({file.path, "--history", history.path, "--json", "--budget", "1"});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["repeat_meetings"], 0);
    EXPECT_EQ(j["table_stays"], 0);
    EXPECT_EQ(j["table_most"], 1);
    const Draw_run text = Draw({file.path, "--history", history.path, "--budget", "1"});
    ASSERT_EQ(text.exit_code, 0) << text.err;
    EXPECT_NE(text.out.find("\nTables: nobody sat at the table of the round before; at most 1 round at one table\n"),
              std::string::npos)
        << text.out;

    // As drawn, the search's numbers know nothing of the tables: somebody
    // stays home in all but about one draw in 120; four draws to see it.
    int stays = 0;
    for (int run = 0; run < 4 && stays == 0; ++run) {
        const Draw_run fixed = Draw({file.path, "--history", history.path, "--json", "--budget", "1", "--tables", "fixed"});
        ASSERT_EQ(fixed.exit_code, 0) << fixed.err;
        const auto f = nlohmann::json::parse(fixed.out);
        EXPECT_EQ(f["repeat_meetings"], 0);
        stays = f["table_stays"].get<int>();
        // The count is the library's, and it is right.
        int counted = 0;
        for (const auto& g : f["rounds"][1]["groups"])
            for (const auto& m : g["members"]) {
                const std::string name = m["name"];
                counted += (std::stoi(name.substr(1)) - 1) / 4 + 1 == g["group"].get<int>();
            }
        EXPECT_EQ(stays, counted);
    }
    EXPECT_GT(stays, 0);

    const Draw_run bad = Draw({file.path, "--rounds", "2", "--tables", "sideways"});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_NE(bad.err.find("--tables"), std::string::npos) << bad.err;
}

}  // namespace
