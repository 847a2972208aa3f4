// A club's season through tavrix-draw: evening after evening drawn with
// --history --save, attendance changing, against the real schedule library;
// a history longer than a schedule holds; and the warnings, which name only
// the repeats of the evening drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "cli/rounds/History_file.h"
#include "tests/tools/Tools_fixture.h"

namespace {

std::string Text_of(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Removed {
    std::vector<std::string> paths;
    ~Removed()
    {
        for (const std::string& p : paths) std::remove(p.c_str());
    }
};

std::string Roster_of(const std::vector<int>& members)
{
    std::string csv = "name\n";
    for (int m : members) csv += "M" + std::to_string(m) + "\n";
    return csv;
}

// The rounds of the history file, read against the club's full roster.
History Season_read(const std::string& path, int members)
{
    std::vector<int> all(static_cast<size_t>(members));
    for (int m = 0; m < members; ++m) all[size_t(m)] = m + 1;
    History h;
    Read_history_file(path, 65001, Input_from(Roster_of(all)), &h);
    for (const Problem& p : h.errors) ADD_FAILURE() << p.line << ": " << p.text;
    return h;
}

// Pairs (a < b, participant numbers of the full roster) that sat together
// on each round.
std::vector<std::set<std::pair<int, int>>> Pairs_by_round(const History& h)
{
    std::vector<std::set<std::pair<int, int>>> out;
    for (const Round_seating& r : h.rounds) {
        out.emplace_back();
        for (const Group_outcome& g : r.result.groups)
            for (int a : g.members)
                for (int b : g.members)
                    if (a < b) out.back().insert({a, b});
    }
    return out;
}

// Twenty evenings of a club of 20, 16 to 20 of them there each evening:
// each evening saved onto the last, nobody beside someone they sat with on
// the last evening both attended (with four groups or more that is there to
// be found), and the warnings name only the evening's own repeats, the
// history's in a single note.
TEST(Season, EveningByEveningThroughHistoryAndSave)
{
    constexpr int members = 20, evenings = 20;
    Removed files{{"season-roster.csv", "season-history.csv"}};
    std::remove("season-history.csv");
    std::mt19937 rng(5);
    std::vector<std::set<int>> there;
    for (int e = 1; e <= evenings; ++e) {
        std::vector<int> all(members);
        for (int m = 0; m < members; ++m) all[size_t(m)] = m + 1;
        std::shuffle(all.begin(), all.end(), rng);
        all.resize(size_t(16 + int(rng() % 5)));
        std::sort(all.begin(), all.end());
        there.emplace_back(all.begin(), all.end());
        std::ofstream("season-roster.csv", std::ios::binary) << Roster_of(all);
        const Draw_run r = Draw({"season-roster.csv", "--history", "season-history.csv", "--save", "--budget", "1"});
        ASSERT_EQ(r.exit_code, 0) << "evening " << e << ": " << r.err;
        const size_t warnings = size_t(std::count(r.err.begin(), r.err.end(), '\n'));
        EXPECT_LE(warnings, 2u + 5 * 6) << "evening " << e << ": two notes at most and the evening's own pairs\n" << r.err;
        if (e >= 9)  // 8 evenings hold more meetings than the club has pairs
            EXPECT_NE(r.err.find("tavrix-draw: note: the history's own rounds hold "), std::string::npos) << r.err;
    }
    const History h = Season_read("season-history.csv", members);
    ASSERT_EQ(h.rounds.size(), size_t(evenings));
    const auto pairs = Pairs_by_round(h);
    for (int e = 1; e < evenings; ++e)
        for (const auto& [a, b] : pairs[size_t(e)]) {
            int before = e - 1;  // the last evening both attended
            while (before >= 0 && !(there[size_t(before)].count(a) && there[size_t(before)].count(b))) --before;
            EXPECT_FALSE(before >= 0 && pairs[size_t(before)].count({a, b}))
                << "M" << a << " & M" << b << " on evening " << e + 1 << " and on evening " << before + 1;
        }
}

// A history of 80 evenings, more than a schedule holds: the next evening
// still draws, numbered on, and its table gives the evening alone; several
// rounds after it are refused, saying why; and the history's repeats are
// one note, not a line each.
TEST(Season, AHistoryLongerThanAScheduleDrawsTheNextEvening)
{
    Removed files{{"season-long-roster.csv", "season-long.csv"}};
    std::string rows = "round,group,seat,name\n";
    for (int r = 1; r <= 80; ++r)
        for (int k = 0; k < 8; ++k)
            rows += std::to_string(r) + "," + std::to_string((k + r) % 2 + 1) + "," + std::to_string(k / 2 + 1) + ",M" +
                    std::to_string(k + 1) + "\n";
    std::ofstream("season-long.csv", std::ios::binary) << rows;
    std::ofstream("season-long-roster.csv", std::ios::binary) << Roster_of({1, 2, 3, 4, 5, 6, 7, 8});

    const Draw_run one = Draw({"season-long-roster.csv", "--history", "season-long.csv", "--csv", "--budget", "1"});
    ASSERT_EQ(one.exit_code, 0) << one.err;
    EXPECT_NE(one.out.find("\n81,1,"), std::string::npos) << one.out;
    EXPECT_NE(one.err.find("tavrix-draw: note: the history's own rounds hold "), std::string::npos) << one.err;
    // The best evening takes two of each half into each group: 4 pairs who
    // met before, each a warning, after the note.
    EXPECT_EQ(std::count(one.err.begin(), one.err.end(), '\n'), 1 + 4) << one.err;
    // Members 1, 3, 5, 7 and 2, 4, 6, 8 alternate between the two groups
    // every evening, so every pair of the last evening is one of a parity.
    for (int g = 1; g <= 2; ++g) {
        std::set<int> parity;
        std::istringstream lines(one.out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("81," + std::to_string(g) + ",", 0) == 0)
                parity.insert(std::stoi(line.substr(line.find(",M") + 2)) % 2);
        EXPECT_EQ(parity.size(), 2u) << "group " << g << " mixes the two halves of the last evening\n" << one.out;
    }

    // The table: tonight's groups and figures, not the 81 rounds of everybody.
    const Draw_run table = Draw({"season-long-roster.csv", "--history", "season-long.csv", "--budget", "1"});
    ASSERT_EQ(table.exit_code, 0) << table.err;
    EXPECT_EQ(table.out.rfind("Round 81\n", 0), 0u) << table.out;
    EXPECT_NE(table.out.find("(met 80 times before, last in round 80)"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\nThe evening: 4 pairs sit together as on their last evening together, which the search could not avoid; "
                             "4 pairs have met before, at most 80 times\n"),
              std::string::npos)
        << table.out;
    EXPECT_EQ(table.out.find("Group of each participant"), std::string::npos) << table.out;

    const Draw_run two = Draw({"season-long-roster.csv", "--history", "season-long.csv", "--rounds", "2"});
    EXPECT_EQ(two.exit_code, Exit_bad_input);
    EXPECT_NE(two.err.find("a schedule holds at most 64 rounds, history included; the history has 80 rounds"), std::string::npos)
        << two.err;
}

}  // namespace
