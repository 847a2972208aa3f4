// tavrix-draw --standings and --final end to end through the real schedule
// library: neighbours in the standings at each table, table 1 the leaders,
// ties by lot, pins, a dropout in the history, and the errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/tools/Tools_fixture.h"

namespace {

struct Removed {
    std::vector<std::string> paths;
    ~Removed()
    {
        for (const std::string& p : paths) std::remove(p.c_str());
    }
};

struct Temp_points {
    std::string path;
    Temp_points(std::string p, const std::string& text) : path(std::move(p)) { std::ofstream(path, std::ios::binary) << text; }
    ~Temp_points() { std::remove(path.c_str()); }
};

// name -> group of the one round a --csv output holds.
std::map<std::string, int> Groups_of(const std::string& csv)
{
    std::map<std::string, int> group;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // header: round,group,seat,name,...
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::istringstream cells(line);
        for (std::string c; std::getline(cells, c, ',');) f.push_back(c);
        if (f.size() >= 4) group[f[3]] = std::stoi(f[1]);
    }
    return group;
}

// P1..P16 with points 160, 150, ... 10, except that P4 and P5 tie.
std::string Sixteen(const std::string& pin_p1 = "")
{
    std::string csv = "name,points,group\n";
    for (int k = 1; k <= 16; ++k)
        csv += "P" + std::to_string(k) + "," + std::to_string(k == 5 ? 130 : 170 - 10 * k) + "," + (k == 1 ? pin_p1 : "") + "\n";
    return csv;
}

// Without a history, --standings and --final both seat the standings in
// blocks of four, table 1 the leaders; P4 and P5 tie for fourth, so either
// sits at table 1.  A pin holds by standings and not in a final.
TEST(Standings, BlocksOfTheStandingsTableOneTheLeaders)
{
    Removed files{{"standings-16.csv", "standings-16-pinned.csv"}};
    std::ofstream("standings-16.csv", std::ios::binary) << Sixteen();
    std::ofstream("standings-16-pinned.csv", std::ios::binary) << Sixteen("3");
    std::set<std::string> fourth;
    for (const char* option : {"--standings", "--final"})
        for (int run = 0; run < 12; ++run) {
            SCOPED_TRACE(option);
            const Draw_run r = Draw({"standings-16.csv", option, "--csv", "--budget", "1"});
            ASSERT_EQ(r.exit_code, 0) << r.err;
            const auto group = Groups_of(r.out);
            ASSERT_EQ(group.size(), 16u) << r.out;
            for (int k = 1; k <= 16; ++k) {
                const int block = k == 4 || k == 5 ? 0 : (k - 1) / 4 + 1;
                if (block) EXPECT_EQ(group.at("P" + std::to_string(k)), block) << "P" << k << "\n" << r.out;
            }
            EXPECT_NE(group.at("P4"), group.at("P5")) << "one of the two tied sits at table 1, the other at table 2";
            fourth.insert(group.at("P4") == 1 ? "P4" : "P5");
        }
    EXPECT_EQ(fourth.size(), 2u) << "the tie for fourth goes either way by lot";

    const Draw_run pinned = Draw({"standings-16-pinned.csv", "--standings", "--csv", "--budget", "1"});
    ASSERT_EQ(pinned.exit_code, 0) << pinned.err;
    EXPECT_EQ(Groups_of(pinned.out).at("P1"), 3);
    const Draw_run final_table = Draw({"standings-16-pinned.csv", "--final", "--csv"});
    ASSERT_EQ(final_table.exit_code, 0) << final_table.err;
    EXPECT_EQ(Groups_of(final_table.out).at("P1"), 1) << "in a final the ranks decide alone";
    EXPECT_NE(final_table.err.find("tavrix-draw: note: --final: P1 is pinned to group 3 but ranks 1, so sits in group 1\n"),
              std::string::npos)
        << final_table.err;
}

