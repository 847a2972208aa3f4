// tavrix-draw end to end through the real library beside this program.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "cli/draw/Csv_reader.h"
#include "cli/draw/Tavrix_draw.h"
#include "tests/tools/Tools_fixture.h"

namespace {

// The example's wishes, read back from the example itself.
struct Person {
    std::string club;
    int pin = 0;
    std::set<std::string> avoid;
};

TEST(Draw, ExampleSeatsEverybodyAsAsked)
{
    Prepared_draw d;
    std::map<std::string, Person> people;
    {
        Draw_options o;
        o.file = "club-night.csv";
        std::ostringstream err;
        ASSERT_EQ(Prepare_draw(o, &d, err), 0) << err.str();
        EXPECT_EQ(err.str(), "") << "the example draws without warnings";
        for (const Participant& p : d.input.people) {
            Person& q = people[p.name];
            q.club = p.club;
            q.pin = p.pin;
            for (int k : p.wished) q.avoid.insert(d.input.people[k - 1].name);
        }
        ASSERT_GE(people.size(), 35u);
    }
    // Read back through the CSV output: group,seat,name,club,pinned,draw.
    const Draw_run r = Draw({"club-night.csv", "--csv"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<Csv_record> rows;
    Csv_error error;
    ASSERT_TRUE(Read_csv(r.out, &rows, &error)) << error.text;
    ASSERT_EQ(rows.size(), people.size() + 1);
    std::map<std::string, int> group_of;
    std::map<int, int> seated_in;
    std::set<std::pair<int, std::string>> club_in_group;
    for (size_t k = 1; k < rows.size(); ++k) {
        const auto& f = rows[k].fields;
        ASSERT_EQ(f.size(), 6u);
        EXPECT_EQ(f[5], "all seated");
        const int g = std::stoi(f[0]);
        EXPECT_TRUE(group_of.emplace(f[2], g).second) << f[2] << " seated twice";
        EXPECT_LE(++seated_in[g], d.input.layout.places(g)) << "group " << g;
        if (!f[3].empty()) EXPECT_TRUE(club_in_group.insert({g, f[3]}).second) << "club-mates meet in group " << g;
    }
    EXPECT_EQ(group_of.size(), people.size());
    for (const auto& [name, p] : people) {
        if (p.pin) EXPECT_EQ(group_of[name], p.pin) << name;
        for (const std::string& other : p.avoid) EXPECT_NE(group_of[name], group_of[other]) << name << " meets " << other;
    }
}

TEST(Draw, EveryFormatThroughTheLibrary)
{
    const Draw_run table = Draw({"club-night.csv"});
    EXPECT_EQ(table.exit_code, 0) << table.err;
    EXPECT_NE(table.out.find("Group 1 (4 places)"), std::string::npos);
    EXPECT_NE(table.out.find("all seated: 41 of 41 seated in 11 groups"), std::string::npos) << table.out;
    const Draw_run csv = Draw({"club-night.csv", "--csv", "--groups", "11x4"});
    EXPECT_EQ(csv.exit_code, 0) << csv.err;
    EXPECT_EQ(csv.out.rfind("group,seat,name,club,pinned,draw\n", 0), 0u);
    EXPECT_NE(csv.out.find(",all seated\n"), std::string::npos);
    const Draw_run json = Draw({"club-night.csv", "--json"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\n  \"status\": \"all seated\",\n  \"status_code\": 77,", 0), 0u) << json.out.substr(0, 80);
}

TEST(Draw, AllowanceSpentExitsTwoWithThePartialSeating)
{
    // Five in a ring, each avoiding the next, cannot share two groups
    // (though no three must all be apart, which the checks before the
    // draw would catch), and one attempt is all the allowance gives.  Who
    // is left, and how many, depends on the order they are placed in.
    {
        std::ofstream f("ring-of-five.csv", std::ios::binary);
        f << "name,avoid\nA,B\nB,C\nC,D\nD,E\nE,A\n";
    }
    const Draw_run r = Draw({"ring-of-five.csv", "--groups", "1x4,1x3", "--tries", "0"});
    EXPECT_EQ(r.exit_code, Exit_not_all_seated) << r.err;
    EXPECT_NE(r.out.find("Not seated: "), std::string::npos) << r.out;
    const size_t spent = r.out.find("attempts spent: ");
    ASSERT_NE(spent, std::string::npos) << r.out;
    EXPECT_NE(std::string("1234").find(r.out.substr(spent + 16, 1)), std::string::npos) << r.out.substr(spent);
    EXPECT_EQ(r.out.substr(spent + 17, 11), " of 5 seate") << r.out.substr(spent);
    std::remove("ring-of-five.csv");
}

TEST(Draw, AGroupLeftWithFewerThanThreeIsWarnedOf)
{
    // Seven in three groups: whatever the draw, a group holds two or fewer.
    {
        std::ofstream f("seven-in-three.csv", std::ios::binary);
        f << "name\nA\nB\nC\nD\nE\nF\nG\n";
    }
    const Draw_run r = Draw({"seven-in-three.csv", "--groups", "1x4,2x3"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("all seated: 7 of 7"), std::string::npos) << r.out;
    std::istringstream lines(r.err);
    int warned = 0;
    for (std::string l; std::getline(lines, l); ++warned) {
        EXPECT_EQ(l.rfind("seven-in-three.csv: warning: group ", 0), 0u) << l;
        EXPECT_NE(l.find("; --groups 1x4,1x3 seats all 7 in groups of four and three"), std::string::npos) << l;
    }
    EXPECT_GE(warned, 1) << r.err;
    std::remove("seven-in-three.csv");
}

TEST(Draw, WarningsGoToStandardErrorAndTheDrawGoesOn)
{
    {
        std::ofstream f("pins-avoid.csv", std::ios::binary);
        f << "name,group,avoid\nAnn,1,Bob\nBob,1,\nCid,,\n";
    }
    const Draw_run r = Draw({"pins-avoid.csv"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.err.find("pins-avoid.csv:2: warning: \"Ann\" avoids \"Bob\", but both are pinned to group 1"), std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("all seated"), std::string::npos);
    std::remove("pins-avoid.csv");
}

TEST(Draw, AWishOnTheEarlierListOnlyHoldsBothWays)
{
    // Ann, placed first, avoids Bob; Bob lists nobody.  The library reads
    // only the list of the one it places, so without Bob's list carrying
    // Ann, Bob joins her group in three draws of seven.  Forty draws: a
    // chance of 1 in 5 * 10^9 that the fault would go unseen.
    {
        std::ofstream f("one-sided.csv", std::ios::binary);
        f << "name,avoid\nAnn,Bob\nBob,\nCid,\nDan,\nEve,\nFay,\nGus,\nHal,\n";
    }
    for (int k = 0; k < 40; ++k) {
        const Draw_run r = Draw({"one-sided.csv", "--csv"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.err, "") << "no warning: the wish is kept";
        std::vector<Csv_record> rows;
        Csv_error error;
        ASSERT_TRUE(Read_csv(r.out, &rows, &error)) << error.text;
        std::map<std::string, std::string> group_of;
        for (size_t i = 1; i < rows.size(); ++i) group_of[rows[i].fields[2]] = rows[i].fields[0];
        ASSERT_NE(group_of["Ann"], group_of["Bob"]) << "draw " << k << ":\n" << r.out;
    }
    std::remove("one-sided.csv");
}

TEST(Draw, SeatsAreDrawnByLotWithinEachGroup)
{
    // club-night.csv seats Maria Keller (pinned) first in group 1: the
    // library's order.  Her seat is drawn, so she is seen in another.
    std::set<std::string> her_seats;
    for (int k = 0; k < 30 && her_seats.size() < 2; ++k) {
        const Draw_run r = Draw({"club-night.csv", "--csv", "--seat-names", "East,South,West,North"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        std::vector<Csv_record> rows;
        Csv_error error;
        ASSERT_TRUE(Read_csv(r.out, &rows, &error)) << error.text;
        std::map<std::string, std::set<std::string>> seats_in;
        for (size_t i = 1; i < rows.size(); ++i) {
            const auto& f = rows[i].fields;
            EXPECT_TRUE(seats_in[f[0]].insert(f[1]).second) << "two in seat " << f[1] << " of group " << f[0];
            if (f[2] == "Maria Keller") her_seats.insert(f[1]);
        }
        for (const auto& [group, seats] : seats_in) {
            const std::set<std::string> four{"East", "North", "South", "West"}, three{"East", "South", "West"};
            EXPECT_TRUE(seats == four || seats == three) << "group " << group;
        }
    }
    EXPECT_EQ(her_seats.size(), 2u);
}

TEST(Draw, LibraryThatCannotBeLoadedExitsFour)
{
    const Draw_run r = Draw({"club-night.csv", "--library", "no-such-dir/Tavrix1.dll"});
    EXPECT_EQ(r.exit_code, Exit_library);
    EXPECT_NE(r.err.find("cannot load the library no-such-dir/Tavrix1.dll"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(Draw, EveryDrawInItsOwnOrderKeepsThePinsAndWishes)
{
    Prepared_draw d;
    Draw_options o;
    o.file = "club-night.csv";
    std::ostringstream err;
    ASSERT_EQ(Prepare_draw(o, &d, err), 0) << err.str();
    Draw_library lib;
    std::string why;
    ASSERT_TRUE(Open_draw_library(Default_library_path(), &lib, &why)) << why;
    // Each draw hands the people over in another order, and reloads the
    // tables only when that changes them; read back in file numbers, every
    // one of them keeps the file's pins and wishes.
    Loaded_tables loaded;
    for (int k = 0; k < 15; ++k) {
        const Draw_outcome again = Draw_again(lib, d, &loaded);
        ASSERT_TRUE(again.ok) << again.why;
        ASSERT_EQ(again.result.status, 77);
        ASSERT_TRUE(again.result.not_seated.empty());
        std::vector<int> group_of(d.input.people.size() + 1, 0);
        for (size_t g = 0; g < again.result.groups.size(); ++g)
            for (int m : again.result.groups[g].members) group_of[size_t(m)] = int(g) + 1;
        for (size_t p = 1; p <= d.input.people.size(); ++p) {
            const Participant& who = d.input.people[p - 1];
            if (who.pin) ASSERT_EQ(group_of[p], who.pin) << who.name << " in draw " << k;
            for (int q : who.avoid)
                ASSERT_NE(group_of[p], group_of[size_t(q)]) << who.name << " with " << d.input.people[size_t(q) - 1].name;
        }
    }
    Close_draw_library(&lib);
}

}  // namespace