// After rounds at random, --standings keeps pairs who met apart first: in
// round 1 the top four sat together, so round 2 by standings splits them,
// and neighbours still share tables as far as that allows.  A name of the
// history no longer on the roster is left out.  --final seats the top four
// together all the same.
TEST(Standings, RepeatsFirstThenTheStandingsAfterAHistory)
{
    Removed files{{"standings-roster.csv", "standings-history.csv"}};
    std::string rows = "round,group,name\n";
    for (int k = 1; k <= 16; ++k) rows += "1," + std::to_string((k - 1) / 4 + 1) + ",P" + std::to_string(k) + "\n";
    rows += "1,5,Gone\n";
    std::ofstream("standings-history.csv", std::ios::binary) << rows;
    std::ofstream("standings-roster.csv", std::ios::binary) << Sixteen();

    const Draw_run r = Draw({"standings-roster.csv", "--history", "standings-history.csv", "--standings", "--csv", "--budget", "1"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err.find("warning: repeat"), std::string::npos) << "a round without a repeat exists\n" << r.err;
    EXPECT_NE(r.err.find("left out: Gone"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.rfind("round,group,seat,name,club,pinned,draw\n2,", 0), 0u) << r.out;
    const auto group = Groups_of(r.out);
    EXPECT_EQ(group.at("P1"), 1) << r.out;
    // Every table takes one of each table of round 1.
    for (int k : {2, 3, 4}) EXPECT_NE(group.at("P" + std::to_string(k)), group.at("P1")) << r.out;

    const Draw_run f = Draw({"standings-roster.csv", "--history", "standings-history.csv", "--final", "--csv"});
    ASSERT_EQ(f.exit_code, 0) << f.err;
    const auto final_group = Groups_of(f.out);
    for (int k : {1, 2, 3}) EXPECT_EQ(final_group.at("P" + std::to_string(k)), 1) << f.out;
    EXPECT_NE(f.err.find("warning: repeat: P1 & P2: 2 times, rounds 1, 2"), std::string::npos) << f.err;
}

TEST(Standings, ErrorsDrawNothing)
{
    Removed files{{"standings-no-points.csv", "standings-bad-points.csv", "standings-ok.csv"}};
    std::ofstream("standings-no-points.csv", std::ios::binary) << "name\nA\nB\nC\nD\n";
    std::ofstream("standings-bad-points.csv", std::ios::binary) << "name,points\nA,1\nB,lots\nC,2.5\nD,\"3,5\"\n";
    std::ofstream("standings-ok.csv", std::ios::binary) << "name,points\nA,1\nB,0\nC,2.5\nD,\"3,5\"\n";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"standings-no-points.csv", "--standings"}, "--standings: the roster has no points column"},
        {{"standings-no-points.csv", "--final"}, "--final: the roster has no points column"},
        {{"standings-bad-points.csv", "--standings"}, "the points \"lots\" of \"B\" are not a number"},
        {{"standings-ok.csv", "--final", "--rounds", "2"}, "--final seats one round; --rounds 2 cannot go with it"},
        {{"standings-ok.csv", "--standings", "--final"}, "--standings and --final do not go together"},
        {{"standings-ok.csv", "--standings", "--repeat", "5"}, "--repeat and --standings do not go together"},
        {{"standings-ok.csv", "--standings", "--of", "6"}, "do not go together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const Draw_run r = Draw(c.args);
        EXPECT_EQ(r.exit_code, Exit_bad_input);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Decimal points and commas both read, and an empty cell is 0: the top
    // four of eight are E (10), D (3.5), F (3.25) and C (2.5).
    const Temp_points eight("standings-eight.csv", "name,points\nA,1\nB,0\nC,2.5\nD,\"3,5\"\nE,10\nF,3.25\nG,\nH,-4\n");
    const Draw_run ok = Draw({"standings-eight.csv", "--final", "--csv"});
    ASSERT_EQ(ok.exit_code, 0) << ok.err;
    const auto group = Groups_of(ok.out);
    for (const char* top : {"C", "D", "E", "F"}) EXPECT_EQ(group.at(top), 1) << top << "\n" << ok.out;
    for (const char* rest : {"A", "B", "G", "H"}) EXPECT_EQ(group.at(rest), 2) << rest << "\n" << ok.out;
}

// The table output names each group's ranks and points and sums the
// spreads; a final of eleven fills two tables of four, then one of three.
TEST(Standings, TheTableGivesRanksPointsAndSpreads)
{
    std::string eleven = "name,points\n";
    for (int k = 1; k <= 11; ++k) eleven += "Q" + std::to_string(k) + "," + std::to_string(100 - k) + "\n";
    const Temp_points sixteen("standings-table-16.csv", Sixteen()), last("standings-table-11.csv", eleven);
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> says;
    } cases[] = {
        {{"standings-table-16.csv", "--standings", "--budget", "1"},
         {"Standings at the tables of round 1 (rank, name, points):\nGroup 1: 1 P1 160, 2 P2 150, 3 P3 140, 4 P",
          "Group 4: 13 P13 40, 14 P14 30, 15 P15 20, 16 P16 10; spread 3\n",
          "By standings: the spreads sum to 12 over 4 groups (12 at the least); no pair at a table has met before\n"}},
        {{"standings-table-11.csv", "--final"},
         {"Group 1: 1 Q1 99, 2 Q2 98, 3 Q3 97, 4 Q4 96; spread 3\n", "Group 2: 5 Q5 95, 6 Q6 94, 7 Q7 93, 8 Q8 92; spread 3\n",
          "Group 3: 9 Q9 91, 10 Q10 90, 11 Q11 89; spread 2\n",
          "The final: the standings in blocks, spreads 8 over 3 groups; no pair at a table has met before\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const Draw_run r = Draw(c.args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        for (const std::string& line : c.says) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
}

}  // namespace
